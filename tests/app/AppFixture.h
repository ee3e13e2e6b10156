#pragma once
// A fresh world with the root object, the host channel (APIManager) and a host activity that
// keeps every reply, plus a recorder of the events the shell sends to other subsystems.

#include "app/APIManager.h"
#include "app/AppClasses.h"
#include "app/HostActivity.h"

#include "framework/Keystone.h"
#include "framework/QMgrBehaviour.h"
#include "framework/QMsg.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Hears the given event ids and keeps each one with its body.
class EventRecorder : public QMgrBehaviour {
public:
    struct Heard {
        int id;
        QBody body;
    };
    int ManagerId() const override { return 900; }
    void Listen(const std::vector<int>& ids)
    {
        for (int id : ids)
            RegisterEvent(id, OnEvent::Make(this, "record", [this](int eventId, QMsg* msg) {
                heard.push_back({ eventId, msg ? msg->Body : QBody() });
            }));
    }
    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        for (const auto& h : heard)
            ids.push_back(h.id);
        return ids;
    }
    std::vector<Heard> heard;
};

struct AppFixture : ::testing::Test {
    engine::World world;
    engine::LogCapture log;
    Keystone* root = nullptr;
    APIManager* api = nullptr;
    EventRecorder* recorder = nullptr;
    std::vector<std::string> replies;

    void SetUp() override
    {
        RegisterAppClasses();
        root = Keystone::Instance();
        ASSERT_NE(root, nullptr);
        api = root->CreateManager<APIManager>();
        ASSERT_NE(api, nullptr);
        engine::Node* node = world.CreateNode("Recorder");
        node->MarkDontDestroyOnLoad(); // hears across scene loads
        recorder = node->AddComponent<EventRecorder>();
        HostActivity::SetMethod(world, "_ExecuteCommand", [this](const std::string& text) { replies.push_back(text); });
    }
    void Host(const std::string& message) { api->Endpoint()->ExecuteCommand(message); }
    bool HasError(const std::string& text) const { return log.Has(engine::LogType::Error, text); }
    size_t ErrorCount() const { return log.CountType(engine::LogType::Error); }
};

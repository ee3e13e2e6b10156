#pragma once
// A stepped world with a UI manager and stand-in loader, for the construction-state display, the
// editor bar and the exception markers: placed buildings made in code (a root with an animator of
// six one-second states and a 10 x 6 x 10 model child), the replies the host gets, and one trace
// of the events the editor modules send.

#include "../framework/UITestSupport.h"

#include "layout_editor/BuildingPlacementRecords.h"
#include "layout_editor/CurOperateBuilding.h"
#include "layout_editor/LayoutEditorClasses.h"

#include "app/APICommandData.h"
#include "app/AlertDiaglogCmd.h"
#include "app/InternalConditionType.h"
#include "app/PostUrlResponses.h"

#include "framework/JsonRecord.h"
#include "framework/QMsg.h"
#include "framework/QMsgCenter.h"
#include "framework/QViewModuleBase.h"

#include "engine/StateAnimator.h"
#include "engine/ClassRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace editorstate {

using IC = InternalConditionType;

template <class T> std::shared_ptr<T> Read(const std::string& text)
{
    auto record = std::make_shared<T>();
    EXPECT_TRUE(ParseJsonRecord(text, *record));
    return record;
}

struct EditorStateFixture : uitest::UIFixture {
    std::vector<std::string> replies;
    std::vector<std::string> trace;
    std::vector<QBody> bodies;
    std::vector<std::shared_ptr<CurOperateBuilding>> buildings;

    void SetUp() override
    {
        uitest::UIFixture::SetUp();
        RegisterLayoutEditorClasses();
        root->CreateManager<TestManager<19000>>();
        auto* centre = QMsgCenter::Instance();
        centre->RegisterEvent(QEventID::SendCommand, OnEvent::Make(this, "5000", [this](int, QMsg* msg) {
            auto* reply = msg->Body.As<APICommandData>();
            if (!reply)
                return;
            std::string line = std::to_string(int(reply->command));
            if (const std::string* text = reply->data.As<std::string>())
                line += "#@" + *text;
            else if (const int* value = reply->data.As<int>())
                line += "#@" + std::to_string(*value);
            replies.push_back(line);
        }));
        for (int id : { 9047, 9051, 9052, 9078, 9079, 9082, 18000 })
            centre->RegisterEvent(id, OnEvent::Make(this, std::to_string(id), [this](int eventId, QMsg* msg) {
                std::string line = std::to_string(eventId);
                if (const int* value = msg->Body.As<int>())
                    line += " " + std::to_string(*value);
                if (const std::string* text = msg->Body.As<std::string>())
                    line += " " + *text;
                if (const auto* load = msg->Body.As<CommandLoadBuild>())
                    line += " " + std::to_string(load->building_id);
                trace.push_back(line);
                bodies.push_back(msg->Body);
            }));
    }

    // A module of the class with its present, on its own node, initialised.
    template <class M> M* MakeModule(const char* present)
    {
        engine::Node* node = world.CreateNode(present);
        auto* m = node->AddComponent<M>();
        m->SetViewModulePresent(19000, engine::ClassRegistry::Instance().Find(present));
        m->InitViewModule();
        return m;
    }

    // A placed building: root named by the id with an animator, model child of 10 x 6 x 10.
    std::shared_ptr<CurOperateBuilding> MakeBuilding(int id, const char* tag = "HouseA", glm::vec3 at = {})
    {
        auto b = std::make_shared<CurOperateBuilding>();
        b->BuildingID = id;
        b->BuildType = 101;
        b->Build_BIM_Tag = tag;
        engine::Node* root = world.CreateNode(std::to_string(id));
        root->SetPosition(at);
        auto* animator = root->AddComponent<engine::StateAnimator>();
        for (int i = -1; i < 6; ++i)
            animator->states.push_back({ "S" + std::to_string(i), 1.0f, "BuildingState", i, "" });
        engine::Node* model = world.CreateNode("Model", root);
        b->CursorOnBuilding = root;
        b->Building = model;
        b->BuildingBounds = engine::Bounds(at + glm::vec3(0, 3, 0), { 10, 6, 10 });
        buildings.push_back(b);
        return b;
    }
    void SendPlaced(const std::vector<std::shared_ptr<CurOperateBuilding>>& placed)
    {
        Send(QEventID::RefreshBuildingState, QBody(std::make_shared<std::vector<std::shared_ptr<CurOperateBuilding>>>(placed)));
    }

    void Send(QEventID id, QBody body = {}) { QMsgCenter::Instance()->SendEvent(id, std::move(body), 0); }
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            world.Step(world.Time().FixedDeltaTime());
    }
    // Steps until the condition holds, at most the given number of frames.
    template <class F> bool StepUntil(F done, int frames = 600)
    {
        for (int i = 0; i < frames && !done(); ++i)
            Step();
        return done();
    }
    int Count(const std::string& line) const { return int(std::count(trace.begin(), trace.end(), line)); }
    bool Logged(engine::LogType type, const std::string& text) const { return log.Has(type, text); }

    // A UI node with a rect.
    engine::Node* UINode(const std::string& name, engine::Node* parent)
    {
        engine::Node* node = world.CreateNode(name, parent);
        node->AddComponent<engine::ui::RectTransform>();
        return node;
    }
};

} // namespace editorstate

/*
 * Runs the simulation manager and view against an HTTP client that answers nothing by itself. Each
 * request is stored in FakeHttp::calls with its callbacks, and a test plays the server by calling
 * AnswerGet, AnswerPost or FailCall, which run a callback at once. Requests and a chosen set of
 * events go into one trace, so their order can be compared. The config root is sent before the
 * simulation is opened, and Open performs that sequence.
 */
#pragma once
// A fresh world with the simulation manager and view, the request manager and an HTTP client the
// test answers by hand, and one trace of the events the simulation sends.

#include "sim/SimClasses.h"
#include "sim/SimManager.h"
#include "sim/SimView.h"

#include "app/APICommandData.h"
#include "app/RequestManager.h"
#include "app/SystemManager.h"

#include "framework/IXHttpClient.h"
#include "framework/Keystone.h"
#include "framework/QMsg.h"
#include "framework/QMsgCenter.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace simtest {

inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    // A file that cannot be opened gives an empty string; binary mode keeps the line ends as they
    // are stored.
    text << in.rdbuf();
    return text.str();
}

class FakeHttp : public engine::Component, public IXHttpClient {
public:
    struct Call {
        std::string url;
        bool post = false;
        nlohmann::ordered_json body;
        SuccessAction ok;
        FailedAction failed;
    };
    // Answered calls stay in the list, so one call can be answered more than once, for example
    // first with success and then with failure.
    std::vector<Call> calls;
    std::vector<std::string>* trace = nullptr;

    Request GetText(const std::string& url, SuccessAction ok, FailedAction failed) override
    {
        if (trace)
            trace->push_back("GET " + url);
        calls.push_back({ url, false, {}, std::move(ok), std::move(failed) });
        return nullptr;
    }
    Request Post(const std::string& url, const nlohmann::ordered_json& body, SuccessAction ok, FailedAction failed,
        bool) override
    {
        if (trace)
            trace->push_back("POST " + url.substr(url.find('?')));
        calls.push_back({ url, true, body, std::move(ok), std::move(failed) });
        return nullptr;
    }
    void StopRequest(const Request&) override { }
    bool IsRequestActive(const Request&) const override { return false; }
    // Returns the newest call whose url ends with the text, so a repeated request hides the
    // earlier one. The pointer goes into calls and may be invalid once another request is added.
    Call* Find(const std::string& end)
    {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->url.size() >= end.size() && it->url.compare(it->url.size() - end.size(), end.size(), end) == 0)
                return &*it;
        return nullptr;
    }
};

struct SimFixture : ::testing::Test {
    engine::World world;
    engine::LogCapture log;
    FakeHttp* http = nullptr;
    SimManager* sim = nullptr;
    SimView* view = nullptr;
    std::vector<std::string> trace;
    std::vector<std::string> replies;
    std::vector<std::string> dialogs;
    // Grows only with the events of the long list in SetUp, so bodies.back() is the payload of the
    // last of those, whatever replies, dialogs or requests came after.
    std::vector<QBody> bodies;

    static constexpr const char* kRoot = "http://h/Config/";

    void SetUp() override
    {
        RegisterSimClasses();
        http = world.CreateNode("Http")->AddComponent<FakeHttp>();
        http->trace = &trace;
        IXHttpClient::SetCurrent(http);
        SystemManager::URL_PREFIX_CONFIG = kRoot;
        Keystone* root = Keystone::Instance();
        sim = root->CreateManager<SimManager>();
        root->CreateManager<RequestManager>();
        view = root->CreateView<SimView>();
        ASSERT_NE(sim, nullptr);
        ASSERT_NE(view, nullptr);
        auto* centre = QMsgCenter::Instance();
        centre->RegisterEvent(QEventID::SendCommand, OnEvent::Make(this, "5000", [this](int, QMsg* msg) {
            auto* reply = msg->Body.As<APICommandData>();
            const std::string* text = reply ? reply->data.As<std::string>() : nullptr;
            // The full text goes to replies and the bare command number to trace, which keeps
            // whole documents out of comparisons of the trace.
            replies.push_back(std::to_string(int(reply->command)) + (text ? "#@" + *text : std::string()));
            trace.push_back(std::to_string(int(reply->command)));
        }));
        centre->RegisterEvent(QEventID::ShowDialog, OnEvent::Make(this, "19030", [this](int, QMsg* msg) {
            dialogs.push_back(*msg->Body.As<std::string>());
        }));
        for (int id : { 19007, 9042, 7011, 9079, 9044, 9062, 9061, 9073, 8001, 19002, 19003, 19005, 19008, 19027,
                 19028, 19032, 19034, 19035, 4001, 9045, 9063, 9064, 9066, 9074, 9077, 9080, 19026 })
            centre->RegisterEvent(id, OnEvent::Make(this, std::to_string(id), [this](int eventId, QMsg* msg) {
                // An int or a string body is written after the id, as in "19028 1" or "9044
                // b.json@Site"; other types show the id alone and are examined through bodies.
                std::string line = std::to_string(eventId);
                if (const int* value = msg->Body.As<int>())
                    line += " " + std::to_string(*value);
                if (const std::string* text = msg->Body.As<std::string>())
                    line += " " + *text;
                trace.push_back(line);
                bodies.push_back(msg->Body);
            }));
    }

    void Send(QEventID id, QBody body = {}, int sender = 0)
    {
        QMsgCenter::Instance()->SendEvent(id, std::move(body), sender);
    }
    void SendRoot() { Send(QEventID::InitManagerConfig, std::string(kRoot)); }
    bool AnswerGet(const std::string& end, const std::string& text)
    {
        FakeHttp::Call* call = http->Find(end);
        if (!call || call->post)
            return false;
        // The callback is copied first: it may send a further request, and the growing vector
        // could then destroy the function object while it runs.
        auto ok = call->ok;
        ok(QBody(text));
        return true;
    }
    bool FailCall(const std::string& end)
    {
        FakeHttp::Call* call = http->Find(end);
        if (!call || !call->failed)
            return false;
        auto failed = call->failed;
        failed();
        return true;
    }
    template <class T> bool AnswerPost(const std::string& op, const std::string& json)
    {
        // T must be the record the requester expects, and op must end the url. The JSON is parsed
        // here, so the callback receives a finished record and not text.
        FakeHttp::Call* call = http->Find("?op=" + op);
        if (!call)
            return false;
        auto record = std::make_shared<T>();
        record->ReadJson(nlohmann::json::parse(json));
        auto ok = call->ok;
        ok(QBody(record));
        return true;
    }
    // Opens the simulation up to the view's opening with a small configuration.
    void Open(const std::string& text = "12", const std::string& config = R"({"viewConfig":"view_sim.json",
        "assetName":["SimTerrain"],"planeColliderName":"PlaneCollider","templatePathName":"SimPathTemplate",
        "buildConfigUrl":"b.json","configName":"Site","regionConfigUrl":"r.json"})")
    {
        SendRoot();
        Send(QEventID::SetUserData, std::string(R"({"userid":"u1","organ_node":3,"account_id":7})"));
        Send(QEventID::InitializeSim, text);
        // With the text "12#@b.json" the common file is not requested, so the second attempt
        // answers the newest .json request instead.
        ASSERT_TRUE(AnswerGet("config_sim_common.json", config) || AnswerGet(".json", config));
        // Lists level V twice, which lets a test see which colour is kept. The request for the
        // view's file is still unanswered when this returns.
        ASSERT_TRUE(AnswerGet("config_predict_tunnel_rocklevel_color.json",
            R"({"RockLevelColor":[{"rockLevel":"V","color":"#111111"},{"rockLevel":"V","color":"#222222"}]})"));
    }
};

} // namespace simtest

/*
 * Lets a test play the backend step by step. FakeHttp becomes the current HTTP client and stores
 * each request with its callbacks; the answer and fail helpers of GisFixture find a stored call by
 * the end of its address and run the matching callback. Requests and events are written to the
 * same trace, so their order relative to each other can be compared as one list. Nothing is
 * answered by itself: a test sends the root and the user data and then answers each request once
 * it has been issued.
 */
#pragma once
// A fresh world with the GIS manager, the request manager and an HTTP client that the test
// answers by hand, and one trace of the road's requests and events.

#include "gis/GisClasses.h"
#include "gis/GisManager.h"

#include "app/APICommandData.h"
#include "app/AppClasses.h"
#include "app/RequestManager.h"

#include "framework/IXHttpClient.h"
#include "framework/Keystone.h"
#include "framework/QMsg.h"
#include "framework/QMsgCenter.h"
#include "framework/WaitingManagerData.h"

#include "services/http/XHttpRequest.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace gistest {

// A file that cannot be opened gives an empty text and no error, so a wrong path shows up later,
// as a failed parse or comparison. Binary mode keeps the line ends as they are.
inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Records GETs and posts; the test answers them. A stopped request is never answered, as with
// the real client.
class FakeHttp : public engine::Component, public IXHttpClient {
public:
    // The record of one request. Its callbacks stay here after an answer or a stop, which lets a
    // test call them late or a second time.
    struct Call {
        std::string url;
        bool post = false;
        nlohmann::ordered_json body;
        SuccessAction ok;
        FailedAction failed;
        Request handle;
        bool stopped = false;
    };
    // Grows with each request, so a pointer into it, such as the result of Find, is good only
    // until the next request is made.
    std::vector<Call> calls;
    // Not owned; requests go untraced while it is null.
    std::vector<std::string>* trace = nullptr;
    int stops = 0;

    Request GetText(const std::string& url, SuccessAction ok, FailedAction failed) override
    {
        if (trace)
            trace->push_back("GET " + url);
        return Add({ url, false, {}, std::move(ok), std::move(failed), nullptr, false });
    }
    Request Post(const std::string& url, const nlohmann::ordered_json& body, SuccessAction ok, FailedAction failed,
        bool) override
    {
        // A request without a body is traced by its address alone, with no trailing space.
        if (trace)
            trace->push_back("POST " + url + (body.is_null() ? std::string() : " " + body.dump()));
        return Add({ url, true, body, std::move(ok), std::move(failed), nullptr, false });
    }
    // Marks the call and counts it once; an unknown handle or a repeated stop changes nothing.
    void StopRequest(const Request& request) override
    {
        for (Call& call : calls)
            if (call.handle == request && !call.stopped) {
                call.stopped = true;
                ++stops;
            }
    }
    // An answered request still counts as active, since nothing but a stop ends it here. An
    // unknown handle is not active.
    bool IsRequestActive(const Request& request) const override
    {
        for (const Call& call : calls)
            if (call.handle == request)
                return !call.stopped;
        return false;
    }

    // The last call whose address ends with the text.
    Call* Find(const std::string& end)
    {
        // Searches from the newest call back, because a repeated request has the same address as
        // the earlier one. The length is compared first, as the unsigned subtraction would wrap
        // for an address shorter than the text.
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->url.size() >= end.size() && it->url.compare(it->url.size() - end.size(), end.size(), end) == 0)
                return &*it;
        return nullptr;
    }
    // The same, when it may still be answered.
    Call* FindActive(const std::string& end)
    {
        Call* call = Find(end);
        return call && !call->stopped ? call : nullptr;
    }

private:
    Request Add(Call call)
    {
        // Each call gets a handle object of its own, so two requests to the same address can be
        // told apart.
        call.handle = std::make_shared<Trellis::Runtime::XHttpRequestGetText>(call.url, nullptr, nullptr);
        calls.push_back(std::move(call));
        return calls.back().handle;
    }
};

struct GisFixture : ::testing::Test {
    engine::World world;
    engine::LogCapture log;
    FakeHttp* http = nullptr;
    GisManager* gis = nullptr;
    std::vector<std::string> trace;
    // The bodies as they were received, one entry for each event, so tests can check which objects
    // were shared and how often they were sent.
    std::vector<QBody> bodies9009, bodies9012, bodies9013;

    static constexpr const char* kRoot = "http://h/Config/";

    void SetUp() override
    {
        RegisterGisClasses();
        RegisterAppClasses();
        // The world's node owns the client; the fixture keeps a plain pointer that is valid as
        // long as the world.
        http = world.CreateNode("Http")->AddComponent<FakeHttp>();
        http->trace = &trace;
        // Set before the managers are created, so that whatever they request goes to the fake.
        IXHttpClient::SetCurrent(http);
        Keystone* root = Keystone::Instance();
        // Registered before the managers, so each event is traced before its handlers run.
        auto* centre = QMsgCenter::Instance();
        centre->RegisterEvent(
            QEventID::InitManagerConfig, OnEvent::Make(this, "4003", [this](int, QMsg*) { trace.push_back("4003"); }));
        centre->RegisterEvent(
            QEventID::SetUserData, OnEvent::Make(this, "6000", [this](int, QMsg*) { trace.push_back("6000"); }));
        centre->RegisterEvent(QEventID::OnInitAnotherManager, OnEvent::Make(this, "4004", [this](int, QMsg* msg) {
            auto* data = msg->Body.As<WaitingManagerData>();
            // Written as sender, success and receiver, for example "4004 9000 true 4000". Reports
            // counts lines by this exact text, so the two must change together.
            trace.push_back("4004 " + std::to_string(data->senderMgrID) + " " + (data->bSuccess ? "true" : "false")
                + " " + std::to_string(data->receiverMgrID));
        }));
        centre->RegisterEvent(QEventID::SendCommand, OnEvent::Make(this, "5000", [this](int, QMsg* msg) {
            auto* reply = msg->Body.As<APICommandData>();
            const std::string* text = reply ? reply->data.As<std::string>() : nullptr;
            trace.push_back(std::to_string(int(reply->command)) + (text ? "#@" + *text : std::string()));
        }));
        // The returned handler is used long after this lambda has returned. Its reference stays
        // good because into names a member of the fixture, not a local.
        auto keep = [this](const char* name, std::vector<QBody>& into) {
            return OnEvent::Make(this, name, [this, name, &into](int, QMsg* msg) {
                trace.push_back(name);
                into.push_back(msg->Body);
            });
        };
        centre->RegisterEvent(QEventID::SetTagConfigToBIM, keep("9009", bodies9009));
        centre->RegisterEvent(QEventID::SetAllTagDataToBIM, keep("9012", bodies9012));
        centre->RegisterEvent(QEventID::SetSubUnitInfo, keep("9013", bodies9013));
        for (auto [id, name] : { std::pair { QEventID::SetBridgeUnitStateConfig, "10031" },
                 std::pair { QEventID::SetStructureUnitStateConfig, "17014" },
                 std::pair { QEventID::OpenGisView, "9034" }, std::pair { QEventID::CloseGisView, "9035" },
                 std::pair { QEventID::OnGisTunnelProgressLoaded, "9020" },
                 std::pair { QEventID::OnGisExceptionLoaded, "9026" }, std::pair { QEventID::OnGisVideoLoaded, "9031" },
                 std::pair { QEventID::ChangeFSMState, "4001" } })
            centre->RegisterEvent(id, OnEvent::Make(this, name, [this, name](int, QMsg*) { trace.push_back(name); }));
        centre->RegisterEvent(QEventIDCamera::MoveCameraToPositionDirectly,
            OnEvent::Make(this, "8005", [this](int, QMsg*) { trace.push_back("8005"); }));
        centre->RegisterEvent(QEventIDCamera::SaveCameraPositionData,
            OnEvent::Make(this, "8018", [this](int, QMsg*) { trace.push_back("8018"); }));
        gis = root->CreateManager<GisManager>();
        root->CreateManager<RequestManager>();
        ASSERT_NE(gis, nullptr);
    }

    void Send(QEventID id, QBody body = {}) { QMsgCenter::Instance()->SendEvent(id, std::move(body), 0); }
    void SendRoot() { Send(QEventID::InitManagerConfig, std::string(kRoot)); }
    // The configuration name is put into the JSON without escaping. The default organ node 3 is
    // the number that comes back in the bodies of the posted requests.
    void SendUser(const std::string& configGis, int organNode = 3)
    {
        Send(QEventID::SetUserData,
            std::string(R"({"userid":"u1","organ_node":)") + std::to_string(organNode)
                + R"(,"account_id":41,"authority":"1111","config_gis":")" + configGis + "\"}");
    }
    // Gives false when no live request matches, which catches an answer sent too early. The call
    // is not marked as answered, so the same one can be answered again.
    bool AnswerGet(const std::string& end, const std::string& text)
    {
        FakeHttp::Call* call = http->FindActive(end);
        if (!call)
            return false;
        // Copied first, because the handler may issue the next request. That can reallocate calls
        // and leave call pointing at freed memory.
        auto ok = call->ok;
        ok(QBody(text));
        return true;
    }
    bool FailCall(const std::string& end)
    {
        FakeHttp::Call* call = http->FindActive(end);
        if (!call || !call->failed)
            return false;
        auto failed = call->failed;
        failed();
        return true;
    }
    // Answers the last post of the operation with the record read from JSON text.
    template <class T> bool AnswerPost(const std::string& op, const std::string& json)
    {
        // With "?op=" in front, the whole operation name has to match and not just its ending.
        FakeHttp::Call* call = http->FindActive("?op=" + op);
        if (!call)
            return false;
        auto record = std::make_shared<T>();
        // Text that is not valid JSON makes the parse throw. To deliver an empty or unusable body,
        // call the stored callback directly.
        record->ReadJson(nlohmann::json::parse(json));
        auto ok = call->ok;
        ok(QBody(record));
        return true;
    }
    // Counts the reports sent by 9000 to 4000 with this outcome. The report of the request
    // manager, "4004 13000 true -1", is not among them.
    int Reports(bool success) const
    {
        int n = 0;
        for (const std::string& line : trace)
            n += line == std::string("4004 9000 ") + (success ? "true" : "false") + " 4000";
        return n;
    }
};

} // namespace gistest

/*
 * Drives the bridge road without a network or a real model. SetUp puts the fake client and the
 * trace in place before it creates the managers and the view, then sends the user data, the config
 * root and the tags. A test continues with Open, which answers the requests in the order the road
 * makes them, and afterwards reads the trace to check what was asked, announced and replied.
 * Requests stay unanswered until a test calls AnswerGet or AnswerPost.
 */
#pragma once
// A fresh world with the bridge manager and view, the request manager, an HTTP client the test
// answers by hand, a stand-in resource facade holding a small bridge model, and one trace of the
// road's requests, events and replies.

#include "../framework/UITestSupport.h"

#include "bridge/BIMBridgeManager.h"
#include "bridge/BIMBridgeProgressPresent.h"
#include "bridge/BIMBridgeView.h"
#include "bridge/BridgeClasses.h"

#include "app/APICommandData.h"
#include "app/RequestManager.h"
#include "app/SceneType.h"
#include "app/SystemManager.h"

#include "framework/IXHttpClient.h"
#include "framework/QMsg.h"
#include "framework/QMsgCenter.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bridgetest {

// Records each request with its callbacks and returns a null handle, so nothing completes by
// itself and tests decide when, and whether, an answer comes.
class FakeHttp : public engine::Component, public IXHttpClient {
public:
    struct Call {
        std::string url;
        bool post = false;
        nlohmann::ordered_json body;
        SuccessAction ok;
        FailedAction failed;
    };
    std::vector<Call> calls;
    // Has to be set before the first request, since GetText and Post write to it without a check.
    std::vector<std::string>* trace = nullptr;
    int stops = 0;

    Request GetText(const std::string& url, SuccessAction ok, FailedAction failed) override
    {
        trace->push_back("GET " + url);
        calls.push_back({ url, false, {}, std::move(ok), std::move(failed) });
        return nullptr;
    }
    Request Post(const std::string& url, const nlohmann::ordered_json& body, SuccessAction ok, FailedAction failed,
        bool) override
    {
        // Takes the text after "?op=", four characters on from where it starts: a URL ending in
        // "?op=Ping" is traced as "POST Ping" followed by the body.
        std::string op = url.substr(url.find("?op=") + 4);
        trace->push_back("POST " + op + " " + body.dump());
        calls.push_back({ url, true, body, std::move(ok), std::move(failed) });
        return nullptr;
    }
    void StopRequest(const Request&) override { ++stops; }
    // Active for whatever is asked, as the null handles could not be told apart anyway.
    bool IsRequestActive(const Request&) const override { return true; }
    // Matches the end of the URL and starts with the newest call, so a repeated request is found
    // in its latest form. The pointer goes stale as soon as another request grows the list.
    Call* Find(const std::string& end)
    {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->url.size() >= end.size() && it->url.compare(it->url.size() - end.size(), end.size(), end) == 0)
                return &*it;
        return nullptr;
    }
    size_t Count(const std::string& end) const
    {
        size_t n = 0;
        for (const Call& c : calls)
            n += c.url.size() >= end.size() && c.url.compare(c.url.size() - end.size(), end.size(), end) == 0;
        return n;
    }
};

inline const char* kRoot = "http://h/Config/";
// Ties the steps of Open together: viewConfig names the file requested next, and assetName names
// the prefab that SetUp registers.
inline const char* kConfig = R"({"viewConfig":"view_bridge.json","assetName":["BIMBridge_BR01"],"loadingTime":1,
  "cameraConfig":{"cameraObjName":""},
  "uiData":{"arrayBridgeLocationData":[{"name":"SP1","distance":30},{"name":"SP2","distance":40}]}})";
inline const char* kViewConfig = R"({"arrayViewModuleConfig":[{"view":"BIMBridgeView","arrayViewModulePlatformData":[
  {"arrayPlatform":[11],"arrayViewModuleData":[{"module":"BIMBridgeProgressModule","present":"BIMBridgeProgressPresent"}]}]}]})";
// The bim ids SP1 and SP2 match the nodes under Bridges in BuildModel. The entries include edge
// cases: B-1 exists in both YZL-L and YZL-R, Q matches no node name exactly, and SP2 has no
// details at all.
inline const char* kScheme = R"({"result":[{"bridge_project_id":11,"bridge_project_name":"一号","bridge_project_bim_id":"SP1",
  "details":[{"bridge_component_type":1,"bridge_component_number_process":[
    {"bridge_component_number":"ZJ-1","bridge_component_state":2},{"bridge_component_number":"ZJ-2","bridge_component_state":1}]},
   {"bridge_component_type":4,"bridge_component_number_process":[{"bridge_component_number":"DZ-1","bridge_component_state":1}]},
   {"bridge_component_type":8,"bridge_component_number_process":[{"bridge_component_number":"B-1","bridge_component_state":2}]},
   {"bridge_component_type":20,"bridge_component_number_process":[{"bridge_component_number":"Q","bridge_component_state":1}]}]},
  {"bridge_project_id":12,"bridge_project_name":"二号","bridge_project_bim_id":"SP2","details":[]}]})";

struct BridgeFixture : uitest::UIFixture {
    FakeHttp* http = nullptr;
    BIMBridgeManager* manager = nullptr;
    BIMBridgeView* view = nullptr;
    std::vector<std::string> trace;
    // The first two are separate objects that share the name "Concrete", so tests can tell
    // grouping by name from grouping by object.
    std::shared_ptr<engine::Material> concrete, concreteTwin, steel, steel1, state;

    static std::shared_ptr<engine::Material> Make(const char* shader, const char* name)
    {
        auto m = engine::Material::Create(shader);
        m->name = name;
        return m;
    }

    void SetUp() override
    {
        UIFixture::SetUp();
        RegisterBridgeClasses();
        // A static that outlives the fixture, which is why TearDown empties it again for the tests
        // that follow.
        SystemManager::URL_PREFIX_CONFIG = kRoot;
        http = world.CreateNode("Http")->AddComponent<FakeHttp>();
        http->trace = &trace;
        IXHttpClient::SetCurrent(http);
        concrete = Make("Pipeline/Lit", "Concrete");
        concreteTwin = Make("Pipeline/Lit", "Concrete");
        steel = Make("Pipeline/Lit", "Steel");
        steel1 = Make("Pipeline/Lit", "Steel1");
        state = Make("Pipeline/BridgeStateLit", "State");
        // Built when the loader asks for it, so the materials above must exist by then.
        loader->prefabs["BIMBridge_BR01"] = [this](engine::World& w) { return BuildModel(w); };
        auto* centre = QMsgCenter::Instance();
        auto note = [&](auto id, std::string name) {
            centre->RegisterEvent(id, OnEvent::Make(this, name, [this, name](int, QMsg* msg) {
                // Adds the value just for five-character names whose body holds an int: "10017"
                // sent with 3 is traced as "10017(3)". Four-character names such as "9042" stay
                // bare whatever they carry.
                if (const int* value = msg && name.size() == 5 ? msg->Body.As<int>() : nullptr)
                    trace.push_back(name + "(" + std::to_string(*value) + ")");
                else
                    trace.push_back(name);
            }));
        };
        // Registered before the managers and the view exist, so anything they send while being
        // created is traced as well.
        for (auto [id, name] : { std::pair { QEventID::OpenBIMBridgeView, "10015" },
                 std::pair { QEventID::RequestViewConfig, "9042" }, std::pair { QEventID::OnReceivedViewConfig, "9043" },
                 std::pair { QEventID::ChangeSceneToBIMBridge, "7004" }, std::pair { QEventID::CloseBIMBridgeView, "10016" },
                 std::pair { QEventID::ShowBridgeProgress, "10021" }, std::pair { QEventID::ShowTimeline, "10023" },
                 std::pair { QEventID::ShowBridgeMaterial, "10022" }, std::pair { QEventID::ChangeBridgeLocation, "10017" },
                 std::pair { QEventID::OnTimeDataLoaded, "5007" } })
            note(id, name);
        centre->RegisterEvent(QEventIDCamera::SetCameraConfig,
            OnEvent::Make(this, "8001", [this](int, QMsg*) { trace.push_back("8001"); }));
        centre->RegisterEvent(QEventID::ChangeFSMStateBIMBridge, OnEvent::Make(this, "10001", [this](int, QMsg* msg) {
            auto* data = msg ? msg->Body.As<XFSMStateDataBIMBridge>() : nullptr;
            // A state change without readable data is traced as "10001 ?" rather than dropped.
            trace.push_back("10001 " + (data ? std::string(ToString(data->state)) : std::string("?")));
        }));
        centre->RegisterEvent(QEventID::SendCommand, OnEvent::Make(this, "5000", [this](int, QMsg* msg) {
            auto* reply = msg->Body.As<APICommandData>();
            const std::string* text = reply ? reply->data.As<std::string>() : nullptr;
            // The text is added just when the reply carries a string, giving "reply", the command
            // number, "#@" and the text; otherwise the line ends after the number.
            trace.push_back("reply " + std::to_string(int(reply->command)) + (text ? "#@" + *text : std::string()));
        }));
        manager = root->CreateManager<BIMBridgeManager>();
        root->CreateManager<RequestManager>();
        view = root->CreateView<BIMBridgeView>();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(view, nullptr);
        Send(QEventID::SetUserData, std::string(R"({"userid":"u1","organ_node":1,"config_gis":"g.json"})"));
        Send(QEventID::InitManagerConfig, std::string(kRoot));
        auto tags = std::make_shared<TagDataDict>();
        auto tag = std::make_shared<TagData>();
        tag->name = "BR01";
        tag->urlConfig = "BR01.json";
        // The project tag equals the tag's name and its key in the dictionary, BR01, which is also
        // what Open passes to start the road.
        QueryUnitUnionResult unit;
        unit.unit_id = 7;
        unit.unit_name = "一号桥";
        unit.unit_project_tag = "BR01";
        // Holds a constant copy, so later changes to the local unit would not reach the tag.
        tag->projectData = std::make_shared<const QueryUnitUnionResult>(unit);
        (*tags)["BR01"] = tag;
        Send(QEventID::SetTagConfigToBIM, QBody(tags));
    }
    void TearDown() override { SystemManager::URL_PREFIX_CONFIG.clear(); }

    engine::MeshRenderer* Renderer(engine::Node* node, std::vector<std::shared_ptr<engine::Material>> materials)
    {
        auto* r = node->AddComponent<engine::MeshRenderer>();
        r->sharedMaterials = std::move(materials);
        return r;
    }
    engine::Node* Component(engine::World& w, engine::Node* type, const char* name,
        std::vector<std::shared_ptr<engine::Material>> materials)
    {
        engine::Node* n = w.CreateNode(name, type);
        Renderer(n, std::move(materials));
        return n;
    }
    // SP1: ZJ (ZJ-1, ZJ-2), DZ (DZ-1 with two slots), YZL-L (B-1 of the _huanse material),
    // YZL-R (B-1, B-2), OTHER (O-1), QM (Q-1), JL (J-1); SP2: OTHER (O-1).
    engine::Node* BuildModel(engine::World& w)
    {
        // The loader gets this top node, while the parts hang below "Model/Bridges"; Unit relies
        // on exactly that path.
        engine::Node* top = w.CreateNode("BIMBridge_BR01(Clone)");
        engine::Node* model = w.CreateNode("Model", top);
        w.CreateNode("Terrains", model);
        engine::Node* bridges = w.CreateNode("Bridges", model);
        engine::Node* sp1 = w.CreateNode("SP1", bridges);
        engine::Node* zj = w.CreateNode("ZJ", sp1);
        Component(w, zj, "ZJ-1", { concrete });
        // Uses the twin, so the two ZJ parts have materials that are equal in name but not in
        // identity.
        Component(w, zj, "ZJ-2", { concreteTwin });
        // The one part with two slots, Concrete in slot 0 and Steel in slot 1, for checks that
        // each slot is treated separately.
        Component(w, w.CreateNode("DZ", sp1), "DZ-1", { concrete, steel });
        Component(w, w.CreateNode("YZL-L", sp1), "B-1", { state });
        engine::Node* right = w.CreateNode("YZL-R", sp1);
        Component(w, right, "B-1", { steel });
        Component(w, right, "B-2", { steel1 });
        Component(w, w.CreateNode("OTHER", sp1), "O-1", { concrete });
        Component(w, w.CreateNode("QM", sp1), "Q-1", { concrete });
        Component(w, w.CreateNode("JL", sp1), "J-1", { steel });
        engine::Node* sp2 = w.CreateNode("SP2", bridges);
        Component(w, w.CreateNode("OTHER", sp2), "O-1", { steel1 });
        return top;
    }

    void Send(QEventID id, QBody body = {}) { QMsgCenter::Instance()->SendEvent(id, std::move(body), 0); }
    void Send(QEventIDCamera id, QBody body = {}) { QMsgCenter::Instance()->SendEvent(id, std::move(body), 0); }
    // Answers the newest request whose URL has this ending. False means the road has not asked for
    // it, which callers turn into a failure.
    bool AnswerGet(const std::string& end, const std::string& text)
    {
        FakeHttp::Call* call = http->Find(end);
        if (!call)
            return false;
        // Copied out before the call: the callback may send another request, which can move the
        // stored calls and leave the pointer dangling.
        auto ok = call->ok;
        ok(QBody(text));
        return true;
    }
    // Parses the text into the record type the caller names, which has to be the type the waiting
    // callback expects. Text that is not valid JSON throws and fails the test.
    template <class T> bool AnswerPost(const std::string& op, const std::string& json)
    {
        FakeHttp::Call* call = http->Find("?op=" + op);
        if (!call)
            return false;
        auto record = std::make_shared<T>();
        record->ReadJson(nlohmann::json::parse(json));
        auto ok = call->ok;
        ok(QBody(record));
        return true;
    }
    void ChangeState(XFSMStateBIMBridge s, QBody data = {})
    {
        Send(QEventID::ChangeFSMStateBIMBridge, QBody(XFSMStateDataBIMBridge::Allocate(s, std::move(data))));
    }
    // The road up to the loaded model and the first component states.
    void Open(const char* scheme = kScheme)
    {
        // The order is fixed, because each answer causes the next request: the bridge config names
        // the view config, and the component states are asked for once the scene has changed and
        // the model has loaded.
        Send(QEventID::InitBIMBridge, std::string("BR01"));
        // A failed ASSERT ends Open alone, and the test that called it goes on.
        ASSERT_TRUE(AnswerGet("BR01.json", kConfig));
        ASSERT_TRUE(AnswerGet("view_bridge.json", kViewConfig));
        Send(QEventID::OnChangeSceneSuccess, QBody(SceneType::BIMBridge));
        Finish();
        ASSERT_TRUE(AnswerPost<QueryBridgeBimSchemeResponse>("QueryBridgeBimScheme", scheme));
    }
    engine::Node* Model() const { return view->ModelRoot(); }
    // Takes the path below Bridges, so "SP1/ZJ/ZJ-1" is looked up as "Model/Bridges/SP1/ZJ/ZJ-1".
    // The model must be loaded already.
    engine::Node* Unit(const char* path) const { return Model()->Find(std::string("Model/Bridges/") + path); }
    // Gives the name of the material now in the slot, or "-" when the slot is empty or beyond the
    // end. As built, slot 1 of "SP1/DZ/DZ-1" gives "Steel" and slot 2 gives "-". The unit and its
    // renderer must exist.
    std::string Slot(const char* path, size_t slot = 0) const
    {
        auto* r = Unit(path)->GetComponent<engine::MeshRenderer>();
        return slot < r->sharedMaterials.size() && r->sharedMaterials[slot] ? r->sharedMaterials[slot]->name : "-";
    }
    bool HasError(const std::string& text) const { return log.Has(engine::LogType::Error, text); }
    // Note the trace's size before an action and pass it here to get just what the action added.
    // The start must not lie beyond the end of the trace.
    std::vector<std::string> Since(size_t from) const { return { trace.begin() + long(from), trace.end() }; }
};

} // namespace bridgetest

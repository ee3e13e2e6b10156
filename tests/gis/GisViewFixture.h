/*
 * Brings the GIS view up to the point where a test can open it, and turns the events of that
 * opening into comparable text lines. OpenUpToScene sends the host's request and answers the
 * configuration download by hand, SceneLoaded plays the part of the scene change, and Open runs
 * both and then steps the world until 8003 is heard. The event handlers and the probe presents
 * write into the same trace, the presents through a global pointer that SetUp sets and TearDown
 * clears. The configuration is shared with the GIS manager, so a test changes it after SetUp and
 * before opening.
 */
#pragma once
// A stepped world on the loopback server of the packed sample: the resource facade, a main
// camera with the camera manager, the GIS manager holding the sample GIS configuration, the GIS
// view, a hand-answered HTTP client for the view configuration, and one trace of the open road.

#include "GisFixture.h"

#include "../services/TestSupport.h"

#include "gis/GisView.h"

#include "app/InternalConditionType.h"
#include "app/SceneType.h"

#include "framework/QViewModuleBase.h"
#include "framework/QViewModulePresentEnabledBase.h"

#include "services/XResourceManager.h"
#include "services/bridge/XResourceLoaderBridge.h"
#include "services/camera/CameraManager.h"

#include "engine/Node.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"

#include <memory>
#include <string>
#include <vector>

namespace gistest {

// The probe presents are created by class name through the registry, so the fixture cannot hand
// them its trace; they find it here. It is null outside a running test, and writers check for
// that.
inline std::vector<std::string>* g_Trace = nullptr;

// Writes a condition's finish into the trace, in the order the view's modules hear it.
class ProbeModule : public QViewModuleBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void Initialize() override { }
    void Dispose() override { }
};
class ProbeTerrainModule : public ProbeModule { };
class ProbeStreamingModule : public ProbeModule { };
// Registers a single condition under Name() and reports itself ready at once. Because it waits for
// nothing else, the call that all its conditions have finished marks the moment this one condition
// reached the modules.
class ProbePresent : public QViewModulePresentEnabledBase {
public:
    virtual const char* Name() const = 0;
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished done) override
    {
        AddInternalCondition(Name(), true);
        if (done)
            done({});
    }
    void Refresh(QBody) override { }
    void OnEnabled() override { }
    void OnDisabled() override { }
    void OnClosed() override { }
    void OnAllInternalConditionsFinished(InternalConditionMap&) override
    {
        if (g_Trace)
            g_Trace->push_back(Name());
    }
};
class ProbeTerrainPresent : public ProbePresent {
public:
    const char* Name() const override { return InternalConditionType::TERRAIN_MODEL_LOAD_SUCCESS; }
};
class ProbeStreamingPresent : public ProbePresent {
public:
    const char* Name() const override { return InternalConditionType::DYNAMIC_SCENE_LOADED; }
};

struct GisViewFixture : testsupport::ServerTest {
    engine::LogCapture log;
    FakeHttp* http = nullptr;
    GisManager* gis = nullptr;
    GisView* view = nullptr;
    CameraManager* cameras = nullptr;
    engine::Node* cameraNode = nullptr;
    std::shared_ptr<GisConfig> config;
    std::vector<std::string> trace;

    // The module order here is the order the view builds them in, and the probes come last. The
    // names have to match those registered with the class registry.
    static inline const std::string kViewConfig = R"({"arrayViewModuleConfig":[{"view":"GisView",
      "arrayViewModulePlatformData":[{"arrayPlatform":[11],"arrayViewModuleData":[
        {"module":"StaticTerrainModule","present":"StaticTerrainPresent"},
        {"module":"TerrainColliderModule","present":"TerrainColliderPresent"},
        {"module":"GISOverviewModule","present":"GISOverviewPresent"},
        {"module":"ProbeTerrainModule","present":"ProbeTerrainPresent"},
        {"module":"ProbeStreamingModule","present":"ProbeStreamingPresent"}]}]}]})";

    void SetUp() override
    {
        ServerTest::SetUp();
        int ready = 0;
        // The callback comes some frames later, so the world is pumped until it has run; the
        // bridge and the managers are set up after that.
        Trellis::Runtime::XResourceManager::Initialize(
            Root(), [&] { ++ready; }, nullptr, false);
        ASSERT_TRUE(testsupport::Pump(world, [&] { return ready > 0; }));
        Trellis::Runtime::XResourceLoaderBridge::Install();
        RegisterGisClasses();
        auto& registry = engine::ClassRegistry::Instance();
        // The registry outlives the single test, so the probes are registered by the first one.
        // Finding one name stands for all four, as they are registered together.
        if (!registry.Find("ProbeTerrainModule")) {
            registry.Register<ProbeTerrainModule, QViewModuleBase>("ProbeTerrainModule");
            registry.Register<ProbeTerrainPresent, QViewModulePresentEnabledBase>("ProbeTerrainPresent");
            registry.Register<ProbeStreamingModule, QViewModuleBase>("ProbeStreamingModule");
            registry.Register<ProbeStreamingPresent, QViewModulePresentEnabledBase>("ProbeStreamingPresent");
        }
        // Set before the view exists, so that no probe can finish without being noted.
        g_Trace = &trace;
        http = world.CreateNode("Http")->AddComponent<FakeHttp>();
        IXHttpClient::SetCurrent(http);
        engine::Screen::Of(world).SetResolution(1920, 1080);
        cameraNode = world.CreateNode("Main Camera");
        cameraNode->SetTag("MainCamera");
        cameraNode->AddComponent<engine::Camera>();
        Keystone* root = Keystone::Instance();
        Listen(); // first, so the trace shows each event before those it leads to
        cameras = root->CreateManager<CameraManager>();
        gis = root->CreateManager<GisManager>();
        ASSERT_NE(gis, nullptr);
        config = std::make_shared<GisConfig>();
        ASSERT_TRUE(ParseJsonRecord(ReadText(std::string(CV_SAMPLE_CONFIG) + "/config_gis_demo.json"), *config));
        gis->Config(config);
        view = root->CreateView<GisView>();
        ASSERT_NE(view, nullptr);
    }
    // The trace is a member and dies with the fixture, so a present that outlived it must not find
    // the pointer.
    void TearDown() override { g_Trace = nullptr; }

    void Listen()
    {
        auto* centre = QMsgCenter::Instance();
        auto note = [this](std::string name) {
            return OnEvent::Make(this, name, [this, name](int, QMsg*) { trace.push_back(name); });
        };
        for (auto [id, name] :
            { std::pair { QEventID::OpenGisView, "9034" }, std::pair { QEventID::RequestViewConfig, "9042" },
                std::pair { QEventID::OnReceivedViewConfig, "9043" }, std::pair { QEventID::ChangeSceneToGIS, "7003" },
                std::pair { QEventID::ShowGisOverviewModel, "9033" }, std::pair { QEventID::CloseGisView, "9035" } })
            centre->RegisterEvent(id, note(name));
        centre->RegisterEvent(QEventID::OnChangeSceneSuccess, OnEvent::Make(this, "7001", [this](int, QMsg* msg) {
            const SceneType* scene = msg->Body.As<SceneType>();
            trace.push_back("7001(" + std::to_string(scene ? int(*scene) : -1) + ")");
        }));
        centre->RegisterEvent(QEventID::ChangeFSMStateGIS, OnEvent::Make(this, "9001", [this](int, QMsg* msg) {
            auto* data = msg->Body.As<XFSMStateDataGIS>();
            trace.push_back("9001 " + std::string(data ? ToString(data->state) : "?"));
        }));
        // A second handler for 9033 that adds the body's value to the line the first one has just
        // written, giving "9033 1" or "9033 0". It relies on running right after that handler, so
        // it is registered later and under a key of its own.
        centre->RegisterEvent(QEventID::ShowGisOverviewModel, OnEvent::Make(this, "9033v", [this](int, QMsg* msg) {
            const int* on = msg->Body.As<int>();
            trace.back() += " " + std::to_string(on ? *on : -1);
        }));
        centre->RegisterEvent(QEventID::SetGisLocation3DScale, note("9015"));
        // A reply to the host is written in quotes, with "#@" and the text added if there is one:
        // "1000" alone, or "10001#@" followed by a message.
        centre->RegisterEvent(QEventID::SendCommand, OnEvent::Make(this, "5000", [this](int, QMsg* msg) {
            auto* reply = msg->Body.As<APICommandData>();
            const std::string* text = reply ? reply->data.As<std::string>() : nullptr;
            trace.push_back("\"" + std::to_string(int(reply->command)) + (text ? "#@" + *text : std::string()) + "\"");
        }));
        // The camera events have their own enum type, so their pairs cannot stand in the same list
        // as those above.
        for (auto [id, name] : { std::pair { QEventIDCamera::SetCameraConfig, "8001" },
                 std::pair { QEventIDCamera::MoveToLastCameraPosition, "8017" },
                 std::pair { QEventIDCamera::BindDynamicSceneManager, "8003" } })
            centre->RegisterEvent(id, note(name));
    }

    void Send(QEventID id, QBody body = {}) { QMsgCenter::Instance()->SendEvent(id, std::move(body), 0); }
    bool Pump(const std::function<bool()>& done, int maxFrames = 600)
    {
        return testsupport::Pump(world, done, maxFrames);
    }
    // Compares whole lines, so "9033" does not find "9033 1", and a host reply has to be given
    // with its quotes.
    bool Has(const std::string& line) const { return std::find(trace.begin(), trace.end(), line) != trace.end(); }

    // Host 1000 (with its argument) up to the scene's loaded event, which the test sends itself.
    void OpenUpToScene(bool moveToLast = true)
    {
        Send(QEventID::InitGIS, QBody(moveToLast));
        FakeHttp::Call* call = http->Find("config_view_gis.json");
        ASSERT_NE(call, nullptr);
        // The callback is copied out before it runs, so it does not depend on the fake's record
        // staying in place while the answer leads to further work.
        auto ok = call->ok;
        ok(QBody(kViewConfig));
        ASSERT_TRUE(Has("7003"));
    }
    void SceneLoaded() { Send(QEventID::OnChangeSceneSuccess, QBody(SceneType::GIS)); }
    void Open(bool moveToLast = true)
    {
        OpenUpToScene(moveToLast);
        SceneLoaded();
        ASSERT_TRUE(Pump([&] { return Has("8003"); })) << log.Dump();
    }
    ::TBGisRoaming* Roaming() const
    {
        CameraController* controller = cameras->CurrentCameraController();
        return controller ? controller->TBGisRoaming() : nullptr;
    }
    // Puts the camera at a height at once (no smoothing).
    void SetHeight(float y)
    {
        ::TBGisRoaming* tb = Roaming();
        ASSERT_NE(tb, nullptr);
        // The target, the current position and the node all get the same height, so nothing is
        // left to glide and the next step sees the new value whichever of them it reads.
        tb->idealPosition.y = y;
        tb->position.y = y;
        glm::vec3 p = tb->GetNode()->GetPosition();
        tb->GetNode()->SetPosition({ p.x, y, p.z });
    }
    XFSMStateGIS State() { return gis->FSMGIS().CurState(); }
};

} // namespace gistest

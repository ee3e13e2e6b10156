#include "Main.h"

#include "APIManager.h"
#include "AppClasses.h"
#include "GobalToolManager.h"
#include "PanelClasses.h"
#include "PlaceholderManagers.h"
#include "RequestManager.h"
#include "SceneManager.h"
#include "SystemManager.h"
#include "UserManager.h"
#include "XLocalizationManager.h"

#include "framework/FrameworkUIClasses.h"
#include "framework/Keystone.h"

#include "services/ExternalAudioManager.h"
#include "services/NodeTree.h"
#include "services/ServicesClasses.h"
#include "services/bridge/XResourceLoaderBridge.h"
#include "services/camera/CameraManager.h"
#include "services/http/XHttpManager.h"

#include "engine/ClassRegistry.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIResources.h"

void Main::Start()
{
    Initialize();
    GetNode()->MarkDontDestroyOnLoad();
}

void Main::InitializeNetworkManager()
{
    Trellis::Runtime::XHttpManager* http = Trellis::Runtime::XHttpManager::Initialize(nullptr);
    http->MaxRequestingCount(4);
}

void Main::Initialize()
{
    if (m_bInitialized)
        return;
    m_bInitialized = true;
    engine::World& world = GetWorld();
    RegisterAppClasses();
    services::RegisterServicesClasses();
    RegisterFrameworkUIClasses();
    RegisterPanelClasses();
    // Built-in UI prefabs (the UI root) are node trees like the packaged ones.
    engine::ui::UIResources::SetPrefabBuilder([](engine::World& w, const nlohmann::json& json, engine::Node* parent,
                                                  const std::string& name) -> engine::Node* {
        services::NodeDesc desc;
        if (!services::ReadNodeDesc(json, desc, name))
            return nullptr;
        return services::BuildNodeTree(w, desc, parent);
    });

    // Touches over the UI do not reach the gestures.
    engine::Input::Of(world).SetTouchFilter(
        [&world](const glm::vec2& position) { return engine::ui::EventSystem::Of(world).IsPointOverUI(position); });
    engine::TweenService::Of(world);

    Keystone* root = Keystone::Instance();
    Trellis::Runtime::ExternalAudioManager::Instance();
    InitializeNetworkManager();
    // Behaviours' tracked loads go to this world's resource facade.
    Trellis::Runtime::XResourceLoaderBridge::Install();

    root->CreateManager<APIManager>();
    root->CreateManager<SystemManager>();
    root->CreateManager<app::XLocalizationManager>();
    root->CreateManager<UserManager>();
    root->CreateManager<SceneManager>();
    root->CreateManager<CameraManager>();
    // The GIS manager comes with its own library, which registers it by name.
    if (const engine::ClassInfo* gis = engine::ClassRegistry::Instance().Find("GisManager"))
        root->CreateManager(gis);
    else
        engine::LogError("GisManager is not registered!");
    root->CreateManager<BIMBridgeManager>();
    root->CreateManager<BIMTunnelManager>();
    root->CreateManager<BIMBeamManager>();
    root->CreateManager<RequestManager>();
    root->CreateManager<TunnelPredictionManager>();
    root->CreateManager<BIMStructureManager>();
    // The simulation manager comes with its own library (RegisterSimClasses()).
    if (const engine::ClassInfo* sim = engine::ClassRegistry::Instance().Find("SimManager"))
        root->CreateManager(sim);
    else
        engine::LogError("SimManager is not registered!");
    root->CreateManager<SimTunnelManager>();
    // Alert dialogs work only while their manager exists.
    root->CreateManager<GobalToolManager>();
    // The views, in their fixed order; those of a domain library are registered by it.
    if (const engine::ClassInfo* gisView = engine::ClassRegistry::Instance().Find("GisView"))
        root->CreateView(gisView);
    else
        engine::LogError("GisView is not registered!");
    if (const engine::ClassInfo* simView = engine::ClassRegistry::Instance().Find("SimView"))
        root->CreateView(simView);
    else
        engine::LogError("SimView is not registered!");
}

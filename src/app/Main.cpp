#include "Main.h"

#include "APIManager.h"
#include "AppClasses.h"
#include "GobalToolManager.h"
#include "PanelClasses.h"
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

#include <utility>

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

    // The project's named layers (scene content refers to them by number).
    for (auto [layer, name] : { std::pair { 8, "PlaneCollider" }, { 9, "Path" }, { 10, "Hide" }, { 11, "Terrain" },
             { 12, "Building" }, { 13, "Check" } })
        if (world.LayerToName(layer).empty() && world.NameToLayer(name) < 0)
            world.SetLayerName(layer, name);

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
    // The domain managers and views come with their libraries (or, until a library brings its
    // own, as start-up stand-ins), each registered by name; they are created in their fixed order.
    const engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    auto createManager = [&](const char* name) {
        if (const engine::ClassInfo* type = registry.Find(name))
            root->CreateManager(type);
        else
            engine::LogError(std::string(name) + " is not registered!");
    };
    for (const char* name : { "GisManager", "BIMBridgeManager", "BIMTunnelManager", "BIMBeamManager" })
        createManager(name);
    root->CreateManager<RequestManager>();
    for (const char* name : { "TunnelPredictionManager", "BIMStructureManager", "SimManager", "SimTunnelManager" })
        createManager(name);
    // Alert dialogs work only while their manager exists.
    root->CreateManager<GobalToolManager>();
    // The scene views hand out their view ids in this order; a scene whose library has not come
    // yet has no view.
    for (const char* name : { "GisView", "BIMBridgeView", "BIMTunnelView", "BIMBeamView", "TunnelPredictionView",
             "BIMStructureView", "SimView", "SimTunnelView" })
        if (const engine::ClassInfo* type = registry.Find(name))
            root->CreateView(type);
    // The project views come with the GIS library; without it they are simply absent.
    for (const char* name : { "OrganizationManager", "TrafficAssuranceManager" })
        if (const engine::ClassInfo* type = registry.Find(name))
            root->CreateManager(type);
    for (const char* name : { "OrganizationView", "TrafficAssuranceView" })
        if (const engine::ClassInfo* type = registry.Find(name))
            root->CreateView(type);
}

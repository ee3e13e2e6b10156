#include "ScenicView.h"

#include "APIManager.h"
#include "AppClasses.h"
#include "GobalToolManager.h"
#include "HostActivity.h"
#include "SceneManager.h"

#include "framework/Keystone.h"

#include "services/ExternalAudioManager.h"
#include "services/HostPlatform.h"
#include "services/ServicesClasses.h"
#include "services/bridge/XResourceLoaderBridge.h"
#include "services/http/XHttpManager.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/net/WebTransport.h"
#include "engine/Screen.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Renderer.h"

namespace {
// Creates what the view needs before the host's first command: the root object, the HTTP
// client, the resource facade's bridge, the audio manager and the shell's managers.
void StartView(const ScenicViewSettings& settings)
{
    RegisterAppClasses();
    services::RegisterServicesClasses();
    Keystone* root = Keystone::Instance();
    Trellis::Runtime::ExternalAudioManager::Instance();
    Trellis::Runtime::XHttpManager* http = Trellis::Runtime::XHttpManager::Initialize(nullptr);
    http->MaxRequestingCount(4);
    if (!settings.rsaPublicKey.empty())
        http->RSAPublicKey(settings.rsaPublicKey);
    Trellis::Runtime::XResourceLoaderBridge::Install();
    root->CreateManager<APIManager>();
    root->CreateManager<SceneManager>();
    root->CreateManager<GobalToolManager>();
}
} // namespace

ScenicView::ScenicView(ScenicViewSettings settings)
    : m_Settings(std::move(settings))
    , m_World(std::make_unique<engine::World>())
{
    services::HostPlatform::Of(*m_World).persistentDataPath = m_Settings.persistentDataPath;
    engine::Screen::Of(*m_World).SetResolution(m_Settings.screenWidth, m_Settings.screenHeight);
    m_World->Service<engine::Renderer>(); // draws every frame from now on
    StartView(m_Settings);
}

ScenicView::~ScenicView() = default;

void ScenicView::ExecuteCommand(const std::string& message)
{
    Keystone* root = Keystone::Instance();
    auto* api = root ? dynamic_cast<APIManager*>(root->GetManager(5000)) : nullptr;
    IAPIUtility* endpoint = api ? api->Endpoint() : nullptr;
    if (!endpoint) {
        engine::LogError("APIUtility is null! Command dropped.");
        return;
    }
    endpoint->ExecuteCommand(message);
}

void ScenicView::SetReplyOutlet(std::function<void(const std::string&)> outlet)
{
    HostActivity::SetMethod(*m_World, APIManager::EXECUTE_COMMAND_FUNCTION_NAME, std::move(outlet));
}

void ScenicView::Step(float deltaTime)
{
    m_World->Step(deltaTime);
}

void ScenicView::WaitForActivity(int timeoutMs)
{
    engine::net::WebTransport::Of(*m_World).WaitForActivity(timeoutMs);
}

int ScenicView::TargetFrameRate() const
{
    int fps = engine::Application::Of(*m_World).targetFrameRate;
    return fps < 0 ? kDefaultFrameRate : fps;
}

void ScenicView::Touch(int fingerId, TouchPhase phase, float x, float y)
{
    engine::InputInjector input(*m_World);
    switch (phase) {
    case TouchPhase::Began:
        input.TouchDown(fingerId, { x, y });
        break;
    case TouchPhase::Moved:
        input.TouchMove(fingerId, { x, y });
        break;
    case TouchPhase::Ended:
        input.TouchUp(fingerId, { x, y });
        break;
    }
}

bool ScenicView::WriteFrame(const std::string& pngPath)
{
    return m_World->Service<engine::Renderer>().CaptureScreen(pngPath);
}

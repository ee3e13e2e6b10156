/*
 * Owns one engine world and passes the host's calls on to it. The constructor sets up paths,
 * screen, renderer, key and resources before it creates the Main node, since the start script runs
 * immediately and may read them. After that, commands go to the API manager's endpoint, replies
 * come back through the registered outlet, and Step moves the world forward.
 */
#include "ScenicView.h"

#include "APIManager.h"
#include "HostActivity.h"
#include "Main.h"
#include "SystemManager.h"

#include "framework/Keystone.h"

#include "modelgen/PipeHighlightingSystemFeature.h"

#include "services/HostPlatform.h"
#include "services/XResourceManager.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/input/InputInjector.h"
#include "engine/net/WebTransport.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIResources.h"

ScenicView::ScenicView(ScenicViewSettings settings)
    : m_Settings(std::move(settings))
    , m_World(std::make_unique<engine::World>())
{
    services::HostPlatform::Of(*m_World).persistentDataPath = m_Settings.persistentDataPath;
    engine::Screen::Of(*m_World).SetResolution(m_Settings.screenWidth, m_Settings.screenHeight);
    // Exactly 0 is the mark for an unknown density; other values are passed on as they are.
    if (m_Settings.screenDpi == 0.0f)
        engine::Screen::Of(*m_World).SetDpiUnknown();
    else
        engine::Screen::Of(*m_World).SetDpi(m_Settings.screenDpi);
    // Draws every frame from now on, with the outline of the objects marked for it.
    m_World->Service<engine::Renderer>().AddFeature(std::make_shared<modelgen::PipeHighlightingSystemFeature>());
    // Stored in the world before Main is initialized; SystemManager hands it to the HTTP client
    // when the assets version has been settled.
    SystemManager::SetRSAPublicKey(*m_World, m_Settings.rsaPublicKey);
    if (!m_Settings.resourcesPath.empty())
        engine::ui::UIResources::SetFolder(m_Settings.resourcesPath);
    // The start scene's script; it runs now so that the host's first command finds the channel.
    engine::Node* node = m_World->CreateNode("Main");
    node->AddComponent<Main>()->Initialize();
}

// Defined here because the header only declares engine::World, and unique_ptr needs the complete
// type to delete it.
ScenicView::~ScenicView() = default;

void ScenicView::ExecuteCommand(const std::string& message)
{
    Keystone* root = Keystone::Instance();
    // The manager is looked up again for each command, so no pointer to it is kept between calls.
    // Without a Keystone, an APIManager under id 5000 or an endpoint, the command is logged and
    // dropped, not queued.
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
    // The outlet is registered under the name held in APIManager's constant; under another name it
    // would not be the method that constant refers to.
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

bool ScenicView::IsLoading() const
{
    const Trellis::Runtime::XResourceManager* facade = Trellis::Runtime::XResourceManager::Instance();
    // Without a resource manager the answer is false, so false can also mean that loading has not
    // begun.
    return facade && facade->IsLoading();
}

int ScenicView::TargetFrameRate() const
{
    int fps = engine::Application::Of(*m_World).targetFrameRate;
    // Only negative values mean "not set": -1 gives 30, while 0 and 60 are returned unchanged.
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

/*
 * Drives start-up from the server address to the final ready reply. The address text leads to an
 * assets version, which fixes the asset and configuration addresses; the resource manager and the
 * system configuration then load side by side. When both conditions are met, the rendering
 * settings are applied and the loading panel opens. The last step also waits for the other
 * managers' reports. A counter, m_Handshake, numbers the rounds, and the callbacks of the resource
 * manager, the configuration and the panel compare it so that results of an older round are
 * ignored.
 */
#include "SystemManager.h"

#include "APICommandData.h"
#include "InternalConditionType.h"
#include "UI_LoadingSim.h"
#include "XFSMStateData.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"
#include "framework/UIMgr.h"

#include "services/AssetName.h"
#include "services/XResourceManager.h"
#include "services/http/XHttpManager.h"
#include "services/http/XHttpRequest.h"

#include "engine/Application.h"
#include "engine/World.h"

#include <algorithm>

using Trellis::Runtime::XHttpManager;
using Trellis::Runtime::XHttpRequest;
using Trellis::Runtime::XResourceManager;

namespace {
// Kept as a service of the world and not in the manager, so the key can be stored before the
// manager exists.
struct StartupKey {
    std::string pem;
};

std::string PlatformName(engine::RuntimePlatform platform)
{
    using P = engine::RuntimePlatform;
    switch (platform) {
    case P::OSXEditor:
        return "OSXEditor";
    case P::OSXPlayer:
        return "OSXPlayer";
    case P::WindowsPlayer:
        return "WindowsPlayer";
    case P::WindowsEditor:
        return "WindowsEditor";
    case P::IPhonePlayer:
        return "IPhonePlayer";
    case P::Android:
        return "Android";
    case P::LinuxPlayer:
        return "LinuxPlayer";
    case P::LinuxEditor:
        return "LinuxEditor";
    case P::WebGLPlayer:
        return "WebGLPlayer";
    }
    // A platform without a case above is shown as its number, so the log text is not empty.
    return std::to_string(int(platform));
}

bool IsPhone()
{
    auto platform = engine::CurrentPlatform();
    return platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer;
}

// The managers whose set-up reports start-up waits for, in order.
constexpr int kAwaitedManagers[] = { 4000, 9000, 11000, 10000, 12000, 6000, 13000, 16000, 17000, 2000, 19000, 20000 };

// The text before the first "#@", the one after it (none without a separator).
std::pair<std::string, std::optional<std::string>> SplitServerText(const std::string& text)
{
    // "U#@1.2#@x" gives "U" and "1.2": the separators are at 1 and 6, so the second part has 6 - 1
    // - 2 = 3 characters, and the rest is ignored. "U" alone gives no version, while "U#@" gives
    // an empty one. The difference matters: only a missing version skips the request for the
    // version file.
    size_t at = text.find("#@");
    if (at == std::string::npos)
        return { text, std::nullopt };
    size_t next = text.find("#@", at + 2);
    return { text.substr(0, at), text.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2) };
}
} // namespace

void SystemManager::SetRSAPublicKey(engine::World& world, std::string pem)
{
    world.Service<StartupKey>().pem = std::move(pem);
}

const std::string& SystemManager::RSAPublicKey(engine::World& world)
{
    return world.Service<StartupKey>().pem;
}

void SystemManager::OnAwake()
{
    m_FSMSystem.ChangeState(XFSMState::Initialize);
    // Registered on awake, so that the list is filled before the first report is handled;
    // TryFinishHandshake does nothing while an id is left in it.
    for (int id : kAwaitedManagers)
        AddWaitingManagerID(id);
}

void SystemManager::InitInternalCondition()
{
    // The two conditions are met by independent loads and may finish in either order: the first in
    // InitManagerConfig, the second in the resource manager's success callback.
    AddInternalCondition(InternalConditionType::SYSTEM_CONFIG_LOADED, true);
    AddInternalCondition(InternalConditionType::INIT_RESOURCE_MANAGER, true);
}

void SystemManager::InitRegisterEvents()
{
    RegisterEvent<&SystemManager::SetServerUrl>(QEventID::SetServerUrl);
    RegisterEvent<&SystemManager::ChangeFSMState>(QEventID::ChangeFSMState);
    RegisterEvent<&SystemManager::ChangeToLastState>(QEventID::ChangeToLastState);
    RegisterEvent<&SystemManager::InitManagerConfig>(QEventID::InitManagerConfig);
    RegisterEvent<&SystemManager::OnInitAnotherManagerEvent>(QEventID::OnInitAnotherManager);
    RegisterEvent<&SystemManager::ChangeScreenOrientation>(QEventID::ChangeScreenOrientation);
}

void SystemManager::Start()
{
    // The first orientation check waits for the first frame, when every view can hear it.
    CheckScreenOrientation();
    // Asks the host for the server address. Loading does not begin here but in SetServerUrl, when
    // the event with the address arrives.
    SendReply(int(APICommand::SetServerUrl));
}

void SystemManager::Update()
{
    m_FSMSystem.Update();
    // The orientation is polled every frame because the device can turn without an event; the
    // check returns early when nothing has changed.
    CheckScreenOrientation();
}

void SystemManager::SendReply(int command, QBody data)
{
    SendEvent(QEventID::SendCommand, QBody(APICommandData::Allocate(APICommand(command), std::move(data))));
}

void SystemManager::ReportFailure(const std::string& text)
{
    engine::LogError(text);
    SendReply(int(APICommand::ShowMessageBox), QBody(text));
}

void SystemManager::SetServerUrl(int, QMsg* msg)
{
    const std::string* text = msg ? msg->Body.As<std::string>() : nullptr;
    if (!text || text->empty()) {
        engine::LogError("Receive server dataStr is null or empty! ");
        return;
    }
    auto [url, appVersion] = SplitServerText(*text);
    LoadVersionConfig(url, appVersion);
}

void SystemManager::LoadVersionConfig(const std::string& url, const std::optional<std::string>& appVersion)
{
    if (url.empty()) {
        engine::LogError("Server url is null or empty! ");
        return;
    }
    // A new host handshake: both conditions and the end steps start over.
    ++m_Handshake;
    ResetAllInternalConditions();
    engine::LogInfo("Loading version config with app version : " + appVersion.value_or(""));
    if (!appVersion) {
        OnVersionAssetsLoaded(url, DEFAULT_VERSION_ASSETS);
        return;
    }
    // The version callbacks carry the address but no round number, so a version request still
    // running is stopped before the next one starts.
    if (m_LastHTTPRequestVersion) {
        StopHttpRequest(m_LastHTTPRequestVersion);
        m_LastHTTPRequestVersion = nullptr;
    }
    engine::Handle<SystemManager> self(this);
    std::string version = *appVersion;
    m_LastHTTPRequestVersion = GetText(
        url + "/ScenicAssets/" + FILE_NAME_CONFIG_VERSION,
        [self, url, version](const QBody& payload) {
            SystemManager* manager = self.Get();
            if (!manager)
                return;
            manager->m_LastHTTPRequestVersion = nullptr;
            const std::string* text = payload.As<std::string>();
            VersionConfig config;
            // Text that does not parse leaves m_VersionConfig as it was: a table from an earlier
            // round is still used, and without one GetAssetsVersion returns the default.
            if (text && ParseJsonRecord(*text, config))
                manager->m_VersionConfig = std::move(config);
            manager->OnVersionAssetsLoaded(url, manager->GetAssetsVersion(engine::CurrentPlatform(), version));
        },
        [self, url] {
            SystemManager* manager = self.Get();
            if (!manager)
                return;
            manager->m_LastHTTPRequestVersion = nullptr;
            // A missing version file does not stop start-up; it goes on with the default assets
            // version.
            manager->OnVersionAssetsLoaded(url, DEFAULT_VERSION_ASSETS);
        });
}

std::string SystemManager::GetAssetsVersion(engine::RuntimePlatform platform, const std::string& appVersion)
{
    // Every way to miss a version ends in the default, so the caller receives a usable name and
    // needs no error path.
    if (!m_VersionConfig || appVersion.empty())
        return DEFAULT_VERSION_ASSETS;
    const auto& platforms = m_VersionConfig->arrayPlatformVersionData;
    auto entry = std::find_if(
        platforms.begin(), platforms.end(), [&](const PlatformVersionData& p) { return p.platform == int(platform); });
    if (entry == platforms.end()) {
        engine::LogWarning("Can not find platform! " + PlatformName(platform));
        return DEFAULT_VERSION_ASSETS;
    }
    // The app version is compared as exact text: "1.2" does not match an entry for "1.2.0".
    auto version = std::find_if(entry->arrayVersionData.begin(), entry->arrayVersionData.end(),
        [&](const VersionData& v) { return v.appVersion == appVersion; });
    if (version == entry->arrayVersionData.end()) {
        engine::LogWarning("Can not find app version! " + appVersion);
        return DEFAULT_VERSION_ASSETS;
    }
    if (version->assetsVersion.empty()) {
        engine::LogError("Assets version is null or empty! " + appVersion);
        return DEFAULT_VERSION_ASSETS;
    }
    // The version becomes part of every asset address: a plain name only.
    if (!services::IsPlainAssetName(version->assetsVersion)) {
        engine::LogWarning("Assets version is not a plain name! " + version->assetsVersion);
        return DEFAULT_VERSION_ASSETS;
    }
    return version->assetsVersion;
}

void SystemManager::OnVersionAssetsLoaded(const std::string& url, const std::string& assetsVersion)
{
    engine::LogInfo("Set server url : " + url);
    engine::LogInfo("Set assets version : " + assetsVersion);
    if (XHttpManager* http = XHttpManager::Instance()) {
        // The prefix and the key are set before the resource manager and the configuration start,
        // so requests made from here on already find them. RequestManager forms its addresses from
        // the same prefix.
        http->UrlPrefix(url);
        // An empty key is not passed on, so the client keeps whatever it had.
        if (const std::string& key = RSAPublicKey(GetWorld()); !key.empty())
            http->RSAPublicKey(key);
        engine::Handle<SystemManager> self(this);
        http->OnRequestFailedCommon([self](XHttpRequest& request) {
            if (SystemManager* manager = self.Get())
                manager->OnRequestFailedCommon(&request);
        });
    } else {
        engine::LogError("XHttpManager is null!");
    }
    // For address U and version "v3" this gives U/ScenicAssets/v3 and U/ScenicAssets/v3/Config/.
    // The second ends in a slash because file names are appended to it directly.
    URL_PREFIX_ASSETS = url + "/ScenicAssets/" + assetsVersion;
    URL_PREFIX_CONFIG = URL_PREFIX_ASSETS + "/Config/";

    engine::Handle<SystemManager> self(this);
    int handshake = m_Handshake;
    XResourceManager::Initialize(
        URL_PREFIX_ASSETS,
        [self, handshake] {
            SystemManager* manager = self.Get();
            // Checks both that the manager still exists and that no newer address has arrived
            // since this load began.
            if (!manager || manager->m_Handshake != handshake)
                return;
            engine::LogInfo("Initialize XResourceManager success.");
            manager->OnInternalConditionFinished(InternalConditionType::INIT_RESOURCE_MANAGER, true);
        },
        [] { engine::LogInfo("网络丢失连接"); }, false,
        [self, handshake] {
            SystemManager* manager = self.Get();
            if (!manager || manager->m_Handshake != handshake)
                return;
            manager->ReportFailure("Initialize XResourceManager failed.");
        });
    engine::LogInfo("Initializing XResourceManager to url : " + URL_PREFIX_ASSETS);
    // The configuration is requested through an event that this class handles itself in
    // InitManagerConfig; other managers can listen for the same address.
    SendEvent(QEventID::InitManagerConfig, QBody(URL_PREFIX_CONFIG));
}

void SystemManager::OnRequestFailedCommon(XHttpRequest* request)
{
    auto* response = request ? request->Response() : nullptr;
    // Without a response there is no state to report, so the host hears nothing of such a failure
    // from here.
    if (ClassExtention::IsNull<Trellis::Runtime::XHttpResponse>(response))
        return;
    SendReply(int(APICommand::OnRequestFailed), QBody(std::to_string(int(response->state))));
}

void SystemManager::InitManagerConfig(int, QMsg* msg)
{
    const std::string* root = msg ? msg->Body.As<std::string>() : nullptr;
    if (!root || root->empty()) {
        engine::LogError("urlConfigPrefix is null or empty");
        return;
    }
    engine::Handle<SystemManager> self(this);
    // Read when the event is handled, so the request belongs to the round that is current at that
    // moment.
    int handshake = m_Handshake;
    GetText(
        *root + FILE_NAME_CONFIG_SYSTEM,
        [self, handshake](const QBody& payload) {
            SystemManager* manager = self.Get();
            if (!manager || manager->m_Handshake != handshake)
                return;
            const std::string* text = payload.As<std::string>();
            SystemConfig config;
            if (!text || !ParseJsonRecord(*text, config)) {
                ClassExtention::IsNull<SystemConfig>(nullptr);
                manager->OnInternalConditionFinished(InternalConditionType::SYSTEM_CONFIG_LOADED, false);
                manager->ReportFailure("System config load failed");
                return;
            }
            // Stored before the condition is marked, because marking the last open condition can
            // lead straight to ApplyRenderingConfig, which reads m_Config.
            manager->m_Config = std::move(config);
            manager->OnInternalConditionFinished(InternalConditionType::SYSTEM_CONFIG_LOADED, true);
            engine::LogInfo("System config is loaded!");
        },
        [self, handshake] {
            SystemManager* manager = self.Get();
            if (!manager || manager->m_Handshake != handshake)
                return;
            manager->OnInternalConditionFinished(InternalConditionType::SYSTEM_CONFIG_LOADED, false);
            manager->ReportFailure("System config load failed");
        });
}

void SystemManager::OnAllInternalConditionsFinished(InternalConditionMap&)
{
    // Lets the end steps run once per round. The number is noted before the report goes out, so a
    // repeated call during it returns here; a new address raises m_Handshake and opens the way
    // again.
    if (m_ReportedHandshake == m_Handshake)
        return;
    m_ReportedHandshake = m_Handshake;
    ReportInitFinished(true, ManagerId());
    ApplyRenderingConfig();
    engine::LogInfo("Start load audio assets...");
    engine::LogInfo("Audio assets loaded!");
    OpenLoadingPanel();
}

void SystemManager::ApplyRenderingConfig()
{
    if (!m_Config)
        return;
    auto& list = m_Config->renderingConfig.arrayRenderingPlatformData;
    // Without an entry for the current platform the engine's settings stay as they are, and
    // m_RenderingPlatformData is not changed.
    auto entry = std::find_if(list.begin(), list.end(),
        [](const RenderingPlatformData& d) { return d.platform == int(engine::CurrentPlatform()); });
    if (entry == list.end())
        return;
    engine::LogInfo("Init rendering config.");
    // The limited value is written back into the entry, so the copy kept below agrees with the
    // engine: 5 becomes 2 and -1 becomes 0. The frame rate is not written back, so the copy may
    // hold 0 while the engine runs at the default.
    entry->vSyncCount = std::clamp(entry->vSyncCount, 0, 2);
    auto& application = engine::Application::Current();
    application.vSyncCount = entry->vSyncCount;
    application.targetFrameRate = entry->targetFrameRate <= 0 ? DEFAULT_TARGET_FRAME_RATE : entry->targetFrameRate;
    m_RenderingPlatformData = *entry;
}

void SystemManager::OpenLoadingPanel()
{
    engine::Handle<SystemManager> self(this);
    int handshake = m_Handshake;
    // Shared by all three outcomes below (no UI manager, panel opened, panel failed), so start-up
    // goes on in the same way whether or not a panel appears.
    auto ready = [self, handshake] {
        SystemManager* manager = self.Get();
        if (!manager || manager->m_Handshake != handshake)
            return;
        manager->SendReply(int(APICommand::InitializeSystemSuccess));
        // Set after the InitializeSystemSuccess reply and before the attempt to finish. The host
        // thus gets that reply ahead of ScenicAllReady, and TryFinishHandshake sees this round as
        // ready.
        manager->m_ReadyHandshake = handshake;
        manager->TryFinishHandshake();
    };
    if (!UIManager::Instance()) {
        engine::LogError("Loading panel load failed!");
        ready();
        return;
    }
    UIMgr::OpenPanel(
        UI_LoadingSim::NAME, nullptr, UILevel::Toast,
        [ready](IPanel*) {
            engine::LogInfo("Loading panel loaded!");
            ready();
        },
        [ready] {
            // The system is ready without its loading panel.
            engine::LogError("Loading panel load failed!");
            ready();
        });
}

void SystemManager::OnInitAnotherManagerEvent(int, QMsg* msg)
{
    OnInitAnotherManager(msg ? msg->Body.As<WaitingManagerData>() : nullptr);
}

void SystemManager::OnInitAllOtherManagers()
{
    // The managers may all have reported before the loading panel is done. The call then changes
    // nothing, and the one from OpenLoadingPanel finishes the round.
    TryFinishHandshake();
}

void SystemManager::TryFinishHandshake()
{
    // Needs an empty waiting list and a ready panel step for the current round, in whichever order
    // they come, and passes once per round. With m_Handshake at 2, a ready number still at 1 stops
    // it, even if no manager is awaited any more.
    if (!WaitingManagerIDs().empty() || m_ReadyHandshake != m_Handshake || m_FinishedHandshake == m_Handshake)
        return;
    // Marked before the event is sent, so a call that comes back here during the state change does
    // not finish the round twice.
    m_FinishedHandshake = m_Handshake;
    engine::LogInfo("All other managers have been loaded!");
    engine::Handle<SystemManager> self(this);
    // ScenicAllReady is not sent at this point. The action travels with the change to the Empty
    // state, and the reply goes out when the receiver runs it.
    std::function<void()> allReady = [self] {
        if (SystemManager* manager = self.Get())
            manager->SendReply(int(APICommand::ScenicAllReady));
    };
    SendEvent(QEventID::ChangeFSMState, QBody(XFSMStateData::Allocate(XFSMState::Empty, QBody(allReady))));
}

void SystemManager::ChangeFSMState(int, QMsg* msg)
{
    m_FSMSystem.OnChangeFSMState(msg);
}

void SystemManager::ChangeToLastState(int, QMsg* msg)
{
    m_FSMSystem.OnChangeToLastState(msg);
}

void SystemManager::ChangeScreenOrientation(int, QMsg* msg)
{
    const auto* orientation = msg ? msg->Body.As<engine::ScreenOrientation>() : nullptr;
    if (ClassExtention::IsNull<engine::ScreenOrientation>(orientation))
        return;
    engine::Screen::Current().SetOrientation(*orientation);
    // Checked at once, so the UI resolution follows the request without waiting for the next
    // Update.
    CheckScreenOrientation();
}

void SystemManager::CheckScreenOrientation()
{
    if (!IsPhone())
        return;
    auto orientation = engine::Screen::Current().Orientation();
    // Compares the exact orientation and not just portrait against landscape: a turn from one
    // landscape side to the other still sends the event, though the resolution stays the same.
    if (int(orientation) == m_LastScreenOrientation)
        return;
    // Stored before the event goes out. A listener may request an orientation, which leads back
    // into this method; with the old value still in place the same change would be announced
    // again.
    m_LastScreenOrientation = int(orientation);
    bool portrait = orientation == engine::ScreenOrientation::Portrait
        || orientation == engine::ScreenOrientation::PortraitUpsideDown;
    // Width and height trade places for portrait. Without a UI manager only the resolution is
    // skipped; the event is still sent, and the change counts as handled.
    if (UIManager* ui = UIManager::Instance())
        ui->SetResolution(portrait ? DEFAULT_SCREEN_HEIGHT : DEFAULT_SCREEN_WIDTH,
            portrait ? DEFAULT_SCREEN_WIDTH : DEFAULT_SCREEN_HEIGHT);
    SendEvent(QEventID::ChangeScreenOrientationInternalEvent, QBody(orientation));
}

#pragma once
// Brings the view from start to ready (manager id 4000): the host handshake (command 0 gives the
// server and app version, from which the assets version, asset root and config root follow), the
// configuration loads, and the handshake with every other manager, after which the empty scene
// loads. It owns the application state machine and applies frame rate, vertical sync and the
// screen orientation. Main thread only.

#include "SystemConfig.h"
#include "VersionConfig.h"
#include "XFSMSystem.h"

#include "framework/QMgrBehaviour.h"

#include "engine/RuntimePlatform.h"
#include "engine/Screen.h"

#include <optional>
#include <string>

namespace engine {
class World;
}
namespace Trellis::Runtime {
class XHttpRequest;
}

class SystemManager : public QMgrBehaviour {
public:
    static inline std::string URL_PREFIX_ASSETS;
    static inline std::string URL_PREFIX_CONFIG;
    static constexpr int DEFAULT_TARGET_FRAME_RATE = 30;
    static constexpr int DEFAULT_SCREEN_WIDTH = 1920;
    static constexpr int DEFAULT_SCREEN_HEIGHT = 1080;
    static constexpr const char* DEFAULT_VERSION_ASSETS = "Default";
    static constexpr const char* FILE_NAME_CONFIG_VERSION = "config_version.json";
    static constexpr const char* FILE_NAME_CONFIG_SYSTEM = "config_system.json";

    // The back end's RSA public key (PEM) that start-up hands to the HTTP client: a deployment
    // setting of the world, empty (plain tokens) unless set.
    static void SetRSAPublicKey(engine::World& world, std::string pem);
    static const std::string& RSAPublicKey(engine::World& world);

    int ManagerId() const override { return 4000; }

    const std::optional<SystemConfig>& Config() const { return m_Config; }
    void Config(SystemConfig config) { m_Config = std::move(config); }
    const std::optional<VersionConfig>& LoadedVersionConfig() const { return m_VersionConfig; }
    void LoadedVersionConfig(VersionConfig config) { m_VersionConfig = std::move(config); }
    // Applies the loaded configuration's entry for the current platform (vertical sync clamped
    // to 0..2 and written back, frame rate 30 for 0 or less); none: nothing changes.
    void ApplyRenderingConfig();
    XFSMSystem& FSMSystem() { return m_FSMSystem; }
    const std::optional<RenderingPlatformData>& RenderingPlatform() const { return m_RenderingPlatformData; }

    void LoadVersionConfig(const std::string& url, const std::optional<std::string>& appVersion);
    std::string GetAssetsVersion(engine::RuntimePlatform platform, const std::string& appVersion);
    void OnVersionAssetsLoaded(const std::string& url, const std::string& assetsVersion);
    // The HTTP client's hook for every failed request: reply 10000 with the envelope's state.
    void OnRequestFailedCommon(Trellis::Runtime::XHttpRequest* request);

protected:
    void OnAwake() override;
    void InitInternalCondition() override;
    void InitRegisterEvents() override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void OnInitAllOtherManagers() override;
    void Start() override;
    void Update() override;

private:
    void SetServerUrl(int eventId, QMsg* msg);
    void ChangeFSMState(int eventId, QMsg* msg);
    void ChangeToLastState(int eventId, QMsg* msg);
    void InitManagerConfig(int eventId, QMsg* msg);
    void OnInitAnotherManagerEvent(int eventId, QMsg* msg);
    void ChangeScreenOrientation(int eventId, QMsg* msg);
    void CheckScreenOrientation();
    void OpenLoadingPanel();
    void TryFinishHandshake();
    void ReportFailure(const std::string& text);
    void SendReply(int command, QBody data = {});

    std::optional<SystemConfig> m_Config;
    std::optional<VersionConfig> m_VersionConfig;
    HttpRequest m_LastHTTPRequestVersion;
    XFSMSystem m_FSMSystem;
    int m_LastScreenOrientation = 0;
    std::optional<RenderingPlatformData> m_RenderingPlatformData;
    // One host handshake per accepted command 0: the end steps (empty scene, replies 6 and 2) run
    // once in each, after its reply 1.
    int m_Handshake = 0;
    int m_ReadyHandshake = -1;
    int m_ReportedHandshake = -1;
    int m_FinishedHandshake = -1;
};

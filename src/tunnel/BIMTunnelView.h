#pragma once
// The BIM tunnel scene's view. On 11006 it shows the loading panel, asks for its view
// configuration, builds the modules named there, asks for the tunnel scene and the data, sets the
// camera and loads the tunnel model once the scene is in; every answer finishes one of its
// conditions, which the modules take up. Host reply 3000 goes out once the loading panel has
// closed and the model has loaded; a failed view configuration, scene or model closes the panel
// and tells the host instead (10001). 11007 removes everything the opening built.

#include "TunnelRecords.h"

#include "app/APICommand.h"
#include "app/SceneType.h"

#include "framework/QViewBehaviour.h"

#include <cstdint>
#include <memory>
#include <string>

struct UI_LoadingData;

class BIMTunnelView : public QViewBehaviour {
public:
    int ManagerId() const override { return 11000; }

    const std::shared_ptr<BIMTunnelConfig>& Config() const { return m_Config; }
    bool IsModelLoading() const { return bool(m_SceneLoadAsync); }
    bool IsOpening() const { return m_bReplyPending; }

protected:
    void OnAwake() override { }
    void InitRegisterEvents() override;
    void InitInternalCondition() override;

    // What another tunnel scene of this design (the simulation tunnel) does its own way: its scene,
    // its loading panel, its data requests and its reply.
    virtual SceneType TunnelSceneType() const { return SceneType::BIMTunnel; }
    virtual const std::string& LoadingPanelName() const;
    // Opens the loading panel with the time and the finish action already set.
    virtual void OpenLoadingPanel(const std::shared_ptr<UI_LoadingData>& data);
    virtual void SendDataRequests();
    virtual APICommand ReplyCommand() const { return APICommand::InitializeBIMTunnel; }
    // Right after the modules of the view configuration exist, before they hear of the configuration.
    virtual void OnViewModulesCreated() { }

    void OpenBIMTunnelView(int, QMsg* msg);
    void OnReceivedViewConfig(int, QMsg* msg);
    void OnChangeSceneSuccess(int, QMsg* msg);
    void OnChangeSceneFailed(int, QMsg* msg);
    void CloseBIMTunnelView(int, QMsg* msg);
    void OnTunnelProgressLoad(int, QMsg* msg);
    void TunnelSubUnitInfoResultCallback(int, QMsg* msg);
    void OnTunnelRockLeveLoad(int, QMsg* msg);
    void OnTunnelSchemesShow(int, QMsg* msg);
    void OnTunnelSecurityDistance(int, QMsg* msg);
    void OnTunnelProcess(int, QMsg* msg);
    void OnTunnelRockAndLining(int, QMsg* msg);
    void OnTunnelRockColorConfig(int, QMsg* msg);

private:
    void OnLoadingPanelClosed(std::uint32_t opening);
    void TryReply();
    // Ends the opening with a message to the host: the panel closes, no 3000 follows.
    void FailOpening(const std::string& text, bool tellHost = true);

    std::shared_ptr<BIMTunnelConfig> m_Config;
    LoadingRequest m_SceneLoadAsync;

    // The opening in progress: its number (a reset starts a new one), whether the host still
    // waits for reply 3000, and what that reply waits for.
    std::uint32_t m_Opening = 0;
    bool m_bReplyPending = false;
    bool m_bPanelClosed = false;
    bool m_bModelLoaded = false;
    bool m_bSceneRequested = false;
};

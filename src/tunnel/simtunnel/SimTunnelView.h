#pragma once
// The simulation tunnel scene's view: the BIM tunnel view's design with its own scene
// ("SimTunnel", 7012), loading panel (UI_LoadingSim, whose back button sends no reply), requests
// (11038, 11054 only) and reply (13000). Its progress, process-cycle and rock conditions come from
// the host's data (19068, 19073, 19075); the latest of each since the last reset is passed on again
// once the modules exist, so data the host sends before they do is not lost.

#include "tunnel/BIMTunnelView.h"

class SimTunnelView : public BIMTunnelView {
public:
    int ManagerId() const override { return 20000; }

protected:
    void InitRegisterEvents() override;
    SceneType TunnelSceneType() const override { return SceneType::SimTunnel; }
    const std::string& LoadingPanelName() const override;
    void OpenLoadingPanel(const std::shared_ptr<UI_LoadingData>& data) override;
    void SendDataRequests() override;
    APICommand OpenedReply() const override { return APICommand::InitializeSimTunnel; }
    void OnViewModulesCreated() override;

private:
    void OpenSimTunnelView(int, QMsg* msg);
    void CloseSimTunnelView(int, QMsg* msg);
    void OnSimTunnelDetailProgressLoaded(int, QMsg* msg);
    void OnSimTunnelProcessLoaded(int, QMsg* msg);
    void OnSimTunnelRockLevelLoaded(int, QMsg* msg);

    // The latest host data since the last reset, by condition name.
    QBody m_Progress;
    QBody m_Process;
    QBody m_RockLevel;
};

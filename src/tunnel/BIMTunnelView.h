#pragma once
// The BIM tunnel scene's view. On 11006 it shows the loading panel, asks for its view
// configuration, builds the modules named there, asks for the tunnel scene and the data, sets the
// camera and loads the tunnel model once the scene is in; every answer finishes one of its
// conditions, which the modules take up. Host reply 3000 goes out once the loading panel has
// closed and the model has loaded; a failed view configuration, scene or model closes the panel
// and tells the host instead (10001). 11007 removes everything the opening built.

#include "TunnelRecords.h"
#include "TunnelSceneView.h"

#include "app/SceneType.h"

#include <memory>
#include <string>

class BIMTunnelView : public TunnelSceneView {
public:
    int ManagerId() const override { return 11000; }

    const std::shared_ptr<BIMTunnelConfig>& Config() const { return m_Config; }

protected:
    void OnAwake() override { }
    void InitRegisterEvents() override;
    void InitInternalCondition() override;
    APICommand OpenedReply() const override { return APICommand::InitializeBIMTunnel; }

    // What another tunnel scene of this design (the simulation tunnel) does its own way, besides
    // its loading panel and its reply: its scene and its data requests.
    virtual SceneType TunnelSceneType() const { return SceneType::BIMTunnel; }
    virtual void SendDataRequests();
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
    std::shared_ptr<BIMTunnelConfig> m_Config;
};

#pragma once
// The geological prediction scene's view. On 16002 it shows the loading panel and asks for its
// view configuration; on the answer it builds the modules named there, asks for the prediction
// scene (7010) and the data (11003, 11011, 11052, 11013); once the scene is in it sets the camera
// and loads the prepared model. Every answer finishes one of its six conditions. Host reply 8000
// goes out as the tunnel scenes do it; 16003 removes the opening.

#include "TunnelPredictionConfig.h"
#include "TunnelSceneView.h"

#include <cstdint>
#include <memory>
#include <string>

class TunnelPredictionView : public TunnelSceneView {
public:
    int ManagerId() const override { return 16000; }

    const std::shared_ptr<TunnelPredictionConfig>& Config() const { return m_Config; }

protected:
    void OnAwake() override { }
    void InitRegisterEvents() override;
    void InitInternalCondition() override;
    APICommand OpenedReply() const override { return APICommand::InitTunnelPrediction; }

private:
    void OpenTunnelPredictionView(int, QMsg* msg);
    void CloseTunnelPredictionView(int, QMsg* msg);
    void OnReceivedViewConfig(int, QMsg* msg);
    void OnChangeSceneSuccess(int, QMsg* msg);
    void OnChangeSceneFailed(int, QMsg* msg);
    void OnTunnelPredictProgressLoad(int, QMsg* msg);
    void OnGeoglyPredictData(int, QMsg* msg);
    void OnRockColorData(int, QMsg* msg);
    void OnTunnelPredictRockAndLining(int, QMsg* msg);

    std::shared_ptr<TunnelPredictionConfig> m_Config;
};

#pragma once
// The geological prediction scene's view. On 16002 it shows the loading panel and asks for its
// view configuration; on the answer it builds the modules named there, asks for the prediction
// scene (7010) and the data (11003, 11011, 11052, 11013); once the scene is in it sets the camera
// and loads the prepared model. Every answer finishes one of its six conditions. Host reply 8000
// goes out once the loading panel has closed and the model is in; a failed view configuration,
// scene or model closes the panel and tells the host instead (10001). 16003 removes the opening.

#include "TunnelPredictionConfig.h"

#include "framework/QViewBehaviour.h"

#include <cstdint>
#include <memory>
#include <string>

class TunnelPredictionView : public QViewBehaviour {
public:
    int ManagerId() const override { return 16000; }

    const std::shared_ptr<TunnelPredictionConfig>& Config() const { return m_Config; }
    bool IsOpening() const { return m_bReplyPending; }

protected:
    void OnAwake() override { }
    void InitRegisterEvents() override;
    void InitInternalCondition() override;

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

    void OnLoadingPanelClosed(std::uint32_t opening);
    void TryReply();
    // Ends the opening with a message to the host: the panel closes, no 8000 follows.
    void FailOpening(const std::string& text, bool tellHost = true);

    std::shared_ptr<TunnelPredictionConfig> m_Config;
    LoadingRequest m_ModelLoad;
    std::uint32_t m_Opening = 0;
    bool m_bReplyPending = false;
    bool m_bPanelClosed = false;
    bool m_bModelLoaded = false;
    bool m_bSceneRequested = false;
};

#pragma once
// The geological prediction scene's manager (id 16000). At start-up it reads the rock-level
// colour file; on a host text (16000) it resolves the unit like the tunnel manager, downloads the
// unit's configuration as a TunnelPredictionConfig, completes it and opens the view (16002); it
// answers the view's requests 11003, 11011, 11013, 11020, 11040 and 11052.

#include "TunnelPredictionConfig.h"
#include "TunnelManagerBase.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TunnelPredictionManager : public TunnelManagerBase {
public:
    static constexpr float TUNNEL_MODLE_TOTAL_LENGTH = 2000.0f;
    static inline const std::string NAME = "TunnelPredictionManager";

    int ManagerId() const override { return 16000; }

    // The configuration when it is a prediction configuration, else none.
    std::shared_ptr<TunnelPredictionConfig> GetConfig() const;
    const std::shared_ptr<TagData>& CurrentTagData() const { return m_TagData; }
    const std::map<std::string, std::string>& RockLevelColor() const { return m_RockLevelColor; }

protected:
    void OnAwake() override;
    void InitRegisterEvents() override;
    void OnAllInternalConditionsFinished(InternalConditionMap&) override;
    // Answers its own requests only.
    bool AnswersTunnelRequests() const override { return false; }
    // Start-up waits for the rock-level colour file.
    void OnConfigRootSet() override;
    void OnConfigRootMissing() override;

private:
    void InitTunnelPrediction(int, QMsg* msg);
    void ResetTunnelPrediction(int, QMsg* msg);
    void RequestTunnelPredictProgress(int, QMsg* msg);
    void RequestGeoglyPredict(int, QMsg* msg);
    void RequestRockColor(int, QMsg* msg);
    void RequestTunnelPredictRockAndLining(int, QMsg* msg);
    void RequsetPredicSubUnitInfo(int, QMsg* msg);
    void RequestPredictTunnelCompleteInfo(int, QMsg* msg);

    void OnColorFileLoaded(const std::string& text);
    void FailColors();
    void OnConfigLoaded(const std::string& text);

    std::shared_ptr<TagData> m_TagData;
    std::map<std::string, std::string> m_RockLevelColor;
    std::vector<LoadingRequest> m_LoadingRequest;
    // The pending opening.
    std::optional<TunnelUnitResolution> m_Pending;
    // Set once this manager has reported to the handshake for the current config root.
    bool m_bReported = false;
};

#pragma once
// The simulation tunnel scene's manager (id 20000). The host sends the unit record itself, as JSON
// inside the opening text (19063); the manager downloads "config_sim_tunnel_common.json", completes
// it from that record and opens the simulation tunnel view (19065). The host's progress,
// process-cycle and rock texts (19069-19071) go on to the view as 19068, 19073 and 19075. It
// answers the tunnel requests it shares with the BIM tunnel manager (11021, 11028, 11030, 11038
// while open, 11054) and posts nothing to the back end.

#include "tunnel/TunnelManagerBase.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class SimTunnelManager : public TunnelManagerBase {
public:
    static constexpr const char* FILE_NAME_CONFIG = "config_sim_tunnel_common.json";
    static constexpr float TUNNEL_MODLE_TOTAL_LENGTH = 2000.0f;

    int ManagerId() const override { return 20000; }

    // The parts of an opening text: the JSON object it starts with (read whole, so a "#@" inside
    // its strings stays in it), then the rest split at every "#@". A text that does not start with
    // an object is split at every "#@".
    static std::vector<std::string> SplitOpeningText(const std::string& text);

    std::shared_ptr<BIMTunnelConfig> GetConfig() const;
    const std::optional<QueryUnitUnionResult>& Result() const { return m_Result; }

protected:
    void InitRegisterEvents() override;
    bool AnswersRockColorConfig() const override { return m_bInit; }

private:
    void InitializeSimTunnel(int, QMsg* msg);
    void ResetSimTunnel(int, QMsg* msg);
    void APIRefreshSimTunnelDetailProgress(int, QMsg* msg);
    void APIRefreshSimTunnelProcessAnim(int, QMsg* msg);
    void APIRefreshSimTunnelRockLevel(int, QMsg* msg);

    void OnSimTunnelConfigLoaded(const std::string& text);

    std::optional<QueryUnitUnionResult> m_Result;

    // The pending open request.
    int m_PendingUnitID = -1;
    int m_PendingSubUnitID = -1;
    std::string m_PendingCameraView;
};

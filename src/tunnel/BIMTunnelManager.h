#pragma once
// The BIM tunnel scene's manager (id 11000). Keeps the unit tags and the sub-unit lists the GIS
// manager hands out (9009, 9012, 9013); on a host text (11000) resolves the unit and sub-unit,
// downloads the unit's tunnel configuration, completes it and opens the view (11006); answers the
// view's data requests (11002 to 11054), each with one back-end operation or file download.

#include "TunnelManagerBase.h"
#include "TunnelRecords.h"

#include "app/GisQueryRecords.h"
#include "app/PostUrl.h"
#include "app/TagData.h"

#include "framework/OrderedMap.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QueryTunnelSubUnitResponse;

class BIMTunnelManager : public TunnelManagerBase {
public:
    static constexpr float TUNNEL_MODLE_TOTAL_LENGTH = 2000.0f;

    int ManagerId() const override { return 11000; }

    // The configuration when it is a tunnel configuration, else none.
    std::shared_ptr<BIMTunnelConfig> GetConfig() const;
    const std::shared_ptr<TagData>& CurrentTagData() const { return m_TagData; }

    // Scene units per chainage metre for the unit: 2000 / its length, 1 (logged) for length 0.
    static float TunnelScaleOf(const QueryUnitUnionResult* unit, const std::string& tagName);
    // Default process-cycle results: one {2, 10, 10} per sub-unit of type 4, in order; none when
    // the unit is unknown.
    static std::optional<std::vector<QueryAutoProcessCycleRoundsSubUnitInfoResult>> DefaultProcessResults(
        const TunnelSubInfoDict& subUnits, int unitId);

protected:
    void InitRegisterEvents() override;

private:
    void InitBIMTunnel(int, QMsg* msg);
    void ResetBIMTunnel(int, QMsg* msg);
    void RequestTunnelProgress(int, QMsg* msg);
    void RequestTunnelRockInfo(int, QMsg* msg);
    void RequestRockLevel(int, QMsg* msg);
    void RequestTunnelProcess(int, QMsg* msg);
    void RequestTunnelRockAndLining(int, QMsg* msg);

    void OnTunnelConfigLoaded(const std::string& text);

    std::shared_ptr<TagData> m_TagData;

    // The pending open request.
    int m_PendingUnitID = -1;
    int m_PendingSubUnitID = -1;
    std::optional<std::string> m_PendingCameraView;
};

#pragma once
// The bridge scene's manager (id 10000): resolves the unit from the host's tag, downloads its
// scene configuration and opens the view (10015), owns the display-mode machine, and runs every
// back-end request of the scene (component states, details, dated snapshots, inspections) and the
// material-summary file. Leaving the scene (10003) stops everything, the configuration download
// included, so nothing opens after the state was left.

#include "BIMUnitManager.h"
#include "BridgeRecords.h"
#include "XFSMBIMBridge.h"

#include "app/PostUrl.h"

#include "engine/Node.h"
#include "engine/Object.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

class BIMBridgeManager : public BIMUnitManager {
public:
    BIMBridgeManager();

    int ManagerId() const override { return 10000; }
    std::shared_ptr<BIMBridgeConfig> GetBridgeConfig() const;
    XFSMBIMBridge& FSMBIMBridge() { return m_FSMBIMBridge; }
    const std::unordered_map<int, QueryBridgeBimSchemeResult>& DictBridgeBimSchemeResult() const
    {
        return m_DictBridgeBimSchemeResult;
    }
    const BridgeUnitStateDict* DictBridgeUnitStateData() const { return m_DictBridgeUnitStateData.get(); }

protected:
    void OnAwake() override { }
    void InitRegisterEvents() override;
    void Update() override;

private:
    void Initialize(int, QMsg* msg);
    void ChangeFSMStateBIMBridge(int, QMsg* msg);
    void Reset(int, QMsg* msg);
    void RequestBridgeBimScheme(int, QMsg* msg);
    void RequestBridgeMaterialSummary(int, QMsg* msg);
    void RequestBridgeBimDetailScheme(int, QMsg* msg);
    void RequestInspection(int, QMsg* msg);
    void RequestBridgeBimSchemeRange(int, QMsg* msg);
    void SetBridgeUnitStateConfig(int, QMsg* msg);

    void OnConfigLoaded(const std::string& text) override;
    int UnitId() const;
    std::optional<std::string> OperationUrl(PostUrl operation);

    XFSMBIMBridge m_FSMBIMBridge;
    std::unordered_map<int, QueryBridgeBimSchemeResult> m_DictBridgeBimSchemeResult;
    // Component details by the picked component's node; the handle tells a reused address apart.
    struct CachedInfo {
        engine::Handle<engine::Node> node;
        std::shared_ptr<UI_BridgeInfoData> data;
    };
    std::unordered_map<const engine::Node*, CachedInfo> m_DictBridgeInfoData;
    HttpRequest m_UnitInfoRequest;
    HttpRequest m_ProgressRequest;
    HttpRequest m_MaterialSummaryRequest;
    HttpRequest m_TimelineRequest;
    // The inspection markers' request; a new one stops it, so one answer makes each marker.
    HttpRequest m_InspectionRequest;
    std::shared_ptr<BridgeUnitStateDict> m_DictBridgeUnitStateData;
};

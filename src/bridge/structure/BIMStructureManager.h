#pragma once
// The structure scene's manager (17000): resolves the unit from the host's tag, downloads its
// scene configuration and opens the view (17010), owns the display-mode machine and serves the
// view's data from the three static answer files under the configuration root (scheme, component
// detail, dated snapshots); the inspection markers' request goes to the back end. Leaving the
// scene (17003) stops everything, the configuration download included.

#include "StructureRecords.h"
#include "XFSMBIMStructure.h"

#include "bridge/BIMUnitManager.h"

#include "engine/Node.h"
#include "engine/Object.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class BIMStructureManager : public BIMUnitManager {
public:
    static constexpr const char* SCHEME_FILE = "QueryStructureBimSchemeResponse.json";
    static constexpr const char* DETAIL_SCHEME_FILE = "QueryStructureBimDetailSchemeResponse.json";
    static constexpr const char* SCHEME_RANGE_FILE = "QueryStructureBimSchemeRangeResponse.json";

    int ManagerId() const override { return 17000; }
    // The open unit's configuration; none when the configuration slot holds another kind.
    std::shared_ptr<BIMStructureConfig> Config() const
    {
        return std::dynamic_pointer_cast<BIMStructureConfig>(m_Config);
    }
    XFSMBIMStructure& FSMBIMStructure() { return m_FSMBIMStructure; }
    const std::map<int, QueryStructureBimSchemeResult>& DictStructureBimSchemeResult() const
    {
        return m_DictStructureBimSchemeResult;
    }
    const BIMUnitStateDict* DictStructureUnitStateData() const { return m_DictStructureUnitStateData.get(); }
    size_t CachedInfoCount() const { return m_DictStructureInfoData.size(); }

protected:
    void OnAwake() override { }
    void InitRegisterEvents() override;
    void Update() override;

private:
    void Initialize(int, QMsg* msg);
    void OnConfigLoaded(const std::string& text) override;
    void ChangeFSMStateBIMStructure(int, QMsg* msg);
    void RequestStructureBimScheme(int, QMsg* msg);
    void RequestStructureBimDetailScheme(int, QMsg* msg);
    void RequestStructureBimSchemeRange(int, QMsg* msg);
    void RequestInspection(int, QMsg* msg);
    void SetStructureUnitStateConfig(int, QMsg* msg);
    void Reset(int, QMsg* msg);

    std::shared_ptr<UI_StructureInfoData> CachedInfo(const engine::Handle<engine::Node>& unit) const;

    XFSMBIMStructure m_FSMBIMStructure;
    std::map<int, QueryStructureBimSchemeResult> m_DictStructureBimSchemeResult;
    // Component details by the picked component's node, first record kept.
    std::vector<std::pair<engine::Handle<engine::Node>, std::shared_ptr<UI_StructureInfoData>>> m_DictStructureInfoData;
    HttpRequest m_UnitInfoRequest;
    HttpRequest m_ProgressRequest;
    HttpRequest m_TimelineRequest;
    // The inspection markers' request; a new one stops it, so one answer makes each marker.
    HttpRequest m_InspectionRequest;
    std::shared_ptr<BIMUnitStateDict> m_DictStructureUnitStateData;
};

#pragma once
// The structure scene's manager (17000): resolves the unit from the host's tag, downloads its
// scene configuration and opens the view (17010), owns the display-mode machine and serves the
// view's data from the three static answer files under the configuration root (scheme, component
// detail, dated snapshots); the inspection markers' request goes to the back end. Leaving the
// scene (17003) stops everything, the configuration download included.

#include "StructureRecords.h"
#include "XFSMBIMStructure.h"

#include "app/BaseFunctionManager.h"
#include "app/TagData.h"

#include "engine/Node.h"
#include "engine/Object.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class BIMStructureManager : public BaseFunctionManager {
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
    bool IsInit() const { return m_bInit; }
    XFSMBIMStructure& FSMBIMStructure() { return m_FSMBIMStructure; }
    const std::shared_ptr<TagData>& CurrentTag() const { return m_TagData; }
    const std::map<int, QueryStructureBimSchemeResult>& DictStructureBimSchemeResult() const
    {
        return m_DictStructureBimSchemeResult;
    }
    const BIMUnitStateDict* DictStructureUnitStateData() const { return m_DictStructureUnitStateData.get(); }
    size_t CachedInfoCount() const { return m_DictStructureInfoData.size(); }

protected:
    void OnAwake() override { }
    void InitRegisterEvents() override;
    void InitInternalCondition() override;
    void OnAllInternalConditionsFinished(InternalConditionMap&) override;
    void Update() override;

private:
    void InitManagerConfig(int, QMsg* msg);
    void SetTagConfigToBIM(int, QMsg* msg);
    void Initialize(int, QMsg* msg);
    void OnConfigLoaded(const std::string& text);
    void ChangeFSMStateBIMStructure(int, QMsg* msg);
    void RequestStructureBimScheme(int, QMsg* msg);
    void RequestStructureBimDetailScheme(int, QMsg* msg);
    void RequestStructureBimSchemeRange(int, QMsg* msg);
    void RequestInspection(int, QMsg* msg);
    void SetStructureUnitStateConfig(int, QMsg* msg);
    void Reset(int, QMsg* msg);

    void StopRequest(HttpRequest& request);
    std::shared_ptr<UI_StructureInfoData> CachedInfo(const engine::Handle<engine::Node>& unit) const;

    bool m_bInit = false;
    std::shared_ptr<TagDataDict> m_TagConfigDict;
    std::shared_ptr<TagData> m_TagData;
    XFSMBIMStructure m_FSMBIMStructure;
    std::map<int, QueryStructureBimSchemeResult> m_DictStructureBimSchemeResult;
    std::string m_UrlConfigPrefix;
    // Component details by the picked component's node, first record kept.
    std::vector<std::pair<engine::Handle<engine::Node>, std::shared_ptr<UI_StructureInfoData>>> m_DictStructureInfoData;
    HttpRequest m_UnitInfoRequest;
    HttpRequest m_ProgressRequest;
    HttpRequest m_TimelineRequest;
    // The inspection markers' request; a new one stops it, so one answer makes each marker.
    HttpRequest m_InspectionRequest;
    std::shared_ptr<BIMUnitStateDict> m_DictStructureUnitStateData;
    // The configuration download of the current opening; a reset stops it and bumps the number,
    // so a late answer of an earlier opening is dropped.
    HttpRequest m_ConfigRequest;
    std::uint32_t m_Opening = 0;
};

/*
 * Joins exceptions to placed buildings by building id and passes the matches to the present. When
 * the conditions finish, the whole exception list goes out; after that, each newly announced
 * building sends just its own exceptions. The building and parameter maps are shared with the
 * present data by pointer, so the present looks things up in the module's live maps. Entering the
 * editor mode empties the building map, which makes the buildings announced afterwards count as
 * new.
 */
#include "GISBuildingExceptionModule.h"

#include "CurOperateBuilding.h"

#include "app/InternalConditionType.h"

#include "engine/Log.h"

using IC = InternalConditionType;

void GISBuildingExceptionModule::OnAwake()
{
    QViewModuleBase::OnAwake();
    for (const char* name : { IC::BIM_CONFIG_LOADED, IC::TERRAIN_MODEL_LOAD_SUCCESS, IC::GIS_BUILDING_EXCEPTION_DATA,
             IC::GIS_BUILDING_EXCEPTION_UI })
        AddInternalCondition(name, true);
}

void GISBuildingExceptionModule::Initialize()
{
    AddInternalCondition(IC::GIS_BUILDING_CONFIG_DATA, true);
    RegisterEvent<&GISBuildingExceptionModule::RefreshBuildingState>(QEventID::RefreshBuildingState);
    RegisterEvent<&GISBuildingExceptionModule::EnterBuildingEditorMode>(QEventID::EnterBuildingEditorMode);
    RegisterEvent<&GISBuildingExceptionModule::CollectBuildingItemData>(QEventID::CollectBuildingItemData);
}

void GISBuildingExceptionModule::Dispose()
{
    UnRegisterEvent<&GISBuildingExceptionModule::RefreshBuildingState>(QEventID::RefreshBuildingState);
    UnRegisterEvent<&GISBuildingExceptionModule::EnterBuildingEditorMode>(QEventID::EnterBuildingEditorMode);
    UnRegisterEvent<&GISBuildingExceptionModule::CollectBuildingItemData>(QEventID::CollectBuildingItemData);
    ResetAllInternalConditions();
}

void GISBuildingExceptionModule::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    auto dataOf = [&](const char* name) {
        const InternalConditionData* c = conditions.get(std::string(name));
        return c ? c->data : QBody();
    };
    // The template node serves as the source of clones, so it is hidden itself; the present
    // activates each clone.
    if (const auto* templ = dataOf(IC::GIS_BUILDING_EXCEPTION_UI).As<engine::Handle<engine::Node>>()) {
        m_UITemplet = *templ;
        if (engine::Node* node = m_UITemplet.Get())
            node->SetActive(false);
    }
    std::vector<BuildingException> list;
    if (const auto* answer = dataOf(IC::GIS_BUILDING_EXCEPTION_DATA).As<QueryBuildingExceptionResponse>())
        for (const QueryBuildingExceptionResult& r : answer->result) {
            BuildingException e { r.exception_id, r.building_id, r.building_type, r.building_bim_name };
            list.push_back(e);
            // A repeated ExceptionID keeps its first record here although list takes both; the
            // present skips an id it has already drawn for the building.
            m_BuildingExceptionDic.emplace(e.ExceptionID, e);
        }
    const auto* config = dataOf(IC::GIS_BUILDING_CONFIG_DATA).As<GisBuildInfo>();
    if (!config || !config->arrayBuildingData)
        engine::LogError("请检查GIS配置中 arrayBuildingData 数据！");
    else if (!config->arrayBuildingData->build_list)
        engine::LogError("请检查GIS配置中 arrayBuildingData build_list数据！");
    else
        for (const BuildingItemInfo& info : *config->arrayBuildingData->build_list)
            m_UIParamDic->insert(info.build_identity, info.build_UI_param);
    // Runs after a configuration error too: the present then falls back to its default scales.
    RefreshPresentWith(std::move(list));
}

void GISBuildingExceptionModule::RefreshPresentWith(std::vector<BuildingException> list)
{
    auto data = std::make_shared<GISBuildingExceptionPresentData>();
    data->BuildingExceptionList = std::move(list);
    data->BuildingDic = m_BuildingDic;
    data->WarningUITemplet = m_UITemplet;
    data->UIParamDic = m_UIParamDic;
    RefreshPresent(QBody(data));
}

void GISBuildingExceptionModule::RefreshBuildingState(int, QMsg* msg)
{
    auto* buildings = msg ? msg->Body.As<std::vector<std::shared_ptr<CurOperateBuilding>>>() : nullptr;
    if (!buildings)
        return;
    for (const std::shared_ptr<CurOperateBuilding>& b : *buildings) {
        if (!b)
            continue;
        // A known building is left alone, since its exceptions went out when it was added or with
        // the full list.
        if (m_BuildingDic->contains(b->BuildingID)) {
            engine::LogWarning("<color=yellow>AddNewBuildingCallback m_BuildingDic Already have the same Key</color>");
            continue;
        }
        (*m_BuildingDic)[b->BuildingID] = Building { b->BuildingID, 0, b->CursorOnBuilding, b->BuildingBounds };
        std::vector<BuildingException> list;
        // The map is keyed by exception id, so a building's exceptions are found by a scan. With
        // 11 and 12 on building 7 and 13 on building 8, adding 7 sends 11 and 12.
        for (const auto& [id, e] : m_BuildingExceptionDic)
            if (e.BuildingID == b->BuildingID)
                list.push_back(e);
        if (!list.empty())
            RefreshPresentWith(std::move(list));
    }
}

// Clears the contents and keeps the map object, because present data already handed out points to
// it.
void GISBuildingExceptionModule::EnterBuildingEditorMode(int, QMsg*) { m_BuildingDic->clear(); }

/*
 * Turns the payloads of the finished conditions into the shared tables of a BuildOriginalData.
 * Initialize registers five conditions and asks for the step definitions; once all are finished,
 * the base class calls InitBuildData the first time and RefreshBuildData after that. The static
 * parsers accept null payloads and log what is missing, so a partial result can still reach the
 * present.
 */
#include "GISBuildingStatueModule.h"

#include "app/InternalConditionType.h"

#include "engine/Log.h"

using IC = InternalConditionType;

namespace {
QBody DataOf(InternalConditionMap& conditions, const char* name)
{
    const InternalConditionData* c = conditions.get(std::string(name));
    return c ? c->data : QBody();
}
} // namespace

void GISBuildingStatueModule::Initialize()
{
    // Registered before the request goes out, so an answer that comes at once finds its condition
    // in place.
    for (const char* name : { IC::BIM_CONFIG_LOADED, IC::TERRAIN_MODEL_LOAD_SUCCESS, IC::GIS_BUILDINGS_STEP_DEFINE,
             IC::GIS_BUILDINGS_DATA, IC::GIS_BUILDING_CONFIG_DATA })
        AddInternalCondition(name, true);
    SendEvent(QEventID::RequestBuildStepDefine);
}

void GISBuildingStatueModule::Dispose()
{
    // The next completion then runs the full InitBuildData again.
    m_InitState = false;
    ResetAllInternalConditions();
}

std::shared_ptr<BuildStepTable> GISBuildingStatueModule::ParseBuildStep(
    const std::shared_ptr<QueryProjectLibraryProposedStructuresResponse>& data)
{
    auto table = std::make_shared<BuildStepTable>();
    if (!data) {
        engine::LogError("QueryProjectLibraryProposedStructuresResponse is null!");
        return table;
    }
    for (const QueryProjectLibraryProposedStructuresResult& result : data->result) {
        std::map<int, StepInfoItem> steps;
        for (const StepListItem& entry : result.category_list) {
            const int type = entry.plan_category_project_type;
            if (steps.contains(type)) {
                engine::LogError("拟建阶段步骤有重复！:" + std::to_string(type));
                continue;
            }
            // The right side is evaluated before steps[type] inserts, so size() still excludes the
            // new entry: types 5, 7, 5, 9 give 5 -> 1, 7 -> 2 and 9 -> 3.
            steps[type] = StepInfoItem { int(steps.size()) + 1, result.bim_structure_type, entry };
        }
        (*table)[result.proposed_structures_id] = std::move(steps);
    }
    return table;
}

std::shared_ptr<BuildTypeDefineTable> GISBuildingStatueModule::ParseBuildTypeDefine(
    const std::shared_ptr<std::vector<QuerySimBuildingStepResult>>& data)
{
    // Null stays null here, whereas ParseBuildStep returns an empty table; GetAnimationStep tests
    // for it.
    if (!data) {
        engine::LogError("QueryBuildingTypeDefineResponse buildStepDefine is null!");
        return nullptr;
    }
    auto table = std::make_shared<BuildTypeDefineTable>();
    for (const QuerySimBuildingStepResult& result : *data) {
        // Results with the same build_type share one map, and emplace keeps the first definition
        // of a step_type.
        auto& steps = (*table)[result.build_type];
        for (const BuildingTypeDefine& step : result.build_step_list)
            steps.emplace(step.step_type, step);
    }
    return table;
}

void GISBuildingStatueModule::ParseBuildUIConfig(const std::shared_ptr<GisBuildInfo>& config, BuildOriginalData& out)
{
    if (!config || !config->arrayBuildingData) {
        engine::LogError("请检查GIS配置中 arrayBuildingData 数据！");
        return;
    }
    if (!config->arrayBuildingData->build_list) {
        engine::LogError("请检查GIS配置中 arrayBuildingData build_list数据！");
        return;
    }
    // Both tables of out must already exist, as they are written through without a check.
    for (const BuildingItemInfo& info : *config->arrayBuildingData->build_list) {
        out.UIParam->insert(info.build_identity, info.build_UI_param);
        out.BuildAnimaDic->insert(info.build_identity, GISBuildingAnimationStepStatue { info.build_step_array });
    }
}

void GISBuildingStatueModule::InitBuildData(InternalConditionMap& conditions)
{
    auto data = std::make_shared<BuildOriginalData>();
    data->BuildStepDic
        = ParseBuildStep(DataOf(conditions, IC::GIS_BUILDINGS_DATA).Share<QueryProjectLibraryProposedStructuresResponse>());
    data->BuildTypeDefineDic
        = ParseBuildTypeDefine(DataOf(conditions, IC::GIS_BUILDINGS_STEP_DEFINE).Share<std::vector<QuerySimBuildingStepResult>>());
    ParseBuildUIConfig(DataOf(conditions, IC::GIS_BUILDING_CONFIG_DATA).Share<GisBuildInfo>(), *data);
    RefreshDataToPresent(data, BuildDataStatue::INITCONFIG);
    m_InitState = true;
}

void GISBuildingStatueModule::RefreshBuildData(InternalConditionMap& conditions)
{
    // Only the step table is filled, matching RefreshData, which leaves the other tables of the
    // present alone.
    auto data = std::make_shared<BuildOriginalData>();
    data->BuildStepDic
        = ParseBuildStep(DataOf(conditions, IC::GIS_BUILDINGS_DATA).Share<QueryProjectLibraryProposedStructuresResponse>());
    RefreshDataToPresent(data, BuildDataStatue::REFRESHSTEPDATA);
}

/*
 * Reshapes the loaded terrain to fit the height profiles of the scene's records. The finished
 * conditions supply the configuration, the scene content and the terrain, whose data is kept as
 * the template. From then on each handler changes one input, the content, the range or the mask of
 * record kinds, and calls UpdateAdaptiveTerrain, which gathers the polylines and gives the terrain
 * newly computed data. An update needs both content and template, so one that comes too early
 * leaves the terrain alone.
 */
#include "SimStaticTerrainPresent.h"

#include "XAdaptiveTerrain.h"

#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"
#include "framework/QEventID.h"

#include "engine/Node.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainCollider.h"
#include "engine/terrain/TerrainData.h"

#include <glm/vec2.hpp>

using IC = InternalConditionType;
using Trellis::Runtime::XAddaptiveTerrain::XAdaptiveTerrain;

void SimStaticTerrainPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    AddInternalCondition(IC::BIM_CONFIG_LOADED, true);
    AddInternalCondition(IC::SIM_SCENE_DATA_LOADED, true);
    AddInternalCondition(IC::GIS_BUILDINGS_STEP_DEFINE, true);
    RegisterEvent<&SimStaticTerrainPresent::SimAddMaxRangeOffset>(QEventID::SimAddMaxRangeOffset);
    RegisterEvent<&SimStaticTerrainPresent::SimUpdateAdaptiveTerrain>(QEventID::SimUpdateAdaptiveTerrain);
    RegisterEvent<&SimStaticTerrainPresent::APISimShowPrefabBuilding>(QEventID::APISimShowPrefabBuilding);
    StaticTerrainPresent::InitViewModulePresent(std::move(onInitFinished));
}

void SimStaticTerrainPresent::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    // A missing condition yields null, so the member read from it becomes null instead of keeping
    // the value of an earlier run.
    auto dataOf = [&conditions](const char* name) -> const QBody* {
        const InternalConditionData* data = conditions.get(std::string(name));
        return data ? &data->data : nullptr;
    };
    const QBody* config = dataOf(IC::BIM_CONFIG_LOADED);
    m_Config = config ? config->Share<SimConfig>() : nullptr;
    const QBody* scene = dataOf(IC::SIM_SCENE_DATA_LOADED);
    m_Result = scene ? scene->Share<QuerySimStructureResult>() : nullptr;
    const QBody* terrainBody = dataOf(IC::TERRAIN_MODEL_LOAD_SUCCESS);
    const auto* terrainNode = terrainBody ? terrainBody->As<engine::Handle<engine::Node>>() : nullptr;
    engine::Terrain* terrain
        = terrainNode && terrainNode->Get() ? terrainNode->Get()->GetComponentInChildren<engine::Terrain>(true) : nullptr;
    m_Terrain = terrain;
    m_Template = terrain ? terrain->terrainData() : nullptr;
    m_AdaptedTerrainData.reset();
    m_TerrainCollider
        = terrain && terrain->GetNode() ? terrain->GetNode()->GetComponent<engine::TerrainCollider>() : nullptr;
    // The body holds the path height as x and the template's vertical size as y; without scene
    // content x is 0.
    if (m_Template)
        SendEvent(QEventID::InitializeBuildingOptionPanel,
            QBody(glm::vec2(m_Result ? m_Result->pathHeight : 0.0f, m_Template->size().y)));
    // A range of zero or less in the content leaves the current one in place, which starts at
    // 25000.
    if (m_Result && m_Result->maxRangeSqr > 0.0f)
        m_MaxRangeSqr = m_Result->maxRangeSqr;
    // The base runs last, so whatever it starts finds the terrain, the template and the range
    // already set.
    StaticTerrainPresent::OnAllInternalConditionsFinished(conditions);
}

void SimStaticTerrainPresent::Refresh(QBody data)
{
    m_Result = data.Share<QuerySimStructureResult>();
    UpdateAdaptiveTerrain();
}

void SimStaticTerrainPresent::UpdateAdaptiveTerrain()
{
    if (ClassExtention::IsNull<QuerySimStructureResult>(m_Result.get())
        || ClassExtention::IsNull<engine::TerrainData>(m_Template.get()))
        return;
    engine::Terrain* terrain = m_Terrain.Get();
    if (!terrain || !terrain->GetNode())
        return;
    m_AdaptedTerrainData.reset();

    XAdaptiveTerrain::Polylines polylines;
    auto take = [&polylines](const auto& records) {
        for (const auto& record : records)
            if (record && !record->listPathTerrain.empty())
                polylines.push_back(record->listPathTerrain);
    };
    if (m_FunctionControl & FUNCTION_STRUCTURES)
        take(m_Result->simStructureData);
    // Buildings being placed count only when the list of saved ones exists as well.
    if ((m_FunctionControl & FUNCTION_TEMP_BUILDINGS) && m_Result->simBuildingData) {
        take(*m_Result->simBuildingData);
        if (m_Result->simPlacingBuildingData)
            take(*m_Result->simPlacingBuildingData);
    }
    if (m_FunctionControl & FUNCTION_PREFAB_BUILDINGS)
        take(m_Result->simPrefabBuildingData);

    // The call is made even with no polylines, so that switching off the last contributing kind
    // still replaces the bent data.
    m_AdaptedTerrainData = XAdaptiveTerrain::AdaptiveTerrainToPath(terrain->GetNode()->LocalToWorld(),
        m_Template->Copy(), polylines, m_MaxRangeSqr, m_Config ? m_Config->heightOffsetTerrain : 0.0f);
    // The terrain rebuilds its mesh and hands it to its collider.
    terrain->SetTerrainData(m_AdaptedTerrainData);
}

void SimStaticTerrainPresent::OnEnabled()
{
    // Content that arrived before opening was just stored, so it is applied here.
    UpdateAdaptiveTerrain();
    StaticTerrainPresent::OnEnabled();
}

void SimStaticTerrainPresent::OnClosed()
{
    UnRegisterEvent<&SimStaticTerrainPresent::SimAddMaxRangeOffset>(QEventID::SimAddMaxRangeOffset);
    UnRegisterEvent<&SimStaticTerrainPresent::SimUpdateAdaptiveTerrain>(QEventID::SimUpdateAdaptiveTerrain);
    UnRegisterEvent<&SimStaticTerrainPresent::APISimShowPrefabBuilding>(QEventID::APISimShowPrefabBuilding);
    m_Result.reset();
    StaticTerrainPresent::OnClosed();
}

void SimStaticTerrainPresent::SimAddMaxRangeOffset(int, QMsg* msg)
{
    const int* step = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(step))
        return;
    // The count may be negative: with a maxRangeOffsetStep of 500, a body of -2 takes the range
    // from 25000 to 24000.
    m_MaxRangeSqr += (m_Config ? m_Config->maxRangeOffsetStep : 0.0f) * float(*step);
    UpdateAdaptiveTerrain();
}

void SimStaticTerrainPresent::SimUpdateAdaptiveTerrain(int, QMsg* msg)
{
    m_Result = msg ? msg->Body.Share<QuerySimStructureResult>() : nullptr;
    // Before opening the content is only kept; opening bends the terrain for it.
    if (bInit())
        UpdateAdaptiveTerrain();
}

void SimStaticTerrainPresent::APISimShowPrefabBuilding(int, QMsg* msg)
{
    const int* show = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(show))
        return;
    // The mask starts at 3; showing makes it 7 and hiding brings it back to 3. A repeated request
    // changes nothing and so spares a full rebuild.
    const int before = m_FunctionControl;
    if (*show != 0)
        m_FunctionControl |= FUNCTION_PREFAB_BUILDINGS;
    else
        m_FunctionControl &= ~FUNCTION_PREFAB_BUILDINGS;
    if (m_FunctionControl != before)
        UpdateAdaptiveTerrain();
}

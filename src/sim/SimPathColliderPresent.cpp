/*
 * Sets up the collider plane once four start-up conditions are met, then moves it up and down as
 * ratio messages arrive. The ratio, the height range and the plane handle are shared by the event
 * handlers, the set-up and the enable and disable hooks. A ratio may arrive before the plane
 * exists, so it is stored with a flag and respected by the later set-up. Closing drops the handle
 * and the flag.
 */
#include "SimPathColliderPresent.h"

#include "QuerySimStructureResponse.h"
#include "SimBuildingOptionsPresent.h"
#include "SimConfig.h"

#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"
#include "framework/QEventID.h"
#include "framework/QMsg.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/editing/MoveGizmo.h"
#include "engine/render/MaterialOverrides.h"
#include "engine/render/RendererComponent.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"

using IC = InternalConditionType;

void SimPathColliderPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    bEnabled(true);
    for (const char* name : { IC::BIM_CONFIG_LOADED, IC::SIM_SCENE_DATA_LOADED, IC::TERRAIN_MODEL_LOAD_SUCCESS,
             IC::COLLIDER_OBJECT_LOADED })
        AddInternalCondition(name, true);
    RegisterEvent<&SimPathColliderPresent::InitializeBuildingOptionPanel>(QEventID::InitializeBuildingOptionPanel);
    RegisterEvent<&SimPathColliderPresent::SetPlaneColliderEnabled>(QEventID::SetPlaneColliderEnabled);
    RegisterEvent<&SimPathColliderPresent::RefreshColliderObjPosition>(QEventID::RefreshColliderObjPosition);
    if (onInitFinished)
        onInitFinished({});
}

// Replaces the range taken from the scene and terrain at set-up. The plane doesn't move here; the
// new upper bound counts from the next PlaceCollider call.
void SimPathColliderPresent::InitializeBuildingOptionPanel(int, QMsg* msg)
{
    if (const glm::vec2* range = msg ? msg->Body.As<glm::vec2>() : nullptr)
        m_RangeY = *range;
}

void SimPathColliderPresent::SetPlaneColliderEnabled(int, QMsg* msg)
{
    if (const int* value = msg ? msg->Body.As<int>() : nullptr)
        bEnabled(*value != 0);
}

void SimPathColliderPresent::RefreshColliderObjPosition(int, QMsg* msg)
{
    const float* ratio = msg ? msg->Body.As<float>() : nullptr;
    if (!ratio)
        return;
    m_Ratio = *ratio;
    // Marks the ratio as chosen from outside, so that set-up doesn't overwrite it with the one
    // derived from the range.
    m_bRatioReceived = true;
    if (bInit())
        PlaceCollider();
}

// Only the collider node is indispensable. A missing configuration, scene or terrain falls back to
// zeros, while a missing or dead collider handle ends the set-up with the flag unset, so a later
// completion can try again.
void SimPathColliderPresent::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    if (bInit())
        return;
    auto dataOf = [&conditions](const char* name) -> const QBody* {
        const InternalConditionData* data = conditions.get(std::string(name));
        return data ? &data->data : nullptr;
    };
    const QBody* colliderBody = dataOf(IC::COLLIDER_OBJECT_LOADED);
    const auto* collider = colliderBody ? colliderBody->As<engine::Handle<engine::Node>>() : nullptr;
    if (!collider || !collider->Get()) {
        engine::LogError(COLLIDER_NULL);
        return;
    }
    m_PlaneColliderObj = *collider;
    engine::Node* plane = m_PlaneColliderObj.Get();

    const QBody* configBody = dataOf(IC::BIM_CONFIG_LOADED);
    const SimConfig* config = configBody ? configBody->As<SimConfig>() : nullptr;
    const QBody* sceneBody = dataOf(IC::SIM_SCENE_DATA_LOADED);
    const QuerySimStructureResult* scene = sceneBody ? sceneBody->As<QuerySimStructureResult>() : nullptr;
    const QBody* terrainBody = dataOf(IC::TERRAIN_MODEL_LOAD_SUCCESS);
    const auto* terrainNode = terrainBody ? terrainBody->As<engine::Handle<engine::Node>>() : nullptr;
    engine::Terrain* terrain = terrainNode && terrainNode->Get()
        ? terrainNode->Get()->GetComponentInChildren<engine::Terrain>(true)
        : nullptr;
    const glm::vec3 size = terrain && terrain->terrainData() ? terrain->terrainData()->size() : glm::vec3(0.0f);
    const float pathHeight = scene ? scene->pathHeight : 0.0f;

    // x holds the path height and y the terrain's full height; PlaceCollider multiplies y alone by
    // the ratio.
    m_RangeY = { pathHeight, size.y };
    // A bar value that came first is kept; the collider takes it below.
    if (!m_bRatioReceived)
        m_Ratio = SimBuildingOptionsPresent::HeightRatio(m_RangeY);
    plane->SetLocalScale(size);
    const int rows = config ? config->gridCellRowCount : 0;
    const int columns = config ? config->gridCellColumnCount : 0;
    // A terrain 1000 wide with 100 rows gives cells of 10. With zero rows the division is skipped,
    // the cell size is 0 and the gizmo keeps its present snap step.
    m_GridCellSize = rows > 0 ? size.x / float(rows) : 0.0f;
    if (m_GridCellSize > 0.0f)
        engine::MoveGizmo::Of(plane->GetWorld()).snapStep = m_GridCellSize;
    if (auto* renderer = plane->GetComponent<engine::RendererComponent>()) {
        // The present overrides are read first so that writing the block back changes the tiling
        // and keeps the other values. The first two components are the texture repeats, one per
        // grid cell, and the last two a zero offset.
        engine::MaterialOverrides overrides;
        renderer->GetPropertyOverrides(overrides);
        overrides.SetVector("_BaseMap_ST", { float(rows), float(columns), 0.0f, 0.0f });
        renderer->SetPropertyOverrides(overrides);
    }
    glm::vec3 position = plane->GetPosition();
    position.y = pathHeight;
    plane->SetPosition(position);
    bInit(true);
}

// The height is a share of the terrain's height, measured from zero and not from the path height:
// with a terrain height of 200 and a ratio of 0.25 the plane lies at 50.
void SimPathColliderPresent::PlaceCollider()
{
    engine::Node* plane = m_PlaneColliderObj.Get();
    if (!plane)
        return;
    glm::vec3 position = plane->GetPosition();
    position.y = m_RangeY.y * m_Ratio;
    plane->SetPosition(position);
}

void SimPathColliderPresent::OnEnabled()
{
    // Placed before activation, so the plane doesn't appear at a stale height if the ratio or
    // range changed meanwhile.
    PlaceCollider();
    if (engine::Node* plane = m_PlaneColliderObj.Get(); plane && !plane->ActiveSelf())
        plane->SetActive(true);
}

void SimPathColliderPresent::OnDisabled()
{
    if (engine::Node* plane = m_PlaneColliderObj.Get(); plane && plane->ActiveSelf())
        plane->SetActive(false);
}

void SimPathColliderPresent::OnClosed()
{
    // The node came with the condition data, so the handle is let go without destroying it.
    // Clearing the flag lets the next set-up derive its starting ratio from the range again.
    m_PlaneColliderObj.Reset();
    m_bRatioReceived = false;
}

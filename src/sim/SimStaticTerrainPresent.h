#pragma once
// The simulation view's terrain present: shows and hides the loaded terrain like the GIS one, and
// bends a copy of the terrain as loaded towards the structures' and buildings' terrain profiles
// whenever the scene content changes (19048), the reach changes (19047) or the ready-made
// buildings are switched (19057). Every update starts from the unchanged template.

#include "QuerySimStructureResponse.h"
#include "SimConfig.h"

#include "gis/StaticTerrainPresent.h"

#include "engine/Object.h"

#include <memory>

namespace engine {
class Terrain;
class TerrainCollider;
class TerrainData;
}

class SimStaticTerrainPresent : public StaticTerrainPresent {
public:
    // Bits of FunctionControl: which polylines bend the terrain.
    static constexpr int FUNCTION_STRUCTURES = 1;
    static constexpr int FUNCTION_TEMP_BUILDINGS = 2;
    static constexpr int FUNCTION_PREFAB_BUILDINGS = 4;

    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody data) override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void OnEnabled() override;
    void OnClosed() override;

    const std::shared_ptr<QuerySimStructureResult>& Result() const { return m_Result; }
    float MaxRangeSqr() const { return m_MaxRangeSqr; }
    int FunctionControl() const { return m_FunctionControl; }
    const std::shared_ptr<engine::TerrainData>& Template() const { return m_Template; }
    const std::shared_ptr<engine::TerrainData>& AdaptedTerrainData() const { return m_AdaptedTerrainData; }

    // Bends a fresh copy of the template for the current scene content.
    void UpdateAdaptiveTerrain();

private:
    void SimAddMaxRangeOffset(int, QMsg* msg);
    void SimUpdateAdaptiveTerrain(int, QMsg* msg);
    void APISimShowPrefabBuilding(int, QMsg* msg);

    std::shared_ptr<SimConfig> m_Config;
    std::shared_ptr<engine::TerrainData> m_Template;
    std::shared_ptr<engine::TerrainData> m_AdaptedTerrainData;
    engine::Handle<engine::Terrain> m_Terrain;
    engine::Handle<engine::TerrainCollider> m_TerrainCollider;
    float m_MaxRangeSqr = 25000.0f;
    std::shared_ptr<QuerySimStructureResult> m_Result;
    int m_FunctionControl = FUNCTION_STRUCTURES | FUNCTION_TEMP_BUILDINGS;
};

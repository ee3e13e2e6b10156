#include "SimStaticTerrainPresent.h"

#include "engine/Node.h"
#include "engine/terrain/Terrain.h"

void SimStaticTerrainPresent::Refresh(QBody data)
{
    if (auto result = data.Share<QuerySimStructureResult>())
        m_Result = std::move(result);
    engine::Node* terrainObj = TerrainObj();
    if (!terrainObj)
        return;
    for (engine::Terrain* terrain : terrainObj->GetComponentsInChildren<engine::Terrain>(true))
        terrain->Flush();
}

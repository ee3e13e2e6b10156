/*
 * Keeps a handle to the terrain node delivered by the load condition and switches its active flag.
 * ShowTerrain turns the event's value into the enabled state, and OnEnabled and OnDisabled apply
 * that state to the node.
 */
#include "StaticTerrainPresent.h"

#include "NodeSwitch.h"

#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"
#include "framework/QEventID.h"

#include "engine/Node.h"

void StaticTerrainPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    bEnabled(true);
    AddInternalCondition(InternalConditionType::TERRAIN_MODEL_LOAD_SUCCESS, true);
    RegisterEvent<&StaticTerrainPresent::ShowTerrain>(QEventID::ShowTerrain);
    if (onInitFinished)
        onInitFinished({});
}

void StaticTerrainPresent::Refresh(QBody)
{
}

void StaticTerrainPresent::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    const InternalConditionData* terrain
        = conditions.get(std::string(InternalConditionType::TERRAIN_MODEL_LOAD_SUCCESS));
    const auto* node = terrain ? terrain->data.As<engine::Handle<engine::Node>>() : nullptr;
    // Without a node the handle is emptied and initialisation still completes; later switches then
    // do nothing.
    m_TerrainObj = node ? *node : engine::Handle<engine::Node> {};
    bInit(true);
}

void StaticTerrainPresent::OnEnabled()
{
    NodeSwitch::SetActiveIfChanged(m_TerrainObj.Get(), true);
}

void StaticTerrainPresent::OnDisabled()
{
    NodeSwitch::SetActiveIfChanged(m_TerrainObj.Get(), false);
}

void StaticTerrainPresent::OnClosed()
{
    // Undoes the registration made in InitViewModulePresent.
    UnRegisterEvent<&StaticTerrainPresent::ShowTerrain>(QEventID::ShowTerrain);
    m_TerrainObj.Reset();
}

void StaticTerrainPresent::ShowTerrain(int, QMsg* msg)
{
    const int* value = msg ? msg->Body.As<int>() : nullptr;
    // A message without an int leaves the state unchanged. Otherwise 0 hides and any other value
    // shows.
    if (ClassExtention::IsNull<int>(value))
        return;
    bEnabled(*value != 0);
}

#pragma once
// Shows or hides a scene's terrain object on the terrain switch (event 5002). The terrain comes
// as the data of TERRAIN_MODEL_LOAD_SUCCESS; without a node there it switches nothing. Every
// operation is virtual so that a scene can replace one (the simulation replaces Refresh).

#include "framework/QMsg.h"
#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/Object.h"

namespace engine {
class Node;
}

class StaticTerrainPresent : public QViewModulePresentEnabledBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody data) override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnClosed() override;
    virtual void ShowTerrain(int eventID, QMsg* msg);

    engine::Node* TerrainObj() const { return m_TerrainObj.Get(); }

protected:
    engine::Handle<engine::Node> m_TerrainObj;
};

#pragma once
// Shows or hides the terrain that is part of a scene's model, on the terrain switch (event 5002).
// The module is a shell; its present does the work.

#include "framework/QMsg.h"
#include "framework/QViewModuleBase.h"
#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/Object.h"

class BIMTerrainModule : public QViewModuleBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void Initialize() override {}
    void Dispose() override {}
};

class BIMTerrainPresent : public QViewModulePresentEnabledBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody) override {}
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void ShowTerrain(int eventID, QMsg* msg);
    void OnEnabled() override;
    void OnDisabled() override;
    void OnClosed() override;

    engine::Node* TerrainObj() const { return m_TerrainObj.Get(); }

private:
    engine::Handle<engine::Node> m_TerrainObj;
};

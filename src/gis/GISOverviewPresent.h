#pragma once
// Loads the overview model (assetNameOverview) once the streaming has loaded and, while enabled
// (9033 with non-zero), shows it in place of the first streamed model and the terrain. The
// terrain switch (5002) also switches the overview model's own "Model/Terrains".

#include "GisConfig.h"

#include "framework/QMsg.h"
#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/Object.h"

#include <memory>

namespace engine {
class Node;
}

class GISOverviewPresent : public QViewModulePresentEnabledBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody) override { }
    void OnEnabled() override;
    void OnDisabled() override;
    void OnClosed() override;

    bool bShowTerrain() const { return m_bShowTerrain; }
    void bShowTerrain(bool value);

    engine::Node* ModelRootObj() const { return m_ModelRootObj.Get(); }
    engine::Node* OverviewModelRootObj() const { return m_OverviewModelRootObj.Get(); }

private:
    void ShowGisOverviewModel(int, QMsg* msg);
    void ShowTerrain(int, QMsg* msg);

    std::shared_ptr<GisConfig> m_Config;
    engine::Handle<engine::Node> m_ModelRootObj;
    engine::Handle<engine::Node> m_TerrainRootObj;
    engine::Handle<engine::Node> m_OverviewModelRootObj;
    bool m_bShowTerrain = true;
};

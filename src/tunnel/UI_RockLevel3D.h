#pragma once
// The rock-level alteration markers: the panel's own node is the marker template; on its
// initialisation one copy per alteration record is placed under the spawn point at the record's
// start chainage (metres from the sub-unit's start, unscaled), showing that chainage and the
// rock level after the alteration (or before it, when no later level is given).

#include "TunnelRecords.h"

#include "framework/IUIData.h"
#include "framework/UIPanel.h"

#include "engine/Node.h"
#include "engine/Object.h"

#include <memory>
#include <string>

struct UI_RockLevel3DData : UIPanelData {
    std::shared_ptr<QueryTunnelRockAlterRecordResponse> Data;
    double StartPile = 0.0;
    double EndPile = 0.0;
    engine::Handle<engine::Node> SpawPoint;
};

class UI_RockLevel3D : public UIPanel {
public:
    static inline const std::string NAME = "UI_RockLevel3D";

    void OnInit(std::shared_ptr<IUIData> uiData) override;
    void OnClose() override { }
    void ClearUIComponents() override { m_RockLevelUI.Reset(); }

    size_t MarkerCount() const { return m_Markers; }

private:
    void CreateRockLevel(const UI_RockLevel3DData& data);

    engine::Handle<engine::Node> m_RockLevelUI;
    size_t m_Markers = 0;
};

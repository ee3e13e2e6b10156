#pragma once
// A screen panel of the placement editor that nothing opens; its hooks do nothing.

#include "framework/IUIData.h"
#include "framework/UIPanel.h"

#include <string>

struct UI_BuildingPlacementData : UIPanelData { };

class UI_BuildingPlacement : public UIPanel {
public:
    static inline const std::string NAME = "UI_BuildingPlacement";

    void OnInit(std::shared_ptr<IUIData>) override { }
    void RegisterUIEvent() override { }
    void OnOpen(std::shared_ptr<IUIData>) override { }
    void OnClose() override { }
};

#pragma once
// The panel that only holds the progress bar template (`BuildingProgress`): a world-space canvas
// whose first child carries the slider (0 to 1) and the pointer trigger. The bars are copies.

#include "framework/UIPanel.h"

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

#include <string>

class UI_BuildingProgress3D : public UIPanel {
public:
    static inline const std::string NAME = "UI_BuildingProgress3D";

    engine::Handle<engine::ui::RectTransform> BuildingProgress;

    void ClearUIComponents() override { BuildingProgress.Reset(); }
    void OnClose() override { }
};

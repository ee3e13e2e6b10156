#pragma once
// The simulation's tool bar: toggles for the editing modes and the point direction, the top-view
// toggle, the terrain range buttons, delete and undo, and the path plane's height bar. Each
// control sends its event; every mode change shows that mode's edit menu.

#include "app/XFSMStateData.h"

#include "framework/UIPanel.h"

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Toggle.h"

#include <glm/vec2.hpp>

#include <string>

class UI_BuildingOptions : public UIPanel {
public:
    static inline const std::string NAME = "UI_BuildingOptions";

    engine::Handle<engine::ui::Toggle> Toggle_Roaming;
    engine::Handle<engine::ui::Toggle> Toggle_AddPath;
    engine::Handle<engine::ui::Toggle> Toggle_EditPath;
    engine::Handle<engine::ui::Toggle> Toggle_AddStructure;
    engine::Handle<engine::ui::Toggle> Toggle_AddPointStart;
    engine::Handle<engine::ui::Toggle> Toggle_AddPointEnd;
    engine::Handle<engine::ui::Toggle> Toggle_Pitch;
    engine::Handle<engine::ui::Button> Button_AddRange;
    engine::Handle<engine::ui::Button> Button_ReduceRange;
    engine::Handle<engine::ui::Button> Button_Delete;
    engine::Handle<engine::ui::Button> Button_Undo;
    engine::Handle<engine::ui::Image> Image_PlaneHeight;
    engine::Handle<engine::ui::Scrollbar> Scrollbar_PlaneHeight;
    glm::vec2 m_RangeY { 0.0f };

    void OnShow() override { }
    void OnHide() override { }
    void ClearUIComponents() override;
    // Wires the controls, switches the end direction on, shows Roaming's menu and hides the
    // top-view toggle and the range buttons for good.
    void OnInit(std::shared_ptr<IUIData> uiData) override;
    void RegisterUIEvent() override;
    void OnClose() override { }

    // The edit menu of a mode; every mode ends with the plane-height image hidden.
    void ShowEditMenu(XFSMStateSim state);

private:
    void ChangeFSMStateSim(int, QMsg* msg);
    void BindModeToggle(engine::ui::Toggle* toggle, XFSMStateSim state);
    void BindDirectionToggle(engine::ui::Toggle* toggle, int direction);
    void BindButton(engine::ui::Button* button, QEventID id, QBody body);
};

#include "UI_SimTunnel3D.h"

void UI_SimTunnel3D::OnInit(std::shared_ptr<IUIData> uiData)
{
    UI_BIMTunnel3D::OnInit(std::move(uiData));
    // The template's date line is off, so every label copied from it has none.
    if (engine::ui::Text* time = Text_Time.Get())
        time->GetNode()->SetActive(false);
}

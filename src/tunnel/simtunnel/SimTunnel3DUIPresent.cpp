/*
 * Opens and closes the label panel through UIMgr; onLoaded receives null when the opened panel is
 * not a UI_SimTunnel3D.
 */
#include "SimTunnel3DUIPresent.h"

#include "UI_SimTunnel3D.h"

#include "framework/UIMgr.h"

void SimTunnel3DUIPresent::OpenTemplet(std::function<void(UI_BIMTunnel3D*)> onLoaded)
{
    UIMgr::OpenPanel<UI_SimTunnel3D>(UI_BIMTunnel3D::NAME, nullptr, UILevel::Common,
        [onLoaded](IPanel* panel) { onLoaded(dynamic_cast<UI_SimTunnel3D*>(panel)); });
}

void SimTunnel3DUIPresent::CloseTemplet() { UIMgr::ClosePanel(UI_SimTunnel3D::NAME); }

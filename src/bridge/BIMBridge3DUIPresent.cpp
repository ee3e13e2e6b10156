/*
 * Keeps the summary label and the camera in step: each refresh moves the camera to the sub-project
 * and hands the same record to the panel. The panel's own loading counts as an internal condition
 * beside the configuration and the scene, and the present is marked initialised after all of them.
 * Visibility goes through bEnabled, with OnEnabled and OnDisabled applying it to the panel.
 */
#include "BIMBridge3DUIPresent.h"

#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"
#include "framework/UIMgr.h"

#include "services/camera/CameraControllerData.h"

#include "engine/Node.h"
#include "engine/Screen.h"

#include <algorithm>

using ICT = InternalConditionType;

void BIMBridge3DUIPresent::InitRegisterEvents()
{
    RegisterEvent<&BIMBridge3DUIPresent::ShowSubProjectSummary3D>(QEventID::ShowSubProjectSummary3D);
}

void BIMBridge3DUIPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    bEnabled(true);
    // Registered before the panel is opened, so UI_PANEL_LOADED is already known if the callback
    // runs within OpenPanel.
    AddInternalCondition(ICT::BIM_CONFIG_LOADED, true);
    AddInternalCondition(ICT::DYNAMIC_SCENE_LOADED, true);
    AddInternalCondition(ICT::UI_PANEL_LOADED, true);
    engine::Handle<BIMBridge3DUIPresent> self(this);
    UIMgr::OpenPanel<UI_BIMBridge3D>(
        UI_BIMSummary3D::NAME, nullptr, UILevel::Common,
        [self](IPanel* panel) {
            BIMBridge3DUIPresent* present = self.Get();
            if (!present)
                return;
            present->m_Panel = dynamic_cast<UI_BIMBridge3D*>(panel);
            // A panel of another type leaves the handle empty after the cast and is posted as a
            // failure, like a panel that did not load.
            present->OnInternalConditionFinished(ICT::UI_PANEL_LOADED, present->m_Panel.Get() != nullptr);
        },
        [self] {
            if (BIMBridge3DUIPresent* present = self.Get())
                present->OnInternalConditionFinished(ICT::UI_PANEL_LOADED, false);
        });
    if (onInitFinished)
        onInitFinished({});
}

void BIMBridge3DUIPresent::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    const InternalConditionData* config = conditions.get(std::string(ICT::BIM_CONFIG_LOADED));
    m_Config = config ? config->data.Share<BIMBridgeConfig>() : nullptr;
    if (m_Panel && m_Config)
        bInit(true);
}

// Lengthens the distance by height / width in portrait: on a 1080 by 1920 screen, 10 becomes about
// 17.8. The lower bound of 1 keeps the distance from shrinking when the size is wider than the
// reported orientation suggests, and the width test prevents a division by zero. In landscape the
// distance is returned unchanged.
float BIMBridge3DUIPresent::CameraDistance(float distance)
{
    const engine::Screen& screen = engine::Screen::Current();
    const engine::ScreenOrientation orientation = screen.Orientation();
    if ((orientation == engine::ScreenOrientation::Portrait || orientation == engine::ScreenOrientation::PortraitUpsideDown)
        && screen.Width() > 0)
        distance *= std::max(1.0f, float(screen.Height()) / float(screen.Width()));
    return distance;
}

void BIMBridge3DUIPresent::Refresh(QBody data)
{
    std::shared_ptr<UI_BIMBridge3DData> record = data.Share<UI_BIMBridge3DData>();
    if (!record)
        return;
    auto move = std::make_shared<CameraAnimationData>();
    move->position = record->locationData.position;
    move->rotation = record->locationData.rotation;
    move->distance = CameraDistance(record->locationData.distance);
    move->bSaveData = false;
    SendEvent(QEventIDCamera::MoveCameraToPositionDirectly, move);
    // The camera has moved by now even if the panel is not there yet; only the label's refresh is
    // skipped.
    if (UI_BIMBridge3D* panel = m_Panel.Get())
        panel->Refresh(record);
}

void BIMBridge3DUIPresent::ShowSubProjectSummary3D(int, QMsg* msg)
{
    const int* value = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(value))
        return;
    // Any value but 0 shows the label, so 1 and -1 act alike.
    bEnabled(*value != 0);
}

void BIMBridge3DUIPresent::OnEnabled()
{
    // The present is enabled before its panel is opened, so the handle can still be empty here.
    if (UI_BIMBridge3D* panel = m_Panel.Get())
        panel->Show();
}

void BIMBridge3DUIPresent::OnDisabled()
{
    if (UI_BIMBridge3D* panel = m_Panel.Get())
        panel->Hide();
}

void BIMBridge3DUIPresent::OnClosed()
{
    m_Config.reset();
    UIMgr::ClosePanel(UI_BIMBridge3D::NAME);
    m_Panel.Reset();
}

/*
 * Gives the camera states their controller and switching height on entry, then compares the
 * camera's height with it on each step and requests the next state through the root object.
 */
#include "StateGISCamera.h"

#include "framework/Keystone.h"
#include "framework/QEventID.h"

#include "services/camera/CameraController.h"
#include "services/camera/CameraManager.h"

void StateGISCamera::SendThroughRoot(int eventId, QBody body)
{
    if (Keystone* root = Keystone::Instance())
        root->SendEvent(eventId, std::move(body));
}

void StateGISCamera::TakeController(const QBody& param)
{
    // Cleared first, so a missing root, manager or controller leaves none from an earlier entry.
    m_CameraController.reset();
    Keystone* root = Keystone::Instance();
    auto* cameras = root ? dynamic_cast<CameraManager*>(root->GetManager(int(QMgrID::Camera))) : nullptr;
    if (CameraController* controller = cameras ? cameras->CurrentCameraController() : nullptr)
        m_CameraController = controller->weak_from_this();
    const float* posY = param.As<float>();
    m_PosY = posY ? *posY : 0.0f;
}

bool StateGISCamera::StepTowards(XFSMStateGIS next, bool switchWhenAtOrAbove)
{
    std::shared_ptr<CameraController> controller = m_CameraController.lock();
    if (!controller)
        return false;
    const float height = controller->GetHeight();
    SendThroughRoot(int(QEventID::SetGisLocation3DScale), QBody(controller->GetHeightRatio()));
    // With m_PosY at 500, a height of 500 moves Roaming to Overview, while Overview leaves only
    // below 500, so the boundary itself causes no flipping.
    const bool change = switchWhenAtOrAbove ? height >= m_PosY : height < m_PosY;
    if (!change)
        return false;
    SendThroughRoot(int(QEventID::ChangeFSMStateGIS), QBody(XFSMStateDataGIS::Allocate(next, QBody())));
    return true;
}

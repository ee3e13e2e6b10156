#pragma once
// Shared part of the GIS camera states Roaming and Overview: the current camera controller (held
// weakly, as the camera manager drops controllers whose camera is gone) and the switching height
// taken from a change's parameter (the boxed overviewPosY).

#include "XFSMGIS.h"

#include "framework/QBody.h"

#include <memory>

class CameraController;

class StateGISCamera : public XFSMStateBase<XFSMStateGIS> {
public:
    using XFSMStateBase<XFSMStateGIS>::XFSMStateBase;

    CameraController* CameraControllerNow() const { return m_CameraController.lock().get(); }
    float PosY() const { return m_PosY; }

    // Sent through the root object, so that every registered handler receives them.
    static void SendThroughRoot(int eventId, QBody body);

protected:
    // Takes the camera manager's current controller and the parameter's height.
    void TakeController(const QBody& param);
    void ForgetController() { m_CameraController.reset(); }
    // Sends 9015 with the height ratio; then, when the height is on the other side of m_PosY
    // (at or above it for a state below, below it for a state above), asks for next with 9001.
    // True when the change was asked for: the exit of this state has already run.
    bool StepTowards(XFSMStateGIS next, bool switchWhenAtOrAbove);

    std::weak_ptr<CameraController> m_CameraController;
    float m_PosY = 0.0f;
};

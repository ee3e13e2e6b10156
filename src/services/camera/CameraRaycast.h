#pragma once
// Turns a tap on the 3D view into a physics ray cast from the camera: a hit goes to the tap-hit
// actions, a miss to the tap-miss actions. A release more than 8 pixels from its press is a drag.

#include "CameraControllerData.h"

#include "engine/Object.h"
#include "engine/render/Camera.h"

#include <vector>

class CameraRaycast {
public:
    static constexpr float MAX_RAYCAST_OFFSET_POSITION = 64.0f; // squared pixels

    CameraRaycast(engine::Camera* camera, int cullingMask);

    void AddRaycastSuccessAction(const RaycastHitAction& action);
    void RemoveRaycastSuccessAction(const RaycastHitAction& action);
    void RemoveAllRaycastSuccessAction();
    void AddRaycastFailedAction(const RaycastMissAction& action);
    void RemoveRaycastFailedAction(const RaycastMissAction& action);
    void RemoveAllRaycastFailedAction();
    void SetRaycastLayerMask(int layerMask) { m_RaycastLayerMask = layerMask; }
    int RaycastLayerMask() const { return m_RaycastLayerMask; }
    size_t SuccessActionCount() const { return m_RaycastSuccessAction.size(); }
    size_t FailedActionCount() const { return m_RaycastFailedAction.size(); }

    void Update();
    void Dispose();

private:
    engine::Handle<engine::Camera> m_Camera;
    std::vector<RaycastHitAction> m_RaycastSuccessAction;
    std::vector<RaycastMissAction> m_RaycastFailedAction;
    int m_RaycastLayerMask = 0;
    glm::vec3 m_LastMouseDownPosition { 0.0f };
};

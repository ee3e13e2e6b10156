#pragma once
// Turns a world-space label to face the main camera (its forward points away from the camera, so
// a flat label shows its front) and fades it near the camera through its canvas group. Refreshes
// after the updates of odd frames, and only when the camera moved or turned.

#include "engine/Component.h"
#include "engine/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Node;
namespace ui {
class CanvasGroup;
}
} // namespace engine

class BillBoard : public engine::Component {
public:
    float alphaDistanceThreshold = 100.0f;

    // Faces the label away from a camera at cameraPosition with cameraRotation; nothing when the
    // camera has neither moved nor turned since the last refresh.
    void Refresh(const glm::vec3& cameraPosition, const glm::quat& cameraRotation);

    // Tolerant comparisons: positions within 1e-5, rotations whose dot exceeds 1 - 1e-6.
    static bool SamePosition(const glm::vec3& a, const glm::vec3& b);
    static bool SameRotation(const glm::quat& a, const glm::quat& b);
    // Alpha of a label at distance from the camera.
    static float AlphaAt(float distance, float threshold);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Handle<engine::Node> m_CameraTrans;
    glm::vec3 m_LastPosition { 0.0f };
    glm::quat m_LastQuaternion { 1.0f, 0.0f, 0.0f, 0.0f };
    bool m_bRefreshed = false;
    engine::Handle<engine::ui::CanvasGroup> m_CanvasGroup;
};

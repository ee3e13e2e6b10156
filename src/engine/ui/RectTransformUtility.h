#pragma once
// Conversions between screen points and rect planes: a screen canvas's rect plane is met directly
// (its world space is screen pixels), a world canvas's through the camera's ray.

#include <glm/glm.hpp>

namespace engine {
class Camera;
}

namespace engine::ui {

class RectTransform;

class RectTransformUtility {
public:
    // The world point where the screen point's ray meets the rect's plane; false when it misses.
    // camera none: a screen canvas (the point itself, on the plane).
    static bool ScreenPointToWorldPointInRectangle(
        const RectTransform& rect, const glm::vec2& screenPoint, const Camera* camera, glm::vec3& worldPoint);
    // The same point in the rect's local space (pivot at the origin).
    static bool ScreenPointToLocalPointInRectangle(
        const RectTransform& rect, const glm::vec2& screenPoint, const Camera* camera, glm::vec2& localPoint);
    static bool RectangleContainsScreenPoint(
        const RectTransform& rect, const glm::vec2& screenPoint, const Camera* camera);
    // Screen pixels of a world point: through the camera, or the point itself without one.
    static glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& worldPoint);
};

} // namespace engine::ui

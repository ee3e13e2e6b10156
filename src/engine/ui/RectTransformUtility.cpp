/*
 * Maps screen points onto a rect's plane by intersecting a ray with it, and world points back to
 * the screen. The local-point and containment tests are built on the world-point one and pass on
 * its failure. A null camera means that world x and y are already screen pixels.
 */
#include "RectTransformUtility.h"

#include "RectTransform.h"

#include "engine/Node.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace engine::ui {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(
    const RectTransform& rect, const glm::vec2& screenPoint, const Camera* camera, glm::vec3& worldPoint)
{
    const Node* node = rect.GetNode();
    if (!node)
        return false;
    // The rect drives the node's position, so it must be applied before the plane is read from the
    // node.
    rect.Apply();
    Ray ray;
    if (camera)
        ray = camera->ScreenPointToRay({ screenPoint, 0.0f });
    else // screen canvases: world space is screen pixels, viewed along +z
        ray = { { screenPoint.x, screenPoint.y, -1.0e6f }, { 0, 0, 1 } };
    glm::vec3 normal = node->GetRotation() * glm::vec3(0, 0, 1);
    float denom = glm::dot(normal, ray.direction);
    // A ray parallel to the plane never meets it, and the division below would blow up.
    if (std::fabs(denom) < 1e-8f)
        return false;
    // Distance along the ray. Without a camera and with an unrotated rect at z 0, t is 1.0e6 and
    // the point (300, 200) comes back as (300, 200, 0).
    float t = glm::dot(node->GetPosition() - ray.origin, normal) / denom;
    if (t < 0.0f)
        return false;
    worldPoint = ray.GetPoint(t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(
    const RectTransform& rect, const glm::vec2& screenPoint, const Camera* camera, glm::vec2& localPoint)
{
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world))
        return false;
    localPoint = glm::vec2(rect.GetNode()->InverseTransformPoint(world));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(
    const RectTransform& rect, const glm::vec2& screenPoint, const Camera* camera)
{
    glm::vec2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.rect().Contains(local);
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const glm::vec3& worldPoint)
{
    if (!camera)
        return glm::vec2(worldPoint);
    return glm::vec2(camera->WorldToScreenPoint(worldPoint));
}

} // namespace engine::ui

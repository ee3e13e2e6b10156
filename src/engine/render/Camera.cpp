/*
 * Turns a node's pose and the lens settings into matrices, converts points between world, viewport
 * and screen space, and picks the texture to draw into. Pixel size and colour target follow the
 * same order of choice: targetTexture, then the camera's own size, then the screen. Both
 * directions of conversion measure z along the node's forward axis, so a point's depth survives a
 * round trip. While enabled, the camera is registered with the world's Renderer, whose list Main
 * searches.
 */
#include "Camera.h"

#include "Renderer.h"

#include "engine/Node.h"
#include "engine/Screen.h"
#include "engine/World.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

int Camera::PixelWidth() const
{
    if (targetTexture)
        return targetTexture->Width();
    return m_OwnSize ? m_Width : Screen::Of(GetWorld()).Width();
}
int Camera::PixelHeight() const
{
    if (targetTexture)
        return targetTexture->Height();
    return m_OwnSize ? m_Height : Screen::Of(GetWorld()).Height();
}

void Camera::SetPixelSize(int width, int height)
{
    // At least one pixel each way, so Aspect never divides by zero with an own size.
    m_Width = std::max(1, width);
    m_Height = std::max(1, height);
    m_OwnSize = true;
}

glm::mat4 Camera::ViewMatrix() const
{
    const Node* node = GetNode();
    // Position and rotation only: the node's scale is left out so it cannot stretch the view.
    glm::mat4 rigid = glm::translate(glm::mat4(1.0f), node->GetPosition()) * glm::mat4_cast(node->GetRotation());
    // left-handed +z forward to GL's right-handed -z forward
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(rigid);
}

glm::mat4 Camera::ProjectionMatrix() const
{
    return glm::perspective(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& p) const
{
    glm::vec4 clip = ProjectionMatrix() * ViewMatrix() * glm::vec4(p, 1.0f);
    float distance = glm::dot(p - GetNode()->GetPosition(), GetNode()->Forward());
    // A point in the camera's own plane has no projection, so the viewport centre stands in for a
    // division by zero.
    if (clip.w == 0.0f)
        return { 0.5f, 0.5f, distance };
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return { (ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, distance };
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& p) const
{
    glm::vec3 v = WorldToViewportPoint(p);
    return { v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z };
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& p) const
{
    // point at distance p.z along forward through the viewport point
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // With a 90 degree view tanHalf is 1, so at aspect 2 the point (1, 0.5, 10) becomes local (20,
    // 0, 10).
    glm::vec3 local((p.x * 2.0f - 1.0f) * tanHalf * Aspect() * p.z, (p.y * 2.0f - 1.0f) * tanHalf * p.z, p.z);
    return GetNode()->GetPosition() + GetNode()->GetRotation() * local;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& p) const
{
    return ViewportToWorldPoint(
        { p.x / static_cast<float>(PixelWidth()), p.y / static_cast<float>(PixelHeight()), p.z });
}

Ray Camera::ScreenPointToRay(const glm::vec3& p) const
{
    glm::vec3 nearPoint = ScreenToWorldPoint({ p.x, p.y, nearClipPlane });
    glm::vec3 farPoint = ScreenToWorldPoint({ p.x, p.y, farClipPlane });
    return { nearPoint, glm::normalize(farPoint - nearPoint) };
}

RenderTexture* Camera::ColorTarget()
{
    if (targetTexture)
        return targetTexture.get();
    if (!m_OwnSize)
        return GetWorld().Service<Renderer>().ScreenTarget();
    // Made on first use and replaced after a size change, so a raw pointer from an earlier call
    // may no longer be valid.
    if (!m_Target || m_Target->Width() != m_Width || m_Target->Height() != m_Height)
        m_Target = std::make_shared<RenderTexture>(RenderTextureDescriptor { m_Width, m_Height, 24 });
    return m_Target.get();
}

bool Camera::WritePNG(const std::string& path)
{
    return ColorTarget()->WritePNG(path);
}

void Camera::OnEnable()
{
    GetWorld().Service<Renderer>().RegisterCamera(this);
}
void Camera::OnDisable()
{
    GetWorld().Service<Renderer>().UnregisterCamera(this);
}

Camera* Camera::Main(World& world)
{
    Renderer* renderer = world.FindService<Renderer>();
    if (!renderer)
        return nullptr;
    for (Camera* camera : renderer->Cameras())
        if (camera->GetNode()->CompareTag("MainCamera"))
            return camera;
    return nullptr;
}

} // namespace engine

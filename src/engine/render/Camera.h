#pragma once
// A perspective camera. It draws into targetTexture when set, into its own colour target once given
// a pixel size, and otherwise into the renderer's shared screen target (the world's screen size),
// where cameras draw in depth order. Screen points are in pixels from the bottom-left corner,
// viewport points in 0..1, and the z of both is the distance along the camera's forward axis.

#include "RenderTypes.h"
#include "Texture.h"

#include "engine/Component.h"

#include <memory>

namespace engine {

class World;

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Half the view height of an orthographic view; screen controls scale their steps by it (the
    // projection itself is perspective).
    float orthographicSize = 5.0f;
    int cullingMask = -1; // bit per layer
    float depth = 0.0f; // cameras draw in increasing depth
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor { 0.19f, 0.3f, 0.47f, 1.0f };
    std::shared_ptr<RenderTexture> targetTexture;
    int targetDisplay = 0; // display index 0..7
    int depthTextureMode = 0; // 0 none, 1 depth, 2 depth and normals, 4 motion vectors (flags)

    int PixelWidth() const;
    int PixelHeight() const;
    // Gives the camera its own target of that size instead of the screen.
    void SetPixelSize(int width, int height);
    bool DrawsToScreen() const { return !targetTexture && !m_OwnSize; }
    float Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

    // World to camera space for GL (right-handed, looking down -z) and GL projection.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& p) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& p) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& p) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& p) const;
    // The ray from the near plane through a screen point (z ignored).
    Ray ScreenPointToRay(const glm::vec3& p) const;

    // The image of the last frame this camera drew (its target).
    RenderTexture* ColorTarget();
    bool WritePNG(const std::string& path);

    // The enabled camera tagged "MainCamera" in the world; none when there is none.
    static Camera* Main(World& world);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_Width = 640;
    int m_Height = 480;
    bool m_OwnSize = false;
    std::shared_ptr<RenderTexture> m_Target;
};

} // namespace engine

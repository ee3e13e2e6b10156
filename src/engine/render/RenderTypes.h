#pragma once
// Small value types shared by the rendering layer.

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

// Linear RGBA, each channel 0..1.
using Color = glm::vec4;

namespace Colors {
inline constexpr Color White { 1, 1, 1, 1 };
inline constexpr Color Black { 0, 0, 0, 1 };
inline constexpr Color Clear { 0, 0, 0, 0 };
inline constexpr Color Green { 0, 1, 0, 1 };
} // namespace Colors

// Axis-aligned box as centre and half extents.
struct Bounds {
    glm::vec3 center { 0.0f };
    glm::vec3 extents { 0.0f };

    Bounds() = default;
    Bounds(const glm::vec3& c, const glm::vec3& size)
        : center(c)
        , extents(size * 0.5f)
    {
    }
    glm::vec3 Size() const { return extents * 2.0f; }
    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    void SetMinMax(const glm::vec3& mn, const glm::vec3& mx)
    {
        center = (mn + mx) * 0.5f;
        extents = (mx - mn) * 0.5f;
    }
    void Encapsulate(const glm::vec3& p) { SetMinMax(glm::min(Min(), p), glm::max(Max(), p)); }
};

struct Ray {
    glm::vec3 origin { 0.0f };
    glm::vec3 direction { 0, 0, 1 };
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class RenderTextureFormat { ARGB32, ARGBHalf };
enum class FilterMode { Point, Bilinear };

struct RenderTextureDescriptor {
    int width = 1;
    int height = 1;
    int depthBufferBits = 0; // 0 or 24
    RenderTextureFormat colorFormat = RenderTextureFormat::ARGB32;
};

// Where a render pass runs within a camera's frame.
enum class RenderPassEvent {
    BeforeRenderingOpaques = 250,
    AfterRenderingOpaques = 300,
    BeforeRenderingTransparents = 450,
    AfterRenderingTransparents = 500,
    AfterRendering = 1000,
};

// Render queues of the pipeline; above TransparentThreshold a material draws back to front.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int TransparentThreshold = 2500;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
} // namespace RenderQueue

} // namespace engine

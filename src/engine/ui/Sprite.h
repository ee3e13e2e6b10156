#pragma once
// A rectangle of a texture drawn by images: its pixel rect, its 9-slice border (left, bottom,
// right, top, in pixels) and its pixels per unit. Shared by every image that shows it.

#include "engine/render/RenderTypes.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {
class Texture2D;
}

namespace engine::ui {

class Sprite {
public:
    std::string name;
    std::shared_ptr<Texture2D> texture;
    glm::vec4 rect { 0.0f }; // x, y (from the bottom-left), width, height in pixels
    glm::vec4 border { 0.0f }; // left, bottom, right, top in pixels
    float pixelsPerUnit = 100.0f;

    // The whole texture, with an optional border.
    static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<Texture2D> texture,
        const glm::vec4& border = glm::vec4(0.0f));
    // uv of the rect's corners: min (x, y) and max (z, w)
    glm::vec4 OuterUV() const;
    // uv of the inner (border-free) rect
    glm::vec4 InnerUV() const;
    bool HasBorder() const { return border != glm::vec4(0.0f); }
    // Alpha (0..1) at a uv of the texture; 1 without a texture.
    float AlphaAt(const glm::vec2& uv) const;
};

} // namespace engine::ui

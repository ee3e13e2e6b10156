/*
 * Describes a pixel rectangle of a shared texture and converts it, with or without its border, to
 * texture coordinates for drawing. It can also read the texture's alpha at a coordinate.
 */
#include "Sprite.h"

#include "engine/render/Texture.h"

#include <algorithm>

namespace engine::ui {

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<Texture2D> texture, const glm::vec4& border)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    // Read the size before the texture pointer is moved away below; without a texture the rect
    // stays zero.
    if (texture)
        sprite->rect = { 0, 0, texture->Width(), texture->Height() };
    sprite->texture = std::move(texture);
    sprite->border = border;
    return sprite;
}

glm::vec4 Sprite::OuterUV() const
{
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0)
        return { 0, 0, 1, 1 };
    float w = float(texture->Width()), h = float(texture->Height());
    // rect.z and rect.w are sizes, not corners: (50, 0, 100, 50) in a 200x100 texture gives (0.25,
    // 0, 0.75, 0.5).
    return { rect.x / w, rect.y / h, (rect.x + rect.z) / w, (rect.y + rect.w) / h };
}

glm::vec4 Sprite::InnerUV() const
{
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0)
        return { 0, 0, 1, 1 };
    float w = float(texture->Width()), h = float(texture->Height());
    return { (rect.x + border.x) / w, (rect.y + border.y) / h, (rect.x + rect.z - border.z) / w,
        (rect.y + rect.w - border.w) / h };
}

float Sprite::AlphaAt(const glm::vec2& uv) const
{
    if (!texture)
        return 1.0f;
    // A uv of 1 would land one past the last pixel (64 in a width of 64), so it is clamped to 63.
    int x = std::clamp(int(uv.x * float(texture->Width())), 0, texture->Width() - 1);
    int y = std::clamp(int(uv.y * float(texture->Height())), 0, texture->Height() - 1);
    return texture->GetPixel(x, y).w;
}

} // namespace engine::ui

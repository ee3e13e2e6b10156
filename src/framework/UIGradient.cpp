/*
 * Recolours a mesh in two passes: the first finds the bounding box of the vertices, the second
 * turns each vertex's place in it into a share t from 0 to 1 and blends source to target by t. The
 * old vertex colour is overwritten, not multiplied.
 */
#include "UIGradient.h"

#include <algorithm>
#include <cmath>

namespace {
// A flat mesh (zero width or height) has no extent on that axis: t is 0 there instead of 0/0.
float Share(float offset, float extent)
{
    return extent > 0.0f ? offset / extent : 0.0f;
}
} // namespace

void UIGradient::ModifyMesh(engine::ui::VertexHelper& vh)
{
    auto& vertices = vh.Vertices();
    if (vertices.empty() || !IsActiveAndEnabled())
        return;
    float minX = vertices[0].position.x, maxX = minX;
    float minY = vertices[0].position.y, maxY = minY;
    for (const auto& v : vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    float width = maxX - minX;
    float height = maxY - minY;
    auto source = engine::ui::Color32::From(m_SourceColor);
    auto target = engine::ui::Color32::From(m_TargetColor);
    for (auto& v : vertices) {
        float x = v.position.x, y = v.position.y;
        float t = 0.0f;
        switch (m_GradientType) {
        case GradientType::Horizontal:
            t = Share(x - minX, width);
            break;
        case GradientType::Vertical:
            t = Share(y - minY, height);
            break;
        // Averages both axes, so the corner at minX, maxY gets 0, the one at maxX, minY gets 1 and
        // the other two get 0.5.
        case GradientType::SlashTopLeft:
            t = (Share(x - minX, width) + Share(std::fabs(y - maxY), height)) * 0.5f;
            break;
        // Here the 0 corner is minX, minY and the 1 corner is maxX, maxY.
        case GradientType::SlashTopRight:
            t = Share(x - minX, width) * 0.5f + Share(y - minY, height) * 0.5f;
            break;
        }
        v.color = engine::ui::Lerp(source, target, std::clamp(t, 0.0f, 1.0f));
    }
}

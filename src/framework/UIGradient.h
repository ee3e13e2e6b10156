#pragma once
// A mesh effect that recolours a UI graphic's vertices from a source colour to a target colour
// across the mesh's bounding box: horizontally, vertically or along one of the two diagonals.

#include "engine/render/RenderTypes.h"
#include "engine/ui/BaseMeshEffect.h"

enum class GradientType { Horizontal = 0, Vertical = 1, SlashTopLeft = 2, SlashTopRight = 3 };

class UIGradient : public engine::ui::BaseMeshEffect {
public:
    engine::Color m_SourceColor { 1.0f, 1.0f, 1.0f, 1.0f };
    engine::Color m_TargetColor { 0.0f, 0.0f, 0.0f, 1.0f };
    GradientType m_GradientType = GradientType::Horizontal;

    void ModifyMesh(engine::ui::VertexHelper& vh) override;
};

#pragma once
// Base of the mesh modifiers: a component on a graphic's node that changes the graphic's vertices
// each time its mesh is rebuilt (while the effect is enabled).

#include "VertexHelper.h"

#include "engine/Component.h"

namespace engine::ui {

class Graphic;

class BaseMeshEffect : public Component {
public:
    virtual void ModifyMesh(VertexHelper& vh) = 0;
    Graphic* graphic() const;

protected:
    // Asks the graphic to rebuild, so enabling or changing an effect shows at once.
    void OnEnable() override;
    void OnDisable() override;
    void SetDirty();
};

// A copy of the mesh behind it, offset and coloured.
class Shadow : public BaseMeshEffect {
public:
    Color effectColor { 0.0f, 0.0f, 0.0f, 0.5f };
    glm::vec2 effectDistance { 1.0f, -1.0f };
    bool useGraphicAlpha = true;
    void ModifyMesh(VertexHelper& vh) override;

protected:
    // Puts a copy of the original mesh (its vertices [0, vertCount), indices and texture runs as
    // given) behind everything drawn so far.
    void AppendShadow(VertexHelper& vh, size_t vertCount, const std::vector<uint32_t>& indices,
        const std::vector<VertexHelper::TextureRun>& runs, const glm::vec2& offset) const;
};

// Four shadows around the mesh.
class Outline : public Shadow {
public:
    void ModifyMesh(VertexHelper& vh) override;
};

} // namespace engine::ui

/*
 * Lets components on a graphic's node alter its mesh, and implements the shadow and outline
 * effects. Enabling or disabling an effect marks the graphic's vertices dirty. Both effects save
 * the original indices and texture runs, then have AppendShadow add offset copies that draw before
 * the mesh.
 */
#include "BaseMeshEffect.h"

#include "Graphic.h"

#include "engine/Node.h"

namespace engine::ui {

Graphic* BaseMeshEffect::graphic() const
{
    return GetNode() ? GetNode()->GetComponent<Graphic>() : nullptr;
}

void BaseMeshEffect::SetDirty()
{
    if (Graphic* g = graphic())
        g->SetVerticesDirty();
}

void BaseMeshEffect::OnEnable()
{
    SetDirty();
}

void BaseMeshEffect::OnDisable()
{
    SetDirty();
}

void Shadow::AppendShadow(VertexHelper& vh, size_t vertCount, const std::vector<uint32_t>& original,
    const std::vector<VertexHelper::TextureRun>& runs, const glm::vec2& offset) const
{
    std::vector<UIVertex>& verts = vh.Vertices();
    std::vector<uint32_t>& indices = vh.Indices();
    // Copies go after all present vertices, so the original ones keep the range [0, vertCount) for
    // further calls.
    auto shift = uint32_t(verts.size());
    Color32 shadow = Color32::From(effectColor);
    for (size_t i = 0; i < vertCount; ++i) {
        UIVertex v = verts[i];
        v.position += glm::vec3(offset, 0.0f);
        v.color = shadow;
        // Multiplies the alphas with rounding: 128 and 128 give (16384 + 127) / 255 = 64.
        if (useGraphicAlpha)
            v.color.a = uint8_t((int(shadow.a) * int(verts[i].color.a) + 127) / 255);
        verts.push_back(v);
    }
    std::vector<uint32_t> copy;
    copy.reserve(original.size());
    for (uint32_t index : original)
        copy.push_back(index + shift);
    // Indices at the front are drawn first, which puts the copy behind.
    indices.insert(indices.begin(), copy.begin(), copy.end());
    if (!runs.empty()) {
        // The copy keeps its run starts and the present runs move back: with 6 original indices, a
        // run at 0 becomes runs at 0 and 6.
        std::vector<VertexHelper::TextureRun> merged = runs;
        for (const auto& r : vh.TextureRuns())
            merged.push_back({ r.firstIndex + original.size(), r.texture });
        vh.SetTextureRuns(std::move(merged));
    }
}

void Shadow::ModifyMesh(VertexHelper& vh)
{
    std::vector<uint32_t> indices = vh.Indices();
    auto runs = vh.TextureRuns();
    AppendShadow(vh, vh.currentVertCount(), indices, runs, effectDistance);
}

void Outline::ModifyMesh(VertexHelper& vh)
{
    // Saved before the first copy, or each later shadow would also duplicate the earlier ones. A
    // quad ends up with 20 vertices and 30 indices.
    std::vector<uint32_t> indices = vh.Indices();
    auto runs = vh.TextureRuns();
    size_t verts = vh.currentVertCount();
    glm::vec2 d = effectDistance;
    for (const glm::vec2& o : { glm::vec2(d.x, d.y), glm::vec2(d.x, -d.y), glm::vec2(-d.x, d.y), glm::vec2(-d.x, -d.y) })
        AppendShadow(vh, verts, indices, runs, o);
}

} // namespace engine::ui

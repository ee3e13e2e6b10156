/*
 * Holds a graphic's colour state and rebuilds its mesh lazily. Colour setters ignore equal values
 * and otherwise mark the vertices dirty; GetMesh refills through OnPopulateMesh when marked or
 * when the rect has changed, then lets the active mesh effects alter the result. Hit tests use the
 * rect, not the mesh.
 */
#include "Graphic.h"

#include "BaseMeshEffect.h"
#include "Canvas.h"
#include "RectTransformUtility.h"

#include "engine/Node.h"
#include "engine/render/Texture.h"

namespace engine::ui {

void Graphic::SetColor(const Color& c)
{
    if (m_Color == c)
        return;
    m_Color = c;
    SetVerticesDirty();
}

void Graphic::SetTint(const Color& tint)
{
    if (m_Tint == tint)
        return;
    m_Tint = tint;
    SetVerticesDirty();
}

void Graphic::SetAlpha(float a)
{
    Color c = m_Color;
    c.w = a;
    SetColor(c);
}

RectTransform* Graphic::rectTransform() const
{
    return RectTransform::Ensure(GetNode());
}

Canvas* Graphic::canvas() const
{
    if (Canvas* c = m_Canvas.Get())
        return c;
    // Reached only while the cached handle yields no canvas; the result is kept for later calls.
    Canvas* c = Canvas::Of(GetNode());
    m_Canvas = Handle<Canvas>(c);
    return c;
}

std::shared_ptr<Texture> Graphic::mainTexture() const
{
    return Texture2D::WhiteTexture();
}

void Graphic::SetVerticesDirty()
{
    m_VerticesDirty = true;
    // GetMesh clears the flag but the version only grows, so a cache can still notice a change
    // after the mesh was rebuilt.
    ++m_DirtyVersion;
}

void Graphic::OnEnable()
{
    SetVerticesDirty();
}

void Graphic::OnDisable()
{
    SetVerticesDirty();
}

Color32 Graphic::VertexColor() const
{
    // Multiplied per component: alpha 0.5 under a tint alpha of 0.5 gives 0.25.
    return Color32::From(m_Color * m_Tint);
}

void Graphic::OnPopulateMesh(VertexHelper& vh)
{
    Rect r = rectTransform()->rect();
    Color32 c = VertexColor();
    // Corners run bottom-left, top-left, top-right, bottom-right, with texture v rising upwards.
    UIVertex quad[4] = {
        { { r.x, r.y, 0 }, c, { 0, 0 } },
        { { r.x, r.y + r.height, 0 }, c, { 0, 1 } },
        { { r.x + r.width, r.y + r.height, 0 }, c, { 1, 1 } },
        { { r.x + r.width, r.y, 0 }, c, { 1, 0 } },
    };
    vh.AddQuad(quad);
}

const VertexHelper& Graphic::GetMesh()
{
    Rect r = rectTransform()->rect();
    if (!m_VerticesDirty && r == m_BuiltRect)
        return m_Mesh;
    // Cleared before filling, so a SetVerticesDirty made during the fill still forces another
    // build.
    m_VerticesDirty = false;
    m_BuiltRect = r;
    m_Mesh.Clear();
    OnPopulateMesh(m_Mesh);
    // Effects run in turn on the same mesh, each seeing what the previous one left.
    for (BaseMeshEffect* effect : GetNode()->GetComponents<BaseMeshEffect>())
        if (effect->IsActiveAndEnabled())
            effect->ModifyMesh(m_Mesh);
    ++m_Builds;
    return m_Mesh;
}

bool Graphic::ScreenToLocal(const glm::vec2& screenPoint, const Camera* eventCamera, glm::vec2& local) const
{
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(*rectTransform(), screenPoint, eventCamera, local);
}

bool Graphic::Raycast(const glm::vec2& screenPoint, const Camera* eventCamera) const
{
    glm::vec2 local;
    // The order matters: local is meaningful only once ScreenToLocal has succeeded.
    return ScreenToLocal(screenPoint, eventCamera, local) && rectTransform()->rect().Contains(local);
}

} // namespace engine::ui

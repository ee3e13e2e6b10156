/*
 * Draws one textured quad over the rect, with the texture either loaded by name on first use or
 * handed in directly. texture() keeps the loaded texture in step with the name, and the size and
 * mesh code build on it.
 */
#include "RawImage.h"

#include "UIResources.h"

#include "engine/render/Texture.h"

namespace engine::ui {

const std::shared_ptr<Texture>& RawImage::texture() const
{
    // The name is recorded before loading, so a load that yields nothing is not repeated until the
    // name changes.
    if (m_LoadedName != m_TextureName) {
        m_LoadedName = m_TextureName;
        m_Texture = m_TextureName.empty() ? nullptr : UIResources::LoadTexture(m_TextureName);
    }
    return m_Texture;
}

void RawImage::SetTexture(std::shared_ptr<Texture> texture)
{
    m_Texture = std::move(texture);
    m_TextureName.clear();
    // Both names must match, or texture() would replace the texture just set.
    m_LoadedName.clear();
    SetVerticesDirty();
}

void RawImage::SetUVRect(const glm::vec4& r)
{
    m_UVRect = r;
    SetVerticesDirty();
}

void RawImage::SetNativeSize()
{
    if (const auto& t = texture())
        rectTransform()->SetSizeDelta({ t->Width() * m_UVRect.z, t->Height() * m_UVRect.w });
}

std::shared_ptr<Texture> RawImage::mainTexture() const
{
    if (const auto& t = texture())
        return t;
    return Texture2D::WhiteTexture();
}

void RawImage::OnPopulateMesh(VertexHelper& vh)
{
    Rect r = rectTransform()->rect();
    Color32 c = VertexColor();
    // From x, y, width, height to corner coordinates: (0.25, 0, 0.5, 1) becomes (0.25, 0, 0.75,
    // 1).
    glm::vec4 uv { m_UVRect.x, m_UVRect.y, m_UVRect.x + m_UVRect.z, m_UVRect.y + m_UVRect.w };
    UIVertex q[4] = {
        { { r.x, r.y, 0 }, c, { uv.x, uv.y } },
        { { r.x, r.y + r.height, 0 }, c, { uv.x, uv.w } },
        { { r.x + r.width, r.y + r.height, 0 }, c, { uv.z, uv.w } },
        { { r.x + r.width, r.y, 0 }, c, { uv.z, uv.y } },
    };
    vh.AddQuad(q);
}

} // namespace engine::ui

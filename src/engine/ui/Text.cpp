/*
 * Connects a text component to TextGenerator: it stores the settings, keeps the latest layout and
 * turns its quads into mesh data. Setters mark the vertices dirty, and the layout and preferred
 * sizes are recomputed lazily when DirtyVersion() or the relevant rect size differs from what was
 * cached. Drawing and cachedTextGenerator() share one layout through EnsureLayout.
 */
#include "Text.h"

#include "UIResources.h"

#include "engine/render/Texture.h"

#include <algorithm>

namespace engine::ui {

void Text::SetText(std::string text)
{
    if (text == m_Text)
        return;
    m_Text = std::move(text);
    SetVerticesDirty();
}

void Text::SetFontSize(int size)
{
    // Clamped before the comparison, so asking for 0 when the size is already 1 causes no new
    // layout.
    size = std::clamp(size, 1, int(RichText::kMaxSize));
    if (size == m_FontSize)
        return;
    m_FontSize = size;
    SetVerticesDirty();
}

void Text::SetAlignment(TextAnchor a)
{
    m_Alignment = a;
    SetVerticesDirty();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode m)
{
    m_HorizontalOverflow = m;
    SetVerticesDirty();
}
void Text::SetVerticalOverflow(VerticalWrapMode m)
{
    m_VerticalOverflow = m;
    SetVerticesDirty();
}
void Text::SetLineSpacing(float spacing)
{
    m_LineSpacing = spacing;
    SetVerticesDirty();
}
void Text::SetSupportRichText(bool rich)
{
    m_RichText = rich;
    SetVerticesDirty();
}
void Text::SetFontStyle(FontStyle style)
{
    m_FontStyle = style;
    SetVerticesDirty();
}

const std::shared_ptr<Font>& Text::font() const
{
    // Loaded on first use from m_FontName. A load that yields null is tried again on the next
    // call, and SetFont(nullptr) likewise returns to the named font.
    if (!m_Font)
        m_Font = UIResources::LoadFont(m_FontName);
    return m_Font;
}

void Text::SetFont(std::shared_ptr<Font> font)
{
    m_Font = std::move(font);
    SetVerticesDirty();
}

TextGenerationSettings Text::GetGenerationSettings(const Rect& rect) const
{
    TextGenerationSettings s;
    s.font = font();
    s.fontSize = std::clamp(m_FontSize, 1, int(RichText::kMaxSize));
    s.color = VertexColor();
    s.alignment = m_Alignment;
    s.horizontalOverflow = m_HorizontalOverflow;
    s.verticalOverflow = m_VerticalOverflow;
    s.lineSpacing = m_LineSpacing;
    s.richText = m_RichText;
    s.bold = m_FontStyle == FontStyle::Bold || m_FontStyle == FontStyle::BoldAndItalic;
    s.rect = rect;
    return s;
}

void Text::EnsureLayout()
{
    Rect r = rectTransform()->rect();
    // The rect is compared as well as the version, since wrapping, truncation and quad positions
    // all depend on it.
    if (m_LayoutVersion == DirtyVersion() && r == m_LayoutRect)
        return;
    m_LayoutVersion = DirtyVersion();
    m_LayoutRect = r;
    m_Generator.Populate(m_Text, GetGenerationSettings(r));
    ++m_Layouts;
}

const TextGenerator& Text::cachedTextGenerator()
{
    EnsureLayout();
    return m_Generator;
}

void Text::OnPopulateMesh(VertexHelper& vh)
{
    // Quads hold only a page index, so the layout must be current before they are matched with
    // atlas pages. One text may use several pages, hence the texture is chosen for each quad.
    EnsureLayout();
    const Font* f = font().get();
    if (!f)
        return;
    auto& atlas = const_cast<Font*>(f)->Atlas();
    for (const TextQuad& q : m_Generator.Quads()) {
        if (q.page < 0 || size_t(q.page) >= atlas.PageCount())
            continue;
        vh.BeginTexture(atlas.Page(q.page));
        vh.AddQuad(q.v);
    }
}

std::shared_ptr<Texture> Text::mainTexture() const
{
    if (const auto& f = font(); f && f->Atlas().PageCount() > 0)
        return f->Atlas().Page(0);
    return Texture2D::WhiteTexture();
}

float Text::preferredWidth()
{
    if (!font())
        return 0;
    if (m_PreferredWidthVersion != DirtyVersion()) {
        // An empty rect is enough because this measurement never wraps.
        m_PreferredWidth = TextGenerator::PreferredWidth(m_Text, GetGenerationSettings(Rect {}));
        m_PreferredWidthVersion = DirtyVersion();
    }
    return m_PreferredWidth;
}

float Text::preferredHeight()
{
    if (!font())
        return 0;
    Rect r = rectTransform()->rect();
    // Only the width is part of the key: it decides the wrapping, while the rect's height has no
    // effect on the preferred height.
    if (m_PreferredHeightVersion != DirtyVersion() || m_PreferredHeightFor != r.width) {
        m_PreferredHeight = TextGenerator::PreferredHeight(m_Text, GetGenerationSettings(r));
        m_PreferredHeightFor = r.width;
        m_PreferredHeightVersion = DirtyVersion();
    }
    return m_PreferredHeight;
}

} // namespace engine::ui

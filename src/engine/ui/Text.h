#pragma once
// A UI text: size, colour, alignment, wrap, line spacing, bold, rich text (<size>, <color>, <b>)
// and its preferred size. Laid out again only when the text, a setting or the rect changed.

#include "Graphic.h"
#include "TextGenerator.h"

#include <string>

namespace engine::ui {

class Text : public Graphic {
public:
    // prefab fields: "text", "fontSize", "alignment", "horizontalOverflow", "verticalOverflow",
    // "lineSpacing", "supportRichText", "fontStyle", "font" (a font resource name; "" the default)
    std::string m_Text;
    int m_FontSize = 14;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode m_HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_VerticalOverflow = VerticalWrapMode::Truncate;
    float m_LineSpacing = 1.0f;
    bool m_RichText = true;
    FontStyle m_FontStyle = FontStyle::Normal;
    std::string m_FontName;

    const std::string& text() const { return m_Text; }
    void SetText(std::string text);
    int fontSize() const { return m_FontSize; }
    void SetFontSize(int size); // 1..256
    TextAnchor alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor a);
    void SetHorizontalOverflow(HorizontalWrapMode m);
    void SetVerticalOverflow(VerticalWrapMode m);
    void SetLineSpacing(float spacing);
    void SetSupportRichText(bool rich);
    void SetFontStyle(FontStyle style);
    const std::shared_ptr<Font>& font() const;
    void SetFont(std::shared_ptr<Font> font);

    float preferredWidth() override;
    float preferredHeight() override;
    TextGenerationSettings GetGenerationSettings(const Rect& rect) const;
    const TextGenerator& cachedTextGenerator();
    // Counts layouts, for checks that an unchanged text is not laid out again.
    uint64_t LayoutCount() const { return m_Layouts; }

    std::shared_ptr<Texture> mainTexture() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    void EnsureLayout();
    mutable std::shared_ptr<Font> m_Font;
    TextGenerator m_Generator;
    Rect m_LayoutRect;
    uint64_t m_Layouts = 0;
    float m_PreferredWidth = 0;
    uint64_t m_PreferredWidthVersion = 0;
    float m_PreferredHeightFor = -1;
    uint64_t m_PreferredHeightVersion = 0;
    float m_PreferredHeight = 0;
    uint64_t m_LayoutVersion = 0;
};

} // namespace engine::ui

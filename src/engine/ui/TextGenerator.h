#pragma once
// Lays out a UI text in a rect: rich-text runs, line breaks at spaces and between CJK characters
// (never before closing punctuation), horizontal wrap or overflow, alignment, line spacing; and
// the preferred size. The result is one quad per visible glyph with its atlas page.

#include "Font.h"
#include "RectTransform.h"
#include "RichText.h"
#include "VertexHelper.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

struct TextGenerationSettings {
    std::shared_ptr<Font> font;
    int fontSize = 14;
    Color32 color;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool richText = true;
    bool bold = false;
    Rect rect; // the rect to lay out in (its own space)
};

struct TextQuad {
    UIVertex v[4]; // bottom-left, top-left, top-right, bottom-right
    int page = -1;
};

struct TextLine {
    float width = 0, height = 0, ascent = 0;
    size_t firstChar = 0, charCount = 0;
};

class TextGenerator {
public:
    // Lays out text; false (nothing laid out) without a font.
    bool Populate(std::string_view text, const TextGenerationSettings& settings);
    const std::vector<TextQuad>& Quads() const { return m_Quads; }
    const std::vector<TextLine>& Lines() const { return m_Lines; }
    // Size of the laid-out block.
    float Width() const { return m_Width; }
    float Height() const { return m_Height; }

    // Width without wrapping, and height when wrapped at the settings' rect width.
    static float PreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    static float PreferredHeight(std::string_view text, const TextGenerationSettings& settings);

    // Whether a break is allowed between two characters (CJK rules and spaces).
    static bool CanBreakBetween(char32_t before, char32_t after);
    static bool IsCJK(char32_t c);

private:
    std::vector<TextQuad> m_Quads;
    std::vector<TextLine> m_Lines;
    float m_Width = 0, m_Height = 0;
};

} // namespace engine::ui

#pragma once
// Rich-text markup of UI texts: <b>...</b>, <size=N>...</size>, <color=#RRGGBB[AA] or a name>...
// </color>. A tag applies only when well formed and closed in order; anything else (unknown or
// unclosed tags, bad values, stray closing tags) shows as plain text. Sizes are capped at 256 px.

#include "VertexHelper.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

struct RichTextStyle {
    float size = 14.0f;
    Color32 color;
    bool bold = false;
    bool hasColor = false; // false: the text's own colour
};

struct RichTextRun {
    std::u32string text;
    RichTextStyle style;
};

class RichText {
public:
    static constexpr float kMaxSize = 256.0f;
    // Runs of text with one style each, in order; base is the style outside every tag.
    static std::vector<RichTextRun> Parse(std::string_view utf8, const RichTextStyle& base, bool richText = true);
    // A colour value of a tag: "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name.
    static std::optional<Color32> ParseColor(std::string_view value);
    // The text without the tags that apply.
    static std::string StripTags(std::string_view utf8);
};

// UTF-8 to code points; an invalid byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);

} // namespace engine::ui

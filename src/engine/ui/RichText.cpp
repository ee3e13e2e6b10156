/*
 * Turns text with b, size and color tags into runs of decoded characters that share one style.
 * FindTags scans for tags, has ParseTag judge each and keeps those that pair up; Parse then walks
 * them with a stack of styles, while StripTags cuts them out. Both use the same tag list, so they
 * agree on what is a tag and what is plain text. The UTF-8 conversions stand on their own, and
 * Parse decodes each piece between tags separately.
 */
#include "RichText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine::ui {

std::u32string DecodeUtf8(std::string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or
        // an invalid lead.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + size_t(len) > s.size()) {
            out.push_back(0xFFFD);
            // Bad input costs one byte at a time, so decoding picks up again at the next valid
            // lead byte. A sequence cut off by the end of the text gives one U+FFFD for each of
            // its bytes.
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((cc >> 6) != 0x2) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends
            // as 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Surrogates and values above 0x10FFFF are not characters, even when the bytes are well
        // formed.
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(len);
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80)
            out += char(c);
        else if (c < 0x800) {
            // For example 0xE9 becomes C3 A9: the top bits 3 go into the lead byte, the low six
            // bits 0x29 into the continuation byte.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

enum class TagKind { B, Size, Color };

struct Tag {
    size_t begin = 0, end = 0; // [begin, end) in the text, '<' to past '>'
    TagKind kind = TagKind::B;
    bool closing = false;
    // Filled only for an opening tag of the matching kind; closing tags leave size and color at
    // their defaults.
    float size = 0;
    Color32 color;
    bool paired = false;
};

std::string Lower(std::string_view s)
{
    std::string out(s);
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which
    // bytes above 0x7F can be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](char c) { return char(std::tolower((unsigned char)c)); });
    return out;
}

// A tag's text between '<' and '>'; false when it is not one of the tags that apply.
bool ParseTag(std::string_view body, Tag& tag)
{
    // The tag may be partly filled when false is returned, so callers must drop it then.
    if (body.empty() || body.size() > 64)
        return false;
    if (body[0] == '/') {
        std::string name = Lower(body.substr(1));
        tag.closing = true;
        if (name == "b")
            tag.kind = TagKind::B;
        else if (name == "size")
            tag.kind = TagKind::Size;
        else if (name == "color")
            tag.kind = TagKind::Color;
        else
            return false;
        return true;
    }
    if (Lower(body) == "b") {
        tag.kind = TagKind::B;
        return true;
    }
    size_t eq = body.find('=');
    if (eq == std::string_view::npos)
        return false;
    std::string name = Lower(body.substr(0, eq));
    std::string_view value = body.substr(eq + 1);
    // Strips one pair of matching quotes, so size="20" and size=20 mean the same; a lone or
    // mismatched quote stays and makes the value invalid.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (name == "size") {
        float v = 0;
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        // The number must use up the whole value, so "20px" is refused. from_chars also accepts
        // "inf" and "nan", hence the isfinite test.
        if (ec != std::errc() || p != value.data() + value.size() || !std::isfinite(v) || v <= 0)
            return false;
        tag.kind = TagKind::Size;
        tag.size = std::min(v, RichText::kMaxSize);
        return true;
    }
    if (name == "color") {
        auto c = RichText::ParseColor(value);
        if (!c)
            return false;
        tag.kind = TagKind::Color;
        tag.color = *c;
        return true;
    }
    return false;
}

std::vector<Tag> FindTags(std::string_view text)
{
    std::vector<Tag> tags;
    size_t i = 0;
    while ((i = text.find('<', i)) != std::string_view::npos) {
        size_t close = text.find('>', i + 1);
        size_t nextOpen = text.find('<', i + 1);
        if (close == std::string_view::npos)
            break;
        // Another '<' before the '>' means this one is plain text; the scan restarts at the later
        // one, so "a < <b>x</b>" still finds its tags.
        if (nextOpen != std::string_view::npos && nextOpen < close) {
            i = nextOpen;
            continue;
        }
        Tag tag;
        tag.begin = i;
        tag.end = close + 1;
        if (ParseTag(text.substr(i + 1, close - i - 1), tag))
            tags.push_back(tag);
        i = close + 1;
    }
    // pair openings with closings in nesting order; anything unpaired shows as text
    std::vector<size_t> stack;
    // Only the innermost open tag can be closed. In "<b><size=20>x</b></size>" the </b> meets size
    // on top and is ignored, then </size> pairs with it, so the size tags apply and both b tags
    // show as text.
    for (size_t k = 0; k < tags.size(); ++k) {
        if (!tags[k].closing) {
            stack.push_back(k);
            continue;
        }
        if (!stack.empty() && tags[stack.back()].kind == tags[k].kind) {
            tags[stack.back()].paired = true;
            tags[k].paired = true;
            stack.pop_back();
        }
    }
    std::erase_if(tags, [](const Tag& t) { return !t.paired; });
    return tags;
}

} // namespace

std::optional<Color32> RichText::ParseColor(std::string_view v)
{
    if (!v.empty() && v[0] == '#') {
        std::string_view hex = v.substr(1);
        // Digits are checked up front because the helpers below would compute with HexDigit's -1.
        for (char c : hex)
            if (HexDigit(c) < 0)
                return std::nullopt;
        auto byte = [&](size_t at) { return uint8_t(HexDigit(hex[at]) * 16 + HexDigit(hex[at + 1])); };
        if (hex.size() == 3 || hex.size() == 4) {
            // Multiplying by 17 repeats the digit, so "#f80" gives 255, 136, 0. Without alpha
            // digits the colour is opaque.
            auto nib = [&](size_t at) { return uint8_t(HexDigit(hex[at]) * 17); };
            return Color32 { nib(0), nib(1), nib(2), hex.size() == 4 ? nib(3) : uint8_t(255) };
        }
        if (hex.size() == 6 || hex.size() == 8)
            return Color32 { byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : uint8_t(255) };
        return std::nullopt;
    }
    struct Named {
        const char* name;
        Color32 c;
    };
    static const Named names[] = { { "aqua", { 0, 255, 255, 255 } }, { "black", { 0, 0, 0, 255 } },
        { "blue", { 0, 0, 255, 255 } }, { "brown", { 165, 42, 42, 255 } }, { "cyan", { 0, 255, 255, 255 } },
        { "darkblue", { 0, 0, 160, 255 } }, { "fuchsia", { 255, 0, 255, 255 } }, { "green", { 0, 128, 0, 255 } },
        { "grey", { 128, 128, 128, 255 } }, { "gray", { 128, 128, 128, 255 } },
        { "lightblue", { 173, 216, 230, 255 } }, { "lime", { 0, 255, 0, 255 } }, { "magenta", { 255, 0, 255, 255 } },
        { "maroon", { 128, 0, 0, 255 } }, { "navy", { 0, 0, 128, 255 } }, { "olive", { 128, 128, 0, 255 } },
        { "orange", { 255, 165, 0, 255 } }, { "purple", { 128, 0, 128, 255 } }, { "red", { 255, 0, 0, 255 } },
        { "silver", { 192, 192, 192, 255 } }, { "teal", { 0, 128, 128, 255 } }, { "white", { 255, 255, 255, 255 } },
        { "yellow", { 255, 255, 0, 255 } } };
    std::string lower = Lower(v);
    for (const Named& n : names)
        if (lower == n.name)
            return n.c;
    return std::nullopt;
}

std::vector<RichTextRun> RichText::Parse(std::string_view text, const RichTextStyle& base, bool richText)
{
    std::vector<RichTextRun> runs;
    auto emit = [&](std::string_view piece, const RichTextStyle& style) {
        if (piece.empty())
            return;
        std::u32string decoded = DecodeUtf8(piece);
        // Neighbouring pieces of equal style join into one run: "<b>a</b><b>b</b>" yields a single
        // bold "ab". An empty piece adds no run, so empty text gives an empty list.
        if (!runs.empty() && runs.back().style.size == style.size && runs.back().style.bold == style.bold
            && runs.back().style.hasColor == style.hasColor && runs.back().style.color == style.color)
            runs.back().text += decoded;
        else
            runs.push_back({ std::move(decoded), style });
    };
    if (!richText) {
        emit(text, base);
        return runs;
    }
    std::vector<Tag> tags = FindTags(text);
    // The base style stays at the bottom and is never popped, so stack.back() is always valid.
    std::vector<RichTextStyle> stack { base };
    size_t at = 0;
    for (const Tag& tag : tags) {
        emit(text.substr(at, tag.begin - at), stack.back());
        at = tag.end;
        if (tag.closing) {
            if (stack.size() > 1)
                stack.pop_back();
            continue;
        }
        // Starts from the enclosing style, so nested tags add up. With base size 16,
        // "a<size=30>b<b>c</b></size>d" gives a at 16, b at 30, c at 30 in bold and d at 16 again.
        RichTextStyle style = stack.back();
        if (tag.kind == TagKind::B)
            style.bold = true;
        else if (tag.kind == TagKind::Size)
            style.size = tag.size;
        else {
            style.color = tag.color;
            style.hasColor = true;
        }
        stack.push_back(style);
    }
    emit(text.substr(at), stack.back());
    return runs;
}

std::string RichText::StripTags(std::string_view text)
{
    std::string out;
    size_t at = 0;
    // Only paired, known tags are removed: "<b>x</b> <i>y</i>" becomes "x <i>y</i>", matching what
    // Parse would show.
    for (const Tag& tag : FindTags(text)) {
        out += text.substr(at, tag.begin - at);
        at = tag.end;
    }
    out += text.substr(at);
    return out;
}

} // namespace engine::ui

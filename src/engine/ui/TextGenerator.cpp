/*
 * Converts a string into positioned glyph quads in stages: Flatten resolves markup into styled
 * characters, BreakLines cuts them into index ranges, and Populate measures, truncates, aligns and
 * emits quads. The preferred-size functions reuse the first two stages, so they measure with the
 * same advances and break rules as the real layout. Line ranges index the flattened characters,
 * not the source string. Populate replaces the previous result on every call.
 */
#include "TextGenerator.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// One character after markup is resolved, carrying the size, weight, colour and advance it will be
// drawn with.
struct Char {
    char32_t c;
    int size;
    bool bold;
    Color32 color;
    float advance;
};

bool IsSpace(char32_t c)
{
    return c == U' ' || c == U'\t' || c == 0x3000;
}

bool IsClosingPunctuation(char32_t c)
{
    switch (c) {
    case U'，': case U'。': case U'、': case U'；': case U'：': case U'？': case U'！': case U'）': case U'」':
    case U'』': case U'】': case U'》': case U'〉': case U'…': case U'·': case U',': case U'.': case U';': case U':':
    case U'?': case U'!': case U')': case U']': case U'}': case U'%': case U'”': case U'’':
        return true;
    default:
        return false;
    }
}

bool IsOpeningPunctuation(char32_t c)
{
    switch (c) {
    case U'（': case U'「': case U'『': case U'【': case U'《': case U'〈': case U'(': case U'[': case U'{': case U'“':
    case U'‘':
        return true;
    default:
        return false;
    }
}

struct LineSpan {
    size_t begin, end; // chars [begin, end), trailing spaces included
    float width; // without trailing spaces
};

std::vector<Char> Flatten(std::string_view text, const TextGenerationSettings& s)
{
    RichTextStyle base;
    base.size = float(s.fontSize);
    base.color = s.color;
    base.bold = s.bold;
    std::vector<Char> chars;
    for (const RichTextRun& run : RichText::Parse(text, base, s.richText)) {
        int size = std::clamp(int(std::lround(run.style.size)), 1, int(RichText::kMaxSize));
        Color32 color = run.style.color;
        // A colour from markup is faded by the text's own alpha, rounded to nearest: 128 with 128
        // gives (16384 + 127) / 255 = 64. The base colour already carries that alpha and must not
        // be multiplied twice.
        if (run.style.hasColor)
            color.a = uint8_t((int(color.a) * int(s.color.a) + 127) / 255);
        for (char32_t c : run.text) {
            if (c == U'\r')
                continue;
            float adv = 0;
            // A tab becomes one space character four spaces wide. A newline is kept with zero
            // advance, because BreakLines needs it.
            if (c == U'\t')
                adv = s.font->Advance(U' ', size, run.style.bold) * 4;
            else if (c != U'\n')
                adv = s.font->Advance(c, size, run.style.bold);
            chars.push_back({ c == U'\t' ? U' ' : c, size, run.style.bold, color, adv });
        }
    }
    return chars;
}

// Greedy line breaking that remembers only the latest allowed break. There is at least one span,
// even for empty text, and a trailing newline adds an empty last line. Newlines themselves belong
// to no span.
std::vector<LineSpan> BreakLines(const std::vector<Char>& chars, bool wrap, float maxWidth)
{
    std::vector<LineSpan> lines;
    size_t begin = 0;
    float width = 0; // of chars [begin, i)
    size_t breakAt = 0; // a break is allowed before this index (0: none in this line)
    float widthAtBreak = 0;
    // Width up to the last non-space character, so trailing spaces do not shift centred or
    // right-aligned lines.
    auto trimmed = [&](size_t b, size_t e) {
        float w = 0, wt = 0;
        for (size_t k = b; k < e; ++k) {
            w += chars[k].advance;
            if (!IsSpace(chars[k].c))
                wt = w;
        }
        return wt;
    };
    for (size_t i = 0; i < chars.size(); ++i) {
        const Char& ch = chars[i];
        if (ch.c == U'\n') {
            lines.push_back({ begin, i, trimmed(begin, i) });
            begin = i + 1;
            width = 0;
            breakAt = 0;
            continue;
        }
        if (i > begin && TextGenerator::CanBreakBetween(chars[i - 1].c, ch.c)) {
            breakAt = i;
            widthAtBreak = width;
        }
        // Spaces never trigger a wrap; they may hang past the edge. The i > begin test puts at
        // least one character on a line even when it is wider than the rect, and the 0.01 absorbs
        // float error.
        if (wrap && i > begin && !IsSpace(ch.c) && width + ch.advance > maxWidth + 0.01f) {
            // Falls back to splitting inside a word when the line has no allowed break. With
            // advances of 10 and a limit of 50, "aaa bbb" overflows at the second b and is cut
            // before the first: the line's width is 30.
            size_t cut = breakAt > begin ? breakAt : i;
            lines.push_back({ begin, cut, trimmed(begin, cut) });
            begin = cut;
            // leading spaces of the new line are dropped
            while (begin < i && IsSpace(chars[begin].c))
                ++begin;
            // Characters between the cut and i move to the new line, so their width is summed
            // again before ch is added.
            width = 0;
            for (size_t k = begin; k < i; ++k)
                width += chars[k].advance;
            breakAt = 0;
            (void)widthAtBreak;
        }
        width += ch.advance;
    }
    lines.push_back({ begin, chars.size(), trimmed(begin, chars.size()) });
    return lines;
}

} // namespace

bool TextGenerator::IsCJK(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF)
        || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Spaces are decided first: a break comes after the last space of a run, leaving the run on the
// earlier line. Otherwise one side must be CJK, so Latin words stay whole, and punctuation must
// not be parted from the text it closes or opens.
bool TextGenerator::CanBreakBetween(char32_t before, char32_t after)
{
    if (IsSpace(before))
        return !IsSpace(after);
    if (IsSpace(after))
        return false;
    if (!IsCJK(before) && !IsCJK(after))
        return false;
    return !IsClosingPunctuation(after) && !IsOpeningPunctuation(before);
}

bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& s)
{
    m_Quads.clear();
    m_Lines.clear();
    m_Width = m_Height = 0;
    if (!s.font)
        return false;
    std::vector<Char> chars = Flatten(text, s);
    bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    std::vector<LineSpan> spans = BreakLines(chars, wrap, s.rect.width);

    FontMetrics baseMetrics = s.font->Metrics(s.fontSize);
    for (const LineSpan& span : spans) {
        TextLine line;
        line.firstChar = span.begin;
        line.charCount = span.end - span.begin;
        line.width = span.width;
        float ascent = 0, height = 0;
        for (size_t k = span.begin; k < span.end; ++k) {
            FontMetrics m = s.font->Metrics(chars[k].size);
            ascent = std::max(ascent, m.ascender);
            height = std::max(height, m.lineHeight);
        }
        // A line without characters has nothing to measure, so it takes the height of the base
        // font size.
        if (height == 0) {
            ascent = baseMetrics.ascender;
            height = baseMetrics.lineHeight;
        }
        line.ascent = ascent;
        line.height = height * s.lineSpacing;
        m_Lines.push_back(line);
    }
    // lines that do not fit the rect's height are dropped when truncating
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        // Whole lines are kept from the top, with half a unit of tolerance. Three lines of 20 in a
        // height of 50 keep two, since 60 exceeds 50.5.
        float total = 0;
        size_t keep = 0;
        for (const TextLine& l : m_Lines) {
            if (total + l.height > s.rect.height + 0.5f)
                break;
            total += l.height;
            ++keep;
        }
        m_Lines.resize(keep);
    }
    // Measured after truncation, because vertical alignment below must use the height of the lines
    // that remain.
    for (const TextLine& l : m_Lines) {
        m_Width = std::max(m_Width, l.width);
        m_Height += l.height;
    }

    // Relies on TextAnchor's order, three columns per row: MiddleRight is 5, giving column 2 and
    // row 1.
    int column = int(s.alignment) % 3, row = int(s.alignment) / 3;
    const Rect& r = s.rect;
    // y grows upwards, so top is the block's upper edge: a 40-high block centred in a 100-high
    // rect at y 0 starts at 70 and ends at 30.
    float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + m_Height) * 0.5f : r.y + m_Height;
    for (const TextLine& line : m_Lines) {
        float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - line.width) * 0.5f : r.x + r.width - line.width;
        // Half of the extra line spacing goes above the text. A height of 20 with spacing 1.5
        // gives a 30-high line, so the baseline drops by 5. Rounding puts the line's origin on
        // whole units.
        float baseline = std::round(top - line.ascent - (line.height - line.height / s.lineSpacing) * 0.5f);
        x = std::round(x);
        for (size_t k = line.firstChar; k < line.firstChar + line.charCount; ++k) {
            const Char& ch = chars[k];
            if (!IsSpace(ch.c)) {
                const Glyph& g = s.font->GetGlyph(ch.c, ch.size, ch.bold);
                if (g.page >= 0) {
                    float x0 = x + float(g.bearingX), y1 = baseline + float(g.bearingY);
                    float x1 = x0 + float(g.width), y0 = y1 - float(g.height);
                    TextQuad q;
                    q.page = g.page;
                    q.v[0] = { { x0, y0, 0 }, ch.color, { g.uv.x, g.uv.y } };
                    q.v[1] = { { x0, y1, 0 }, ch.color, { g.uv.x, g.uv.w } };
                    q.v[2] = { { x1, y1, 0 }, ch.color, { g.uv.z, g.uv.w } };
                    q.v[3] = { { x1, y0, 0 }, ch.color, { g.uv.z, g.uv.y } };
                    m_Quads.push_back(q);
                }
            }
            // Advances for spaces and glyphs without a page too, or the following characters would
            // close the gap.
            x += ch.advance;
        }
        top -= line.height;
    }
    return true;
}

float TextGenerator::PreferredWidth(std::string_view text, const TextGenerationSettings& settings)
{
    if (!settings.font)
        return 0;
    std::vector<Char> chars = Flatten(text, settings);
    float best = 0;
    // Without wrapping only newlines split the text, so this is the widest paragraph.
    for (const LineSpan& l : BreakLines(chars, false, 0))
        best = std::max(best, l.width);
    return std::ceil(best);
}

float TextGenerator::PreferredHeight(std::string_view text, const TextGenerationSettings& settings)
{
    if (!settings.font)
        return 0;
    std::vector<Char> chars = Flatten(text, settings);
    bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    FontMetrics base = settings.font->Metrics(settings.fontSize);
    float total = 0;
    // Repeats Populate's line height rule but ignores truncation, so the result is the height the
    // whole text needs at this width.
    for (const LineSpan& span : BreakLines(chars, wrap, settings.rect.width)) {
        float height = 0;
        for (size_t k = span.begin; k < span.end; ++k)
            height = std::max(height, settings.font->Metrics(chars[k].size).lineHeight);
        total += (height == 0 ? base.lineHeight : height) * settings.lineSpacing;
    }
    return std::ceil(total);
}

} // namespace engine::ui

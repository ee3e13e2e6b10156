/*
 * Turns characters into cached glyphs through FreeType. GetGlyph and Advance both go through Load,
 * which finds or makes the cache entry, picks a face, then either stops at the advance or renders
 * the bitmap and copies it into an atlas slot. A glyph that was only measured is completed later
 * in the same entry. Faces, cache and atlas change without locks, so calls on a font must not
 * overlap.
 */
#include "Font.h"

#include "engine/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
FT_Library Library()
{
    // Runs once; a failed start is remembered as null, so later calls do not retry.
    static FT_Library s_Library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            LogError("FreeType could not be initialised.");
            return static_cast<FT_Library>(nullptr);
        }
        return lib;
    }();
    return s_Library;
}

uint64_t Key(char32_t c, int size, bool bold)
{
    // Character in the high 32 bits, size from bit 1, weight in bit 0: 'A' (65) at size 20 in bold
    // gives (65 << 32) | 41.
    return (uint64_t(c) << 32) | (uint64_t(uint32_t(size)) << 1) | (bold ? 1u : 0u);
}
} // namespace

// Owns one FreeType face and remembers its current pixel size; -1 makes the first SetSize reach
// FreeType.
struct Font::Face {
    FT_Face face = nullptr;
    int size = -1;
    ~Face()
    {
        if (face)
            FT_Done_Face(face);
    }
    bool SetSize(int px)
    {
        if (px == size)
            return true;
        if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(px)) != 0)
            return false;
        size = px;
        return true;
    }
};

// Defined here because destroying the unique_ptr members needs the complete Face type.
Font::~Font() = default;

std::shared_ptr<Font> Font::Default()
{
    static std::shared_ptr<Font> s_Default = Create(
        { "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf" },
        { "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" });
    return s_Default;
}

std::shared_ptr<Font> Font::Create(const std::vector<std::string>& regular, const std::vector<std::string>& bold, int maxPages)
{
    FT_Library lib = Library();
    if (!lib)
        return nullptr;
    std::shared_ptr<Font> font(new Font());
    font->m_MaxPages = std::clamp(maxPages, 1, FontAtlas::kMaxPages);
    auto open = [&](const std::string& path, std::vector<std::unique_ptr<Face>>& into) {
        auto face = std::make_unique<Face>();
        if (FT_New_Face(lib, path.c_str(), 0, &face->face) != 0) {
            // Null keeps the destructor from releasing a face that never opened.
            face->face = nullptr;
            LogError("Font file cannot be opened: " + path);
            return;
        }
        into.push_back(std::move(face));
    };
    for (const auto& p : regular)
        open(p, font->m_Regular);
    for (const auto& p : bold)
        open(p, font->m_Bold);
    // One regular face is the minimum: FaceFor falls back to index 0 and Metrics reads
    // m_Regular[0].
    if (font->m_Regular.empty())
        return nullptr;
    return font;
}

bool Font::HasCharacter(char32_t c) const
{
    for (const auto& f : m_Regular)
        if (FT_Get_Char_Index(f->face, FT_ULong(c)) != 0)
            return true;
    return false;
}

// Returns a regular face as its index and a bold face as -1 - index, so bold face 0 is -1 and bold
// face 1 is -2; Load reverses this.
int Font::FaceFor(char32_t c, bool bold, bool& emboldenByHand) const
{
    emboldenByHand = false;
    if (bold)
        for (size_t i = 0; i < m_Bold.size(); ++i)
            if (FT_Get_Char_Index(m_Bold[i]->face, FT_ULong(c)) != 0)
                return -1 - int(i);
    // No bold face has the character, so Load has to thicken a regular one.
    emboldenByHand = bold;
    for (size_t i = 0; i < m_Regular.size(); ++i)
        if (FT_Get_Char_Index(m_Regular[i]->face, FT_ULong(c)) != 0)
            return int(i);
    return 0; // the first face's missing-glyph box
}

Glyph& Font::Load(char32_t c, int pixelSize, bool bold, bool raster)
{
    pixelSize = std::clamp(pixelSize, 1, 256);
    // References to unordered_map elements survive rehashing, so glyphs handed out earlier stay
    // valid as the cache grows.
    Glyph& g = m_Glyphs[Key(c, pixelSize, bold)];
    // A rasterised entry serves both callers; an advance alone is enough only when no bitmap is
    // wanted.
    if (g.rasterised || (!raster && g.advance > 0))
        return g;
    bool embolden = false;
    int index = FaceFor(c, bold, embolden);
    Face& face = index < 0 ? *m_Bold[size_t(-1 - index)] : *m_Regular[size_t(index)];
    if (!face.SetSize(pixelSize))
        return g;
    FT_UInt glyphIndex = FT_Get_Char_Index(face.face, FT_ULong(c));
    if (FT_Load_Glyph(face.face, glyphIndex, FT_LOAD_DEFAULT) != 0)
        return g;
    FT_GlyphSlot slot = face.face->glyph;
    // FreeType counts in 1/64 pixel, so this is 1/24 of the size: at 24 pixels the strength is 64,
    // one whole pixel. The advance grows by the same amount.
    FT_Pos strength = embolden ? FT_Pos(pixelSize) * 64 / 24 : 0;
    if (embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_Embolden(&slot->outline, strength);
    g.advance = float(slot->advance.x + strength) / 64.0f;
    if (!raster)
        return g;
    // Set before rendering, so a failed render or a full atlas is not tried again on each call;
    // page then stays -1.
    g.rasterised = true;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return g;
    const FT_Bitmap& bmp = slot->bitmap;
    g.bearingX = slot->bitmap_left;
    g.bearingY = slot->bitmap_top;
    g.width = int(bmp.width);
    g.height = int(bmp.rows);
    if (g.width == 0 || g.height == 0)
        return g;
    AtlasSlot at = m_Atlas.Allocate(g.width, g.height, m_MaxPages);
    if (at.page < 0) {
        ++m_Dropped;
        if (!m_WarnedFull) {
            m_WarnedFull = true;
            LogWarning("Font atlas is full; further glyphs are not drawn.");
        }
        return g;
    }
    m_Atlas.Page(at.page)->Write(at.x, at.y, g.width, g.height, bmp.buffer, bmp.pitch);
    float s = float(FontAtlas::kPageSize);
    g.page = at.page;
    // Slot edges as fractions of the page: x 512 and width 128 give 0.5 to 0.625.
    g.uv = { float(at.x) / s, float(at.y) / s, float(at.x + g.width) / s, float(at.y + g.height) / s };
    return g;
}

const Glyph& Font::GetGlyph(char32_t c, int pixelSize, bool bold)
{
    return Load(c, pixelSize, bold, true);
}

float Font::Advance(char32_t c, int pixelSize, bool bold)
{
    return Load(c, pixelSize, bold, false).advance;
}

FontMetrics Font::Metrics(int pixelSize) const
{
    // Only the first regular face sets the line metrics, whichever face supplies a glyph. With
    // 2048 units per em, size 32 gives a scale of 1/64.
    FT_Face f = m_Regular[0]->face;
    float scale = float(std::clamp(pixelSize, 1, 256)) / float(f->units_per_EM);
    return { float(f->ascender) * scale, float(f->descender) * scale, float(f->height) * scale };
}

} // namespace engine::ui

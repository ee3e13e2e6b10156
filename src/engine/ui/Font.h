#pragma once
// A UI font: FreeType faces tried in order for each character (Latin first, then the CJK
// fallback), glyph metrics and bitmaps cached per size and weight, bitmaps rasterised on first use
// into the font's shared atlas pages. Bold is the bold face where there is one, else emboldened.

#include "FontAtlas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::ui {

struct Glyph {
    float advance = 0; // pixels
    int bearingX = 0, bearingY = 0; // from the pen position to the bitmap's top-left
    int width = 0, height = 0;
    int page = -1; // -1: nothing to draw (space, missing, or no room in the atlas)
    glm::vec4 uv { 0.0f }; // min x, min y, max x, max y
    bool rasterised = false;
};

struct FontMetrics {
    float ascender = 0, descender = 0, lineHeight = 0; // pixels, descender negative
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The default UI font: DejaVu Sans (and its bold face), then Droid Sans Fallback for CJK.
    static std::shared_ptr<Font> Default();
    // A font of the given regular faces (tried in order) and optional bold faces; none (logged)
    // when no face can be opened.
    static std::shared_ptr<Font> Create(const std::vector<std::string>& regular,
        const std::vector<std::string>& bold = {}, int maxPages = FontAtlas::kMaxPages);

    // Metrics and bitmap of one character (rasterised into the atlas on first use).
    const Glyph& GetGlyph(char32_t c, int pixelSize, bool bold);
    // Only the advance, without rasterising.
    float Advance(char32_t c, int pixelSize, bool bold);
    FontMetrics Metrics(int pixelSize) const;
    bool HasCharacter(char32_t c) const;

    FontAtlas& Atlas() { return m_Atlas; }
    size_t GlyphCount() const { return m_Glyphs.size(); }
    // Glyphs that found no room in the atlas.
    size_t DroppedGlyphs() const { return m_Dropped; }

private:
    Font() = default;
    struct Face;
    int FaceFor(char32_t c, bool bold, bool& emboldenByHand) const;
    Glyph& Load(char32_t c, int pixelSize, bool bold, bool raster);

    std::vector<std::unique_ptr<Face>> m_Regular;
    std::vector<std::unique_ptr<Face>> m_Bold;
    std::unordered_map<uint64_t, Glyph> m_Glyphs;
    FontAtlas m_Atlas;
    int m_MaxPages = FontAtlas::kMaxPages;
    size_t m_Dropped = 0;
    bool m_WarnedFull = false;
};

} // namespace engine::ui

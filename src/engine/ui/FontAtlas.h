#pragma once
// Shared atlas pages that glyphs are rasterised into on demand: RGBA pages (white, coverage in
// alpha), packed in shelves. The number of pages is limited; a glyph that fits nowhere is not drawn.

#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::ui {

// A page of the atlas; sub-rectangles are uploaded when changed.
class FontAtlasPage final : public Texture {
public:
    explicit FontAtlasPage(int size);
    ~FontAtlasPage() override = default;
    // Copies a coverage bitmap (rows top to bottom) to x, y (from the bottom-left).
    void Write(int x, int y, int width, int height, const uint8_t* coverage, int pitch);
    uint8_t CoverageAt(int x, int y) const;
    unsigned GLName() override;

private:
    std::vector<uint8_t> m_Pixels; // RGBA, bottom row first
    int m_DirtyMinY = 0;
    int m_DirtyMaxY = -1;
    bool m_Allocated = false;
};

struct AtlasSlot {
    int page = -1; // -1: no room
    int x = 0, y = 0, width = 0, height = 0;
};

class FontAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 8;

    // Room for a width x height bitmap (with a 1-pixel gap); page -1 when every page is full.
    AtlasSlot Allocate(int width, int height);
    AtlasSlot Allocate(int width, int height, int maxPages);
    const std::shared_ptr<FontAtlasPage>& Page(int index) const { return m_Pages[size_t(index)]; }
    size_t PageCount() const { return m_Pages.size(); }
    bool IsFull() const { return m_Full; }

private:
    struct Shelf {
        int y, height, x;
    };
    struct PageState {
        std::vector<Shelf> shelves;
        int nextY = 0;
    };
    std::vector<std::shared_ptr<FontAtlasPage>> m_Pages;
    std::vector<PageState> m_State;
    bool m_Full = false;
};

} // namespace engine::ui

/*
 * Packs bitmaps into shelves on pages held in memory and uploads changed rows when a page's
 * texture is requested. Allocate reserves a slot, Write fills its alpha and widens the dirty row
 * range, and GLName creates the texture or sends that range, then empties it. Slots are not moved
 * or reused, so texture coordinates computed from them stay valid.
 */
#include "FontAtlas.h"

#include "engine/render/GLContext.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

namespace engine::ui {

FontAtlasPage::FontAtlasPage(int size)
{
    m_Width = m_Height = size;
    m_Filter = FilterMode::Bilinear;
    m_Pixels.assign(size_t(size) * size_t(size) * 4, 0);
    for (size_t i = 0; i < m_Pixels.size(); i += 4)
        m_Pixels[i] = m_Pixels[i + 1] = m_Pixels[i + 2] = 255; // white; coverage goes to alpha
}

void FontAtlasPage::Write(int x, int y, int width, int height, const uint8_t* coverage, int pitch)
{
    for (int row = 0; row < height; ++row) {
        // Flips the bitmap to the page's bottom-up rows: with y 5 and height 10, row 0 lands on 14
        // and row 9 on 5.
        int py = y + (height - 1 - row); // bitmap rows run top to bottom
        if (py < 0 || py >= m_Height)
            continue;
        for (int col = 0; col < width; ++col) {
            int px = x + col;
            if (px < 0 || px >= m_Width)
                continue;
            m_Pixels[(size_t(py) * size_t(m_Width) + size_t(px)) * 4 + 3] = coverage[row * pitch + col];
        }
    }
    // A maximum below the minimum means nothing is dirty, so the range starts afresh at y instead
    // of merging with the old minimum.
    m_DirtyMinY = m_DirtyMaxY < m_DirtyMinY ? y : std::min(m_DirtyMinY, y);
    m_DirtyMaxY = std::max(m_DirtyMaxY, y + height - 1);
    m_DirtyMinY = std::max(m_DirtyMinY, 0);
    m_DirtyMaxY = std::min(m_DirtyMaxY, m_Height - 1);
}

uint8_t FontAtlasPage::CoverageAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return 0;
    return m_Pixels[(size_t(y) * size_t(m_Width) + size_t(x)) * 4 + 3];
}

unsigned FontAtlasPage::GLName()
{
    // Without a context the dirty range is left alone, so the changes are uploaded by a later
    // call.
    if (!GLContext::Get())
        return 0;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!m_Texture) {
        glGenTextures(1, &m_Texture);
        m_FilterDirty = true;
        glBindTexture(GL_TEXTURE_2D, m_Texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_Width, m_Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, m_Pixels.data());
        // The full upload already carried every write so far, so the range becomes empty.
        m_DirtyMaxY = -1;
        m_DirtyMinY = 0;
    } else if (m_DirtyMaxY >= m_DirtyMinY) {
        glBindTexture(GL_TEXTURE_2D, m_Texture);
        // Sends whole rows, which lie contiguously in m_Pixels, starting at the first dirty one.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, m_DirtyMinY, m_Width, m_DirtyMaxY - m_DirtyMinY + 1, GL_RGBA,
            GL_UNSIGNED_BYTE, m_Pixels.data() + size_t(m_DirtyMinY) * size_t(m_Width) * 4);
        m_DirtyMaxY = -1;
        m_DirtyMinY = 0;
    }
    ApplyFilter();
    return m_Texture;
}

AtlasSlot FontAtlas::Allocate(int width, int height)
{
    return Allocate(width, height, kMaxPages);
}

AtlasSlot FontAtlas::Allocate(int width, int height, int maxPages)
{
    int w = width + 1, h = height + 1;
    // With the gap included, the largest bitmap that fits is 1023 on a side; a larger one is
    // refused without marking the atlas full.
    if (w > kPageSize || h > kPageSize)
        return {};
    for (size_t p = 0; p < m_Pages.size(); ++p) {
        PageState& state = m_State[p];
        for (Shelf& shelf : state.shelves)
            if (h <= shelf.height && h * 4 >= shelf.height * 3 && shelf.x + w <= kPageSize) {
                AtlasSlot slot { int(p), shelf.x, shelf.y, width, height };
                shelf.x += w;
                return slot;
            }
        if (state.nextY + h <= kPageSize) {
            // The new shelf's free x begins at w because this slot takes its left end.
            state.shelves.push_back({ state.nextY, h, w });
            AtlasSlot slot { int(p), 0, state.nextY, width, height };
            state.nextY += h;
            return slot;
        }
    }
    if (int(m_Pages.size()) >= std::min(maxPages, kMaxPages)) {
        m_Full = true;
        return {};
    }
    // m_Pages and m_State are parallel, so both must grow together.
    m_Pages.push_back(std::make_shared<FontAtlasPage>(kPageSize));
    m_State.push_back({});
    // Ends after one more call, since an empty page holds whatever passed the size check.
    return Allocate(width, height, maxPages);
}

} // namespace engine::ui

#pragma once
// A runtime RGB8 texture (no alpha) kept on the CPU and written pixel by pixel, uploaded with a
// full mip chain at its next use after Apply(). Clamped at the edges.

#include "Texture.h"

#include <cstdint>
#include <vector>

namespace engine {

class RGBTexture2D final : public Texture {
public:
    RGBTexture2D(int width, int height, const Color& fill = Colors::White, bool mipChain = true);

    // x from the left, y from the bottom; out-of-range writes are ignored. Alpha is dropped.
    void SetPixel(int x, int y, const Color& color);
    // Every texel of columns [x0, x1) and rows [y0, y1), clipped to the texture.
    void FillRect(int x0, int y0, int x1, int y1, const Color& color);
    // Alpha reads as 1.
    Color GetPixel(int x, int y) const;
    bool HasMipChain() const { return m_MipChain; }
    // Levels of the uploaded chain: 1 + floor(log2(max(width, height))), or 1 without one.
    int MipCount() const;
    void Apply() { m_Dirty = true; }
    bool IsApplyPending() const { return m_Dirty; }
    unsigned GLName() override;

private:
    std::vector<uint8_t> m_Pixels; // bottom row first, 3 bytes a texel
    bool m_MipChain = true;
    bool m_Dirty = true;
};

} // namespace engine

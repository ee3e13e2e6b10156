/*
 * Keeps an RGB8 image in CPU memory and hands it to OpenGL on demand. Pixel writes touch only
 * m_Pixels; Apply() raises m_Dirty, and the next GLName() uploads the pixels and rebuilds the
 * mips. A new texture starts dirty, so its first upload needs no Apply().
 */
#include "RGBTexture2D.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint8_t ToByte(float v)
{
    // Clamped first so the cast cannot wrap; rounds to nearest, so 0.5 gives 127.5 and then 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
} // namespace

RGBTexture2D::RGBTexture2D(int width, int height, const Color& fill, bool mipChain)
    : m_MipChain(mipChain)
{
    m_Repeat = false;
    m_Width = std::max(1, width);
    m_Height = std::max(1, height);
    // Both sides are at least 1 by now, so GetPixel has a texel to clamp to.
    m_Pixels.resize(static_cast<size_t>(m_Width) * m_Height * 3);
    FillRect(0, 0, m_Width, m_Height, fill);
}

void RGBTexture2D::SetPixel(int x, int y, const Color& color)
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return;
    size_t i = (static_cast<size_t>(y) * m_Width + x) * 3;
    m_Pixels[i] = ToByte(color.x);
    m_Pixels[i + 1] = ToByte(color.y);
    m_Pixels[i + 2] = ToByte(color.z);
}

void RGBTexture2D::FillRect(int x0, int y0, int x1, int y1, const Color& color)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, m_Width);
    y1 = std::min(y1, m_Height);
    if (x0 >= x1 || y0 >= y1)
        return;
    const uint8_t rgb[3] = { ToByte(color.x), ToByte(color.y), ToByte(color.z) };
    for (int y = y0; y < y1; ++y) {
        uint8_t* p = m_Pixels.data() + (static_cast<size_t>(y) * m_Width + x0) * 3;
        for (int x = x0; x < x1; ++x, p += 3) {
            p[0] = rgb[0];
            p[1] = rgb[1];
            p[2] = rgb[2];
        }
    }
}

Color RGBTexture2D::GetPixel(int x, int y) const
{
    x = std::clamp(x, 0, m_Width - 1);
    y = std::clamp(y, 0, m_Height - 1);
    size_t i = (static_cast<size_t>(y) * m_Width + x) * 3;
    return Color(m_Pixels[i] / 255.0f, m_Pixels[i + 1] / 255.0f, m_Pixels[i + 2] / 255.0f, 1.0f);
}

int RGBTexture2D::MipCount() const
{
    if (!m_MipChain)
        return 1;
    int levels = 1;
    // A 300 x 200 texture halves 300 to 150, 75, 37, 18, 9, 4, 2, 1: eight steps, so 9 levels.
    for (int size = std::max(m_Width, m_Height); size > 1; size /= 2)
        ++levels;
    return levels;
}

unsigned RGBTexture2D::GLName()
{
    // Read before UploadImage is handed the flag, so the mip step still knows that this call had
    // new pixels.
    const bool upload = m_Dirty;
    if (!UploadImage(m_Dirty, GL_RGB8, GL_RGB, m_Pixels.data()))
        return 0;
    if (upload && m_MipChain) {
        glBindTexture(GL_TEXTURE_2D, m_Texture);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    const bool filterChanged = m_FilterDirty;
    ApplyFilter();
    // Runs after ApplyFilter() so that the mipmapped minification filter is the one left set.
    if (filterChanged && m_MipChain) {
        glBindTexture(GL_TEXTURE_2D, m_Texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
            m_Filter == FilterMode::Point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    }
    return m_Texture;
}

} // namespace engine

#pragma once
// Decoding of PNG/JPEG bytes (stb_image) as RGBA, rows top to bottom. The declared size is read
// first: images of outside origin wider or higher than kMaxImageSide are refused (logged) before
// anything is allocated.

#include "Log.h"

#include <stb/stb_image.h>

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kMaxImageSide = 8192;

inline bool DecodeImageRGBA(std::span<const uint8_t> bytes, int& width, int& height, std::vector<uint8_t>& rgba)
{
    if (bytes.empty() || bytes.size() > size_t(std::numeric_limits<int>::max()))
        return false;
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels))
        return false;
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
        LogError("The image is " + std::to_string(w) + " x " + std::to_string(h) + " pixels, larger than "
            + std::to_string(kMaxImageSide) + " x " + std::to_string(kMaxImageSide) + ".");
        return false;
    }
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!pixels)
        return false;
    rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
    width = w;
    height = h;
    return true;
}

} // namespace engine

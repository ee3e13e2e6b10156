// The single translation unit that compiles the stb image reader and writer.
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {
// The PNG writer deflates through zlib (a zlib stream, freed by the writer with free): stb's own
// compressor takes several times as long, and a script writes many full frames.
unsigned char* ZlibCompress(const unsigned char* data, int length, int* outLength, int quality)
{
    if (length < 0)
        return nullptr;
    uLongf size = compressBound(uLong(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (!out)
        return nullptr;
    if (compress2(out, &size, data, uLong(length), std::clamp(quality, 0, 9)) != Z_OK || size > uLongf(INT_MAX)) {
        std::free(out);
        return nullptr;
    }
    *outLength = int(size);
    return out;
}
} // namespace

#define STBIW_ZLIB_COMPRESS ZlibCompress
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

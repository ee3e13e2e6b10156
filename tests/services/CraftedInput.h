#pragma once
// Generators of hostile inputs: zip archives with any declared sizes, deflate bombs, glTF binaries
// and PNG files, written byte by byte so a test states exactly what it sends.

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace crafted {

inline void Put16(std::string& out, uint32_t v)
{
    out += char(v & 0xff);
    out += char((v >> 8) & 0xff);
}
inline void Put32(std::string& out, uint32_t v)
{
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}
inline void Put64(std::string& out, uint64_t v)
{
    Put32(out, uint32_t(v));
    Put32(out, uint32_t(v >> 32));
}
inline void Put32BigEndian(std::string& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((v >> shift) & 0xff);
}

// A raw deflate stream of `size` zero bytes, made by repeating one independent 1 MiB block (a
// full flush resets the window), so even gigabytes take milliseconds. crc and adler are of the
// inflated bytes.
struct ZeroStream {
    std::string deflated;
    uint32_t crc = 0;
    uint32_t adler = 1;
};
inline std::string DeflateZeros(size_t n)
{
    std::vector<unsigned char> zeros(n, 0);
    z_stream z {};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, uLong(n)) + 64, '\0');
    z.next_in = zeros.data();
    z.avail_in = uInt(n);
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FULL_FLUSH);
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
    return out;
}
inline ZeroStream Zeros(uint64_t size)
{
    constexpr size_t kBlock = size_t(1) << 20;
    ZeroStream s;
    s.crc = uint32_t(crc32(0, nullptr, 0));
    const std::string block = DeflateZeros(kBlock);
    const std::vector<unsigned char> zeros(kBlock, 0);
    const uint32_t blockCrc = uint32_t(crc32(0, zeros.data(), uInt(kBlock)));
    const uint32_t blockAdler = uint32_t(adler32(1, zeros.data(), uInt(kBlock)));
    uint64_t left = size;
    for (; left >= kBlock; left -= kBlock) {
        s.deflated += block;
        s.crc = uint32_t(crc32_combine(s.crc, blockCrc, kBlock));
        s.adler = uint32_t(adler32_combine(s.adler, blockAdler, kBlock));
    }
    if (left > 0) {
        s.deflated += DeflateZeros(size_t(left));
        s.crc = uint32_t(crc32_combine(s.crc, uint32_t(crc32(0, zeros.data(), uInt(left))), z_off_t(left)));
        s.adler = uint32_t(adler32_combine(s.adler, uint32_t(adler32(1, zeros.data(), uInt(left))), z_off_t(left)));
    }
    s.deflated += std::string("\x03\x00", 2); // an empty final block
    return s;
}

// One zip entry as the archive declares it; the sizes need not be true.
struct ZipEntry {
    std::string name;
    std::string data; // as stored (deflated when method is 8)
    uint16_t method = 0;
    uint32_t crc = 0;
    uint64_t size = 0; // declared uncompressed size
    bool zip64 = false; // sizes in a zip64 extra field
};

// A stored entry with its true size and CRC.
inline ZipEntry Stored(std::string name, std::string data)
{
    ZipEntry e { std::move(name), std::move(data) };
    e.crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), uInt(e.data.size())));
    e.size = e.data.size();
    return e;
}

inline std::string Zip(const std::vector<ZipEntry>& entries)
{
    std::string out, central;
    for (const ZipEntry& e : entries) {
        const uint32_t offset = uint32_t(out.size());
        std::string extra;
        if (e.zip64) {
            Put16(extra, 0x0001);
            Put16(extra, 16);
            Put64(extra, e.size);
            Put64(extra, e.data.size());
        }
        auto header = [&](std::string& h, bool isCentral) {
            Put32(h, isCentral ? 0x02014b50 : 0x04034b50);
            if (isCentral)
                Put16(h, 45);
            Put16(h, e.zip64 ? 45 : 20);
            Put16(h, 0); // flags
            Put16(h, e.method);
            Put16(h, 0); // time
            Put16(h, 0x21); // date
            Put32(h, e.crc);
            Put32(h, e.zip64 ? 0xffffffffu : uint32_t(e.data.size()));
            Put32(h, e.zip64 ? 0xffffffffu : uint32_t(e.size));
            Put16(h, uint32_t(e.name.size()));
            Put16(h, uint32_t(extra.size()));
            if (isCentral) {
                Put16(h, 0); // comment
                Put16(h, 0); // disk
                Put16(h, 0); // internal attributes
                Put32(h, 0); // external attributes
                Put32(h, offset);
            }
            h += e.name;
            h += extra;
        };
        header(out, false);
        out += e.data;
        header(central, true);
    }
    const uint32_t centralOffset = uint32_t(out.size());
    out += central;
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, uint32_t(entries.size()));
    Put16(out, uint32_t(entries.size()));
    Put32(out, uint32_t(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    return out;
}

// A glTF binary of the given JSON and binary chunk.
inline std::string Glb(std::string json, std::string bin = {})
{
    while (json.size() % 4)
        json += ' ';
    while (bin.size() % 4)
        bin += '\0';
    std::string out = "glTF";
    Put32(out, 2);
    Put32(out, uint32_t(12 + 8 + json.size() + (bin.empty() ? 0 : 8 + bin.size())));
    Put32(out, uint32_t(json.size()));
    Put32(out, 0x4E4F534A);
    out += json;
    if (!bin.empty()) {
        Put32(out, uint32_t(bin.size()));
        Put32(out, 0x004E4942);
        out += bin;
    }
    return out;
}

// A valid 8-bit greyscale PNG of width x height black pixels; the pixel data is a deflate bomb,
// so a 16000 x 16000 image takes about 250 KB.
inline std::string BlackPng(uint32_t width, uint32_t height)
{
    auto chunk = [](std::string& out, const char* type, const std::string& data) {
        Put32BigEndian(out, uint32_t(data.size()));
        std::string body = std::string(type, 4) + data;
        out += body;
        Put32BigEndian(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
    };
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    Put32BigEndian(ihdr, width);
    Put32BigEndian(ihdr, height);
    ihdr += std::string("\x08\x00\x00\x00\x00", 5); // 8-bit grey, deflate, no filter, no interlace
    chunk(png, "IHDR", ihdr);
    ZeroStream rows = Zeros(uint64_t(height) * (uint64_t(width) + 1)); // filter byte 0 per row
    std::string idat = "\x78\x01" + rows.deflated;
    Put32BigEndian(idat, rows.adler);
    chunk(png, "IDAT", idat);
    chunk(png, "IEND", {});
    return png;
}

} // namespace crafted

#pragma once
// The package fuzzer's second input form: a list of entries (one name byte count, the name, four
// little-endian bytes of length, the content), packed into a real archive before it is opened.
// Mutations then reach the entries' contents instead of stopping at the archive's CRCs.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fuzz {

using Entries = std::vector<std::pair<std::string, std::string>>;

inline Entries ReadRecipe(const uint8_t* data, size_t size)
{
    Entries entries;
    size_t at = 0;
    while (at < size) {
        size_t nameLength = data[at++];
        if (nameLength > size - at)
            break;
        std::string name(reinterpret_cast<const char*>(data + at), nameLength);
        at += nameLength;
        if (size - at < 4)
            break;
        size_t length
            = size_t(data[at]) | size_t(data[at + 1]) << 8 | size_t(data[at + 2]) << 16 | size_t(data[at + 3]) << 24;
        at += 4;
        length = std::min(length, size - at);
        entries.emplace_back(std::move(name), std::string(reinterpret_cast<const char*>(data + at), length));
        at += length;
    }
    return entries;
}

inline std::string WriteRecipe(const Entries& entries)
{
    std::string out;
    for (const auto& [name, content] : entries) {
        out += char(std::min<size_t>(name.size(), 255));
        out += name.substr(0, 255);
        for (int shift = 0; shift < 32; shift += 8)
            out += char((content.size() >> shift) & 0xff);
        out += content;
    }
    return out;
}

} // namespace fuzz

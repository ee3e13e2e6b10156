#pragma once
// Turns a source folder into a package folder: one package per top-level file or folder, the
// manifest package named after the platform folder and the CRC list "AssetsBundleCRC.json".
// The output depends on the input bytes alone (entry order, times and attributes are fixed), so
// packing the same folder twice gives the same bytes.
//
// Package names: a top-level file gives a package named after it in lower case; an audio file
// (.wav, .ogg, .mp3) drops its extension; a folder gives a package named after the folder holding
// every file below it. Dependencies come from a "dependencies" array at the top of a prefab or
// scene file and from "pack.json" ({"dependencies": {package: [packages]}, "variants": [names]}).

#include <filesystem>
#include <string>
#include <vector>

namespace services {

struct PackedPackage {
    std::string name;
    std::string hash;
    uint32_t crc = 0;
    std::vector<std::string> dependencies; // all, direct and indirect, dependencies first
};

class AssetPacker {
public:
    // Writes output/platform/...; false with the reason in error (nothing is half-written for a
    // source error found before writing starts).
    static bool Pack(const std::filesystem::path& source, const std::filesystem::path& output,
        const std::string& platform, std::vector<PackedPackage>* packed, std::string* error);

    // Writes a zip archive of the given entries (name, bytes) in the given order, deterministically.
    static bool WriteArchive(const std::filesystem::path& file,
        const std::vector<std::pair<std::string, std::string>>& entries, std::string* error);
    static uint32_t Crc32(const std::string& bytes);
    // Hex text of the first 16 bytes of the SHA-256 of the bytes.
    static std::string VersionHash(const std::string& bytes);
};

} // namespace services

// cv_packer <source folder> <output folder> [platform]: packs the source folder into
// <output folder>/<platform>/ (packages, the manifest package and AssetsBundleCRC.json).

#include "services/AssetPacker.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: cv_packer <source folder> <output folder> [platform]\n");
        return 2;
    }
    std::string platform = argc == 4 ? argv[3] : "Android";
    std::vector<services::PackedPackage> packed;
    std::string error;
    if (!services::AssetPacker::Pack(argv[1], argv[2], platform, &packed, &error)) {
        std::fprintf(stderr, "cv_packer: %s\n", error.c_str());
        return 1;
    }
    for (const auto& p : packed)
        std::printf("%s %s %u\n", p.name.c_str(), p.hash.c_str(), p.crc);
    return 0;
}

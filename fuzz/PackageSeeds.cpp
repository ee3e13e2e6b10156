// Writes the package fuzzer's recipe seeds from the sample assets: one per top-level file or
// folder (a folder's files together, as the packer packs them) and one with everything.
//   fuzz_package_seeds <sample/assets> <corpus folder>

#include "PackageRecipe.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Add(const fs::path& p, fuzz::Entries& out)
{
    if (fs::is_directory(p)) {
        for (const auto& e : fs::directory_iterator(p))
            if (e.is_regular_file())
                out.emplace_back(e.path().filename().string(), ReadAll(e.path()));
    } else {
        out.emplace_back(p.filename().string(), ReadAll(p));
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: fuzz_package_seeds <sample assets> <corpus folder>\n";
        return 2;
    }
    fs::create_directories(argv[2]);
    fuzz::Entries all;
    int n = 0;
    std::vector<fs::path> items;
    for (const auto& e : fs::directory_iterator(argv[1]))
        items.push_back(e.path());
    std::sort(items.begin(), items.end());
    for (const fs::path& item : items) {
        fuzz::Entries one;
        Add(item, one);
        Add(item, all);
        std::ofstream(fs::path(argv[2]) / ("recipe_" + std::to_string(n++)), std::ios::binary)
            << fuzz::WriteRecipe(one);
    }
    std::ofstream(fs::path(argv[2]) / "recipe_all", std::ios::binary) << fuzz::WriteRecipe(all);
    return 0;
}

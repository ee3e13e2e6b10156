// libFuzzer target: a package as the asset server could send it (an archive, or a recipe of
// entries packed into one first). Opens it, loads every entry as whatever it holds, instantiates
// its prefabs and scenes in a fresh world and steps one frame.

#include "PackageRecipe.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "services/AssetPackage.h"
#include "services/AssetPacker.h"
#include "services/NodeTree.h"
#include "services/ServicesClasses.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <unistd.h>

namespace {
std::vector<uint8_t> Packed(const uint8_t* data, size_t size)
{
    if (size >= 2 && data[0] == 'P' && data[1] == 'K')
        return std::vector<uint8_t>(data, data + size);
    struct Scratch {
        std::filesystem::path file
            = std::filesystem::temp_directory_path() / ("cv_fuzz_package_" + std::to_string(::getpid()) + ".zip");
        ~Scratch()
        {
            std::error_code ec;
            std::filesystem::remove(file, ec);
        }
    };
    static const Scratch scratch;
    const std::filesystem::path& file = scratch.file;
    if (!services::AssetPacker::WriteArchive(file, fuzz::ReadRecipe(data, size), nullptr))
        return {};
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::LogCapture quiet; // the log is part of what runs, not of what is reported
    engine::World world;
    services::RegisterServicesClasses();
    auto package = services::AssetPackage::Open("fuzz", Packed(data, size));
    if (!package)
        return 0;
    for (const std::string& name : package->GetAllAssetNames()) {
        std::shared_ptr<services::Asset> asset = package->LoadAsset(name, services::AssetType::Any);
        if (auto prefab = std::dynamic_pointer_cast<services::PrefabAsset>(asset))
            prefab->Instantiate(world);
        else if (auto scene = std::dynamic_pointer_cast<services::SceneAsset>(asset))
            for (const services::NodeDesc& root : scene->Roots())
                services::BuildNodeTree(world, root, nullptr);
    }
    world.Step(0.02f);
    package->UnloadUnusedAssets();
    package->Unload();
    return 0;
}

#pragma once
// One asset package in memory: a zip archive (libzip) read from its bytes. Assets are loaded from
// it by name and type and kept until the package is unloaded. Main thread only.

#include "Asset.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace simdjson {
struct padded_string;
}

namespace services {

class SceneAsset;

class AssetPackage : public std::enable_shared_from_this<AssetPackage> {
public:
    // None when the bytes are not a package.
    static std::shared_ptr<AssetPackage> Open(std::string name, std::vector<uint8_t> bytes);
    ~AssetPackage();
    AssetPackage(const AssetPackage&) = delete;
    AssetPackage& operator=(const AssetPackage&) = delete;

    const std::string& GetName() const { return m_Name; }
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view assetName) const { return FindEntry(assetName) >= 0; }

    // The asset named so (the entry's path, its file name or its name without the last
    // extension, case-insensitive) when it is of that type (Any: whatever it is); none otherwise.
    std::shared_ptr<Asset> LoadAsset(std::string_view assetName, AssetType type);
    // The scene whose name is sceneName, among the package's scene entries.
    std::shared_ptr<SceneAsset> LoadScene(std::string_view sceneName);

    // Drops the loaded assets that nobody else holds.
    void UnloadUnusedAssets();
    // Releases the archive bytes and every asset loaded from it; the package loads nothing after.
    void Unload();
    bool IsUnloaded() const { return m_Archive == nullptr; }

    // Bytes of every package archive still in memory, in this process.
    static size_t HeldBytes();

    // Entries larger than this, or larger than kRatioFreeBytes and more than kMaxEntryRatio times
    // their compressed size, are refused unread (a package is outside input).
    static constexpr uint64_t kMaxEntryBytes = uint64_t(256) << 20;
    static constexpr uint64_t kRatioFreeBytes = uint64_t(8) << 20;
    static constexpr uint64_t kMaxEntryRatio = 500;

    // The kind of asset an entry holds, from its name.
    static AssetType KindOfEntry(std::string_view entryName);

private:
    AssetPackage() = default;
    int FindEntry(std::string_view assetName) const;
    bool ReadEntry(int index, std::string& out) const;
    bool ReadEntry(int index, simdjson::padded_string& out) const; // with room for the fast JSON parser
    // make(size) gives the buffer the entry is read into (null: none).
    template <class Make> bool ReadEntryInto(int index, Make&& make) const;
    std::shared_ptr<Asset> MakeAsset(int index);

    std::string m_Name;
    std::vector<uint8_t> m_Bytes;
    void* m_Archive = nullptr;
    std::vector<std::string> m_Entries;
    std::map<std::string, int, std::less<>> m_Lookup; // lower-case names -> entry
    std::map<int, std::shared_ptr<Asset>> m_Loaded;
};

} // namespace services

#pragma once
// The manifest object of a package folder: every package, its version hash, all its direct and
// indirect dependencies in a fixed order, and the packages that have variants. Stored as the JSON
// entry "AssetBundleManifest" of the manifest package.

#include "Asset.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace services {

class AssetBundleManifest final : public Asset {
public:
    static constexpr const char* kEntryName = "AssetBundleManifest";

    struct Bundle {
        std::string name;
        std::string hash; // hex text
        std::vector<std::string> dependencies;
    };

    AssetType Type() const override { return AssetType::Manifest; }

    // None (logged) for a text that is no manifest.
    static std::shared_ptr<AssetBundleManifest> Parse(std::string_view text, std::string_view context);
    nlohmann::ordered_json ToJson() const;

    void Add(Bundle bundle);
    void SetVariants(std::vector<std::string> variants) { m_Variants = std::move(variants); }

    std::vector<std::string> GetAllAssetBundles() const;
    std::vector<std::string> GetAllAssetBundlesWithVariant() const { return m_Variants; }
    // Empty when the package is not listed.
    std::string GetAssetBundleHash(const std::string& name) const;
    std::vector<std::string> GetAllDependencies(const std::string& name) const;

private:
    std::vector<Bundle> m_Bundles;
    std::unordered_map<std::string, size_t> m_Index;
    std::vector<std::string> m_Variants;
};

} // namespace services

/*
 * Turns manifest JSON into a list of package records, answers lookups by package name and writes
 * the list back as ordered JSON. Parse passes each accepted entry to Add, which keeps the list and
 * its name index in step. A lookup goes from name to position to record, and the getters return
 * copies, so callers cannot change the manifest through them.
 */
#include "AssetBundleManifest.h"

#include "AssetName.h"
#include "NodeTree.h"

#include "engine/ClassFields.h"
#include "engine/Log.h"

namespace services {

using nlohmann::json;

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::Parse(std::string_view text, std::string_view context)
{
    json j = json::parse(text, nullptr, false);
    // The order matters: contains must come before j["bundles"], because operator[] on this
    // non-const value would insert a missing key.
    if (j.is_discarded() || !JsonDepthWithin(j, kMaxJsonDepth) || !j.is_object() || !j.contains("bundles") || !j["bundles"].is_array()) {
        engine::LogError("Cannot read the manifest " + std::string(context) + ".");
        return nullptr;
    }
    auto manifest = std::make_shared<AssetBundleManifest>();
    for (const json& b : j["bundles"]) {
        Bundle bundle;
        if (!b.is_object() || !b.contains("name") || !engine::ReadJsonValue(b["name"], bundle.name)
            || !IsPlainAssetName(bundle.name)) {
            engine::LogError("A package entry of the manifest " + std::string(context) + " is left out.");
            continue;
        }
        if (b.contains("hash"))
            engine::ReadJsonValue(b["hash"], bundle.hash);
        std::vector<std::string> deps;
        // A dependency whose name is not plain is dropped alone; the package and its other
        // dependencies stay, in their order.
        if (b.contains("dependencies") && engine::ReadJsonValue(b["dependencies"], deps))
            for (auto& d : deps)
                if (IsPlainAssetName(d))
                    bundle.dependencies.push_back(std::move(d));
        manifest->Add(std::move(bundle));
    }
    std::vector<std::string> variants;
    if (j.contains("variants") && engine::ReadJsonValue(j["variants"], variants))
        manifest->m_Variants = std::move(variants);
    return manifest;
}

nlohmann::ordered_json AssetBundleManifest::ToJson() const
{
    nlohmann::ordered_json bundles = nlohmann::ordered_json::array();
    for (const Bundle& b : m_Bundles)
        bundles.push_back({ { "name", b.name }, { "hash", b.hash }, { "dependencies", b.dependencies } });
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["bundles"] = std::move(bundles);
    out["variants"] = m_Variants;
    return out;
}

// A repeated name replaces the earlier record in place, so stored positions stay valid: adding a,
// b, a leaves a, b, with the later data for a at position 0.
void AssetBundleManifest::Add(Bundle bundle)
{
    if (auto it = m_Index.find(bundle.name); it != m_Index.end()) {
        m_Bundles[it->second] = std::move(bundle);
        return;
    }
    // The size before the push is the new record's position, and the name must be read before the
    // record is moved.
    m_Index[bundle.name] = m_Bundles.size();
    m_Bundles.push_back(std::move(bundle));
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const
{
    std::vector<std::string> out;
    out.reserve(m_Bundles.size());
    for (const Bundle& b : m_Bundles)
        out.push_back(b.name);
    return out;
}

std::string AssetBundleManifest::GetAssetBundleHash(const std::string& name) const
{
    auto it = m_Index.find(name);
    return it == m_Index.end() ? std::string() : m_Bundles[it->second].hash;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& name) const
{
    auto it = m_Index.find(name);
    return it == m_Index.end() ? std::vector<std::string>() : m_Bundles[it->second].dependencies;
}

} // namespace services

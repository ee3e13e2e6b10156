/*
 * Opens a zip archive held in memory and decodes its entries into assets on demand. Open builds
 * the name lookup; LoadAsset and LoadScene pick an entry index, MakeAsset decodes it by its kind,
 * and the result is kept in m_Loaded under that index. Entry data passes through ReadEntryInto,
 * which checks the declared sizes before it asks the caller for a buffer. The archive reads
 * straight from m_Bytes, so the two live and end together in Unload. A byte total shared by the
 * open packages is raised in Open and lowered in Unload.
 */
#include "AssetPackage.h"

#include "AssetBundleManifest.h"
#include "MeshLoader.h"
#include "PackageJson.h"

#include "engine/ClassFields.h"
#include "engine/Log.h"

#include <libdeflate.h>
#include <simdjson.h>
#include <zip.h>

#include <algorithm>
#include <cctype>

namespace services {

namespace {
size_t g_HeldBytes = 0; // main thread only

std::string Lower(std::string_view s)
{
    std::string out(s);
    // The cast matters: tolower is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool EndsWith(std::string_view s, std::string_view suffix)
{
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// The parsed entry; discarded when malformed or nested too deep (logged).
nlohmann::json ParseEntryJson(const std::string& data, const std::string& context)
{
    nlohmann::json j = nlohmann::json::parse(data, nullptr, false);
    if (!j.is_discarded() && !JsonDepthWithin(j, kMaxJsonDepth)) {
        engine::LogError(context + " is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels.");
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    return j;
}
// A deflated entry inflated in one call (libdeflate) and checked against its CRC: false when the
// data is damaged, shorter or longer than the declared size.
template <class Make>
bool InflateEntry(zip_t* archive, int index, zip_uint64_t size, zip_uint64_t packedSize, zip_uint32_t crc, Make& make)
{
    // ZIP_FL_COMPRESSED yields the packed bytes as stored, so libzip neither inflates them nor
    // checks their CRC; both are done below.
    zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(index), ZIP_FL_COMPRESSED);
    if (!file)
        return false;
    // The spare byte makes an overlong read visible: for 100 declared bytes up to 101 are
    // requested, and any count but 100 is refused. It is left out again when inflating.
    std::vector<char> packed(size_t(packedSize) + 1);
    zip_int64_t read = zip_fread(file, packed.data(), packed.size());
    zip_fclose(file);
    if (read != zip_int64_t(packedSize))
        return false;
    // Kept for the life of the program and reused, since allocating one per entry would be
    // wasteful. Each instantiation of this template has its own.
    static libdeflate_decompressor* s_Decompressor = libdeflate_alloc_decompressor(); // main thread only
    if (!s_Decompressor)
        return false;
    char* out = make(size_t(size));
    if (!out)
        return false;
    size_t made = 0;
    // Because a pointer for the produced size is passed, libdeflate reports success even when the
    // output is short, so that size must be compared as well. Output that is too long fails by
    // itself for lack of space.
    if (libdeflate_deflate_decompress(s_Decompressor, packed.data(), packed.size() - 1, out, size_t(size), &made)
            != LIBDEFLATE_SUCCESS
        || made != size_t(size))
        return false;
    return libdeflate_crc32(0, out, size_t(size)) == crc;
}
} // namespace

size_t AssetPackage::HeldBytes()
{
    return g_HeldBytes;
}

// Case is ignored, and an unknown ending counts as text. The manifest is matched by its whole
// entry name, so one inside a folder is not recognised as a manifest.
AssetType AssetPackage::KindOfEntry(std::string_view entryName)
{
    std::string name = Lower(entryName);
    if (name == Lower(AssetBundleManifest::kEntryName))
        return AssetType::Manifest;
    if (EndsWith(name, ".prefab"))
        return AssetType::Prefab;
    if (EndsWith(name, ".scenic"))
        return AssetType::Scene;
    if (EndsWith(name, ".asset"))
        return AssetType::DataAsset;
    if (EndsWith(name, ".glb"))
        return AssetType::Mesh;
    if (EndsWith(name, ".png") || EndsWith(name, ".jpg"))
        return AssetType::Texture;
    if (EndsWith(name, ".mat"))
        return AssetType::Material;
    if (EndsWith(name, ".wav") || EndsWith(name, ".ogg") || EndsWith(name, ".mp3"))
        return AssetType::AudioClip;
    return AssetType::TextAsset;
}

std::shared_ptr<AssetPackage> AssetPackage::Open(std::string name, std::vector<uint8_t> bytes)
{
    std::shared_ptr<AssetPackage> package(new AssetPackage());
    package->m_Name = std::move(name);
    package->m_Bytes = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    // The 0 means libzip neither copies nor frees the buffer: m_Bytes must stay unchanged until
    // the archive is discarded.
    zip_source_t* source = zip_source_buffer_create(package->m_Bytes.data(), package->m_Bytes.size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return nullptr;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    zip_error_fini(&error);
    if (!archive) {
        // After a failed open the source still belongs to the caller; after a successful one the
        // archive owns it.
        zip_source_free(source);
        return nullptr;
    }
    package->m_Archive = archive;
    zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count <= 0) {
        // An archive without entries holds no asset: no package. The archive is closed here.
        zip_discard(archive);
        package->m_Archive = nullptr;
        return nullptr;
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entry = zip_get_name(archive, zip_uint64_t(i), 0);
        std::string entryName = entry ? entry : "";
        package->m_Entries.push_back(entryName);
        // Folders and unnamed entries cannot be looked up, but they are already in m_Entries,
        // because positions there must equal the archive's entry indexes.
        if (entryName.empty() || entryName.back() == '/')
            continue;
        // "Art/Tree.PNG" is registered as "art/tree.png", "tree.png" and "tree". A full path also
        // takes over a key that an earlier entry holds only by its file name or stem.
        std::string lower = Lower(entryName);
        size_t slash = lower.rfind('/');
        std::string file = slash == std::string::npos ? lower : lower.substr(slash + 1);
        size_t dot = file.rfind('.');
        // Only the last ending is cut, so "a.b.png" gives "a.b"; a name whose only dot comes
        // first, like ".mat", stays whole.
        std::string stem = dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
        // Full paths first; a file name or stem names the first entry that has it.
        package->m_Lookup[lower] = int(i);
        package->m_Lookup.emplace(file, int(i));
        package->m_Lookup.emplace(stem, int(i));
    }
    // Counted only once nothing can be refused any more. The failing returns above leave m_Archive
    // null, so the destructor subtracts nothing for them.
    g_HeldBytes += package->m_Bytes.size();
    return package;
}

AssetPackage::~AssetPackage()
{
    Unload();
}

// The archive goes first because it reads from m_Bytes, and the size is subtracted before the
// buffer is emptied. Swapping with an empty vector releases the memory, which clear() would not. A
// second call does nothing. Assets still held elsewhere live on; only the cache's references are
// dropped.
void AssetPackage::Unload()
{
    if (!m_Archive)
        return;
    zip_discard(static_cast<zip_t*>(m_Archive));
    m_Archive = nullptr;
    g_HeldBytes -= m_Bytes.size();
    std::vector<uint8_t>().swap(m_Bytes);
    m_Loaded.clear();
}

void AssetPackage::UnloadUnusedAssets()
{
    // A count of 1 means only the cache holds the asset. Failed loads are stored as null with a
    // count of 0, so they are forgotten too and can be tried again.
    std::erase_if(m_Loaded, [](const auto& item) { return item.second.use_count() <= 1; });
}

std::vector<std::string> AssetPackage::GetAllAssetNames() const
{
    return m_Entries;
}

int AssetPackage::FindEntry(std::string_view assetName) const
{
    auto it = m_Lookup.find(Lower(assetName));
    return it == m_Lookup.end() ? -1 : it->second;
}

bool AssetPackage::ReadEntry(int index, std::string& out) const
{
    return ReadEntryInto(index, [&](size_t size) {
        // Clearing first spares copying the old text if the string has to grow.
        out.clear();
        out.resize(size);
        return out.data();
    });
}

bool AssetPackage::ReadEntry(int index, simdjson::padded_string& out) const
{
    return ReadEntryInto(index, [&](size_t size) {
        out = simdjson::padded_string(size); // left unfilled: the entry is read over it
        return out.data();
    });
}

// Calls make with the declared size at most once, after the limits have passed, and fills the
// buffer it returns. On false that buffer may be partly written, so callers must not use it.
template <class Make> bool AssetPackage::ReadEntryInto(int index, Make&& make) const
{
    if (!m_Archive)
        return false;
    auto* archive = static_cast<zip_t*>(m_Archive);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return false;
    // The declared sizes come from the archive: checked before anything is allocated.
    const zip_uint64_t packed = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : st.size;
    if (st.size > kMaxEntryBytes) {
        engine::LogError("The entry " + m_Entries[size_t(index)] + " in package " + m_Name + " declares "
            + std::to_string(st.size) + " bytes, more than " + std::to_string(kMaxEntryBytes) + ".");
        return false;
    }
    // Entries up to kRatioFreeBytes skip this test. The max avoids dividing by zero, and the
    // division drops the remainder: 1,999 bytes from 1,000 count as 1 time.
    if (st.size > kRatioFreeBytes && st.size / std::max<zip_uint64_t>(packed, 1) > kMaxEntryRatio) {
        engine::LogError("The entry " + m_Entries[size_t(index)] + " in package " + m_Name
            + " expands more than " + std::to_string(kMaxEntryRatio) + " times.");
        return false;
    }
    // The direct path relies on the packed size and the CRC, so libzip must have marked all four
    // fields as valid. Stored, encrypted or otherwise packed entries take the slower libzip path
    // below.
    const zip_uint64_t needed = ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD | ZIP_STAT_CRC | ZIP_STAT_COMP_SIZE;
    if ((st.valid & needed) == needed && st.comp_method == ZIP_CM_DEFLATE && st.encryption_method == ZIP_EM_NONE)
        return InflateEntry(archive, index, st.size, st.comp_size, st.crc, make);
    zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(index), 0);
    if (!file)
        return false;
    char* out = make(size_t(st.size));
    if (!out) {
        zip_fclose(file);
        return false;
    }
    zip_int64_t read = st.size == 0 ? 0 : zip_fread(file, out, st.size);
    // One more read reaches the end, where libzip checks the entry's CRC (-1 when it fails);
    // anything beyond the declared size is a damaged entry too.
    char extra = 0;
    zip_int64_t more = zip_fread(file, &extra, 1);
    zip_fclose(file);
    return read == zip_int64_t(st.size) && more == 0;
}

// Returns null, after logging, when the entry cannot be read or decoded. Nothing is cached here;
// that is left to the two load methods.
std::shared_ptr<Asset> AssetPackage::MakeAsset(int index)
{
    const std::string& entry = m_Entries[size_t(index)];
    std::string context = entry + " in package " + m_Name;
    const AssetType kind = KindOfEntry(entry);
    // Node trees are read into a buffer the fast JSON parser reads in place.
    const bool nodeTree = kind == AssetType::Prefab || kind == AssetType::Scene;
    std::string data;
    simdjson::padded_string text;
    if (!(nodeTree ? ReadEntry(index, text) : ReadEntry(index, data))) {
        engine::LogError("Cannot read " + context + ".");
        return nullptr;
    }
    std::shared_ptr<Asset> asset;
    // A view into data, not a copy: it is valid only while data is untouched, and it is empty for
    // node trees, which were read into text instead.
    auto bytes = std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    switch (kind) {
    case AssetType::Manifest:
        asset = AssetBundleManifest::Parse(data, context);
        break;
    case AssetType::Prefab: {
        PackageJson json;
        NodeTable root;
        if (!json.Parse(text, context) || !ReadNodeTable(json.Root(), root, context)) {
            engine::LogError("Cannot read the prefab " + context + ".");
            return nullptr;
        }
        // The prefab is handed a weak reference, so this passes on no ownership of the package. It
        // works because Open creates the package under a shared_ptr.
        asset = std::make_shared<PrefabAsset>(std::move(root), weak_from_this());
        break;
    }
    case AssetType::Scene: {
        PackageJson json;
        if (!json.Parse(text, context) || !json.Root().IsObject()) {
            engine::LogError("Cannot read the scene " + context + ".");
            return nullptr;
        }
        std::vector<NodeDesc> roots;
        size_t nodes = 0; // the roots share one node cap
        bool failed = false;
        // A scene without a "roots" array is still valid and simply has no roots.
        if (auto it = json.Root().Find("roots"); it && it->IsArray())
            it->ForEachItem([&](const PackageJson::Value& r) {
                NodeDesc root;
                // Each root may use only what the earlier ones left: after a root of 300 nodes the
                // limit is kMaxTreeNodes - 300. Items that are not objects are skipped.
                if (ReadNodeDesc(r, root, context, kMaxTreeNodes - nodes)) {
                    nodes += root.CountNodes();
                    roots.push_back(std::move(root));
                } else if (r.IsObject()) {
                    failed = true; // a tree too deep to build fails the whole scene
                    return false;
                }
                return true;
            });
        if (failed) {
            engine::LogError("Cannot read the scene " + context + ".");
            return nullptr;
        }
        auto scene = std::make_shared<SceneAsset>(std::move(roots));
        std::string sceneName;
        if (auto it = json.Root().Find("name"); it && it->IsString())
            sceneName = std::string(it->String());
        // This name comes from the JSON and is what LoadScene compares; without a "name" text it
        // is empty. Returning here skips the naming by entry below.
        scene->SetName(sceneName);
        return scene; // keeps its own name
    }
    case AssetType::DataAsset: {
        nlohmann::json j = ParseEntryJson(data, context);
        if (j.is_discarded() || !j.is_object()) {
            engine::LogError("Cannot read the data asset " + context + ".");
            return nullptr;
        }
        std::string typeName;
        if (auto it = j.find("type"); it != j.end() && it->is_string())
            typeName = it->get<std::string>();
        nlohmann::json fields = j.contains("data") ? j["data"] : nlohmann::json::object();
        asset = std::make_shared<DataAsset>(std::move(typeName), std::move(fields));
        break;
    }
    case AssetType::Mesh: {
        std::string error;
        asset = LoadGlbMesh(bytes, &error);
        if (!asset)
            engine::LogError("Cannot read the mesh " + context + ": " + error);
        break;
    }
    case AssetType::Texture:
        asset = LoadTexture(bytes);
        if (!asset)
            engine::LogError("Cannot decode the image " + context + ".");
        break;
    case AssetType::Material: {
        nlohmann::json j = ParseEntryJson(data, context);
        if (j.is_discarded() || !j.is_object()) {
            engine::LogError("Cannot read the material " + context + ".");
            return nullptr;
        }
        auto material = std::make_shared<MaterialAsset>();
        engine::ReadJsonValue(j.value("shader", nlohmann::json()), material->shader);
        if (auto it = j.find("properties"); it != j.end() && it->is_object())
            material->properties = *it;
        engine::ReadJsonValue(j.value("keywords", nlohmann::json()), material->keywords);
        engine::ReadJsonValue(j.value("queue", nlohmann::json()), material->renderQueue);
        if (auto it = j.find("tags"); it != j.end() && it->is_object())
            material->tags = *it;
        asset = material;
        break;
    }
    case AssetType::AudioClip: {
        // A dot is certain to exist, since only entries ending in .wav, .ogg or .mp3 get here.
        // "Hit.WAV" passes "wav" as the format.
        size_t dot = entry.rfind('.');
        asset = std::make_shared<AudioClip>(
            Lower(entry.substr(dot + 1)), std::vector<uint8_t>(bytes.begin(), bytes.end()));
        break;
    }
    case AssetType::TextAsset:
    default:
        asset = std::make_shared<TextAsset>(std::move(data));
        break;
    }
    if (!asset)
        return nullptr;
    size_t slash = entry.rfind('/');
    // The folder is cut but ending and case are kept: "art/Tree.png" is named "Tree.png".
    asset->SetName(slash == std::string::npos ? entry : entry.substr(slash + 1));
    if (asset->Type() == AssetType::Prefab) {
        // A model is named after its top node.
        const auto& prefab = static_cast<const PrefabAsset&>(*asset);
        if (std::string_view name = prefab.Root().name; !name.empty())
            asset->SetName(std::string(name));
    }
    return asset;
}

std::shared_ptr<Asset> AssetPackage::LoadAsset(std::string_view assetName, AssetType type)
{
    if (!m_Archive)
        return nullptr;
    int index = FindEntry(assetName);
    if (index < 0)
        return nullptr;
    // The name alone picks the entry and the type only tests it, before anything is decoded. A
    // mismatch gives null rather than a search for another entry.
    if (type != AssetType::Any && KindOfEntry(m_Entries[size_t(index)]) != type)
        return nullptr;
    auto it = m_Loaded.find(index);
    // A failed decode is stored as null as well, so repeated requests neither decode nor log again
    // until UnloadUnusedAssets drops it.
    if (it == m_Loaded.end())
        it = m_Loaded.emplace(index, MakeAsset(index)).first;
    return it->second;
}

std::shared_ptr<SceneAsset> AssetPackage::LoadScene(std::string_view sceneName)
{
    if (!m_Archive)
        return nullptr;
    // A scene's name is known only after decoding, so scenes are decoded in archive order until
    // one matches. Those passed on the way stay cached for later calls. Unlike the lookup in
    // LoadAsset, the comparison is case-sensitive.
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        if (KindOfEntry(m_Entries[i]) != AssetType::Scene)
            continue;
        auto it = m_Loaded.find(int(i));
        if (it == m_Loaded.end())
            it = m_Loaded.emplace(int(i), MakeAsset(int(i))).first;
        if (it->second && it->second->GetName() == sceneName)
            return std::static_pointer_cast<SceneAsset>(it->second);
    }
    return nullptr;
}

} // namespace services

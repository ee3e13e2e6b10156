/*
 * Packs in stages: gather the sources into a map keyed by package name, add the dependencies from
 * pack.json, flatten them with a depth-first walk, then write. WriteArchive turns one package into
 * a zip file; its hash and CRC are taken from the finished file read back from disk, not from the
 * entries, and go into the manifest, the CRC list and the caller's result. A failure returns false
 * at once, with a text when error is not null. Archives written before a later write fails stay on
 * disk.
 */
#include "AssetPacker.h"

#include "AssetBundleManifest.h"
#include "AssetName.h"
#include "AssetPackage.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace services {

namespace {

std::string Lower(std::string s)
{
    // std::tolower is undefined for negative values, and a plain char above 127 can be negative,
    // hence the cast.
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Binary mode keeps line ends as they are on disk. An empty file gives an empty string and true:
// the insertion that copies nothing marks ss as failed, not in.
bool ReadFile(const fs::path& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return bool(in) || in.eof();
}

// Expects a name already in lower case. The size test asks for at least one character before the
// extension: "a.ogg" passes, ".ogg" does not.
bool IsAudio(const std::string& lowerName)
{
    for (const char* ext : { ".wav", ".ogg", ".mp3" })
        if (lowerName.size() > std::strlen(ext) && lowerName.ends_with(ext))
            return true;
    return false;
}

// A package while it is being assembled. The bytes of its entries are held in memory from the
// gathering loop until its archive is written.
struct SourcePackage {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries; // path in package, bytes
    // May hold duplicates and unknown names: the walk in Pack skips the first and fails on the
    // second.
    std::vector<std::string> direct;
};

// Text that is not a JSON object, or has no "dependencies" array, adds nothing and is no error;
// elements that are not strings are passed over. Names are appended, so the files of one folder
// add up in out.
void CollectDependencies(const std::string& text, std::vector<std::string>& out)
{
    // The false argument turns exceptions off: bad text comes back as a discarded value.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return;
    auto it = j.find("dependencies");
    if (it == j.end() || !it->is_array())
        return;
    for (const auto& d : *it)
        if (d.is_string())
            out.push_back(d.get<std::string>());
}

} // namespace

uint32_t AssetPacker::Crc32(const std::string& bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* p = reinterpret_cast<const Bytef*>(bytes.data());
    size_t left = bytes.size();
    while (left > 0) {
        // zlib takes the length as a uInt, which can be narrower than size_t, so long input goes
        // in pieces of at most 2^30 bytes. 2.5 GiB takes three calls, each continuing from the crc
        // of the one before.
        uInt chunk = uInt(std::min<size_t>(left, 1u << 30));
        crc = crc32(crc, p, chunk);
        p += chunk;
        left -= chunk;
    }
    return uint32_t(crc);
}

std::string AssetPacker::VersionHash(const std::string& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Two digits per byte, high half first: 0xa7 gives "a7", and 16 bytes give 32 characters.
    for (unsigned i = 0; i < 16 && i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

bool AssetPacker::WriteArchive(
    const fs::path& file, const std::vector<std::pair<std::string, std::string>>& entries, std::string* error)
{
    std::error_code ec;
    // An old file is removed first; ec absorbs the error if that fails.
    fs::remove(file, ec);
    int zerr = 0;
    zip_t* archive = zip_open(file.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
    if (!archive) {
        if (error)
            *error = "cannot create " + file.string();
        return false;
    }
    for (const auto& [name, bytes] : entries) {
        // The last argument 0 leaves the bytes with the caller: libzip keeps a pointer and reads
        // through it in zip_close, so entries must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        // A successful zip_file_add takes over the source; after a failure it still has to be
        // freed here. zip_discard then drops the archive without writing it.
        if (index < 0) {
            if (source)
                zip_source_free(source);
            zip_discard(archive);
            if (error)
                *error = "cannot add " + name + " to " + file.string();
            return false;
        }
        // Fixed time (1980-01-01 00:00), attributes and compression: the bytes follow the content.
        zip_file_set_dostime(archive, zip_uint64_t(index), 0, (0 << 9) | (1 << 5) | 1, 0);
        // 0100644 is a regular file with mode rw-r--r--; Unix modes sit in the upper 16 bits of
        // the attributes.
        zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, 0100644u << 16);
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
    }
    // The entries are compressed and written here, so an error such as a full disk shows up now. A
    // failed zip_close leaves the archive open: its message is read first, then zip_discard frees
    // it.
    if (zip_close(archive) != 0) {
        if (error)
            *error = std::string("cannot write ") + file.string() + ": " + zip_strerror(archive);
        zip_discard(archive);
        return false;
    }
    return true;
}

bool AssetPacker::Pack(const fs::path& source, const fs::path& output, const std::string& platform,
    std::vector<PackedPackage>* packed, std::string* error)
{
    auto fail = [&](std::string text) {
        if (error)
            *error = std::move(text);
        return false;
    };
    std::error_code ec;
    if (!fs::is_directory(source, ec))
        return fail("no source folder " + source.string());
    // The platform becomes both a folder name and the file name of the manifest archive.
    if (!IsPlainAssetName(platform))
        return fail("bad platform name " + platform);

    std::vector<fs::path> top;
    for (const auto& e : fs::directory_iterator(source, ec))
        top.push_back(e.path());
    // Directory iteration has no defined order. Paths are sorted here, and again within each
    // folder, to keep the output repeatable.
    std::sort(top.begin(), top.end());

    json settings = json::object();
    std::map<std::string, SourcePackage> packages;
    for (const fs::path& path : top) {
        std::string file = path.filename().string();
        if (file.empty() || file[0] == '.')
            continue;
        if (file == "pack.json") {
            std::string text;
            if (!ReadFile(path, text))
                return fail("cannot read " + path.string());
            // Only stored here; it is applied after the loop, when the packages of all sources are
            // known.
            settings = json::parse(text, nullptr, false);
            if (settings.is_discarded() || !settings.is_object())
                return fail("pack.json is not a JSON object");
            continue;
        }
        SourcePackage package;
        package.name = Lower(file);
        if (fs::is_directory(path)) {
            std::vector<fs::path> files;
            for (const auto& e : fs::recursive_directory_iterator(path, ec))
                if (e.is_regular_file() && e.path().filename().string()[0] != '.')
                    files.push_back(e.path());
            std::sort(files.begin(), files.end());
            for (const fs::path& f : files) {
                std::string bytes;
                if (!ReadFile(f, bytes))
                    return fail("cannot read " + f.string());
                // Relative to the package folder and with forward slashes on every platform:
                // icons/a.png below the folder ui gives the entry "icons/a.png".
                std::string entry = fs::relative(f, path).generic_string();
                AssetType kind = AssetPackage::KindOfEntry(entry);
                if (kind == AssetType::Prefab || kind == AssetType::Scene)
                    CollectDependencies(bytes, package.direct);
                package.entries.emplace_back(entry, std::move(bytes));
            }
        } else if (fs::is_regular_file(path)) {
            // Only the package name loses the extension: Click.OGG gives the package "click" with
            // the entry "Click.OGG".
            if (IsAudio(package.name))
                package.name = package.name.substr(0, package.name.rfind('.'));
            std::string bytes;
            if (!ReadFile(path, bytes))
                return fail("cannot read " + path.string());
            AssetType kind = AssetPackage::KindOfEntry(file);
            if (kind == AssetType::Prefab || kind == AssetType::Scene)
                CollectDependencies(bytes, package.direct);
            package.entries.emplace_back(file, std::move(bytes));
        } else {
            continue;
        }
        // The manifest archive is written beside the packages under the platform's name, so a
        // package of that name would clash with it, also where file names ignore case.
        if (!IsPlainAssetName(package.name) || package.name == Lower(platform))
            return fail("bad package name " + package.name);
        // A folder "Music" and a file "music.ogg", for example, both give "music".
        if (packages.count(package.name))
            return fail("two sources give the package " + package.name);
        std::string name = package.name;
        packages.emplace(name, std::move(package));
    }

    // Keys must be package names as built above, in lower case. These dependencies add to those
    // found in the files; a value that is not an array is ignored.
    if (auto it = settings.find("dependencies"); it != settings.end() && it->is_object())
        for (const auto& [name, deps] : it->items()) {
            auto p = packages.find(name);
            if (p == packages.end())
                return fail("pack.json names an unknown package " + name);
            if (deps.is_array())
                for (const auto& d : deps)
                    if (d.is_string())
                        p->second.direct.push_back(d.get<std::string>());
        }
    std::vector<std::string> variants;
    if (auto it = settings.find("variants"); it != settings.end() && it->is_array())
        for (const auto& v : *it) {
            if (!v.is_string() || !packages.count(v.get<std::string>()))
                return fail("pack.json names an unknown variant package");
            variants.push_back(v.get<std::string>());
        }

    // All dependencies of each package, deepest first, each once.
    std::map<std::string, std::vector<std::string>> all;
    for (const auto& entry : packages) {
        const std::string& name = entry.first; // not a structured binding: clang 14 cannot capture those
        std::vector<std::string> order;
        std::set<std::string> done, visiting;
        std::string problem;
        // Appends a package after everything it needs. If a needs b and c, and b needs c, the list
        // for a is c, b: the second time c is reached it is already in done.
        std::function<bool(const std::string&)> visit = [&](const std::string& n) {
            auto p = packages.find(n);
            if (p == packages.end()) {
                problem = "package " + name + " depends on an unknown package " + n;
                return false;
            }
            if (done.count(n))
                return true;
            // visiting holds the packages on the current path, so meeting one again means a cycle;
            // a package that names itself is caught too.
            if (!visiting.insert(n).second) {
                problem = "dependency cycle through " + n;
                return false;
            }
            for (const std::string& d : p->second.direct)
                if (!visit(d))
                    return false;
            visiting.erase(n);
            done.insert(n);
            // The package the walk began at is not its own dependency.
            if (n != name)
                order.push_back(n);
            return true;
        };
        if (!visit(name))
            return fail(problem);
        all[name] = std::move(order);
    }

    fs::path folder = output / platform;
    fs::create_directories(folder, ec);
    // The folder's existence decides, not ec: one left from an earlier run is fine.
    if (!fs::is_directory(folder))
        return fail("cannot create " + folder.string());

    AssetBundleManifest manifest;
    nlohmann::ordered_json crcList = nlohmann::ordered_json::object();
    crcList["arrayAssetsCRC"] = nlohmann::ordered_json::array();
    if (packed)
        packed->clear();
    // The map iterates in name order, which fixes the order of the records in the CRC list.
    for (auto& [name, package] : packages) {
        std::string why;
        fs::path file = folder / name;
        if (!WriteArchive(file, package.entries, &why))
            return fail(why);
        std::string bytes;
        if (!ReadFile(file, bytes))
            return fail("cannot read back " + file.string());
        PackedPackage result { name, VersionHash(bytes), Crc32(bytes), all[name] };
        manifest.Add({ name, result.hash, result.dependencies });
        nlohmann::ordered_json record = nlohmann::ordered_json::object();
        record["pathName"] = name;
        record["crc"] = result.crc;
        crcList["arrayAssetsCRC"].push_back(std::move(record));
        // Moved last, since the manifest and the CRC record read result before this.
        if (packed)
            packed->push_back(std::move(result));
    }
    manifest.SetVariants(variants);
    std::string why;
    if (!WriteArchive(folder / platform, { { AssetBundleManifest::kEntryName, manifest.ToJson().dump(2) } }, &why))
        return fail(why);
    std::ofstream crc(folder / "AssetsBundleCRC.json", std::ios::binary | std::ios::trunc);
    crc << crcList.dump(2) << "\n";
    if (!crc)
        return fail("cannot write AssetsBundleCRC.json");
    return true;
}

} // namespace services

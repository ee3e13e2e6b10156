/*
 * Obtains a package's bytes from the cache, the network or a local file and opens them as an
 * AssetPackage. Download and ReadLocal return a fetch that is either ready at once, its bytes in
 * m_Bytes, or waiting on m_Request; the state queries answer from whichever applies. The caller
 * polls IsDone and then calls TakePackage, which checks a network body, opens it and only then
 * stores it for later Download calls.
 */
#include "PackageFetch.h"

#include "AssetPackage.h"
#include "HostPlatform.h"

#include "engine/World.h"
#include "engine/net/WebRequest.h"

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace services {

namespace {

bool ReadAll(const std::string& path, std::vector<uint8_t>& out)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// zlib takes the length as a uInt, so the data goes in pieces of at most 2^30 bytes: 3 GiB takes
// three passes, each continuing the running crc.
uint32_t Crc32(const uint8_t* data, size_t size)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    while (size > 0) {
        uInt chunk = uInt(std::min<size_t>(size, 1u << 30));
        crc = crc32(crc, data, chunk);
        data += chunk;
        size -= chunk;
    }
    return uint32_t(crc);
}

// Accepts 1 to 64 hex digits of either case. The hash becomes a file name in CachePath, so
// separators and dots must not get in.
bool IsHexHash(const std::string& hash)
{
    if (hash.empty() || hash.size() > 64)
        return false;
    for (char c : hash)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

} // namespace

// An empty result means no caching: Download then skips the lookup and StoreInCache returns. The
// hash is the file name, so a changed hash misses the older copy.
std::string PackageFetch::CachePath(const std::string& name, const std::string& hash)
{
    if (!IsHexHash(hash) || engine::World::Current() == nullptr)
        return {};
    return HostPlatform::Current().persistentDataPath + "/PackageCache/" + name + "/" + hash;
}

std::string PackageFetch::LocalPath(const std::string& url)
{
    std::string path = url;
    if (path.starts_with("jar:file://")) {
        path = path.substr(11);
        size_t bang = path.find("!/");
        if (bang != std::string::npos)
            path = path.substr(0, bang) + "/" + path.substr(bang + 2);
    } else if (path.starts_with("file://")) {
        path = path.substr(7);
    }
    return path;
}

std::shared_ptr<PackageFetch> PackageFetch::Download(std::string name, std::string url, std::string hash, uint32_t crc)
{
    std::shared_ptr<PackageFetch> fetch(new PackageFetch());
    fetch->m_Name = std::move(name);
    fetch->m_Url = std::move(url);
    fetch->m_Hash = std::move(hash);
    fetch->m_Crc = crc;
    fetch->m_Remote = true;
    std::string cached = CachePath(fetch->m_Name, fetch->m_Hash);
    if (!cached.empty()) {
        std::vector<uint8_t> bytes;
        if (ReadAll(cached, bytes) && fetch->CheckCrc(bytes)) {
            fetch->m_Bytes = std::move(bytes);
            // Ready with no request: Progress gives 1, Error is empty and ResponseCode gives 200.
            fetch->m_Ready = true;
            return fetch;
        }
        std::error_code ec;
        fs::remove(cached, ec); // a damaged copy is fetched again
    }
    fetch->m_Request = engine::net::WebRequest::Get(fetch->m_Url);
    fetch->m_Request->SetMaxBodyBytes(kMaxPackageBytes);
    fetch->m_Request->Send();
    return fetch;
}

std::shared_ptr<PackageFetch> PackageFetch::ReadLocal(std::string name, std::string url)
{
    std::shared_ptr<PackageFetch> fetch(new PackageFetch());
    fetch->m_Name = std::move(name);
    fetch->m_Url = std::move(url);
    std::string path = LocalPath(fetch->m_Url);
    if (!ReadAll(path, fetch->m_Bytes))
        fetch->m_LocalError = "Unable to read file " + path;
    // Set after a failed read too, so that pollers finish; m_LocalError carries the failure and
    // makes TakePackage return null.
    fetch->m_Ready = true;
    return fetch;
}

PackageFetch::~PackageFetch()
{
    Dispose();
}

bool PackageFetch::IsDone() const
{
    return m_Ready || (m_Request && m_Request->IsDone());
}

float PackageFetch::Progress() const
{
    if (m_Ready)
        return 1.0f;
    return m_Request ? m_Request->DownloadProgress() : 0.0f;
}

bool PackageFetch::IsNetworkError() const
{
    return m_Request && m_Request->IsDone() && m_Request->IsNetworkError();
}

std::string PackageFetch::Error() const
{
    if (!m_Remote)
        return m_LocalError;
    if (m_Request && m_Request->IsDone())
        return m_Request->Error();
    return {};
}

long PackageFetch::ResponseCode() const
{
    if (m_Request)
        return m_Request->ResponseCode();
    return m_Ready && m_LocalError.empty() ? 200 : 0;
}

// An expected value of 0 turns the check off.
bool PackageFetch::CheckCrc(const std::vector<uint8_t>& bytes) const
{
    return m_Crc == 0 || Crc32(bytes.data(), bytes.size()) == m_Crc;
}

void PackageFetch::StoreInCache(const std::vector<uint8_t>& bytes) const
{
    std::string path = CachePath(m_Name, m_Hash);
    if (path.empty())
        return;
    std::error_code ec;
    fs::path file(path);
    fs::create_directories(file.parent_path(), ec);
    // Older versions of the package make way for this one.
    for (const auto& e : fs::directory_iterator(file.parent_path(), ec))
        if (e.path().filename() != file.filename())
            fs::remove(e.path(), ec);
    // Written beside the final name and then renamed, so an interrupted write leaves a ".part"
    // file, not a short one under the name Download reads.
    fs::path temp = file;
    temp += ".part";
    {
        // The enclosing block closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out)
            return;
    }
    fs::rename(temp, file, ec);
}

std::shared_ptr<AssetPackage> PackageFetch::TakePackage()
{
    if (m_Taken || !IsDone())
        return nullptr;
    // Set before the outcome is known, so a failed take cannot be repeated; a call made before
    // IsDone leaves it unset and may be retried.
    m_Taken = true;
    std::vector<uint8_t> bytes;
    bool fromNetwork = false;
    if (m_Ready) {
        if (!m_LocalError.empty())
            return nullptr;
        // No CRC check here: Download already checked cached bytes, and ReadLocal takes no
        // expected value.
        bytes = std::move(m_Bytes);
    } else {
        if (m_Request->IsNetworkError() || m_Request->ResponseCode() != 200)
            return nullptr;
        auto body = m_Request->Bytes();
        bytes.assign(body.begin(), body.end());
        m_Request->ReleaseBody();
        fromNetwork = true;
        if (!CheckCrc(bytes))
            return nullptr;
    }
    // Open is given the bytes by move, so the cache needs its own copy, made only when there is a
    // hash to store it under.
    std::vector<uint8_t> copy;
    if (fromNetwork && !m_Hash.empty())
        copy = bytes;
    auto package = AssetPackage::Open(m_Name, std::move(bytes));
    // Storing waits for Open to succeed, so a body that is no package does not displace the cached
    // versions.
    if (package && fromNetwork && !m_Hash.empty())
        StoreInCache(copy);
    return package;
}

void PackageFetch::Dispose()
{
    if (m_Request && !m_Request->IsDone())
        m_Request->Abort();
    m_Request.reset();
    // Swapping with an empty vector frees the memory, which clear() would keep.
    std::vector<uint8_t>().swap(m_Bytes);
}

} // namespace services

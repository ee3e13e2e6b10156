#pragma once
// One fetch of a package: a download from the asset server (through the world's web transport,
// with the version hash and CRC of the manifest, served from the device cache when it holds that
// version), or a read from a local folder. Polled by the package cache. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::net {
class WebRequest;
}

namespace services {

class AssetPackage;

class PackageFetch {
public:
    // A larger download fails as a network error (packages are larger than back-end answers).
    static constexpr size_t kMaxPackageBytes = size_t(512) << 20;

    // hash empty: no device cache; crc 0: no CRC check.
    static std::shared_ptr<PackageFetch> Download(std::string name, std::string url, std::string hash, uint32_t crc);
    static std::shared_ptr<PackageFetch> ReadLocal(std::string name, std::string url);
    ~PackageFetch();

    const std::string& Url() const { return m_Url; }
    bool IsRemote() const { return m_Remote; }
    const std::string& Hash() const { return m_Hash; }
    uint32_t Crc() const { return m_Crc; }

    bool IsDone() const;
    float Progress() const;
    // Remote: no answer (refused, dropped, timed out); local: never.
    bool IsNetworkError() const;
    // The platform's error text: the network error (remote) or the read error (local); empty otherwise.
    std::string Error() const;
    long ResponseCode() const;
    // The package from a finished fetch; none when the bytes are no package, fail the CRC check or
    // the answer was an HTTP error. Takes the bytes: a second call gives none.
    std::shared_ptr<AssetPackage> TakePackage();
    // Stops a download in flight.
    void Dispose();

    // Where the device cache keeps version hash of package name (empty for a hash that is not hex).
    static std::string CachePath(const std::string& name, const std::string& hash);
    // The local file an address names: "file://path" or "jar:file://apk!/entry" (apk a folder here).
    static std::string LocalPath(const std::string& url);

private:
    PackageFetch() = default;
    bool CheckCrc(const std::vector<uint8_t>& bytes) const;
    void StoreInCache(const std::vector<uint8_t>& bytes) const;

    std::string m_Name;
    std::string m_Url;
    std::string m_Hash;
    uint32_t m_Crc = 0;
    bool m_Remote = false;
    std::shared_ptr<engine::net::WebRequest> m_Request;
    bool m_Ready = false; // local reads and cache hits: bytes are here
    std::vector<uint8_t> m_Bytes;
    std::string m_LocalError;
    bool m_Taken = false;
};

} // namespace services

#pragma once
// Platform folder names and the folders packages are read from.

#include "HostPlatform.h"

#include <optional>
#include <string>

namespace AssetBundles {

class Utility {
public:
    static constexpr const char* AssetBundlesOutputPath = "AssetBundles";

    // "OSX", "Windows", "iOS", "Android", "WebGL"; none for any other platform.
    static std::optional<std::string> GetPlatformForAssetBundles(services::RuntimePlatform platform);
    static std::optional<std::string> GetPlatformName();
    static std::string GetStreamingAssetsPath();
    static std::string GetPersistentDataPath();
    static std::string AppendFileProtocal(const std::string& path, bool bIsStreaming);
    static void ToLower(std::string& stringBuilder);
};

} // namespace AssetBundles

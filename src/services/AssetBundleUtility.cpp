/*
 * Maps the running platform to a package folder name and builds the folder paths and file
 * addresses that go with it. Everything except the pure mapping and the lowercasing reads
 * HostPlatform::Current(), so results follow the current host. The returned folder paths end in a
 * slash, so a file name can be appended directly.
 */
#include "AssetBundleUtility.h"

namespace AssetBundles {

using services::HostPlatform;
using services::RuntimePlatform;

std::optional<std::string> Utility::GetPlatformForAssetBundles(RuntimePlatform platform)
{
    switch (platform) {
    case RuntimePlatform::OSXEditor:
    case RuntimePlatform::OSXPlayer:
        return "OSX";
    case RuntimePlatform::WindowsPlayer:
    case RuntimePlatform::WindowsEditor:
        return "Windows";
    case RuntimePlatform::IPhonePlayer:
        return "iOS";
    case RuntimePlatform::Android:
        return "Android";
    case RuntimePlatform::WebGLPlayer:
        return "WebGL";
    default:
        return std::nullopt;
    }
}

std::optional<std::string> Utility::GetPlatformName()
{
    return GetPlatformForAssetBundles(HostPlatform::Current().Platform());
}

std::string Utility::GetStreamingAssetsPath()
{
    const HostPlatform& host = HostPlatform::Current();
    switch (host.Platform()) {
    case RuntimePlatform::IPhonePlayer:
        return host.dataPath + "/Raw/" + AssetBundlesOutputPath + "/";
    case RuntimePlatform::Android:
        return host.dataPath + "!/assets/" + AssetBundlesOutputPath + "/";
    default:
        return host.streamingAssetsPath + "/" + AssetBundlesOutputPath + "/";
    }
}

std::string Utility::GetPersistentDataPath()
{
    return HostPlatform::Current().persistentDataPath + "/" + AssetBundlesOutputPath + "/";
}

std::string Utility::AppendFileProtocal(const std::string& path, bool bIsStreaming)
{
    const HostPlatform& host = HostPlatform::Current();
    // For streaming files on Android the given path is ignored: the address points to the package
    // folder inside the archive at dataPath.
    if (host.Platform() == RuntimePlatform::Android && bIsStreaming)
        return "jar:file://" + host.dataPath + "!/assets/" + AssetBundlesOutputPath + "/";
    return "file://" + path;
}

void Utility::ToLower(std::string& stringBuilder)
{
    // Changes the text in place and only touches A to Z, so the result does not depend on the
    // locale.
    for (char& c : stringBuilder)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
}

} // namespace AssetBundles

#pragma once
// Connects the behaviours' tracked loads to the resource facade of the current world. Install it
// once per world at start-up (after or before XResourceManager::Initialize).

#include "framework/IXResourceLoader.h"

namespace Trellis::Runtime {

class XResourceLoaderBridge final : public IXResourceLoader {
public:
    static void Install();

    Request LoadPrefabAsync(const std::string& assetName, std::function<void(engine::Node*)> onLoaded, Action onFailed,
        Priority priority) override;
    Request LoadJsonAsync(const std::string& assetName, std::function<void(const std::string&)> onLoaded,
        Action onFailed, Priority priority) override;
    Request LoadSceneAsync(
        const std::string& sceneName, Action onLoaded, Action onFailed, bool isAdditive, Priority priority) override;
    Request LoadLuaAsync(const std::string& assetName, std::function<void(const std::vector<uint8_t>&)> onLoaded,
        Action onFailed, Priority priority) override;
    Request LoadScriptableObjectAsync(const std::string& assetName,
        std::function<void(std::shared_ptr<services::DataAsset>)> onLoaded, Action onFailed,
        Priority priority) override;
    // Decodes the package's clip; a clip that does not decode is a failed load.
    Request LoadAudioAsync(const std::string& assetName, std::function<void(std::shared_ptr<engine::AudioClip>)> onLoaded,
        Action onFailed, Priority priority) override;
    void CancelLoadingRequest(const Request& request) override;
    void UnloadAsset(const std::string& assetName) override;
    bool IsRequestActive(const Request& request) const override;
};

} // namespace Trellis::Runtime

/*
 * Forwards asset loads, unloads and cancels made through IXResourceLoader to the current
 * XResourceManager. Every call looks the manager up again, so the bridge keeps no pointer to it
 * and also finds a manager created after Install. A load without a manager logs an error and
 * returns a null request, and neither callback runs; an unload or cancel does nothing then.
 * Arguments pass through as given, except for audio, where the encoded clip is decoded before the
 * caller sees it.
 */
#include "XResourceLoaderBridge.h"

#include "services/XResourceManager.h"

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"

namespace Trellis::Runtime {

namespace {
XResourceManager* Facade(const std::string& assetName)
{
    XResourceManager* facade = XResourceManager::Instance();
    if (!facade)
        engine::LogError("XResourceManager is null! Asset is not loaded : " + assetName);
    return facade;
}
} // namespace

void XResourceLoaderBridge::Install()
{
    // The bridge has no fields of its own, so installing a new one loses no state.
    IXResourceLoader::SetCurrent(std::make_shared<XResourceLoaderBridge>());
}

XResourceLoaderBridge::Request XResourceLoaderBridge::LoadPrefabAsync(
    const std::string& assetName, std::function<void(engine::Node*)> onLoaded, Action onFailed, Priority priority)
{
    XResourceManager* facade = Facade(assetName);
    return facade ? facade->LoadPrefabAsync(assetName, std::move(onLoaded), std::move(onFailed), priority) : nullptr;
}

XResourceLoaderBridge::Request XResourceLoaderBridge::LoadJsonAsync(
    const std::string& assetName, std::function<void(const std::string&)> onLoaded, Action onFailed, Priority priority)
{
    XResourceManager* facade = Facade(assetName);
    return facade ? facade->LoadJsonAsync(assetName, std::move(onLoaded), std::move(onFailed), priority) : nullptr;
}

XResourceLoaderBridge::Request XResourceLoaderBridge::LoadSceneAsync(
    const std::string& sceneName, Action onLoaded, Action onFailed, bool isAdditive, Priority priority)
{
    XResourceManager* facade = Facade(sceneName);
    return facade ? facade->LoadSceneAsync(sceneName, std::move(onLoaded), std::move(onFailed), isAdditive, priority)
                  : nullptr;
}

XResourceLoaderBridge::Request XResourceLoaderBridge::LoadLuaAsync(const std::string& assetName,
    std::function<void(const std::vector<uint8_t>&)> onLoaded, Action onFailed, Priority priority)
{
    XResourceManager* facade = Facade(assetName);
    return facade ? facade->LoadLuaAsync(assetName, std::move(onLoaded), std::move(onFailed), priority) : nullptr;
}

XResourceLoaderBridge::Request XResourceLoaderBridge::LoadAudioAsync(const std::string& assetName,
    std::function<void(std::shared_ptr<engine::AudioClip>)> onLoaded, Action onFailed, Priority priority)
{
    XResourceManager* facade = Facade(assetName);
    if (!facade)
        return nullptr;
    // The manager can finish its load while the caller's load still fails: a clip that is null or
    // can't be decoded ends in onFailed, and onLoaded is not called.
    return facade->LoadAudioAsync(
        assetName,
        [assetName, onLoaded, onFailed](std::shared_ptr<services::AudioClip> encoded) {
            std::string error;
            // A null clip skips Decode, so error stays empty and the log line below ends after the
            // asset name.
            auto clip = encoded ? engine::AudioClip::Decode(assetName, encoded->Data(),
                                      engine::AudioType::UNKNOWN, &error)
                                : nullptr;
            if (!clip) {
                engine::LogError("Audio clip can not be decoded! " + assetName + " " + error);
                // Callers may leave out either callback, and calling an empty std::function
                // throws, hence the tests here and below.
                if (onFailed)
                    onFailed();
                return;
            }
            if (onLoaded)
                onLoaded(std::move(clip));
        },
        std::move(onFailed), priority);
}

void XResourceLoaderBridge::UnloadAsset(const std::string& assetName)
{
    if (XResourceManager* facade = XResourceManager::Instance())
        facade->UnloadAsset(assetName);
}

XResourceLoaderBridge::Request XResourceLoaderBridge::LoadScriptableObjectAsync(const std::string& assetName,
    std::function<void(std::shared_ptr<services::DataAsset>)> onLoaded, Action onFailed, Priority priority)
{
    XResourceManager* facade = Facade(assetName);
    return facade ? facade->LoadScriptableObjectAsync(assetName, std::move(onLoaded), std::move(onFailed), priority)
                  : nullptr;
}

void XResourceLoaderBridge::CancelLoadingRequest(const Request& request)
{
    if (XResourceManager* facade = XResourceManager::Instance())
        facade->CancelLoadingRequest(request);
}

// A null request is inactive, and any state but Dirty counts as active. The manager marks a
// dropped request Dirty one frame before its failure action runs, so a request can be inactive
// here with that action still to come.
bool XResourceLoaderBridge::IsRequestActive(const Request& request) const
{
    return request && request->State() != XLoadingRequestState::Dirty;
}

} // namespace Trellis::Runtime

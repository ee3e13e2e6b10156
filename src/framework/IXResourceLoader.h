#pragma once
// What behaviours need from the resource facade (XResourceManager in services): the tracked asset
// loads and their cancellation. A bridge installs itself with the current world, so the framework
// does not link the services.

#include "engine/World.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
class AudioClip;
}
namespace services {
class DataAsset;
}
namespace Trellis::Runtime {
class XLoadingRequest;
enum class XLoadingRequestPriority;
} // namespace Trellis::Runtime

class IXResourceLoader {
public:
    using Request = std::shared_ptr<Trellis::Runtime::XLoadingRequest>;
    using Priority = Trellis::Runtime::XLoadingRequestPriority;
    using Action = std::function<void()>;

    virtual ~IXResourceLoader() = default;
    virtual Request LoadPrefabAsync(
        const std::string& assetName, std::function<void(engine::Node*)> onLoaded, Action onFailed, Priority priority)
        = 0;
    virtual Request LoadJsonAsync(const std::string& assetName, std::function<void(const std::string&)> onLoaded,
        Action onFailed, Priority priority)
        = 0;
    virtual Request LoadSceneAsync(
        const std::string& sceneName, Action onLoaded, Action onFailed, bool isAdditive, Priority priority)
        = 0;
    virtual Request LoadLuaAsync(const std::string& assetName,
        std::function<void(const std::vector<uint8_t>&)> onLoaded, Action onFailed, Priority priority)
        = 0;
    virtual Request LoadScriptableObjectAsync(const std::string& assetName,
        std::function<void(std::shared_ptr<services::DataAsset>)> onLoaded, Action onFailed, Priority priority)
        = 0;
    // A decoded clip from its package; none (nothing queued) where the loader has no audio.
    virtual Request LoadAudioAsync(const std::string&, std::function<void(std::shared_ptr<engine::AudioClip>)>,
        Action, Priority)
    {
        return nullptr;
    }
    virtual void CancelLoadingRequest(const Request& request) = 0;
    // Gives a loaded asset's package reference back.
    virtual void UnloadAsset(const std::string&) {}
    // False once the request has been disposed (finished, cancelled or dropped).
    virtual bool IsRequestActive(const Request& request) const = 0;

    // The current world's loader; none before a bridge is installed.
    static IXResourceLoader* Current()
    {
        engine::World* world = engine::World::Current();
        Slot* slot = world ? world->FindService<Slot>() : nullptr;
        return slot ? slot->loader.get() : nullptr;
    }
    static void SetCurrent(std::shared_ptr<IXResourceLoader> loader)
    {
        if (engine::World* world = engine::World::Current())
            world->Service<Slot>().loader = std::move(loader);
    }

private:
    struct Slot {
        std::shared_ptr<IXResourceLoader> loader;
    };
};

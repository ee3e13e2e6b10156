#pragma once
// A stand-in resource facade whose prefab loads finish when the test says so, and a UI root
// template built in code, for the panel tests.

#include "FrameworkFixture.h"

#include "framework/IXResourceLoader.h"
#include "framework/UIManager.h"
#include "services/XLoadingRequest.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace uitest {

class FakeRequest : public Trellis::Runtime::XLoadingRequest {
public:
    FakeRequest(std::string name, Trellis::Runtime::XLoadingRequestPriority priority)
        : XLoadingRequest(std::move(name), Trellis::Runtime::XResourceType::Prefab, priority)
    {
    }
    void NotifyFailed() override { }
};

class FakeLoader : public IXResourceLoader {
public:
    struct Pending {
        std::string name;
        std::function<void(engine::Node*)> loaded;
        Action failed;
        Request request;
    };
    // Prepared models by asset name; a load of any other name fails.
    std::map<std::string, std::function<engine::Node*(engine::World&)>> prefabs;
    std::vector<Pending> pending;
    std::vector<std::string> started;
    std::vector<Priority> priorities;

    Request LoadPrefabAsync(const std::string& assetName, std::function<void(engine::Node*)> onLoaded, Action onFailed,
        Priority priority) override
    {
        auto request = std::make_shared<FakeRequest>(assetName, priority);
        pending.push_back({ assetName, std::move(onLoaded), std::move(onFailed), request });
        started.push_back(assetName);
        priorities.push_back(priority);
        return request;
    }
    Request LoadJsonAsync(const std::string&, std::function<void(const std::string&)>, Action, Priority) override
    {
        return nullptr;
    }
    Request LoadSceneAsync(const std::string&, Action, Action, bool, Priority) override { return nullptr; }
    Request LoadLuaAsync(
        const std::string&, std::function<void(const std::vector<uint8_t>&)>, Action, Priority) override
    {
        return nullptr;
    }
    Request LoadScriptableObjectAsync(
        const std::string&, std::function<void(std::shared_ptr<services::DataAsset>)>, Action, Priority) override
    {
        return nullptr;
    }
    void CancelLoadingRequest(const Request& request) override
    {
        std::erase_if(pending, [&](const Pending& p) { return p.request == request; });
    }
    bool IsRequestActive(const Request& request) const override
    {
        return std::any_of(pending.begin(), pending.end(), [&](const Pending& p) { return p.request == request; });
    }
    // Finishes every load started so far: a copy of its prepared model, or a failure.
    void FinishAll(engine::World& world)
    {
        auto loads = std::move(pending);
        pending.clear();
        for (auto& load : loads) {
            auto it = prefabs.find(load.name);
            if (it == prefabs.end()) {
                if (load.failed)
                    load.failed();
            } else if (load.loaded) {
                load.loaded(it->second(world));
            }
        }
    }
};

inline const char* const kLayerNames[]
    = { "Bg", "AnimationUnder", "Common", "AnimationOn", "PopUI", "Const", "Toast", "Forward" };

// The root template: the manager, the eight layer nodes and the UI camera.
inline engine::Node* BuildUIRoot(engine::World& world)
{
    engine::Node* root = world.CreateNode("UIRoot(Clone)");
    root->AddComponent<UIManager>();
    for (const char* name : kLayerNames)
        world.CreateNode(name, root);
    world.CreateNode("UICamera", root)->AddComponent<engine::Camera>();
    return root;
}

// A fresh world with the root object, a stand-in facade and the UI root template.
struct UIFixture : FrameworkFixture {
    std::shared_ptr<FakeLoader> loader = std::make_shared<FakeLoader>();
    void SetUp() override
    {
        FrameworkFixture::SetUp();
        IXResourceLoader::SetCurrent(loader);
        UIManager::SetBuiltinLoader(
            [this](std::string_view name) -> engine::Node* { return name == "UIRoot" ? BuildUIRoot(world) : nullptr; });
    }
    UIManager* Manager() { return UIManager::Instance(); }
    void Finish() { loader->FinishAll(world); }
};

} // namespace uitest

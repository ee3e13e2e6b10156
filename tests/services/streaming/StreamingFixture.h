#pragma once
// A stepped world with the resource facade on the loopback server of the packed sample, and a
// streaming manager on its own node.

#include "../TestSupport.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "services/AssetBundleManager.h"
#include "services/XResourceManager.h"
#include "services/streaming/DynamicSceneManager.h"

#include <set>
#include <string>
#include <vector>

namespace streamingtest {

using Trellis::Runtime::DynamicSceneManager;
using Trellis::Runtime::DynamicSceneObject;
using Trellis::Runtime::LoadingState;
using Trellis::Runtime::XResourceManager;
using Placeholders = DynamicSceneManager::Placeholders;

inline const std::vector<std::string> kSites { "StreamSiteA", "StreamSiteB" };

class StreamingTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        int ready = 0;
        facade = XResourceManager::Initialize(
            Root(), [&] { ++ready; }, nullptr, false);
        ASSERT_TRUE(Pump([&] { return ready > 0; }));
        dsm = world.CreateNode("Streaming")->AddComponent<DynamicSceneManager>();
    }

    // The world outlives this fixture's members: drop the actions that write into them.
    ~StreamingTest() override
    {
        for (auto* placeholder : world.FindComponents<DynamicSceneObject>(true)) {
            placeholder->OnLoaded = nullptr;
            placeholder->OnUnloaded = nullptr;
        }
    }

    bool Pump(const std::function<bool()>& done, int maxFrames = 600)
    {
        return testsupport::Pump(world, done, maxFrames);
    }

    // Initialises with the names and waits for the placeholders; counts model loads and unloads
    // by the x of their placeholder.
    Placeholders Init(const std::vector<std::string>& names)
    {
        Placeholders built;
        bool loaded = false;
        dsm->Initialize(
            names,
            [&](const Placeholders& all) {
                built = all;
                loaded = true;
                for (const auto& handle : all) {
                    handle->OnLoaded = [this](engine::Node* model) { loadedX.push_back(XOf(model)); };
                    handle->OnUnloaded = [this](engine::Node* model) { unloadedX.push_back(XOf(model)); };
                }
            },
            [&](const std::string& message) { failures.push_back(message); });
        EXPECT_TRUE(Pump([&] { return loaded; })) << (failures.empty() ? "" : failures[0]);
        return built;
    }
    // Refreshes and waits until every kept placeholder has its model.
    void RefreshAndWait(const glm::vec3& focus)
    {
        dsm->Refresh(focus);
        ASSERT_TRUE(Pump([&] { return !dsm->bIsLoading(); }));
    }
    static int XOf(engine::Node* model) { return int(model->GetParent()->GetPosition().x); }

    // The x positions of the placeholders holding a model, each once.
    std::set<int> LoadedColumns() const
    {
        std::set<int> xs;
        for (auto* placeholder : world.FindComponents<DynamicSceneObject>(true))
            if (placeholder->ModelObj())
                xs.insert(int(placeholder->GetNode()->GetPosition().x));
        return xs;
    }
    size_t LoadedCount() const
    {
        size_t n = 0;
        for (auto* placeholder : world.FindComponents<DynamicSceneObject>(true))
            n += placeholder->ModelObj() ? 1 : 0;
        return n;
    }
    size_t TopLevelNamed(const std::string& name) const
    {
        size_t n = 0;
        for (engine::Node* root : world.RootNodes())
            n += root->GetName() == name && !root->IsDestroyed() ? 1 : 0;
        return n;
    }

    XResourceManager* facade = nullptr;
    DynamicSceneManager* dsm = nullptr;
    std::vector<int> loadedX;
    std::vector<int> unloadedX;
    std::vector<std::string> failures;
};

} // namespace streamingtest

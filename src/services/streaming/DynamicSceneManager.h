#pragma once
// Streams a large scene by blocks: reads streaming scene configurations, builds an empty
// placeholder (DynamicSceneObject) for every listed model, files the placeholders into a grid of
// square blocks over x and z, and keeps loaded only the models whose block lies within
// InsideOffset blocks of the block under a focus point. Main thread only.
//
// Binding to a camera: whoever owns the focus point either calls Refresh(focus) itself or sets
// AutoRefresh to an action that does; the action runs once per frame while the scene is Loaded.
// The action must not outlive what it captures (capture a handle or weak reference). A refresh
// whose focus stays in its block costs one comparison, so calling it every frame is cheap.

#include "DynamicSceneObject.h"
#include "SceneConfig.h"

#include "engine/Component.h"
#include "engine/Object.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace Trellis::Runtime {

class XLoadingRequest;

class DynamicSceneManager : public engine::Component {
public:
    using Placeholders = std::vector<engine::Handle<DynamicSceneObject>>;
    using PlaceholdersAction = std::function<void(const Placeholders&)>;
    using MessageAction = std::function<void(const std::string&)>;
    using Action = std::function<void()>;

    // A grid of more blocks than this is refused.
    static constexpr int64_t MAX_BLOCK_COUNT = 1000000;

    // Loads the configurations (cached ones at once), builds nodes and grid and reports every
    // placeholder in build order to OnLoaded. A configuration that cannot be loaded or parsed is
    // reported to OnLoadFailed (logged when that is null) and the initialisation stops. None
    // (a null array) reports "arrayConfigName == null". Either action may be null.
    void Initialize(std::optional<std::vector<std::string>> arrayConfigName, PlaceholdersAction OnLoaded,
        MessageAction OnLoadFailed);
    // Streams around the focus position; nothing unless Loaded or while the focus stays in the
    // block of the last refresh.
    void Refresh(const glm::vec3& position);
    // Unloads and destroys everything built; keeps the parsed configurations unless bClearConfig.
    void Reset(bool bClearConfig);
    // The root node built for a configuration; null (logged) for an unknown name.
    engine::Node* GetRootObject(const std::string& configName);

    int EachBlockRange() const { return m_EachBlockRange; }
    // Refused (logged) while Loaded, and for a value of 0 or less.
    void SetEachBlockRange(int value);
    int InsideOffset() const { return m_InsideOffset; }
    void SetInsideOffset(int value) { m_InsideOffset = value; }
    const Action& AutoRefresh() const { return m_AutoRefresh; }
    void SetAutoRefresh(Action action) { m_AutoRefresh = std::move(action); }
    const std::vector<std::string>& ArrayAssetsNamePriority() const { return m_ArrayAssetsNamePriority; }
    void SetArrayAssetsNamePriority(std::vector<std::string> prefixes)
    {
        m_ArrayAssetsNamePriority = std::move(prefixes);
    }

    // True when not Loaded, or when a placeholder of the kept blocks is still Loading.
    bool bIsLoading() const;
    // Refresh at cameraTrans's position, or the main camera's when cameraTrans is unset.
    void DefaultRefreshInsideRange();
    void SetAllVisible(bool bShow);
    void SetBlockShow(int x, int z, bool bShow);
    // Moves the placeholders whose asset name starts with a priority prefix to the front, in the
    // order they had; reorders and returns the given array.
    Placeholders& SortByPriority(Placeholders& array) const;

    // The node whose position DefaultRefreshInsideRange uses.
    engine::Handle<engine::Node> cameraTrans;

    // State, for the scene code and tests.
    LoadingState State() const { return m_LoadingState; }
    int LengthX() const { return m_LengthX; }
    int LengthZ() const { return m_LengthZ; }
    const glm::vec3& AxisBaseOffset() const { return m_AxisBaseOffset; }
    int LastX() const { return m_LastX; }
    int LastZ() const { return m_LastZ; }
    bool HasGrid() const { return !m_BlockDynamicSceneObject.empty(); }
    // The placeholders filed into block (x, z); empty outside the grid.
    const Placeholders& BlockPlaceholders(int x, int z) const;
    // Blocks kept loaded, nearest ring first, as (x, z).
    std::vector<std::pair<int, int>> KeptBlocks() const;
    bool HasSceneConfig(const std::string& configName) const { return m_DictSceneConfig.count(configName) > 0; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnConfigLoaded(const std::string& name, const std::string& text);
    void OnConfigFailed(const std::string& name, const std::string& message);
    void DropRequest(const std::string& name);
    void CountDown();
    void Build();
    Placeholders BuildNodeTree(const std::string& name, const SceneConfig& config);
    void BuildGrid(const Placeholders& placeholders);
    // Block index along one axis of a world coordinate; none when it cannot be an int.
    std::optional<int64_t> BlockIndex(float coordinate, float offset) const;
    int BlockKey(int x, int z) const { return x * m_LengthZ + z; }

    int m_EachBlockRange = 2000;
    int m_InsideOffset = 4;
    std::map<std::string, std::shared_ptr<const SceneConfig>> m_DictSceneConfig;
    std::map<std::string, engine::Handle<engine::Node>> m_DictRootObj;
    // m_LengthX * m_LengthZ lists, block (x, z) at x * m_LengthZ + z; empty when not built.
    std::vector<Placeholders> m_BlockDynamicSceneObject;
    int m_LastX = -1;
    int m_LastZ = -1;
    int m_LengthX = 0;
    int m_LengthZ = 0;
    // Kept blocks in ring order, and membership by block key.
    std::vector<int> m_HashsetDSOList;
    std::vector<bool> m_KeptMask;
    glm::vec3 m_AxisBaseOffset { 0.0f };
    std::vector<std::pair<std::string, std::shared_ptr<XLoadingRequest>>> m_ListLoadingRequest;
    LoadingState m_LoadingState = LoadingState::Unloaded;
    Action m_AutoRefresh;
    std::vector<std::string> m_ArrayAssetsNamePriority;

    // The initialisation in progress.
    std::vector<std::string> m_PendingNames;
    PlaceholdersAction m_OnLoaded;
    MessageAction m_OnLoadFailed;
    int m_Counter = 0;
    bool m_InitFailed = false;
    // Advanced by every initialisation and reset; callbacks of an older one are ignored.
    uint64_t m_Generation = 0;
};

} // namespace Trellis::Runtime

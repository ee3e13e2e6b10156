/*
 * Streams the models of a scene in and out around a moving focus. Initialize gathers the named
 * configs, from its cache or through XResourceManager, and counts them down; the last one triggers
 * Build, which makes the node trees, sorts their placeholders into a grid of square blocks on X
 * and Z, and calls OnLoaded. From then on Refresh shows the blocks near a position and hides those
 * left behind. A callback may reset or restart the manager, so Reset and each started Initialize
 * raise m_Generation, which Refresh and the load callbacks compare before going on.
 */
#include "DynamicSceneManager.h"

#include "services/AssetName.h"
#include "services/XResourceManager.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <set>
#include <tuple>

namespace Trellis::Runtime {

namespace {

// Short form for log lines: %g keeps six significant digits, so 1234567 prints as 1.23457e+06 and
// the text fits the buffer. A negative result from snprintf gives an empty string.
std::string Text(float v)
{
    char buffer[32];
    int n = std::snprintf(buffer, sizeof buffer, "%g", double(v));
    return std::string(buffer, size_t(std::max(n, 0)));
}

std::string Text(const glm::vec3& v)
{
    return "(" + Text(v.x) + ", " + Text(v.y) + ", " + Text(v.z) + ")";
}

// A world coordinate the grid can use: finite and within the int range.
bool IsGridCoordinate(float v)
{
    // Compared as double because float(INT_MAX) rounds up to 2147483648, which would let a value
    // just above the int range through.
    return std::isfinite(v) && double(v) >= double(INT_MIN) && double(v) <= double(INT_MAX);
}

void SetLocalPose(engine::Node& node, const TransformData& data)
{
    node.SetLocalPosition(data.position);
    node.SetLocalEulerAngles(data.rotation);
    node.SetLocalScale(data.scale);
}

} // namespace

void DynamicSceneManager::SetEachBlockRange(int value)
{
    // The blocks of a built grid were laid out with the old range; a new one would make BlockIndex
    // disagree with them. Before Build has run the range may still change.
    if (m_LoadingState == LoadingState::Loaded) {
        engine::LogError("Set EachBlockRange failed! DynamicSceneManager is running.", GetName());
        return;
    }
    // BlockIndex and BuildGrid divide by the range, so zero must not get in.
    if (value <= 0) {
        engine::LogError(
            "Set EachBlockRange failed! EachBlockRange must be greater than 0: " + std::to_string(value), GetName());
        return;
    }
    m_EachBlockRange = value;
}

void DynamicSceneManager::Initialize(
    std::optional<std::vector<std::string>> arrayConfigName, PlaceholdersAction OnLoaded, MessageAction OnLoadFailed)
{
    // Only Reset brings the state back to Unloaded, so it has to come before a second Initialize,
    // also after a failed one, which stays in Loading.
    if (m_LoadingState != LoadingState::Unloaded) {
        engine::LogError("Can not initialize DynamicSceneManager again while it's loading.", GetName());
        return;
    }
    // A null list is an error and leaves the manager Unloaded; an empty list is valid and finishes
    // at once with an empty grid.
    if (!arrayConfigName) {
        if (OnLoadFailed)
            OnLoadFailed("arrayConfigName == null");
        else
            engine::LogError("arrayConfigName == null", GetName());
        return;
    }
    // One entry per name: the cache and the root dictionary hold one per name.
    m_PendingNames.clear();
    // Keeps the first of each name in the given order, which is the order Build makes the trees
    // in: {a, b, a} becomes {a, b} with a counter of 2.
    std::set<std::string> seen;
    for (const std::string& name : *arrayConfigName)
        if (seen.insert(name).second)
            m_PendingNames.push_back(name);

    m_LoadingState = LoadingState::Loading;
    m_OnLoaded = std::move(OnLoaded);
    m_OnLoadFailed = std::move(OnLoadFailed);
    m_InitFailed = false;
    m_Counter = int(m_PendingNames.size());
    // The load callbacks carry this number; one that arrives after a Reset finds a different
    // m_Generation and is dropped.
    const uint64_t generation = ++m_Generation;
    if (m_Counter == 0) {
        Build();
        return;
    }
    // A copy, because Build and Reset clear m_PendingNames and either may run inside the loop.
    const std::vector<std::string> names = m_PendingNames;
    engine::Handle<DynamicSceneManager> self(this);
    for (const std::string& name : names) {
        if (m_Generation != generation || m_LoadingState != LoadingState::Loading)
            return; // a callback reset or restarted it
        // A config kept from an earlier run needs no request. If it is the last one outstanding,
        // CountDown runs Build right here.
        if (m_DictSceneConfig.count(name)) {
            CountDown();
            continue;
        }
        XResourceManager* facade = XResourceManager::Instance();
        if (!facade) {
            engine::LogError("XResourceManager is not initialized!", GetName());
            OnConfigFailed(name, "Load scene config failed! " + name);
            return;
        }
        auto request = facade->LoadJsonAsync(
            name,
            [self, generation, name](const std::string& text) {
                // The text is parsed and kept: the package's reference goes back at once.
                std::string copy = text;
                // Done before the manager is looked up, so that the reference is given back even
                // when the manager is gone or has been reset meanwhile.
                if (XResourceManager* loader = XResourceManager::Instance())
                    loader->UnloadAsset(name + XResourceManager::EXTENSION_JSON);
                if (DynamicSceneManager* manager = self.Get(); manager && manager->m_Generation == generation)
                    manager->OnConfigLoaded(name, copy);
            },
            [self, generation, name] {
                if (DynamicSceneManager* manager = self.Get(); manager && manager->m_Generation == generation)
                    manager->OnConfigFailed(name, "Load scene config failed! " + name);
            },
            XLoadingRequestPriority::Normal);
        // A callback that ran during the call may have finished, reset or restarted the load; the
        // request then no longer belongs in the list that Reset cancels.
        if (m_Generation == generation && m_LoadingState == LoadingState::Loading)
            m_ListLoadingRequest.emplace_back(name, std::move(request));
    }
}

void DynamicSceneManager::DropRequest(const std::string& name)
{
    std::erase_if(m_ListLoadingRequest, [&](const auto& entry) { return entry.first == name; });
}

void DynamicSceneManager::OnConfigLoaded(const std::string& name, const std::string& text)
{
    DropRequest(name);
    if (m_LoadingState != LoadingState::Loading)
        return;
    std::shared_ptr<SceneConfig> config = SceneConfig::FromJson(text);
    if (!config) {
        OnConfigFailed(name, "Serialized failed! " + name);
        return;
    }
    // Stored even when another name has failed: after Reset(false) the next Initialize finds it in
    // the cache. The countdown stops in that case, so no partial scene is built.
    m_DictSceneConfig[name] = std::move(config);
    if (!m_InitFailed)
        CountDown();
}

void DynamicSceneManager::OnConfigFailed(const std::string& name, const std::string& message)
{
    DropRequest(name);
    if (m_LoadingState != LoadingState::Loading)
        return;
    // The initialisation stops here: this name never counts down.
    m_InitFailed = true;
    // Called through a copy, since the callback may call Reset, which clears m_OnLoadFailed while
    // it runs. The member stays set, so each further name that fails is reported too.
    if (MessageAction failed = m_OnLoadFailed)
        failed(message);
    else
        engine::LogError(message, GetName());
}

void DynamicSceneManager::CountDown()
{
    // The counter starts at the number of distinct names and a failed name never lowers it, so
    // zero means that every config is in the cache.
    if (--m_Counter == 0)
        Build();
}

void DynamicSceneManager::Build()
{
    Placeholders all;
    for (const std::string& name : m_PendingNames) {
        auto it = m_DictSceneConfig.find(name);
        if (it == m_DictSceneConfig.end()) {
            engine::LogError("Can not find scene config " + name, GetName());
            continue;
        }
        Placeholders built = BuildNodeTree(name, *it->second);
        all.insert(all.end(), built.begin(), built.end());
    }
    BuildGrid(all);
    // The state turns to Loaded before the callback runs, so that OnLoaded can already call
    // Refresh.
    m_LoadingState = LoadingState::Loaded;
    m_PendingNames.clear();
    m_OnLoadFailed = nullptr;
    // The member is emptied before the call: the callback may start a new Initialize, and the
    // callback stored by that one must not be wiped afterwards.
    if (PlaceholdersAction loaded = std::exchange(m_OnLoaded, nullptr))
        loaded(all);
}

DynamicSceneManager::Placeholders DynamicSceneManager::BuildNodeTree(const std::string& name, const SceneConfig& config)
{
    engine::World& world = GetWorld();
    Placeholders placeholders;
    engine::Node* root = world.CreateNode(name);
    if (config.rotation != glm::vec3(0.0f))
        SetLocalPose(*root, config);
    m_DictRootObj[name] = root;

    // Made at the origin and kept there: the groups below it are placed in world space.
    engine::Node* modelRoot = world.CreateNode(config.modelRootName);
    modelRoot->SetParent(root, true);

    for (const SceneObjectRootData& groupData : config.arraySceneObjectRootData) {
        engine::Node* group = world.CreateNode(groupData.name, modelRoot);
        SetLocalPose(*group, groupData);
        for (const TransformData& modelData : groupData.arraySceneObjectData) {
            engine::Node* node = world.CreateNode(modelData.name, group);
            SetLocalPose(*node, modelData);
            // Only model entries get a placeholder, and the model's name doubles as its asset
            // name. Nothing is shown here; that is left to Refresh and the SetVisible callers.
            auto* placeholder = node->AddComponent<DynamicSceneObject>();
            placeholder->Initialize(modelData.name, false);
            placeholders.emplace_back(placeholder);
        }
    }
    // Points hang below the root, not below the model root, and become bare nodes with a position
    // and no placeholder.
    for (const PointDataGroup& groupData : config.arrayPointDataGroup) {
        engine::Node* group = world.CreateNode(groupData.name, root);
        SetLocalPose(*group, groupData);
        for (const PointData& point : groupData.arrayPointData) {
            engine::Node* node = world.CreateNode(point.name, group);
            node->SetLocalPosition(point.position);
        }
    }
    return placeholders;
}

std::optional<int64_t> DynamicSceneManager::BlockIndex(float coordinate, float offset) const
{
    // The division cuts toward zero, so with a range of 10 a relative value of 35 gives block 3,
    // but -5 gives block 0 as well as 5 does. BuildGrid's offset keeps the placeholders' relative
    // values from falling below zero in this way.
    const float relative = coordinate - offset;
    if (!IsGridCoordinate(relative))
        return std::nullopt;
    return int64_t(relative) / m_EachBlockRange;
}

void DynamicSceneManager::BuildGrid(const Placeholders& placeholders)
{
    // Every early return below leaves the grid empty. The manager still becomes Loaded, and
    // Refresh then does nothing.
    m_BlockDynamicSceneObject.clear();
    m_LengthX = 0;
    m_LengthZ = 0;

    // Only placeholders with a usable position and asset name are streamed.
    std::vector<std::pair<DynamicSceneObject*, glm::vec3>> streamed;
    for (const auto& handle : placeholders) {
        DynamicSceneObject* placeholder = handle.Get();
        if (!placeholder)
            continue;
        const std::string& nodeName = placeholder->GetNode()->GetName();
        // A refused placeholder keeps its node and is still in the list given to OnLoaded; it is
        // only left out of the grid.
        if (!services::IsPlainAssetName(placeholder->AssetName())) {
            engine::LogError(
                "Refused asset name: " + placeholder->AssetName() + ". Ignore gameObject : " + nodeName + ".",
                GetName());
            continue;
        }
        // The node's position after the poses of its parents, not the one in the config. Height is
        // not checked, as the grid spans only X and Z.
        const glm::vec3 p = placeholder->GetNode()->GetPosition();
        if (!IsGridCoordinate(p.x) || !IsGridCoordinate(p.z)) {
            engine::LogError("Invalid position " + Text(p) + ". Ignore gameObject : " + nodeName + ".", GetName());
            continue;
        }
        streamed.emplace_back(placeholder, p);
    }
    if (streamed.empty())
        return;

    float minX = streamed[0].second.x, maxX = minX, minZ = streamed[0].second.z, maxZ = minZ;
    for (const auto& [placeholder, p] : streamed) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    const int64_t range = m_EachBlockRange;
    const int64_t firstX = int64_t(minX) / range, firstZ = int64_t(minZ) / range;
    // One of the two extra blocks counts both ends, the other is the margin that the offset adds
    // below the minimum. With a range of 10 and X from -5 to 25 the first index is 0, the last 2
    // and the length 4.
    const int64_t lengthX = int64_t(maxX) / range - firstX + 2;
    const int64_t lengthZ = int64_t(maxZ) / range - firstZ + 2;
    if (lengthX <= 0) {
        engine::LogError("m_LengthX must be greater than 0!", GetName());
        return;
    }
    if (lengthZ <= 0) {
        engine::LogError("m_LengthZ must be greater than 0!", GetName());
        return;
    }
    if (lengthX * lengthZ > MAX_BLOCK_COUNT) {
        engine::LogError("Block grid is too large! " + std::to_string(lengthX) + " x " + std::to_string(lengthZ)
                + " blocks, at most " + std::to_string(MAX_BLOCK_COUNT) + ".",
            GetName());
        return;
    }
    // Starts the grid one block below the first index. In the example above the offset is -10, so
    // -5 falls into block 0 and 25 into block 3, the last of the four.
    m_AxisBaseOffset = glm::vec3(float(range * (firstX - 1)), 0.0f, float(range * (firstZ - 1)));
    m_LengthX = int(lengthX);
    m_LengthZ = int(lengthZ);
    m_BlockDynamicSceneObject.assign(size_t(lengthX * lengthZ), {});
    // One flag per block, indexed by the same key as the grid; it mirrors m_HashsetDSOList for
    // quick lookup.
    m_KeptMask.assign(m_BlockDynamicSceneObject.size(), false);

    for (const auto& [placeholder, p] : streamed) {
        const std::string& nodeName = placeholder->GetNode()->GetName();
        const std::optional<int64_t> x = BlockIndex(p.x, m_AxisBaseOffset.x);
        const std::optional<int64_t> z = BlockIndex(p.z, m_AxisBaseOffset.z);
        // The offset is a float and may be rounded for coordinates far from the origin, so the
        // index is checked again before it is used. An index that could not be computed is logged
        // as -1.
        if (!x || *x < 0 || *x >= m_LengthX) {
            engine::LogError("x >= m_LengthX : " + std::to_string(x.value_or(-1)) + " >= " + std::to_string(m_LengthX)
                    + ". Ignore gameObject : " + nodeName + ".",
                GetName());
            continue;
        }
        if (!z || *z < 0 || *z >= m_LengthZ) {
            engine::LogError("z >= m_LengthZ : " + std::to_string(z.value_or(-1)) + " >= " + std::to_string(m_LengthZ)
                    + ". Ignore gameObject : " + nodeName + ".",
                GetName());
            continue;
        }
        m_BlockDynamicSceneObject[size_t(BlockKey(int(*x), int(*z)))].emplace_back(placeholder);
    }
}

void DynamicSceneManager::Refresh(const glm::vec3& position)
{
    if (m_LoadingState != LoadingState::Loaded || m_BlockDynamicSceneObject.empty())
        return;
    const std::optional<int64_t> x = BlockIndex(position.x, m_AxisBaseOffset.x);
    const std::optional<int64_t> z = BlockIndex(position.z, m_AxisBaseOffset.z);
    if (!x || !z) {
        engine::LogError("Invalid focus position " + Text(position) + ". Refresh is ignored.", GetName());
        return;
    }
    // The casts lose nothing: BlockIndex accepts only values within the int range, and dividing by
    // the range does not make them larger.
    const int bx = int(*x), bz = int(*z);
    // Moving within one block changes nothing. Reset puts INT_MIN in both fields, so that the
    // first Refresh after a build gets past this test.
    if (bx == m_LastX && bz == m_LastZ)
        return;

    // The square around the focus block clipped to the grid, nearest ring first.
    std::vector<std::tuple<int64_t, int, int>> square;
    // A negative offset leaves the square empty, which hides all kept blocks.
    if (m_InsideOffset >= 0) {
        const int64_t offset = m_InsideOffset;
        // The focus may lie outside the grid. With a length of 4, a focus at 5 and an offset of 1
        // this gives 4 to 3, an empty span. The sums are 64-bit so that a large offset cannot
        // overflow.
        const int64_t x0 = std::max<int64_t>(0, bx - offset), x1 = std::min<int64_t>(m_LengthX - 1, bx + offset);
        const int64_t z0 = std::max<int64_t>(0, bz - offset), z1 = std::min<int64_t>(m_LengthZ - 1, bz + offset);
        for (int64_t i = x0; i <= x1; ++i)
            for (int64_t j = z0; j <= z1; ++j)
                square.emplace_back(std::max(std::abs(i - bx), std::abs(j - bz)), int(i), int(j));
        // Tuples sort by ring first, then by x and z: around focus (2, 2) block (2, 2) comes
        // first, then (1, 1), (1, 2) and the rest of ring 1. Loads are asked for in this order.
        std::sort(square.begin(), square.end());
    }
    std::vector<int> next;
    std::vector<bool> nextMask(m_BlockDynamicSceneObject.size(), false);
    next.reserve(square.size());
    for (const auto& [ring, i, j] : square) {
        (void)ring;
        next.push_back(BlockKey(i, j));
        nextMask[size_t(next.back())] = true;
    }

    // Loading and unloading run callbacks, which may reset or restart this manager: walk copies
    // and stop when that happened.
    const uint64_t generation = m_Generation;
    // Blocks that leave the square are hidden before new ones are shown; those in both the old and
    // the new square are not touched.
    const std::vector<int> kept = m_HashsetDSOList;
    for (int key : kept) {
        if (nextMask[size_t(key)])
            continue;
        for (const auto& handle : Placeholders(m_BlockDynamicSceneObject[size_t(key)])) {
            if (DynamicSceneObject* placeholder = handle.Get(); placeholder && placeholder->Visible())
                placeholder->SetVisible(false);
            if (m_Generation != generation)
                return;
        }
    }
    for (int key : next) {
        if (m_KeptMask[size_t(key)])
            continue;
        for (const auto& handle : Placeholders(m_BlockDynamicSceneObject[size_t(key)])) {
            if (DynamicSceneObject* placeholder = handle.Get(); placeholder && !placeholder->Visible())
                placeholder->SetVisible(true);
            if (m_Generation != generation)
                return;
        }
    }
    // Recorded only once both walks are through. After a reset inside a callback these values
    // would describe a grid that no longer exists.
    m_LastX = bx;
    m_LastZ = bz;
    m_HashsetDSOList = std::move(next);
    m_KeptMask = std::move(nextMask);
}

void DynamicSceneManager::Reset(bool bClearConfig)
{
    if (m_LoadingState == LoadingState::Unloaded)
        return;
    // Raised before anything is torn down, so that callbacks set off below, and a Refresh further
    // up the call stack, see that their run is over.
    ++m_Generation;
    XResourceManager* facade = XResourceManager::Instance();
    for (auto& [name, request] : m_ListLoadingRequest)
        if (facade)
            facade->CancelLoadingRequest(request);
    m_ListLoadingRequest.clear();

    // The grid is taken out of the member first: code called from Dispose then meets an empty grid
    // rather than one being walked.
    std::vector<Placeholders> grid = std::move(m_BlockDynamicSceneObject);
    m_BlockDynamicSceneObject.clear();
    for (const Placeholders& block : grid)
        for (const auto& handle : block)
            if (DynamicSceneObject* placeholder = handle.Get())
                placeholder->Dispose();
    m_HashsetDSOList.clear();
    m_KeptMask.clear();
    m_LengthX = 0;
    m_LengthZ = 0;

    // The trees go after their placeholders have been disposed. A root that was destroyed
    // elsewhere resolves to null and is skipped.
    for (auto& [name, root] : m_DictRootObj)
        if (engine::Node* node = root.Get())
            node->GetWorld().Destroy(node);
    m_DictRootObj.clear();
    // Without this the parsed configs stay, and the next Initialize with the same names needs no
    // loading.
    if (bClearConfig)
        m_DictSceneConfig.clear();
    m_LastX = INT_MIN;
    m_LastZ = INT_MIN;
    m_PendingNames.clear();
    m_OnLoaded = nullptr;
    m_OnLoadFailed = nullptr;
    m_Counter = 0;
    m_InitFailed = false;
    m_LoadingState = LoadingState::Unloaded;
    // The facade refuses (and logs) while loads run; it drops unused packages on its own later.
    if (facade && !facade->IsLoading() && !GetWorld().IsShuttingDown())
        facade->DisposeImmediate();
}

engine::Node* DynamicSceneManager::GetRootObject(const std::string& configName)
{
    auto it = m_DictRootObj.find(configName);
    // A name that was never built and a root destroyed since then both end as null with a log
    // entry.
    engine::Node* root = it == m_DictRootObj.end() ? nullptr : it->second.Get();
    if (!root)
        engine::LogError("Root object is not found! " + configName, GetName());
    return root;
}

bool DynamicSceneManager::bIsLoading() const
{
    // Also true while Unloaded, so a caller waiting for false needs an Initialize that succeeds.
    if (m_LoadingState != LoadingState::Loaded)
        return true;
    // Looks only at the blocks kept by the last Refresh; placeholders shown elsewhere through
    // SetBlockShow or SetAllVisible do not count.
    for (int key : m_HashsetDSOList)
        for (const auto& handle : m_BlockDynamicSceneObject[size_t(key)])
            if (const DynamicSceneObject* placeholder = handle.Get();
                placeholder && placeholder->State() == LoadingState::Loading)
                return true;
    return false;
}

void DynamicSceneManager::DefaultRefreshInsideRange()
{
    // The camera's node is looked up only while cameraTrans is empty, so a later change of main
    // camera is not followed as long as it is set.
    if (!cameraTrans) {
        engine::Camera* camera = engine::Camera::Main(GetWorld());
        if (!camera) {
            engine::LogError("Main camera is null!", GetName());
            return;
        }
        if (!camera->GetNode()) {
            engine::LogError("Camera has not been assigned!", GetName());
            return;
        }
        cameraTrans = camera->GetNode();
    }
    Refresh(cameraTrans->GetPosition());
}

void DynamicSceneManager::SetAllVisible(bool bShow)
{
    // Walks a copy, since SetVisible may run callbacks that reset the manager and empty the grid.
    for (const Placeholders& block : std::vector<Placeholders>(m_BlockDynamicSceneObject))
        for (const auto& handle : block)
            if (DynamicSceneObject* placeholder = handle.Get())
                placeholder->SetVisible(bShow);
}

void DynamicSceneManager::SetBlockShow(int x, int z, bool bShow)
{
    if (x < 0 || x >= m_LengthX || z < 0 || z >= m_LengthZ || m_BlockDynamicSceneObject.empty()) {
        engine::LogError(
            "SetBlockShow failed! Block (" + std::to_string(x) + ", " + std::to_string(z) + ") is out of the grid.",
            GetName());
        return;
    }
    // The kept list is left as it is: a kept block hidden here is not shown again by Refresh until
    // it has left the square and come back.
    for (const auto& handle : Placeholders(m_BlockDynamicSceneObject[size_t(BlockKey(x, z))]))
        if (DynamicSceneObject* placeholder = handle.Get())
            placeholder->SetVisible(bShow);
}

DynamicSceneManager::Placeholders& DynamicSceneManager::SortByPriority(Placeholders& array) const
{
    if (m_ArrayAssetsNamePriority.empty())
        return array;
    size_t insert = 0;
    // Moves names that start with one of the prefixes to the front by swapping. Matches keep their
    // order, the others may not: with prefix b, {a1, a2, b1} becomes {b1, a2, a1}. All prefixes
    // rank equally, and an empty one matches every name.
    for (size_t i = 0; i < array.size(); ++i) {
        const DynamicSceneObject* placeholder = array[i].Get();
        if (!placeholder)
            continue;
        const std::string& name = placeholder->AssetName();
        bool matched = std::any_of(m_ArrayAssetsNamePriority.begin(), m_ArrayAssetsNamePriority.end(),
            [&](const std::string& prefix) { return name.starts_with(prefix); });
        if (!matched)
            continue;
        if (i != insert)
            std::swap(array[i], array[insert]);
        ++insert;
    }
    return array;
}

const DynamicSceneManager::Placeholders& DynamicSceneManager::BlockPlaceholders(int x, int z) const
{
    // Shared empty list, so that a reference can be returned for a block outside the grid. A
    // reference into the grid holds only until the next Reset.
    static const Placeholders none;
    if (x < 0 || x >= m_LengthX || z < 0 || z >= m_LengthZ || m_BlockDynamicSceneObject.empty())
        return none;
    return m_BlockDynamicSceneObject[size_t(BlockKey(x, z))];
}

std::vector<std::pair<int, int>> DynamicSceneManager::KeptBlocks() const
{
    std::vector<std::pair<int, int>> blocks;
    // Splits the key back into x and z: with m_LengthZ at 4, key 14 is block (3, 2).
    for (int key : m_HashsetDSOList)
        blocks.emplace_back(key / m_LengthZ, key % m_LengthZ);
    return blocks;
}

void DynamicSceneManager::Update()
{
    if (m_LoadingState == LoadingState::Loaded && m_AutoRefresh) {
        // Runs a copy, so the action may replace or clear m_AutoRefresh while it is running.
        Action refresh = m_AutoRefresh;
        refresh();
    }
}

void DynamicSceneManager::OnDestroy()
{
    Reset(false);
}

} // namespace Trellis::Runtime

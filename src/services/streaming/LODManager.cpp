/*
 * Keeps a height-sorted list of levels and a map of streaming managers under the same indices,
 * with at most one LODState current. Update first lets the current state refresh its manager, then
 * AutoChangeState turns the height into an index and ChangeState swaps states when the level
 * differs. Update does nothing until Initialize has succeeded, nor after a Reset.
 */
#include "LODManager.h"

#include "DynamicSceneManager.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

#include <algorithm>

namespace Trellis::Runtime {

void LODManager::Initialize(
    std::vector<LODData>* arrayLODData, FloatFunction getHeight, Vector3Function getFocusPosition)
{
    if (!arrayLODData) {
        engine::LogError("arrayLODData is null", GetName());
        return;
    }
    if (!getHeight) {
        engine::LogError("GetDistance delegate is null", GetName());
        return;
    }
    if (!getFocusPosition) {
        engine::LogError("GetFocusPosition delegate is null", GetName());
        return;
    }
    // Runs after the argument checks, so a refused call leaves the present levels streaming.
    Reset();
    // GetLODIndexByDistance takes the first match and so needs ascending order; levels with equal
    // maxHeight keep the caller's order.
    std::stable_sort(arrayLODData->begin(), arrayLODData->end(),
        [](const LODData& a, const LODData& b) { return a.maxHeight < b.maxHeight; });
    for (const LODData& level : *arrayLODData) {
        auto* manager = GetNode()->AddComponent<DynamicSceneManager>();
        manager->SetEachBlockRange(level.eachBlockRange);
        manager->SetInsideOffset(level.insideOffset);
        manager->SetArrayAssetsNamePriority(level.arrayAssetsNamePriority);
        // The list size before push_back is the index the level is about to get, which keeps both
        // containers in step.
        m_DictDynamicSceneManager[int(m_ListLODData.size())] = manager;
        m_ListLODData.push_back(level);
    }
    GetHeight = std::move(getHeight);
    GetFocusPosition = std::move(getFocusPosition);
    m_bInit = true;
    if (m_ListLODData.empty())
        return;
    const int index = GetLODIndexByDistance(GetHeight());
    ChangeState(
        std::make_shared<LODState>(m_ListLODData[size_t(index)], m_DictDynamicSceneManager[index], GetFocusPosition));
}

void LODManager::Reset()
{
    for (auto& [index, handle] : m_DictDynamicSceneManager) {
        (void)index;
        if (DynamicSceneManager* manager = handle.Get()) {
            manager->Reset(true);
            // Going with the node anyway when that is being destroyed.
            if (!GetNode()->IsBeingDestroyed())
                manager->GetWorld().DestroyImmediate(manager);
        }
    }
    m_DictDynamicSceneManager.clear();
    m_ListLODData.clear();
    m_CurrentState.reset();
    m_bInit = false;
}

int LODManager::GetLODIndexByDistance(float distance) const
{
    if (m_ListLODData.empty())
        return 0;
    // The bound is exclusive: with maxHeight 100 and 300, height 50 gives 0, 100 gives 1, and 500
    // falls through to the last index, 1.
    for (size_t i = 0; i < m_ListLODData.size(); ++i)
        if (distance < m_ListLODData[i].maxHeight)
            return int(i);
    return int(m_ListLODData.size()) - 1;
}

void LODManager::ChangeState(int index)
{
    if (!GetFocusPosition) {
        engine::LogError("GetFocusPosition callback is null!", GetName());
        return;
    }
    if (index < 0 || index >= int(m_ListLODData.size())) {
        engine::LogError("Index out of range. Length of LODData is " + std::to_string(m_ListLODData.size()), GetName());
        return;
    }
    const LODData& level = m_ListLODData[size_t(index)];
    // Ids are truncated maxHeight values, so choosing the current level again is a no-op, and so
    // is moving between levels at 100.2 and 100.8, which both have id 100.
    if (m_CurrentState && !m_CurrentState->CheckExitState(LODState::StateId(level.maxHeight)))
        return;
    ChangeState(std::make_shared<LODState>(level, m_DictDynamicSceneManager[index], GetFocusPosition));
}

void LODManager::ChangeState(std::shared_ptr<LODState> nextState)
{
    // Held here while its steps run: a step's action may change the state again.
    if (std::shared_ptr<LODState> current = m_CurrentState)
        current->OnExitState();
    m_CurrentState = nextState;
    if (nextState)
        nextState->OnEnterState();
}

void LODManager::AutoChangeState()
{
    if (!GetHeight) {
        engine::LogError("GetHeight callback is null!", GetName());
        return;
    }
    const float now = float(GetWorld().Time().RealTime());
    if (now - m_LastSwitchTime < m_SwitchIntervalTime)
        return;
    ChangeState(GetLODIndexByDistance(GetHeight()));
    // Restarts the interval after a check even when the level stayed the same.
    m_LastSwitchTime = now;
}

int LODManager::CurrentIndex() const
{
    if (!m_CurrentState)
        return -1;
    // The null test matters because a destroyed manager would otherwise match a state whose own
    // manager is gone too.
    for (const auto& [index, handle] : m_DictDynamicSceneManager)
        if (handle.Get() && handle.Get() == m_CurrentState->Manager())
            return index;
    return -1;
}

DynamicSceneManager* LODManager::GetDynamicSceneManager(int index) const
{
    auto it = m_DictDynamicSceneManager.find(index);
    return it == m_DictDynamicSceneManager.end() ? nullptr : it->second.Get();
}

void LODManager::Update()
{
    if (!m_bInit || m_ListLODData.empty())
        return;
    // Holds back refreshing and switching alike, and the frame that uses up the delay is skipped
    // too: 0.05 s at 0.02 s per frame skips three frames.
    if (m_UpdateDelayTime > 0.0f) {
        m_UpdateDelayTime -= GetWorld().Time().DeltaTime();
        return;
    }
    if (std::shared_ptr<LODState> current = m_CurrentState)
        current->OnStayState();
    if (m_bAutoChangeState)
        AutoChangeState();
}

void LODManager::OnDestroy()
{
    Reset();
}

} // namespace Trellis::Runtime

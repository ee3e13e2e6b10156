#pragma once
// The engine world: the node tree, the clock, the frame loop, deferred destruction, routines,
// the current scene and the per-world services (singletons, pools). Everything global hangs off
// one world; the process-wide accessors read the current one. Single thread: the main thread.

#include "Clock.h"
#include "Node.h"
#include "Object.h"
#include "ObjectPool.h"
#include "Routine.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

// Input runs first in a frame, FixedStep after the components' fixed updates of each fixed step
// (the physics step), Update right after the components' updates, Render after the late updates,
// AfterDestroys last, once the frame's deferred destroys are done.
enum class FramePhase { Input, Update, Render, FixedStep, AfterDestroys };

namespace detail {
inline std::atomic<size_t> g_NextServiceIndex{0};
template <class T>
size_t ServiceIndex()
{
    static const size_t index = g_NextServiceIndex++;
    return index;
}
} // namespace detail

class World {
public:
    // A new world becomes the current one until it is destroyed.
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();
    // Memory of this world's nodes and components.
    ObjectPool& Objects() { return *m_Objects; }

    // Nodes
    Node* CreateNode(std::string name, Node* parent = nullptr);
    std::vector<Node*> RootNodes() const;
    Node* FindRoot(std::string_view name) const;
    // "a/b/c" from a top-level node; inactive nodes included.
    Node* Find(std::string_view path) const;

    // Deferred to the end of the frame; a second request changes nothing.
    void Destroy(Node* node);
    void Destroy(Component* component);
    // At once: disable and destroy hooks run now, the memory is released at the end of the frame.
    void DestroyImmediate(Node* node);
    void DestroyImmediate(Component* component);

    // One frame: input, fixed steps, updates, routines, late updates, render, end-of-frame routines,
    // deferred destroys, the hooks after them.
    void Step(float deltaTime);
    bool InFrame() const { return m_InFrame; }
    // True while the routines awaiting the end of the frame run.
    bool InEndOfFrame() const { return m_InEndOfFrame; }
    Clock& Time() { return m_Clock; }
    const Clock& Time() const { return m_Clock; }

    // Per-frame callbacks of the platform layer (host input, rendering). Returns an id for removal.
    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);

    // The current scene: replacing it destroys every top-level node not marked to survive.
    void ReplaceScene(std::string name);
    const std::string& SceneName() const { return m_SceneName; }
    int SceneCount() const { return m_SceneCount; }

    // The first active component of T in the tree, depth-first from the top-level nodes.
    template <class T>
    T* FindComponent(bool includeInactive = false) const
    {
        for (const auto& root : m_Roots)
            if (!root->IsDestroyed())
                if (T* t = root->GetComponentInChildren<T>(includeInactive))
                    return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const
    {
        std::vector<T*> out;
        for (const auto& root : m_Roots)
            if (!root->IsDestroyed())
                for (T* t : root->GetComponentsInChildren<T>(includeInactive))
                    out.push_back(t);
        return out;
    }

    // Per-world service of type T, made on first use and destroyed with the world, after the nodes.
    template <class T>
    T& Service()
    {
        size_t index = detail::ServiceIndex<T>();
        if (index >= m_Services.size())
            m_Services.resize(index + 1);
        if (!m_Services[index]) {
            m_Services[index] = std::make_shared<T>();
            m_ServiceOrder.push_back(index);
        }
        return *static_cast<T*>(m_Services[index].get());
    }
    template <class T>
    T* FindService() const
    {
        size_t index = detail::ServiceIndex<T>();
        return index < m_Services.size() ? static_cast<T*>(m_Services[index].get()) : nullptr;
    }
    template <class T>
    void ResetService()
    {
        size_t index = detail::ServiceIndex<T>();
        if (index < m_Services.size())
            m_Services[index].reset();
    }

    // True while the world tears down; singletons are not created then.
    bool IsShuttingDown() const { return m_ShuttingDown; }

    // Layer names 0..31.
    const std::string& LayerToName(int layer) const;
    int NameToLayer(std::string_view name) const;
    void SetLayerName(int layer, std::string name);

    // Routines (see Component::StartRoutine).
    RoutineHandle StartRoutine(Routine routine, Component* owner);
    RoutineHandle StartRoutine(Routine::Handle coroutine, Component* owner);
    void StopRoutine(const RoutineHandle& routine);
    void StopRoutinesOf(const Component* owner);
    size_t RoutineCount() const;

private:
    friend class Component;
    friend class Node;
    void RegisterLive(Component* component);
    void DestroyNodeNow(Node* node);
    void DestroyComponentNow(Component* component);
    void DestroyComponentNow(Component* component, std::vector<std::shared_ptr<Component>>& graveyard);
    void RunDeferredDestroys();
    void SweepLive();
    static uint8_t HooksOf(Component* component);
    void RunRoutines();
    void RunEndOfFrameRoutines();
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Bury(std::shared_ptr<Node> node);
    void ReleaseBuried();
    void PlanReadAhead(const Node* root);
    void ReadAhead();

    ObjectPool* m_Objects = ObjectPool::Create(); // released last; see ObjectPool
    Clock m_Clock;
    PoolVector<std::shared_ptr<Node>> m_Roots { PoolAllocator<std::shared_ptr<Node>>(m_Objects) };
    // Awake components whose class overrides a frame hook, in registration order, with those hooks
    // (a pass skips a component whose hook would do nothing); a destroyed one leaves an empty
    // entry, swept once they make up half the list.
    struct LiveEntry {
        Handle<Component> component;
        uint8_t hooks = 0;
        bool started = false; // mirrors the component's, so a started one is not read again
    };
    std::vector<LiveEntry> m_Live;
    size_t m_LiveEmpty = 0;
    std::vector<std::shared_ptr<Object>> m_DestroyQueue;
    // Destroyed objects kept to the end of the frame; nodes apart, as they outlive their components.
    std::vector<std::shared_ptr<Component>> m_BuriedComponents;
    std::vector<std::shared_ptr<Node>> m_BuriedNodes;
    std::vector<std::shared_ptr<Component>> m_HeldComponents; // see DestroyNodeNow, innermost last
    std::vector<Object*> m_DestroyWalk; // the node destroys' snapshots, innermost last
    // The outermost destroy's tree, breadth first, and its nodes in the order the walk reaches
    // them, with how many it reached so far (see PlanReadAhead).
    struct PlannedNode {
        const Node* node;
        uint32_t firstChild, childCount;
    };
    std::vector<PlannedNode> m_PlannedTree;
    struct PlannedFamily {
        uint32_t next, first; // its children left: [first, next)
    };
    std::vector<PlannedFamily> m_PlanStack;
    std::vector<const Node*> m_WalkAhead;
    size_t m_WalkReached = 0;
    // Destroys, activation walks and releases running. They hold plain pointers, so nothing is
    // released meanwhile: a buried object waits for the next release.
    int m_Walks = 0;
    struct WalkGuard {
        explicit WalkGuard(World& world) : walks(world.m_Walks) { ++walks; }
        ~WalkGuard() { --walks; }
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;
        int& walks;
    };
    std::vector<std::shared_ptr<RoutineState>> m_Routines;
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> m_Hooks;
    int m_NextHookId = 1;
    std::vector<std::shared_ptr<void>> m_Services;
    std::vector<size_t> m_ServiceOrder;
    std::array<std::string, 32> m_LayerNames;
    std::string m_SceneName;
    int m_SceneCount = 0;
    double m_FixedAccumulator = 0.0;
    bool m_InFrame = false;
    bool m_InEndOfFrame = false;
    bool m_ShuttingDown = false;
};

// The current world; a programming error (logged, then abort) when there is none.
World& CurrentWorld();

} // namespace engine

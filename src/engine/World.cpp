#include "World.h"

#include "Component.h"
#include "Log.h"
#include "RoutineState.h"
#include "TreeClock.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <typeinfo>

namespace engine {

namespace {

enum FrameHook : uint8_t { kStart = 1, kUpdate = 2, kLateUpdate = 4, kFixedUpdate = 8 };
constexpr uint8_t kEveryHook = kStart | kUpdate | kLateUpdate | kFixedUpdate;
// How many nodes ahead of the destroy walk a node's components are asked for; its component list
// twice as far ahead, the node itself three times.
constexpr size_t kWalkAhead = 4;
// How far ahead of the planning pass a node is asked for, and its child list half as far.
constexpr size_t kPlanAhead = 16;

} // namespace

// The frame hooks the component's class overrides. With GCC the final overrider is read from the
// object (a bound member function); elsewhere every hook counts as overridden.
uint8_t World::HooksOf(Component* c)
{
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    // They only depend on the dynamic type: remembered per type, direct-mapped (main thread only).
    struct Known {
        const std::type_info* type = nullptr;
        uint8_t hooks = 0;
    };
    static std::array<Known, 64> s_Known {};
    const std::type_info* type = &typeid(*c);
    Known& known = s_Known[(reinterpret_cast<std::uintptr_t>(type) >> 4) % s_Known.size()];
    if (known.type == type) [[likely]]
        return known.hooks;
    // Out of line, so the remembered case stays a few instructions.
    auto find = [](Component* probed) __attribute__((noinline)) {
        using Fn = void (*)(Component*);
        static Component plain;
        auto overrides = [probed](void (Component::*hook)()) { return Fn(probed->*hook) != Fn(plain.*hook); };
        uint8_t hooks = 0;
        hooks |= overrides(&Component::Start) ? kStart : 0;
        hooks |= overrides(&Component::Update) ? kUpdate : 0;
        hooks |= overrides(&Component::LateUpdate) ? kLateUpdate : 0;
        hooks |= overrides(&Component::FixedUpdate) ? kFixedUpdate : 0;
        return hooks;
    };
    known = { type, find(c) };
    return known.hooks;
#pragma GCC diagnostic pop
#else
    (void)c;
    return kEveryHook;
#endif
}

namespace {
// Main thread only. The current world is the most recently made one that still lives.
std::vector<World*> g_Worlds;
World* g_Current = nullptr;
} // namespace

World::World()
{
    g_Worlds.push_back(this);
    g_Current = this;
    m_LayerNames[0] = "Default";
    m_LayerNames[1] = "TransparentFX";
    m_LayerNames[2] = "Ignore Raycast";
    m_LayerNames[4] = "Water";
    m_LayerNames[5] = "UI";
}

World::~World()
{
    m_ShuttingDown = true;
    // Routine frames first: their locals may hold handles, never the other way round. A local's
    // destructor may start another routine, so the list is taken before it is walked.
    while (!m_Routines.empty()) {
        std::vector<std::shared_ptr<RoutineState>> routines = std::move(m_Routines);
        m_Routines.clear();
        for (const auto& r : routines)
            r->Kill();
    }
    while (!m_Roots.empty()) {
        std::shared_ptr<Node> root = m_Roots.back();
        DestroyNodeNow(root.get());
    }
    m_DestroyQueue.clear();
    ReleaseBuried();
    m_Live.clear();
    for (auto it = m_ServiceOrder.rbegin(); it != m_ServiceOrder.rend(); ++it)
        m_Services[*it].reset();
    std::erase(g_Worlds, this);
    g_Current = g_Worlds.empty() ? nullptr : g_Worlds.back();
    m_Objects->Release();
}

World* World::Current() { return g_Current; }

World& CurrentWorld()
{
    if (!g_Current) {
        LogError("No engine world exists.");
        std::abort();
    }
    return *g_Current;
}

Node* World::CreateNode(std::string name, Node* parent)
{
    if (parent && (parent->IsDestroyed() || &parent->GetWorld() != this)) {
        LogError("Cannot create node " + name + " under a destroyed node or a node of another world.");
        parent = nullptr;
    }
    auto node = MakeObjectIn<Node>(m_Objects, *this, std::move(name));
    Node* raw = node.get();
    raw->m_Parent = parent;
    (parent ? parent->m_Children : m_Roots).push_back(std::move(node));
    AdvanceTreeClock();
    if (parent)
        parent->ChildrenChanged();
    return raw;
}

std::vector<Node*> World::RootNodes() const
{
    std::vector<Node*> out;
    for (const auto& r : m_Roots)
        if (!r->IsDestroyed())
            out.push_back(r.get());
    return out;
}

Node* World::FindRoot(std::string_view name) const
{
    for (const auto& r : m_Roots)
        if (!r->IsDestroyed() && r->GetName() == name)
            return r.get();
    return nullptr;
}

Node* World::Find(std::string_view path) const
{
    size_t slash = path.find('/');
    Node* root = FindRoot(path.substr(0, slash));
    if (!root || slash == std::string_view::npos)
        return root;
    return root->Find(path.substr(slash + 1));
}

void World::Destroy(Node* node)
{
    if (!node || node->IsDestroyed() || node->m_DestroyPending)
        return;
    node->m_DestroyPending = true;
    m_DestroyQueue.push_back(node->shared_from_this());
}

void World::Destroy(Component* component)
{
    if (!component || component->IsDestroyed() || component->m_DestroyPending)
        return;
    component->m_DestroyPending = true;
    m_DestroyQueue.push_back(component->shared_from_this());
}

void World::DestroyImmediate(Node* node)
{
    if (node && !node->IsDestroyed())
        DestroyNodeNow(node);
}

void World::DestroyImmediate(Component* component)
{
    if (component && !component->IsDestroyed())
        DestroyComponentNow(component);
}

// Kept until the end of the frame so that code still running on its stack stays valid (a component
// goes to the graveyard its destroy names).
void World::Bury(std::shared_ptr<Node> node) { m_BuriedNodes.push_back(std::move(node)); }

void World::ReleaseBuried()
{
    if (m_Walks)
        return; // a walk (or a release) further up the stack holds objects by plain pointer
    WalkGuard release(*this);
    // First buried first: a tree is buried in the reverse of the order it was made (see
    // DestroyNodeNow), and the pool hands out the slot given back last first, so a tree made again
    // takes its slots in the order they were first carved, every time. Every component goes before
    // any node, so a node outlives its components.
    // Each entry is taken off its list before release: a destructor may bury more, which this
    // same pass releases.
    // A large tree no longer sits in the cache by now: the objects a few places ahead are asked for
    // early, so their loads overlap.
    auto releaseFirstBuriedFirst = [](auto& buried) {
        constexpr size_t kAhead = 8;
        for (size_t i = 0; i < buried.size(); ++i) {
            if (i + kAhead < buried.size())
                PrefetchObject(buried[i + kAhead].get());
            auto first = std::move(buried[i]);
        }
        buried.clear();
    };
    releaseFirstBuriedFirst(m_BuriedComponents);
    releaseFirstBuriedFirst(m_BuriedNodes);
}

void World::DestroyComponentNow(Component* c) { DestroyComponentNow(c, m_BuriedComponents); }

void World::DestroyComponentNow(Component* c, std::vector<std::shared_ptr<Component>>& graveyard)
{
    if (c->IsBeingDestroyed())
        return;
    c->m_Destroying = true;
    // A component on a node lives in the node's list until it is buried; one without a node is
    // held here through its hooks.
    std::shared_ptr<Component> keep;
    if (!c->m_Node)
        keep = std::static_pointer_cast<Component>(c->shared_from_this());
    WalkGuard walk(*this);
    StopRoutinesOf(c);
    if (c->m_EnableCalled) {
        c->m_EnableCalled = false;
        c->OnDisable();
    }
    if (c->m_Awoken)
        c->OnDestroy();
    c->m_Destroyed = true;
    AdvanceTreeClock();
    if (c->m_LiveIndex < m_Live.size() && m_Live[c->m_LiveIndex].component.Key() == c) {
        m_Live[c->m_LiveIndex].component.Reset();
        ++m_LiveEmpty;
    }
    c->m_LiveIndex = SIZE_MAX;
    if (Node* node = c->m_Node) {
        // From the back: a node's components go last first.
        auto& list = node->m_Components;
        auto it = std::find_if(list.rbegin(), list.rend(), [c](const auto& p) { return p.get() == c; });
        if (it != list.rend()) {
            keep = std::move(*it);
            list.erase(std::next(it).base());
        }
    }
    if (!keep)
        keep = std::static_pointer_cast<Component>(c->shared_from_this());
    graveyard.push_back(std::move(keep)); // kept to the end of the frame, like a node
}

// The destroy walk follows pointers, from node to list to component, so on a tree that has left
// the cache it would wait on each load in turn. Its order is known before it starts: the tree is
// read here breadth first, where the loads of a whole family overlap, and its nodes laid out in
// walk order (a node, then its children last first), so that the walk can ask for what it needs a
// few nodes ahead. A hint only: hooks may change the tree meanwhile, and a node they moved is
// still safe to read, as nothing is released while a destroy runs.
void World::PlanReadAhead(const Node* root)
{
    m_PlannedTree.assign(1, { root, 0, 0 });
    for (size_t i = 0; i < m_PlannedTree.size(); ++i) {
        if (i + kPlanAhead < m_PlannedTree.size())
            PrefetchLine(&m_PlannedTree[i + kPlanAhead].node->m_Children);
        if (i + kPlanAhead / 2 < m_PlannedTree.size())
            if (const auto& later = m_PlannedTree[i + kPlanAhead / 2].node->m_Children; !later.empty())
                PrefetchBytes(later.data(), later.size() * sizeof(later[0]));
        const auto& children = m_PlannedTree[i].node->m_Children;
        m_PlannedTree[i].firstChild = uint32_t(m_PlannedTree.size());
        m_PlannedTree[i].childCount = uint32_t(children.size());
        for (const auto& child : children)
            m_PlannedTree.push_back({ child.get(), 0, 0 });
    }
    // Each family on the stack with the children it has left, taken last first.
    m_WalkAhead.assign(1, root);
    m_WalkReached = 0;
    const PlannedNode& top = m_PlannedTree[0];
    m_PlanStack.assign(1, { top.firstChild + top.childCount, top.firstChild });
    while (!m_PlanStack.empty()) {
        PlannedFamily& family = m_PlanStack.back();
        if (family.next == family.first) {
            m_PlanStack.pop_back();
            continue;
        }
        const PlannedNode& child = m_PlannedTree[--family.next];
        m_WalkAhead.push_back(child.node);
        if (child.childCount)
            m_PlanStack.push_back({ child.firstChild + child.childCount, child.firstChild });
    }
}

// Called as the walk reaches each node. Asks for the node three steps of kWalkAhead ahead, the
// component list of the one two steps ahead (its node asked for a step before) and the components
// of the one a step ahead (their list asked for a step before).
void World::ReadAhead()
{
    const size_t reached = m_WalkReached++;
    const size_t count = m_WalkAhead.size();
    if (reached + 3 * kWalkAhead < count)
        PrefetchObject(m_WalkAhead[reached + 3 * kWalkAhead]);
    if (reached + 2 * kWalkAhead < count)
        PrefetchLine(m_WalkAhead[reached + 2 * kWalkAhead]->m_Components.data());
    if (reached + kWalkAhead < count)
        for (const auto& c : m_WalkAhead[reached + kWalkAhead]->m_Components)
            PrefetchObject(c.get());
}

void World::DestroyNodeNow(Node* node)
{
    if (node->IsBeingDestroyed())
        return;
    node->m_Destroying = true;
    // The outermost destroy of a family plans the walk's read-ahead; a destroy its hooks ask for
    // reads no plan of its own.
    const bool plans = m_Walks == 0 && !node->m_Children.empty();
    if (plans)
        PlanReadAhead(node);
    ReadAhead();
    // Nothing is released while a destroy runs (see ReleaseBuried), so the walks below hold plain
    // pointers: an entry taken off its list lives on buried or under its new parent. The node
    // itself stays in its parent's list (or the top-level list) until it is detached below.
    WalkGuard walk(*this);
    if (node->ActiveInHierarchy())
        for (size_t i = 0; i < node->m_Components.size(); ++i) {
            Component* c = node->m_Components[i].get();
            if (c->m_EnableCalled) {
                c->m_EnableCalled = false;
                c->OnDisable();
            }
        }
    // Over snapshots, last first: hooks may detach children, and an entry whose destroy is already
    // running further up the stack is finished (and removed) by that call. One stack serves every
    // walk; a nested walk pushes above this one and pops back before returning.
    size_t base = m_DestroyWalk.size();
    for (const auto& c : node->m_Components)
        m_DestroyWalk.push_back(c.get());
    // The node's components were made before its children's, so they are buried after them, like
    // the node itself: held apart meanwhile (a node without children buries them at once).
    const size_t held = m_HeldComponents.size();
    auto& graveyard = node->m_Children.empty() ? m_BuriedComponents : m_HeldComponents;
    for (size_t i = m_DestroyWalk.size(); i-- > base;)
        DestroyComponentNow(static_cast<Component*>(m_DestroyWalk[i]), graveyard);
    m_DestroyWalk.resize(base);
    for (const auto& child : node->m_Children)
        m_DestroyWalk.push_back(child.get());
    for (size_t i = m_DestroyWalk.size(); i-- > base;)
        if (auto* child = static_cast<Node*>(m_DestroyWalk[i]); child->m_Parent == node)
            DestroyNodeNow(child);
    m_DestroyWalk.resize(base);
    std::move(m_HeldComponents.begin() + ptrdiff_t(held), m_HeldComponents.end(),
        std::back_inserter(m_BuriedComponents));
    m_HeldComponents.resize(held);
    node->m_Destroyed = true;
    AdvanceTreeClock();
    std::shared_ptr<Node> keep = node->DetachFromParent();
    if (!keep)
        keep = std::static_pointer_cast<Node>(node->shared_from_this());
    Bury(std::move(keep));
    if (plans)
        m_WalkAhead.clear();
}

void World::RunDeferredDestroys()
{
    // Destroy hooks may ask for more destroys; they run in this same pass.
    for (size_t i = 0; i < m_DestroyQueue.size(); ++i) {
        std::shared_ptr<Object> obj = m_DestroyQueue[i];
        if (obj->IsDestroyed())
            continue;
        if (auto* node = dynamic_cast<Node*>(obj.get()))
            DestroyNodeNow(node);
        else if (auto* comp = dynamic_cast<Component*>(obj.get()))
            DestroyComponentNow(comp);
    }
    m_DestroyQueue.clear();
    ReleaseBuried();
    if (m_LiveEmpty * 2 >= m_Live.size())
        SweepLive();
}

void World::SweepLive()
{
    size_t out = 0;
    for (size_t i = 0; i < m_Live.size(); ++i) {
        Component* c = m_Live[i].component.Get();
        if (!c)
            continue;
        if (out != i) {
            m_Live[out] = std::move(m_Live[i]);
            c->m_LiveIndex = out;
        }
        ++out;
    }
    m_Live.resize(out);
    m_LiveEmpty = 0;
}

void World::RegisterLive(Component* component)
{
    // No pass calls anything on a component without frame hooks: it needs no entry.
    const uint8_t hooks = HooksOf(component);
    if (!(hooks & kEveryHook))
        return;
    component->m_LiveIndex = m_Live.size();
    m_Live.push_back({ Handle<Component>(component), hooks });
}

void World::Step(float deltaTime)
{
    if (m_InFrame) {
        LogError("World::Step called from inside a frame.");
        return;
    }
    m_InFrame = true;
    m_Clock.Advance(deltaTime);

    for (size_t i = 0; i < m_Hooks.size(); ++i)
        if (m_Hooks[i].phase == FramePhase::Input && m_Hooks[i].fn) {
            auto fn = m_Hooks[i].fn;
            fn();
        }

    m_FixedAccumulator += deltaTime;
    for (int steps = 0; m_FixedAccumulator >= m_Clock.m_FixedDeltaTime && steps < 8; ++steps) {
        m_FixedAccumulator -= m_Clock.m_FixedDeltaTime;
        size_t n = m_Live.size();
        for (size_t i = 0; i < n; ++i) {
            if (!(m_Live[i].hooks & kFixedUpdate))
                continue;
            if (Component* c = m_Live[i].component.Get(); c && c->m_Started && c->IsActiveAndEnabled())
                c->FixedUpdate();
        }
        for (size_t h = 0; h < m_Hooks.size(); ++h)
            if (m_Hooks[h].phase == FramePhase::FixedStep && m_Hooks[h].fn) {
                auto fn = m_Hooks[h].fn;
                fn();
            }
    }
    if (m_FixedAccumulator >= m_Clock.m_FixedDeltaTime)
        m_FixedAccumulator = 0.0;

    size_t n = m_Live.size();
    for (size_t i = 0; i < n; ++i) {
        // Started or not, a component without Update does nothing here; one without any hook
        // never needs its start (only the later passes read it).
        const LiveEntry& entry = m_Live[i];
        if (!(entry.hooks & kUpdate) && (entry.started || !(entry.hooks & kEveryHook)))
            continue;
        Component* c = entry.component.Get();
        if (!c || !c->IsActiveAndEnabled())
            continue;
        if (!c->m_Started) {
            c->m_Started = true;
            m_Live[i].started = true;
            c->Start();
            if (!c->IsActiveAndEnabled())
                continue;
        }
        c->Update();
    }

    for (size_t i = 0; i < m_Hooks.size(); ++i)
        if (m_Hooks[i].phase == FramePhase::Update && m_Hooks[i].fn) {
            auto fn = m_Hooks[i].fn;
            fn();
        }

    RunRoutines();

    n = m_Live.size();
    for (size_t i = 0; i < n; ++i) {
        if (!(m_Live[i].hooks & kLateUpdate))
            continue;
        if (Component* c = m_Live[i].component.Get(); c && c->m_Started && c->IsActiveAndEnabled())
            c->LateUpdate();
    }

    for (size_t i = 0; i < m_Hooks.size(); ++i)
        if (m_Hooks[i].phase == FramePhase::Render && m_Hooks[i].fn) {
            auto fn = m_Hooks[i].fn;
            fn();
        }

    RunEndOfFrameRoutines();
    RunDeferredDestroys();
    for (size_t i = 0; i < m_Hooks.size(); ++i)
        if (m_Hooks[i].phase == FramePhase::AfterDestroys && m_Hooks[i].fn) {
            auto fn = m_Hooks[i].fn;
            fn();
        }
    std::erase_if(m_Hooks, [](const Hook& h) { return h.id == 0; });
    m_InFrame = false;
}

int World::AddFrameHook(FramePhase phase, std::function<void()> hook)
{
    int id = m_NextHookId++;
    m_Hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void World::RemoveFrameHook(int id)
{
    if (!m_InFrame) {
        std::erase_if(m_Hooks, [id](const Hook& h) { return h.id == id; });
        return;
    }
    // Inside a frame the list is being walked: clear the hook now, sweep it at the end of the frame.
    for (Hook& h : m_Hooks)
        if (h.id == id) {
            h.fn = nullptr;
            h.id = 0;
        }
}

void World::ReplaceScene(std::string name)
{
    std::vector<Node*> doomed;
    for (const auto& r : m_Roots)
        if (!r->IsDestroyed() && !r->m_DontDestroyOnLoad)
            doomed.push_back(r.get());
    for (Node* node : doomed)
        DestroyNodeNow(node);
    m_SceneName = std::move(name);
    ++m_SceneCount;
    m_Clock.ResetSceneTime();
}

const std::string& World::LayerToName(int layer) const
{
    static const std::string empty;
    return layer >= 0 && layer < 32 ? m_LayerNames[size_t(layer)] : empty;
}

int World::NameToLayer(std::string_view name) const
{
    for (size_t i = 0; i < m_LayerNames.size(); ++i)
        if (!name.empty() && m_LayerNames[i] == name)
            return int(i);
    return -1;
}

void World::SetLayerName(int layer, std::string name)
{
    if (layer >= 0 && layer < 32)
        m_LayerNames[size_t(layer)] = std::move(name);
}

} // namespace engine

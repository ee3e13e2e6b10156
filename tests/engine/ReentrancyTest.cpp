// Hooks that change the tree while the engine walks it, routines that stop mid-await, and more
// than one world.

#include "engine/Component.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {
// A component whose hooks run what the test gives it and count their calls.
struct Probe : Component {
    std::function<void(Probe&)> onAwake, onEnable, onDisable, onDestroy;
    int awakes = 0, enables = 0, disables = 0, destroys = 0;
    void Awake() override { ++awakes; if (onAwake) onAwake(*this); }
    void OnEnable() override { ++enables; if (onEnable) onEnable(*this); }
    void OnDisable() override { ++disables; if (onDisable) onDisable(*this); }
    void OnDestroy() override { ++destroys; if (onDestroy) onDestroy(*this); }
};
} // namespace

TEST(Reentrancy, DestroyHooksThatDestroyAgainRunOnce)
{
    World world;
    Node* n = world.CreateNode("n");
    Probe* p = n->AddComponent<Probe>();
    Handle<Probe> h = p;
    p->onDestroy = [](Probe& self) {
        self.GetWorld().DestroyImmediate(self.GetNode());
        self.GetWorld().DestroyImmediate(&self);
    };
    world.DestroyImmediate(p);
    world.Step(0.02f);
    EXPECT_FALSE(h);
    EXPECT_TRUE(world.RootNodes().empty());
}

TEST(Reentrancy, ActivationWalksSurviveHooksThatChangeTheNode)
{
    World world;
    Node* parent = world.CreateNode("p");
    parent->SetActive(false);
    Node* n = world.CreateNode("n", parent);
    Probe* selfDestroying = n->AddComponent<Probe>();
    Probe* next = n->AddComponent<Probe>();
    selfDestroying->onAwake = [](Probe& self) { self.GetWorld().DestroyImmediate(&self); };
    Node* a = world.CreateNode("a", parent);
    Node* b = world.CreateNode("b", parent);
    a->AddComponent<Probe>()->onEnable = [](Probe& self) { self.GetWorld().DestroyImmediate(self.GetNode()); };
    Probe* sibling = b->AddComponent<Probe>();
    parent->SetActive(true);
    EXPECT_EQ(next->awakes, 1) << "the component after one that destroyed itself";
    EXPECT_EQ(next->enables, 1);
    EXPECT_EQ(sibling->awakes, 1) << "the sibling after a node that destroyed itself";

    next->onDisable = [](Probe& self) {
        for (Probe* other : self.GetNode()->GetComponents<Probe>())
            if (other != &self)
                self.GetWorld().DestroyImmediate(other);
    };
    Probe* third = n->AddComponent<Probe>();
    Probe* fourth = n->AddComponent<Probe>();
    fourth->onDisable = [](Probe& self) { self.GetWorld().DestroyImmediate(&self); };
    parent->SetActive(false);
    EXPECT_EQ(next->disables, 1);
    EXPECT_EQ(third->disables, 1);
    EXPECT_EQ(fourth->disables, 1);

    // An Awake that switches its node off keeps the later components asleep.
    Node* m = world.CreateNode("m");
    m->SetActive(false);
    m->AddComponent<Probe>()->onAwake = [](Probe& self) { self.GetNode()->SetActive(false); };
    Probe* later = m->AddComponent<Probe>();
    m->SetActive(true);
    EXPECT_EQ(later->awakes, 0);
}

TEST(Reentrancy, DestroyedNodesTakeNoNewChildrenOrComponents)
{
    LogCapture log;
    World world;
    Node* doomed = world.CreateNode("doomed");
    Node* child = world.CreateNode("child", doomed);
    Probe* c = child->AddComponent<Probe>();
    int addedDuringDestroy = 0;
    c->onDestroy = [&](Probe&) { addedDuringDestroy += doomed->AddComponent<Probe>() != nullptr; };
    world.DestroyImmediate(doomed);
    EXPECT_TRUE(log.Has(LogType::Error, "Cannot add a component to a destroyed node: doomed"));

    Node* orphan = world.CreateNode("orphan");
    Probe* o = orphan->AddComponent<Probe>();
    Node* gone = world.CreateNode("gone");
    world.DestroyImmediate(gone);
    orphan->SetParent(gone);
    world.Step(0.02f);
    EXPECT_EQ(orphan->GetParent(), nullptr);
    EXPECT_EQ(o->destroys, 0);
    EXPECT_EQ(world.FindRoot("orphan"), orphan);
}

TEST(Reentrancy, StoppingARoutineStopsTheRoutineItAwaits)
{
    World world;
    Probe* host = world.CreateNode("h")->AddComponent<Probe>();
    int ticks = 0;
    auto child = [](int& t) -> Routine {
        for (;;) {
            ++t;
            co_await NextFrame{};
        }
    };
    auto parent = [&](Routine inner) -> Routine { co_await std::move(inner); };
    RoutineHandle r = host->StartRoutine(parent(child(ticks)));
    world.Step(0.02f);
    host->StopRoutine(r);
    int before = ticks;
    world.Step(0.02f);
    EXPECT_EQ(ticks, before);
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST(Reentrancy, FrameHookThatRemovesItselfDoesNotSkipTheNext)
{
    World world;
    int first = 0, second = 0;
    int id = 0;
    id = world.AddFrameHook(FramePhase::Render, [&] {
        ++first;
        world.RemoveFrameHook(id);
    });
    world.AddFrameHook(FramePhase::Render, [&] { ++second; });
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST(Reentrancy, CopyingANodeUnderItselfCopiesTheOriginalOnly)
{
    World world;
    Node* original = world.CreateNode("Truck");
    world.CreateNode("Wheel", original);
    Node* copy = Instantiate(*original, original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetParent(), original);
    EXPECT_EQ(copy->GetName(), "Truck(Clone)");
    EXPECT_EQ(copy->ChildCount(), 1u);
}

TEST(Worlds, RoutinesFollowTheirOwnersWorldAndTheCurrentWorldIsTheNewestLiveOne)
{
    auto a = std::make_unique<World>();
    Probe* host = a->CreateNode("h")->AddComponent<Probe>();
    int resumed = 0;
    auto body = [](int& n) -> Routine {
        co_await NextFrame{};
        ++n;
    };
    auto b = std::make_unique<World>();
    for (int i = 0; i < 5; ++i)
        b->Step(0.02f);
    host->StartRoutine(body(resumed));
    a->Step(0.02f);
    EXPECT_EQ(resumed, 1);

    EXPECT_EQ(World::Current(), b.get());
    a.reset();
    EXPECT_EQ(World::Current(), b.get());
    b.reset();
    EXPECT_EQ(World::Current(), nullptr);
    EXPECT_EQ(LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0));
}

namespace {
// A frame local whose destructor starts a routine elsewhere, as a guard that stops one request
// and so starts the next queued one.
struct StartsOnExit {
    Handle<Component> other;
    int* started;
    ~StartsOnExit()
    {
        if (Component* c = other.Get(); c && !c->IsBeingDestroyed()) {
            ++*started;
            c->StartRoutine([]() -> Routine { co_await NextFrame {}; }());
        }
    }
};

Routine HoldsAGuard(Component* other, int* started)
{
    StartsOnExit guard { other, started };
    for (;;)
        co_await NextFrame {};
}
} // namespace

TEST(Reentrancy, StoppingRoutinesWhoseFramesStartRoutinesWalksSafely)
{
    // Counts around the routine list's growth steps.
    for (int count : { 3, 5, 6, 7, 14, 15, 30, 31 }) {
        SCOPED_TRACE(count);
        int started = 0;
        {
            World world;
            Probe* host = world.CreateNode("h")->AddComponent<Probe>();
            Probe* other = world.CreateNode("o")->AddComponent<Probe>();
            for (int i = 0; i < count; ++i)
                host->StartRoutine(HoldsAGuard(other, &started));
            world.DestroyImmediate(host->GetNode());
            EXPECT_EQ(started, count);
            world.Step(0.02f);

            // The same while the world tears down.
            Probe* third = world.CreateNode("t")->AddComponent<Probe>();
            for (int i = 0; i < count; ++i)
                third->StartRoutine(HoldsAGuard(other, &started));
        }
        EXPECT_EQ(started, 2 * count);
    }
}

namespace {
Routine DestroysOwner(Component* owner)
{
    owner->GetWorld().DestroyImmediate(owner);
    co_return;
}
} // namespace

TEST(Reentrancy, ARoutineWhoseOwnerIsDestroyedWhileItRunsStopsAtItsNextAwait)
{
    struct Case {
        const char* what;
        std::function<Routine(Component*, std::string&)> routine;
    };
    const std::vector<Case> cases = {
        { "a sub-routine destroys it",
            [](Component* owner, std::string& log) -> Routine {
                log += "a";
                co_await DestroysOwner(owner);
                log += "b";
            } },
        { "a predicate destroys it",
            [](Component* owner, std::string& log) -> Routine {
                log += "a";
                WaitUntil destroyed { [owner] {
                    owner->GetWorld().DestroyImmediate(owner);
                    return true;
                } };
                co_await destroyed;
                log += "b";
            } },
        { "it destroys itself, then awaits a finished routine",
            [](Component* owner, std::string& log) -> Routine {
                log += "a";
                RoutineHandle finished;
                owner->GetWorld().DestroyImmediate(owner);
                co_await finished;
                log += "b";
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        Probe* host = world.CreateNode("h")->AddComponent<Probe>();
        std::string log;
        host->StartRoutine(c.routine(host, log));
        world.Step(0.02f);
        world.Step(0.02f);
        EXPECT_EQ(log, "a");
        EXPECT_EQ(world.RoutineCount(), 0u);
    }
}

namespace {
// Counts its destroy hooks by node name and, when released, reads its node's name.
struct Witness : Component {
    std::map<std::string, int>* destroys = nullptr;
    std::vector<std::string>* released = nullptr;
    std::function<void(Witness&)> onDestroy;
    void OnDestroy() override
    {
        ++(*destroys)[GetName()];
        if (onDestroy)
            onDestroy(*this);
    }
    ~Witness() override { released->push_back(GetName()); }
};

// What the witnesses of a test saw: each node's destroy hooks, and the releases in order.
struct Witnessed {
    std::map<std::string, int> destroys;
    std::vector<std::string> released;
    Node* Make(World& world, const char* name, Node* parent)
    {
        Node* node = world.CreateNode(name, parent);
        Witness* w = node->AddComponent<Witness>();
        w->destroys = &destroys;
        w->released = &released;
        return node;
    }
};
} // namespace

// A deferred destroy of top (children a, b, c, destroyed c first) whose hook on b reaches outside
// b's subtree, or that finds a component of its tree destroyed before. Every hook runs once and
// every object is released once, each node after its components (under ASan, a released one read
// again fails).
TEST(Reentrancy, DeferredDestroyHooksThatReachOutsideTheirSubtree)
{
    struct Nodes {
        World& world;
        Node *top, *a, *a1, *b, *b1, *c, *c1, *other, *other1;
    };
    struct Case {
        const char* name;
        std::function<void(Nodes&)> before; // in the frame, before the deferred destroys
        std::function<void(Nodes&)> onB; // b's destroy hook
        bool otherDestroyed;
    };
    const std::vector<Case> cases = {
        { "nothing", {}, {}, false },
        { "destroys a waiting sibling at once", {}, [](Nodes& n) { n.world.DestroyImmediate(n.a); }, false },
        { "destroys a component of a waiting sibling at once", {},
            [](Nodes& n) { n.world.DestroyImmediate(n.a1->GetComponent<Witness>()); }, false },
        { "moves a waiting sibling under its child", {}, [](Nodes& n) { n.a->SetParent(n.b1); }, false },
        { "makes a node under a waiting sibling", {},
            [](Nodes& n) { n.world.CreateNode("late", n.a); }, false },
        { "reads a child of a node it destroyed at once", {},
            [](Nodes& n) {
                n.world.DestroyImmediate(n.other);
                EXPECT_TRUE(n.other1->IsDestroyed());
            },
            true },
        { "asks for another destroy", {}, [](Nodes& n) { n.world.Destroy(n.other); }, true },
        { "replaces the scene", {}, [](Nodes& n) { n.world.ReplaceScene("next"); }, true },
        { "finds a component destroyed earlier in the frame",
            [](Nodes& n) { n.world.DestroyImmediate(n.c1->GetComponent<Witness>()); }, {}, false },
        { "finds a component destroyed earlier in the pass",
            [](Nodes& n) { n.world.Destroy(n.b1->GetComponent<Witness>()); }, {}, false },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Witnessed seen;
        auto& [destroys, released] = seen;
        {
            World world;
            auto make = [&](const char* name, Node* parent) { return seen.Make(world, name, parent); };
            Node* top = make("top", nullptr);
            Nodes n { world, top, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
            n.a = make("a", top);
            n.a1 = make("a1", n.a);
            n.b = make("b", top);
            n.b1 = make("b1", n.b);
            n.c = make("c", top);
            n.c1 = make("c1", n.c);
            make("c2", n.c1);
            n.other = make("other", nullptr);
            n.other1 = make("other1", n.other);
            if (test.onB)
                n.b->GetComponent<Witness>()->onDestroy = [&](Witness&) { test.onB(n); };
            if (test.before)
                test.before(n);
            world.Destroy(top);
            world.Step(0.02f);
            for (const char* name : { "top", "a", "a1", "b", "b1", "c", "c1", "c2" })
                EXPECT_EQ(destroys[name], 1) << name;
            EXPECT_EQ(destroys["other"], test.otherDestroyed ? 1 : 0);
            EXPECT_EQ(world.FindRoot("other") != nullptr, !test.otherDestroyed);
            EXPECT_EQ(released.size(), test.otherDestroyed ? 10u : 8u);
        }
        EXPECT_EQ(released.size(), 10u);
    }
}

// A component whose release destroys another tree at once: that tree's hooks run, and it is
// released in the same pass, components before their nodes, not left for a later frame.
TEST(Reentrancy, AReleaseThatDestroysMoreReleasesItInTheSamePass)
{
    struct DestroysOnRelease : Component {
        World* world = nullptr;
        Handle<Node> target;
        ~DestroysOnRelease() override
        {
            if (target)
                world->DestroyImmediate(target.Get());
        }
    };
    Witnessed seen;
    auto& [destroys, released] = seen;
    World world;
    auto make = [&](const char* name, Node* parent) { return seen.Make(world, name, parent); };
    Node* first = make("first", nullptr);
    Node* second = make("second", nullptr);
    make("second1", second);
    make("kept", nullptr);
    auto* trigger = first->AddComponent<DestroysOnRelease>();
    trigger->world = &world;
    trigger->target = second;
    world.Destroy(first);
    world.Step(0.02f);
    EXPECT_EQ(destroys, (std::map<std::string, int> { { "first", 1 }, { "second", 1 }, { "second1", 1 } }));
    std::sort(released.begin(), released.end());
    EXPECT_EQ(released, (std::vector<std::string> { "first", "second", "second1" }));
    EXPECT_EQ(world.FindRoot("second"), nullptr);
    ASSERT_NE(world.FindRoot("kept"), nullptr);
}

// The destroy walk reads siblings, their component lists and components ahead of the one it
// destroys. In a family of 16 (and of 300), a hook early in the walk (the last child) changes
// siblings the walk has already read ahead of, and siblings it has not reached yet; every hook
// still runs once and every object is released once, after the frame (under ASan, a released one
// read again fails).
TEST(Reentrancy, DestroyHooksChangeSiblingsTheWalkReadsAhead)
{
    struct Case {
        const char* name;
        std::function<void(World&, std::vector<Node*>&)> onLast; // the last child's hook
    };
    const std::vector<Case> cases = {
        { "destroys siblings at once, near and far",
            [](World& w, std::vector<Node*>& kids) {
                for (int i : { 14, 12, 9, 3, 0 })
                    w.DestroyImmediate(kids[size_t(i)]);
            } },
        { "destroys the components of siblings at once",
            [](World& w, std::vector<Node*>& kids) {
                for (int i : { 13, 10, 8, 2 })
                    w.DestroyImmediate(kids[size_t(i)]->GetComponent<Witness>());
            } },
        { "moves siblings under each other",
            [](World&, std::vector<Node*>& kids) {
                kids[13]->SetParent(kids[2]);
                kids[9]->SetParent(kids[0]);
                kids[4]->SetParent(kids[11]);
                kids[1]->SetParent(kids[6]);
            } },
        { "makes nodes under siblings and in the family",
            [](World& w, std::vector<Node*>& kids) {
                w.CreateNode("late", kids[12]);
                w.CreateNode("late", kids[5]);
            } },
    };
    // A small family, and one larger than the part the walk asks for at once: the hooks then
    // change siblings it asks for later, on the way.
    for (int kChildren : { 16, 300 }) {
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(test.name) + ", " + std::to_string(kChildren) + " children");
            std::map<std::string, int> destroys;
            std::vector<std::string> released;
            {
                World world;
                auto make = [&](std::string name, Node* parent) {
                    Node* node = world.CreateNode(std::move(name), parent);
                    Witness* w = node->AddComponent<Witness>();
                    w->destroys = &destroys;
                    w->released = &released;
                    return node;
                };
                Node* top = make("top", nullptr);
                make("other", nullptr);
                std::vector<Node*> kids;
                for (int i = 0; i < kChildren; ++i) {
                    kids.push_back(make("k" + std::to_string(i), top));
                    make("k" + std::to_string(i) + "c", kids.back());
                }
                kids.back()->GetComponent<Witness>()->onDestroy = [&](Witness&) { test.onLast(world, kids); };
                world.Destroy(top);
                world.Step(0.02f);
                EXPECT_EQ(destroys["top"], 1);
                for (int i = 0; i < kChildren; ++i) {
                    std::string name = "k" + std::to_string(i);
                    EXPECT_EQ(destroys[name], 1) << name;
                    EXPECT_EQ(destroys[name + "c"], 1) << name;
                }
                EXPECT_EQ(destroys["other"], 0);
                EXPECT_EQ(released.size(), size_t(1 + 2 * kChildren));
                EXPECT_EQ(world.RootNodes().size(), 1u);
            }
            EXPECT_EQ(released.size(), size_t(2 + 2 * kChildren));
        }
    }
}

// A destroy reads its tree ahead of the walk, in the walk's order, planned when it starts. In a
// tree four levels of three deep, the hook of the first node walked after the top changes nodes the
// walk reaches later, near and far. Every hook still runs once, nodes moved out of the tree live
// on, and every object is released once (under ASan, a released object or a component list that
// moved, read again, fails).
TEST(Reentrancy, DestroyHooksChangeTheTreeAheadOfTheWalk)
{
    const std::vector<size_t> ahead { 3, 6, 10, 14, 40, 100 }; // places in walk order
    struct Case {
        const char* name;
        std::function<void(World&, const std::vector<Node*>&)> change; // given the nodes in walk order
        std::vector<size_t> movedOut; // the places of the nodes it moves out of the tree
        bool otherDestroyed;
    };
    const std::vector<Case> cases = {
        { "grows the component lists of nodes ahead",
            [&](World&, const std::vector<Node*>& order) {
                for (size_t i : ahead)
                    for (int k = 0; k < 5; ++k)
                        order[i]->AddComponent<Probe>();
            },
            {}, false },
        { "destroys nodes ahead at once",
            [&](World& w, const std::vector<Node*>& order) {
                for (size_t i : ahead)
                    w.DestroyImmediate(order[i]);
            },
            {}, false },
        { "moves nodes ahead out of the tree",
            [](World&, const std::vector<Node*>& order) {
                order[6]->SetParent(nullptr);
                order[40]->SetParent(nullptr);
            },
            { 6, 40 }, false },
        { "destroys another tree at once",
            [](World& w, const std::vector<Node*>&) { w.DestroyImmediate(w.FindRoot("other")); }, {}, true },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Witnessed seen;
        size_t made = 0;
        {
            World world;
            auto make = [&](const std::string& name, Node* parent) {
                ++made;
                return seen.Make(world, name.c_str(), parent);
            };
            Node* top = make("top", nullptr);
            std::vector<Node*> level { top };
            for (int depth = 0; depth < 4; ++depth) {
                std::vector<Node*> next;
                for (Node* parent : level)
                    for (int k = 0; k < 3; ++k)
                        next.push_back(make(parent->GetName() + "." + std::to_string(k), parent));
                level = std::move(next);
            }
            Node* other = make("other", nullptr);
            for (int k = 0; k < 40; ++k)
                make("other." + std::to_string(k), other);
            // The walk's order: a node, then its children last first.
            std::vector<Node*> order;
            std::function<void(Node*)> walk = [&](Node* node) {
                order.push_back(node);
                auto children = node->Children();
                for (auto it = children.rbegin(); it != children.rend(); ++it)
                    walk(*it);
            };
            walk(top);
            ASSERT_EQ(order.size(), 121u);
            std::set<std::string> kept;
            for (size_t i : test.movedOut)
                order[i]->Walk([&](Node& n) { kept.insert(n.GetName()); });
            order[1]->GetComponent<Witness>()->onDestroy = [&](Witness&) { test.change(world, order); };
            std::vector<std::string> names;
            for (Node* node : order)
                names.push_back(node->GetName());

            world.Destroy(top);
            world.Step(0.02f);
            for (const std::string& name : names)
                EXPECT_EQ(seen.destroys[name], kept.count(name) ? 0 : 1) << name;
            EXPECT_EQ(seen.destroys["other"], test.otherDestroyed ? 1 : 0);
            for (size_t i : test.movedOut)
                EXPECT_NE(world.FindRoot(names[i]), nullptr) << names[i];
            EXPECT_EQ(world.RootNodes().size(), (test.otherDestroyed ? 0u : 1u) + test.movedOut.size());
            EXPECT_EQ(seen.released.size(), 121u - kept.size() + (test.otherDestroyed ? 41u : 0u));
        }
        EXPECT_EQ(seen.released.size(), made);
    }
}

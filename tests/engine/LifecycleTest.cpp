/*
 * Pins down when component hooks run: on adding, on activation, within a frame and on destruction.
 * Tests build a world, step it by hand and compare a recorded trace, list of ids or string with
 * the expected order. The rule running through them is that adding and immediate destruction call
 * hooks before returning, while starts, updates and deferred destroys wait for the next step.
 * Update order must hold while components come and go, and later tests cover the clock, frame
 * hooks by phase and log capture.
 */
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {
// Points at the running fixture's trace. It is null in tests without that fixture, where Traced
// components record nothing.
std::vector<std::string>* g_Trace = nullptr;

class Traced : public Component {
public:
    std::string tag = "T";
    int updates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // Counted but not traced, so that expected traces do not grow with the number of frames.
    void Update() override { ++updates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what)
    {
        if (g_Trace)
            g_Trace->push_back(tag + ":" + what);
    }
};

class Base : public Component {};
class Derived : public Base {};

struct TraceFixture : ::testing::Test {
    std::vector<std::string> trace;
    // Declared after the trace and therefore destroyed before it. By then TearDown has cleared the
    // global pointer, so hooks run by the dying world write nowhere.
    World world;
    void SetUp() override { g_Trace = &trace; }
    void TearDown() override { g_Trace = nullptr; }
};
} // namespace

TEST_F(TraceFixture, CreationHookRunsInsideAddOnActiveNode)
{
    Node* n = world.CreateNode("n");
    n->AddComponent<Traced>();
    // Both hooks ran inside AddComponent. Start waits for the first step, and runs only once:
    // after two steps it is still the last entry.
    EXPECT_EQ(trace, (std::vector<std::string>{"T:Awake", "T:OnEnable"}));
    world.Step(0.016f);
    world.Step(0.016f);
    EXPECT_EQ(trace.back(), "T:Start");
    EXPECT_EQ(n->GetComponent<Traced>()->updates, 2);
}

TEST_F(TraceFixture, CreationHookWaitsForFirstActivation)
{
    Node* parent = world.CreateNode("p");
    // The node below is active itself, but its inactive parent holds back its hooks and updates
    // until the parent is switched on.
    parent->SetActive(false);
    Node* n = world.CreateNode("n", parent);
    Traced* t = n->AddComponent<Traced>();
    EXPECT_TRUE(trace.empty());
    world.Step(0.016f);
    EXPECT_EQ(t->updates, 0);
    parent->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"T:Awake", "T:OnEnable"}));
    parent->SetActive(false);
    // Disabling under an inactive parent adds no second OnDisable. Switching the parent back on
    // then leaves the component off, because its own flag is down, and Awake never runs twice.
    t->SetEnabled(false);
    parent->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"T:Awake", "T:OnEnable", "T:OnDisable"}));
    t->SetEnabled(true);
    EXPECT_EQ(trace.back(), "T:OnEnable");
}

TEST_F(TraceFixture, DestroyIsDeferredToEndOfFrameAndHandlesReadNull)
{
    Node* n = world.CreateNode("n");
    Traced* t = n->AddComponent<Traced>();
    Handle<Traced> handle = t;
    Handle<Node> nodeHandle = n;
    world.Destroy(n);
    world.Destroy(n); // a second request changes nothing
    // The request alone ends nothing: the handle stays valid and no hook has run until the frame
    // is over.
    EXPECT_TRUE(handle);
    EXPECT_EQ(trace.back(), "T:OnEnable");
    world.Step(0.016f);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(nodeHandle);
    // Start is in the trace because the node still lives through the frame it was destroyed in;
    // only at the end of it come OnDisable and OnDestroy.
    EXPECT_EQ(trace, (std::vector<std::string>{"T:Awake", "T:OnEnable", "T:Start", "T:OnDisable", "T:OnDestroy"}));
    EXPECT_EQ(world.FindRoot("n"), nullptr);
}

TEST_F(TraceFixture, ImmediateDestroyRunsHooksNowAndKeepsSiblingsUpdating)
{
    Node* n = world.CreateNode("n");
    Traced* a = n->AddComponent<Traced>();
    Traced* b = n->AddComponent<Traced>();
    // The tags change after Awake has run, so only hooks from here on carry the new letters.
    a->tag = "A";
    b->tag = "B";
    Handle<Traced> ha = a, hb = b;
    // The hooks run before the call returns and the handle is empty at once. The sibling that came
    // after it in the list must still get its update in the next frame.
    world.DestroyImmediate(a);
    EXPECT_FALSE(ha);
    EXPECT_EQ(trace.back(), "A:OnDestroy");
    world.Step(0.016f);
    EXPECT_EQ(hb->updates, 1);
    EXPECT_EQ(n->GetComponents<Traced>().size(), 1u);
}

TEST(Components, UpdateOrderSurvivesDestroysAndLaterAdds)
{
    struct Ordered : Component {
        std::vector<int>* out = nullptr;
        int id = 0;
        void Update() override { out->push_back(id); }
    };
    World world;
    std::vector<int> order;
    Node* n = world.CreateNode("n");
    std::vector<Ordered*> parts;
    auto add = [&](int id) {
        Ordered* c = n->AddComponent<Ordered>();
        c->out = &order;
        c->id = id;
        parts.push_back(c);
    };
    for (int i = 0; i < 8; ++i)
        add(i);
    world.Step(0.016f);
    for (int i : { 0, 2, 3, 5, 6 }) // more than half: the list is swept at the frame's end
        world.Destroy(parts[size_t(i)]);
    // Destroyed at once, so 7 is missing from the next frame, while the deferred ones still show
    // up in it.
    world.DestroyImmediate(parts[7]);
    add(8);
    // Drops the ids recorded by the frame before, so that the comparison covers a single frame.
    order.clear();
    world.Step(0.016f); // deferred ones still update in this frame
    EXPECT_EQ(order, (std::vector<int>{ 0, 1, 2, 3, 4, 5, 6, 8 }));
    add(9);
    // The deferred pattern again, after the sweep: 1 runs in this frame and is missing from the
    // next, and the late additions 8 and 9 stay in the order they were added.
    world.Destroy(parts[1]);
    order.clear();
    world.Step(0.016f);
    EXPECT_EQ(order, (std::vector<int>{ 1, 4, 8, 9 }));
    order.clear();
    world.Step(0.016f);
    EXPECT_EQ(order, (std::vector<int>{ 4, 8, 9 }));
}

// Components without frame hooks sit between updating ones; destroying either kind keeps the
// others updating in order, across sweeps of the update list.
TEST(Components, UpdateOrderHoldsBesideComponentsWithoutFrameHooks)
{
    struct Ordered : Component {
        std::vector<int>* out = nullptr;
        int id = 0;
        void Update() override { out->push_back(id); }
    };
    World world;
    std::vector<int> order;
    Node* n = world.CreateNode("n");
    std::vector<Ordered*> ordered;
    std::vector<Component*> plain;
    for (int i = 0; i < 6; ++i) {
        // Alternates the two kinds, one plain component before each updating one, with a seventh
        // plain one added after the loop.
        plain.push_back(n->AddComponent<Component>());
        Ordered* c = n->AddComponent<Ordered>();
        c->out = &order;
        c->id = i;
        ordered.push_back(c);
    }
    plain.push_back(n->AddComponent<Component>());
    world.Step(0.016f);
    EXPECT_EQ(order, (std::vector<int>{ 0, 1, 2, 3, 4, 5 }));
    struct Case {
        // Indexes into the two lists. The cases run one after another on the same world, so an
        // expected order assumes the destroys of the cases before it.
        std::vector<int> plainDestroyed, orderedDestroyed, expected;
    };
    const std::vector<Case> cases = {
        { { 0, 1, 2, 3, 4, 5, 6 }, {}, { 0, 1, 2, 3, 4, 5 } }, // no entries of their own to drop
        { {}, { 1 }, { 0, 2, 3, 4, 5 } },
        { {}, { 0, 2, 3 }, { 4, 5 } }, // more than half gone: swept
    };
    for (const Case& c : cases) {
        std::vector<Handle<Component>> gone;
        for (int i : c.plainDestroyed) {
            gone.emplace_back(plain[size_t(i)]);
            world.Destroy(plain[size_t(i)]);
        }
        for (int i : c.orderedDestroyed) {
            gone.emplace_back(ordered[size_t(i)]);
            world.Destroy(ordered[size_t(i)]);
        }
        // This step carries out the deferred destroys; the order is taken from the frame after,
        // when the destroyed ones no longer run.
        world.Step(0.016f);
        for (const auto& h : gone)
            EXPECT_FALSE(h);
        order.clear();
        world.Step(0.016f);
        EXPECT_EQ(order, c.expected);
    }
    // All seven plain components and four of the six updating ones are gone, which leaves those
    // with ids 4 and 5.
    EXPECT_EQ(n->Components().size(), 2u);
}

// Components whose class has no frame hook stay off the update list; destroying them, at once or
// deferred, before or after their neighbours, leaves the others' order and starts alone.
TEST(Components, ComponentsWithoutFrameHooksLeaveTheUpdateOrderAlone)
{
    struct Ordered : Component {
        std::vector<int>* out = nullptr;
        int id = 0;
        int starts = 0;
        void Start() override { ++starts; }
        void Update() override { out->push_back(id); }
    };
    // Overrides OnDestroy only. That is not a frame hook, so it has to be called even though the
    // component takes no part in the update passes.
    struct Quiet : Component {
        int* destroys = nullptr;
        void OnDestroy() override { ++*destroys; }
    };
    World world;
    std::vector<int> order;
    int quietDestroys = 0;
    Node* n = world.CreateNode("n");
    std::vector<Ordered*> ordered;
    std::vector<Component*> quiet;
    for (int i = 0; i < 6; ++i) {
        Quiet* q = n->AddComponent<Quiet>();
        q->destroys = &quietDestroys;
        // Even indexes hold a Quiet and odd ones a bare Component. Of the three destroyed below,
        // only index 0 is a Quiet, which is why the destroy count ends at 1.
        quiet.push_back(q);
        quiet.push_back(n->AddComponent<Component>());
        Ordered* c = n->AddComponent<Ordered>();
        c->out = &order;
        c->id = i;
        ordered.push_back(c);
    }
    world.Step(0.016f);
    world.DestroyImmediate(quiet[0]);
    world.Destroy(quiet[3]);
    world.Destroy(ordered[1]);
    world.Destroy(ordered[2]);
    // Destroyed at once, so 3 does not update in the coming frame, while the deferred 1 and 2
    // still do.
    world.DestroyImmediate(ordered[3]);
    world.Destroy(quiet[11]);
    order.clear();
    world.Step(0.016f);
    EXPECT_EQ(order, (std::vector<int>{ 0, 1, 2, 4, 5 }));
    EXPECT_EQ(quietDestroys, 1);
    // Joins after the destroys and must run last. The start counts at the end show that
    // reshuffling the list neither repeats nor skips a Start.
    Ordered* late = n->AddComponent<Ordered>();
    late->out = &order;
    late->id = 6;
    n->AddComponent<Component>();
    order.clear();
    world.Step(0.016f);
    EXPECT_EQ(order, (std::vector<int>{ 0, 4, 5, 6 }));
    for (int i : { 0, 4, 5 })
        EXPECT_EQ(ordered[size_t(i)]->starts, 1);
    EXPECT_EQ(late->starts, 1);
}

namespace {
struct HookCounts {
    int start = 0, update = 0, late = 0;
    // The defaulted comparison checks the counts member by member. In the expected values below
    // they are listed as start, update, late.
    bool operator==(const HookCounts&) const = default;
};
struct StartOnly : Component {
    HookCounts n;
    void Start() override { ++n.start; }
};
struct LateOnly : Component {
    HookCounts n;
    void LateUpdate() override { ++n.late; }
};
struct UpdateOnly : Component {
    HookCounts n;
    void Update() override { ++n.update; }
};
// Overrides nothing itself, so the check for an overridden hook has to see the one inherited from
// UpdateOnly.
struct InheritsUpdate : UpdateOnly {};
struct Mixin {
    virtual ~Mixin() = default;
    int unused = 0;
};
// With Mixin first, a pointer to the component part differs from the address of the whole object,
// so working out which hooks are overridden must not assume the two are equal.
struct SecondBase : Mixin, Component { // the component part sits at an offset
    HookCounts n;
    void Update() override { ++n.update; }
    void LateUpdate() override { ++n.late; }
};
} // namespace

// Passes skip components whose class leaves a hook alone; every overridden hook still runs.
TEST(Components, EveryOverriddenFrameHookRuns)
{
    World world;
    Node* n = world.CreateNode("n");
    auto* startOnly = n->AddComponent<StartOnly>();
    auto* lateOnly = n->AddComponent<LateOnly>();
    auto* updateOnly = n->AddComponent<UpdateOnly>();
    auto* inherits = n->AddComponent<InheritsUpdate>();
    auto* second = n->AddComponent<SecondBase>();
    n->AddComponent<Component>();
    Node* off = world.CreateNode("off");
    // Inactive for the first three frames, so its count must stay at zero until it is switched on.
    off->SetActive(false);
    auto* later = off->AddComponent<LateOnly>();
    for (int i = 0; i < 3; ++i)
        world.Step(0.016f);
    EXPECT_EQ(startOnly->n, (HookCounts { 1, 0, 0 }));
    EXPECT_EQ(lateOnly->n, (HookCounts { 0, 0, 3 }));
    EXPECT_EQ(updateOnly->n, (HookCounts { 0, 3, 0 }));
    EXPECT_EQ(inherits->n, (HookCounts { 0, 3, 0 }));
    EXPECT_EQ(second->n, (HookCounts { 0, 3, 3 }));
    EXPECT_EQ(later->n, (HookCounts {}));
    off->SetActive(true); // starts on its first active frame
    world.Step(0.016f);
    EXPECT_EQ(later->n, (HookCounts { 0, 0, 1 }));
}

TEST(Components, NodeOutlivesItsComponentsWhenReleased)
{
    struct ReadsNodeOnRelease : Component {
        std::vector<std::string>* out = nullptr;
        // Reads the node from the destructor, so the node must still exist when its components are
        // released. If it went first, this would read freed memory.
        ~ReadsNodeOnRelease() override { out->push_back(GetNode()->GetName()); }
    };
    std::vector<std::string> released;
    {
        // The inner scope ends the world's life before the final checks; the list of names lies
        // outside it because destructors still write to it then.
        World world;
        Node* top = world.CreateNode("top");
        for (const char* name : { "a", "b" }) {
            Node* child = world.CreateNode(name, top);
            child->AddComponent<ReadsNodeOnRelease>()->out = &released;
            world.CreateNode("leaf", child)->AddComponent<ReadsNodeOnRelease>()->out = &released;
        }
        top->AddComponent<ReadsNodeOnRelease>()->out = &released;
        world.Destroy(top);
        world.Step(0.016f);
        // Five components lie under the destroyed tree: one on each of a and b, one on each of
        // their two leaves, and one on top.
        EXPECT_EQ(released.size(), 5u);
        // Not destroyed by request: this one is released only when the world itself goes, and its
        // node's name must be readable then too.
        world.CreateNode("kept")->AddComponent<ReadsNodeOnRelease>()->out = &released;
    }
    EXPECT_EQ(released.size(), 6u);
    EXPECT_EQ(released.back(), "kept");
}

TEST(Components, GetMatchesDerivedTypesAndSearchesChildren)
{
    World world;
    Node* root = world.CreateNode("root");
    Node* child = world.CreateNode("child", root);
    Node* hidden = world.CreateNode("hidden", root);
    hidden->SetActive(false);
    Derived* d = child->AddComponent<Derived>();
    hidden->AddComponent<Derived>();
    EXPECT_EQ(child->GetComponent<Base>(), d);
    // GetComponent looks at the node itself only; the search through children is a separate call.
    EXPECT_EQ(root->GetComponent<Base>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Base>(), d);
    // Components on inactive nodes are left out unless true is passed, which then adds the one on
    // the hidden node.
    EXPECT_EQ(root->GetComponentsInChildren<Base>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Base>(true).size(), 2u);
    EXPECT_EQ(world.FindComponent<Derived>(), d);
}

TEST(Components, DestroyingDuringUpdateIsSafe)
{
    struct Killer : Component {
        Handle<Node> victim;
        void Update() override
        {
            // The handle reads null once its node is gone, so an already destroyed victim is
            // skipped.
            if (Node* v = victim.Get())
                GetWorld().DestroyImmediate(v);
            // Destroys the node of the component whose Update is running. It has to be the last
            // statement, since the component must not be touched afterwards.
            GetWorld().DestroyImmediate(GetNode());
        }
    };
    World world;
    Node* victim = world.CreateNode("victim");
    victim->AddComponent<Traced>();
    Node* k = world.CreateNode("killer");
    k->AddComponent<Killer>()->victim = victim;
    world.Step(0.016f);
    // The second step shows that the world can still run frames after nodes vanished in the middle
    // of an update pass.
    world.Step(0.016f);
    EXPECT_TRUE(world.RootNodes().empty());
}

TEST(Clock, SteppedTimeAndFixedSteps)
{
    struct Fixed : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    World world;
    Fixed* f = world.CreateNode("f")->AddComponent<Fixed>();
    world.Step(0.05f); // not started yet: its fixed steps count from the next frame
    world.Step(0.05f); // 0.01 left over + 0.05 = three steps of 0.02
    EXPECT_EQ(world.Time().FrameCount(), 2u);
    EXPECT_FLOAT_EQ(world.Time().DeltaTime(), 0.05f);
    EXPECT_NEAR(world.Time().Time(), 0.1, 1e-6);
    EXPECT_NEAR(world.Time().RealTime(), 0.1, 1e-6);
    EXPECT_EQ(f->steps, 3);
    // Replacing the scene sets its own clock back to 0.
    world.ReplaceScene("s");
    EXPECT_EQ(world.Time().SceneTime(), 0.0);
}

TEST(FrameHooks, RunInTheirPhases)
{
    World world;
    std::string order;
    struct U : Component {
        std::string* order;
        void Update() override { *order += "U"; }
        void LateUpdate() override { *order += "L"; }
    };
    world.CreateNode("u")->AddComponent<U>()->order = &order;
    // The hooks are added in the order render, input, update, yet run by phase. The returned id is
    // what removes this one later, so R appears only in the first frame.
    int render = world.AddFrameHook(FramePhase::Render, [&] { order += "R"; });
    world.AddFrameHook(FramePhase::Input, [&] { order += "I"; });
    world.AddFrameHook(FramePhase::Update, [&] { order += "H"; }); // after the updates
    world.Step(0.016f);
    world.RemoveFrameHook(render);
    world.Step(0.016f);
    EXPECT_EQ(order, "IUHLRIUHL");
}

// The last hooks of a frame see its deferred destroys done: hooks run, objects released.
TEST(FrameHooks, AfterDestroysRunOnceTheFramesDestroysAreDone)
{
    World world;
    std::string order;
    struct D : Component {
        std::string* order;
        void OnDestroy() override { *order += "D"; }
    };
    Node* node = world.CreateNode("d");
    // The pointer is set by hand after adding; OnDestroy writes through it, so it must be in place
    // before the node is destroyed.
    node->AddComponent<D>()->order = &order;
    Handle<Node> handle = node;
    bool goneWhenLast = false;
    // Registered first but expected last. It reads the handle and the root list from inside the
    // hook, to show that the node is already released at that point and not merely marked.
    world.AddFrameHook(FramePhase::AfterDestroys, [&] {
        order += "A";
        goneWhenLast = !handle && world.RootNodes().empty();
    });
    world.AddFrameHook(FramePhase::Render, [&] { order += "R"; });
    world.Destroy(node);
    // A frame of zero length still runs its hooks and carries out the deferred destroys.
    world.Step(0.0f);
    EXPECT_EQ(order, "RDA");
    EXPECT_TRUE(goneWhenLast);
}

TEST(Log, CaptureCollectsExactTexts)
{
    // Has to exist before anything is logged, as it collects the entries made during its lifetime.
    LogCapture capture;
    LogError("boom", "node");
    LogWarning("careful");
    EXPECT_TRUE(capture.Has(LogType::Error, "boom"));
    EXPECT_EQ(capture.Entries()[0].context, "node");
    EXPECT_EQ(capture.CountType(LogType::Warning), 1u);
}

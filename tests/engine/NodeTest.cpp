/*
 * Checks the node tree of a World from outside: lookup by name and path, transforms, layers, tags,
 * sibling order, component casts and the counters that report change. A typical test builds a
 * small tree with CreateNode, changes it and reads the answer back, often more than once, so that
 * an answer remembered from before the change would show up as wrong. Each test owns its World as
 * a local, so the raw Node pointers it holds stay usable until the node is destroyed or the test
 * ends. Table-driven tests run their rows in order on one shared tree, and later rows build on
 * what earlier ones left.
 */
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/TreeClock.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include <cmath>
#include <functional>
#include <vector>

using namespace engine;

namespace {
::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f)
{
    // Compares each component by absolute difference, so eps does not scale with the size of the
    // vectors. A NaN in either one compares false and ends up as a failure.
    if (glm::all(glm::epsilonEqual(a, b, eps)))
        return ::testing::AssertionSuccess();
    // Returning a result with a message rather than a bool lets EXPECT_TRUE print both vectors
    // when they differ.
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}
} // namespace

TEST(Node, FindsByNameAndPathIncludingInactive)
{
    World world;
    Node* a = world.CreateNode("a");
    Node* b = world.CreateNode("b", a);
    Node* c = world.CreateNode("c", b);
    b->SetActive(false);
    // A path given to the world starts with the name of a top-level node, while one given to a
    // node starts below it: "a/b/c" from the world and "b/c" from a reach the same node.
    EXPECT_EQ(world.Find("a/b/c"), c);
    EXPECT_EQ(a->Find("b/c"), c);
    EXPECT_EQ(a->FindChild("b"), b);
    // FindChild looks at direct children only. The node c is a grandchild of a, so it takes
    // FindDeep or a path to reach it.
    EXPECT_EQ(a->FindChild("c"), nullptr);
    EXPECT_EQ(a->FindDeep("c"), c);
    EXPECT_EQ(world.Find("a/x"), nullptr);
    // The switched-off parent b makes c inactive in the hierarchy, yet c keeps its own flag. The
    // two queries must stay separate, or switching b back on could not restore what c had.
    EXPECT_FALSE(c->ActiveInHierarchy());
    EXPECT_TRUE(c->ActiveSelf());
}

TEST(Node, ChildLookupAmongManyChildrenFollowsAddsRenamesMovesAndDestroys)
{
    World world;
    Node* parent = world.CreateNode("type");
    std::vector<Node*> children;
    for (int i = 0; i < 100; ++i)
        children.push_back(world.CreateNode("C-" + std::to_string(i), parent));
    EXPECT_EQ(parent->FindChild("C-99"), children[99]);
    // This miss comes before a child of that name exists. The lookup after the add must find the
    // new child, so a miss may not be remembered past a change to the child list.
    EXPECT_EQ(parent->FindChild("C-100"), nullptr);
    Node* late = world.CreateNode("C-100", parent);
    EXPECT_EQ(parent->FindChild("C-100"), late);
    // A rename has to work on both sides: the old name stops matching and the new one starts to,
    // though the child list itself is unchanged.
    children[5]->SetName("renamed");
    EXPECT_EQ(parent->FindChild("C-5"), nullptr);
    EXPECT_EQ(parent->Find("renamed"), children[5]);
    Node* twin = world.CreateNode("C-7", parent);
    EXPECT_EQ(parent->FindChild("C-7"), children[7]) << "the first child of a name wins";
    // With the first "C-7" gone, the name must pass on to the twin added later rather than turn
    // into a miss or lead to the destroyed node.
    world.DestroyImmediate(children[7]);
    EXPECT_EQ(parent->FindChild("C-7"), twin);
    Node* other = world.CreateNode("other");
    // A move touches two parents: the old one must forget "C-9" and the new one must find it.
    children[9]->SetParent(other);
    EXPECT_EQ(parent->FindChild("C-9"), nullptr);
    EXPECT_EQ(other->FindChild("C-9"), children[9]);
}

TEST(Node, WalksDepthFirstPreOrder)
{
    World world;
    Node* r = world.CreateNode("r");
    Node* x = world.CreateNode("x", r);
    world.CreateNode("x1", x);
    world.CreateNode("y", r);
    std::string order;
    r->Walk([&](Node& n) { order += n.GetName() + ","; });
    // The node the walk starts from is visited too, and x1 comes before y because the subtree of x
    // is finished before its sibling.
    EXPECT_EQ(order, "r,x,x1,y,");
}

TEST(Node, EulerAnglesApplyZThenXThenY)
{
    // Positive pitch turns forward down; yaw 90 turns forward to +x.
    EXPECT_TRUE(Near(EulerToQuat({30, 0, 0}) * glm::vec3(0, 0, 1), {0, -0.5f, 0.8660254f}));
    EXPECT_TRUE(Near(EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0}));
    // Roll first, then pitch, then yaw: right axis after (0, 90, 90).
    glm::quat q = EulerToQuat({0, 90, 90});
    // In a quaternion product the right factor acts first. Roll 90 takes +x to +y, and yaw about y
    // then leaves it there, so both sides give (0, 1, 0); yaw first would give (0, 0, -1).
    glm::quat manual = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) *
                       glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    EXPECT_TRUE(Near(q * glm::vec3(1, 0, 0), manual * glm::vec3(1, 0, 0)));
    // The round trip is judged by what the rotation does to a vector, since one rotation has many
    // Euler triples (350 and -10 degrees, for example) and both q and -q stand for it.
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(350, 200, 5), glm::vec3(45, 0, 270)})
        EXPECT_TRUE(Near(EulerToQuat(QuatToEuler(EulerToQuat(e))) * glm::vec3(1, 2, 3), EulerToQuat(e) * glm::vec3(1, 2, 3)));
    EXPECT_TRUE(Near(LookRotation({1, 0, 0}) * glm::vec3(0, 0, 1), {1, 0, 0}));
    // Looking along +z must leave +y pointing up, which rules out a result that has the right
    // forward but is rolled about it.
    EXPECT_TRUE(Near(LookRotation({0, 0, 1}) * glm::vec3(0, 1, 0), {0, 1, 0}));
}

// Turns of +0 are skipped; the result is the full product's to the bit, -0 turns included.
TEST(Node, EulerAnglesGiveTheProductOfTheirAxisTurnsExactly)
{
    // Negative zero is listed for each axis because a turn of -0 has a sine of -0, whose sign can
    // reach the product; a test of angle == 0 would treat it like +0 and skip it.
    const glm::vec3 cases[] = { { 0, 0, 0 }, { 0, 90, 0 }, { 30, 0, 0 }, { 0, 0, -45 }, { -0.0f, 0, 0 },
        { 0, -0.0f, 0 }, { 0, 0, -0.0f }, { -0.0f, 200, -0.0f }, { 10, 20, 30 }, { 0, 359, 0 } };
    for (const glm::vec3& e : cases) {
        const glm::vec3 r = glm::radians(e);
        const glm::quat full = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0))
            * glm::angleAxis(r.z, glm::vec3(0, 0, 1));
        const glm::quat q = EulerToQuat(e);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(q[i], full[i]) << e.x << " " << e.y << " " << e.z;
            // -0 and +0 compare equal, so the equality above cannot tell them apart and the sign
            // bit needs its own check.
            EXPECT_EQ(std::signbit(q[i]), std::signbit(full[i])) << e.x << " " << e.y << " " << e.z;
        }
    }
}

TEST(Node, WorldTransformFollowsParentsAndReparentingKeepsWorldPose)
{
    World world;
    Node* parent = world.CreateNode("p");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    Node* child = world.CreateNode("c", parent);
    child->SetLocalPosition({0, 0, 1});
    // The child's offset (0, 0, 1) is scaled by 2 to (0, 0, 2), turned by yaw 90 to (2, 0, 0),
    // then moved by 10 along x, giving (12, 0, 0).
    EXPECT_TRUE(Near(child->GetPosition(), {12, 0, 0}));
    EXPECT_TRUE(Near(child->InverseTransformPoint(child->GetPosition()), {0, 0, 0}));

    // With true, the world pose is kept by rewriting the local values: the scale of 2 and the yaw
    // that came from the parent become the child's own.
    child->SetParent(nullptr, true);
    EXPECT_TRUE(Near(child->GetPosition(), {12, 0, 0}));
    EXPECT_TRUE(Near(child->GetLocalScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(child->Forward(), {1, 0, 0}));

    // With false, the local values are kept instead. The local position is (12, 0, 0) by now, so
    // the parent's transform is applied on top of it and the child jumps.
    child->SetParent(parent, false);
    EXPECT_TRUE(Near(child->GetPosition(), parent->TransformPoint({12, 0, 0})));
}

TEST(Node, RefusesCyclicParenting)
{
    World world;
    Node* a = world.CreateNode("a");
    Node* b = world.CreateNode("b", a);
    b->GetWorld();
    // Parenting a to its own descendant would close a loop with no top. The call is ignored, and
    // both links stay as they were.
    a->SetParent(b);
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_EQ(b->GetParent(), a);
}

TEST(Node, ReplacingTheSceneKeepsOnlyMarkedTopLevelNodes)
{
    World world;
    Node* keep = world.CreateNode("keep");
    Node* keptChild = world.CreateNode("child", keep);
    keptChild->MarkDontDestroyOnLoad(); // marks its top-level node
    // A handle is used because the node is destroyed by the scene change and a raw pointer would
    // dangle; the handle turns null instead.
    Handle<Node> gone = world.CreateNode("scene");
    world.ReplaceScene("Next");
    EXPECT_FALSE(gone);
    // The mark was set on the child, yet the whole tree stays, with the top-level node at its old
    // address.
    EXPECT_EQ(world.FindRoot("keep"), keep);
    EXPECT_TRUE(keep->IsDontDestroyOnLoad());
    EXPECT_EQ(world.SceneName(), "Next");
}

TEST(Node, LayerNamesAndRange)
{
    World world;
    EXPECT_EQ(world.NameToLayer("UI"), 5);
    world.SetLayerName(9, "Terrain");
    EXPECT_EQ(world.LayerToName(9), "Terrain");
    Node* n = world.CreateNode("n");
    n->SetLayer(9);
    // 40 is out of range, so the call is ignored and the earlier 9 stays; it is neither clamped
    // nor wrapped. 31 is still accepted, and -1 is refused like 40.
    n->SetLayer(40);
    EXPECT_EQ(n->GetLayer(), 9);
    n->SetLayer(31);
    EXPECT_EQ(n->GetLayer(), 31);
    n->SetLayer(-1);
    EXPECT_EQ(n->GetLayer(), 31);
}

TEST(Node, TagsChangeAndGoBackToUntagged)
{
    World world;
    Node* n = world.CreateNode("n");
    EXPECT_EQ(n->GetTag(), "Untagged");
    EXPECT_TRUE(n->CompareTag("Untagged"));
    for (const char* tag : { "Player", "MainCamera", "", "Untagged", "Finish" }) {
        n->SetTag(tag);
        EXPECT_EQ(n->GetTag(), tag);
        EXPECT_TRUE(n->CompareTag(tag)) << tag;
        // The string_view makes this compare characters; comparing two const char* would compare
        // addresses.
        EXPECT_EQ(n->CompareTag("Untagged"), std::string_view(tag) == "Untagged") << tag;
    }
}

TEST(Node, CachedWorldMatrixFollowsOwnAncestorAndParentChanges)
{
    World world;
    Node* a = world.CreateNode("a");
    Node* b = world.CreateNode("b", a);
    Node* c = world.CreateNode("c", b);
    Node* other = world.CreateNode("other");
    c->SetLocalPosition({0, 0, 1});
    EXPECT_TRUE(Near(c->GetPosition(), {0, 0, 1}));
    // glm matrices are stored by column, so index 3 is the translation column, which is the node's
    // world position.
    EXPECT_TRUE(Near(glm::vec3(c->LocalToWorld()[3]), {0, 0, 1}));
    a->SetLocalPosition({10, 0, 0});
    EXPECT_TRUE(Near(glm::vec3(c->LocalToWorld()[3]), {10, 0, 1}));
    b->SetLocalEulerAngles({0, 90, 0});
    // Only b turns, but c hangs one unit along its z axis, which now points along x: 10 + 1 gives
    // 11.
    EXPECT_TRUE(Near(glm::vec3(c->LocalToWorld()[3]), {11, 0, 0}));
    a->SetLocalScale({2, 2, 2});
    // The scale of a doubles what lies below it but not its own position: 10 + 2 * 1 gives 12.
    EXPECT_TRUE(Near(glm::vec3(c->LocalToWorld()[3]), {12, 0, 0}));
    other->SetLocalPosition({0, 5, 0});
    // b keeps its local yaw and drops everything it had from a, so c is at (1, 0, 0) plus the new
    // parent's (0, 5, 0).
    b->SetParent(other, false);
    EXPECT_TRUE(Near(glm::vec3(c->LocalToWorld()[3]), {1, 5, 0}));
    b->SetParent(nullptr, false);
    EXPECT_TRUE(Near(glm::vec3(c->LocalToWorld()[3]), {1, 0, 0}));
}

TEST(Node, TransformRevisionChangesWithOwnAncestorAndParentChangesOnly)
{
    World world;
    Node* a = world.CreateNode("a");
    Node* b = world.CreateNode("b", a);
    Node* c = world.CreateNode("c", b);
    Node* sibling = world.CreateNode("s", a);
    Node* other = world.CreateNode("other");
    struct Row {
        const char* what;
        std::function<void()> change;
        bool cChanges;
    };
    // Order matters here. The sibling and the unrelated node are moved while neither is above c;
    // later rows make them an ancestor and the parent of c, and moving them then would count as a
    // change.
    std::vector<Row> rows = {
        {"nothing", [] {}, false},
        {"own position", [&] { c->SetLocalPosition({1, 2, 3}); }, true},
        {"own world rotation", [&] { c->SetRotation(EulerToQuat({0, 30, 0})); }, true},
        {"grandparent scale", [&] { a->SetLocalScale({2, 1, 1}); }, true},
        {"grandparent twice unread", [&] { a->SetLocalPosition({1, 0, 0}); a->SetLocalPosition({2, 0, 0}); }, true},
        {"parent rotation", [&] { b->SetLocalEulerAngles({10, 0, 0}); }, true},
        {"sibling of parent", [&] { sibling->SetLocalPosition({5, 5, 5}); }, false},
        {"unrelated node", [&] { other->SetLocalPosition({5, 5, 5}); }, false},
        {"reparent of parent", [&] { b->SetParent(other); }, true},
        {"own reparent", [&] { c->SetParent(sibling, false); }, true},
        {"top level", [&] { c->SetParent(nullptr); }, true},
    };
    for (const Row& row : rows) {
        uint64_t before = c->TransformRevision();
        glm::mat4 matrix = c->LocalToWorld();
        row.change();
        EXPECT_EQ(c->TransformRevision() != before, row.cChanges) << row.what;
        if (!row.cChanges) {
            // Exact equality is fair, because nothing above c has changed and the matrix must come
            // out the same to the bit.
            EXPECT_EQ(c->LocalToWorld(), matrix) << row.what;
        }
    }
    // Reading the parent first still leaves the child's change visible.
    uint64_t before = c->TransformRevision();
    // The last row left c at the top level, so this is a change of parent, made after the revision
    // was noted and before b is read.
    c->SetParent(b, false);
    (void)b->TransformRevision();
    a->SetLocalPosition({7, 0, 0});
    (void)b->LocalToWorld();
    EXPECT_NE(c->TransformRevision(), before);
}

TEST(Node, SiblingIndexMovesWithinTheParent)
{
    World world;
    Node* parent = world.CreateNode("p");
    Node* a = world.CreateNode("a", parent);
    Node* b = world.CreateNode("b", parent);
    Node* c = world.CreateNode("c", parent);
    c->SetAsFirstSibling();
    EXPECT_EQ(parent->Children(), (std::vector<Node*> { c, a, b }));
    c->SetAsLastSibling();
    EXPECT_EQ(parent->Children(), (std::vector<Node*> { a, b, c }));
    // The index is the final position, counted with the node itself taken out: a leaves {a, b, c}
    // and enters {b, c} at 1, giving {b, a, c}.
    a->SetSiblingIndex(1);
    EXPECT_EQ(parent->Children(), (std::vector<Node*> { b, a, c }));
    EXPECT_EQ(a->GetSiblingIndex(), 1u);
}

namespace {
// Not a Component, so it can only be reached by a cast across the object. As the second base of
// Clicker it sits at a different address from the Component part.
struct Clickable {
    virtual ~Clickable() = default;
    int clicks = 0;
};
struct Plain : Component {};
struct Clicker : Component, Clickable {};
struct LoudClicker : Clicker {
    int volume = 7;
};
} // namespace

// The remembered casts must give what dynamic_cast gives, for each dynamic type, again and again,
// interface bases at a pointer offset included.
TEST(Node, ComponentLookupByClassMatchesDynamicCastOnRepeats)
{
    World world;
    Node* node = world.CreateNode("n");
    auto* plain = node->AddComponent<Plain>();
    auto* clicker = node->AddComponent<Clicker>();
    auto* loud = node->AddComponent<LoudClicker>();
    // Repeating the same lookups checks that a later answer equals the first, for hits and for
    // misses alike.
    for (int round = 0; round < 3; ++round) {
        // The static_cast applies the base offset at compile time, which gives an independent
        // value for the looked-up pointer to match.
        EXPECT_EQ(node->GetComponent<Clickable>(), static_cast<Clickable*>(clicker));
        EXPECT_EQ(node->GetComponents<Clickable>(),
            (std::vector<Clickable*> { static_cast<Clickable*>(clicker), static_cast<Clickable*>(loud) }));
        EXPECT_EQ(node->GetComponent<LoudClicker>(), loud);
        // A lookup by class also takes derived classes, so the LoudClicker counts as a Clicker.
        EXPECT_EQ(node->GetComponents<Clicker>().size(), 2u);
        EXPECT_EQ(node->GetComponent<Plain>(), plain);
        EXPECT_EQ(ComponentCast<Clicker>(plain), nullptr);
        // Reading a field through the result checks the offset as well: a pointer left at the
        // Component part would read other memory.
        EXPECT_EQ(ComponentCast<Clickable>(static_cast<Component*>(loud))->clicks, 0);
        EXPECT_EQ(ComponentCast<Clicker>(nullptr), nullptr);
    }
    world.DestroyImmediate(loud);
    // Only the component is destroyed; the node lives on and its list must have dropped the entry
    // at once, without a Step.
    EXPECT_EQ(node->GetComponents<Clickable>().size(), 1u);
}

TEST(NodeLayerTest, ALayerGoesToEveryDescendantInactiveOnesIncluded)
{
    engine::World world;
    engine::Node* root = world.CreateNode("Root");
    engine::Node* child = world.CreateNode("Child", root);
    engine::Node* grandchild = world.CreateNode("Grandchild", child);
    child->SetActive(false);
    engine::Node* other = world.CreateNode("Other");
    root->SetLayerRecursively(12);
    for (engine::Node* n : { root, child, grandchild })
        EXPECT_EQ(n->GetLayer(), 12) << n->GetName();
    EXPECT_EQ(other->GetLayer(), 0);
    // The range check covers the whole call, so the descendants keep 12 just as the root does.
    root->SetLayerRecursively(40);
    EXPECT_EQ(grandchild->GetLayer(), 12) << "an invalid layer changes nothing";
}

TEST(NodeLayerTest, ParticlesOfAHierarchyAreClearedAndStoppedInactiveOnesIncluded)
{
    engine::World world;
    engine::Node* root = world.CreateNode("Root");
    engine::Node* child = world.CreateNode("Child", root);
    child->SetActive(false);
    auto* own = root->AddComponent<engine::ParticleSystem>();
    auto* hidden = child->AddComponent<engine::ParticleSystem>();
    auto* outside = world.CreateNode("Other")->AddComponent<engine::ParticleSystem>();
    // All three start out playing with five particles, the one under the inactive node included,
    // so the checks below cannot pass merely because a system never ran.
    for (engine::ParticleSystem* p : { own, hidden, outside }) {
        p->Play();
        p->Emit(5);
    }
    engine::ClearAndStopParticles(*root);
    for (engine::ParticleSystem* p : { own, hidden }) {
        EXPECT_FALSE(p->IsPlaying());
        EXPECT_EQ(p->ParticleCount(), 0);
    }
    // The system in another tree keeps both its state and its five particles, which shows that the
    // clearing stays within the given root.
    EXPECT_TRUE(outside->IsPlaying());
    EXPECT_EQ(outside->ParticleCount(), 5);
}

TEST(Node, TreeClockAdvancesWithEveryChangeOfATreesShapeOnly)
{
    World world;
    Node* top = world.CreateNode("top");
    Node* a = world.CreateNode("a", top);
    Node* b = world.CreateNode("b", top);
    Component* spare = a->AddComponent<Component>();
    Component* deferred = a->AddComponent<Component>();
    // Captured by reference and null until the first row creates the node, so that row must run
    // before the one that reorders c.
    Node* c = nullptr;
    struct Case {
        const char* what;
        std::function<void()> change;
        bool advances;
    };
    // The rows depend on each other. Once b has moved under a, top holds {a, c}, so making c the
    // first sibling is a real move. The deferred component is still attached when its destruction
    // is asked for, and only the Step after it removes it and advances the clock.
    const Case cases[] = {
        { "node made", [&] { c = world.CreateNode("c", top); }, true },
        { "component attached", [&] { b->AddComponent<Component>(); }, true },
        { "moved to another parent", [&] { b->SetParent(a); }, true },
        { "moved among siblings", [&] { c->SetAsFirstSibling(); }, true },
        { "switched off", [&] { a->SetActive(false); }, true },
        { "switched on", [&] { a->SetActive(true); }, false },
        { "renamed", [&] { a->SetName("a2"); }, false },
        { "moved in space", [&] { a->SetLocalPosition({ 1, 2, 3 }); }, false },
        { "layer and tag", [&] { a->SetLayer(3); a->SetTag("T"); }, false },
        { "component switched off", [&] { spare->SetEnabled(false); }, false },
        { "destroy asked for", [&] { world.Destroy(deferred); }, false },
        { "deferred destroy done", [&] { world.Step(0.0f); }, true },
        { "component destroyed", [&] { world.DestroyImmediate(spare); }, true },
        { "node destroyed", [&] { world.DestroyImmediate(b); }, true },
    };
    // The clock is read anew for each row, so a row answers only for its own change. The test is
    // for inequality, as one change may advance the clock by more than one.
    for (const Case& row : cases) {
        const uint64_t before = TreeClock();
        row.change();
        EXPECT_EQ(TreeClock() != before, row.advances) << row.what;
    }
}

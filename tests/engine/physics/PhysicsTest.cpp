/*
 * Tests ray casts against colliders, from single shapes up to random scenes. Most go through
 * PhysicsFixture, whose BoxAt() places a box and whose Cast() sends a ray through the world's
 * PhysicsScene and leaves the result in the shared hit. Tables cover shapes, ray lengths and layer
 * masks; further tests change nodes, meshes and bodies between casts to pin down when a change
 * becomes visible. The last two compare the scene's answer with a plain loop over colliders or
 * triangles, so a faulty search structure shows up as a differing distance.
 */
#include "engine/ClassFields.h"
#include "engine/ClassRegistry.h"
#include "engine/Instantiate.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsClasses.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include <gtest/gtest.h>

#include "../VecNear.h"

#include <functional>
#include <random>

using namespace engine;

namespace {

// Starts at the origin and looks along +Z, so a unit box centred at z = 5 is met at 4.5.
const Ray kForward { { 0, 0, 0 }, { 0, 0, 1 } };

struct PhysicsFixture : ::testing::Test {
    World world;
    // Bound from world, which must therefore stay declared above it: members are initialised in
    // declaration order.
    PhysicsScene& scene = PhysicsScene::Of(world);
    RaycastHit hit;

    // The collider keeps its default unit size, so the near face lies half a unit before p. The
    // world owns the node, and callers only borrow the pointer.
    Node* BoxAt(const glm::vec3& p, int layer = 0, const char* name = "box")
    {
        Node* n = world.CreateNode(name);
        n->SetPosition(p);
        n->SetLayer(layer);
        n->AddComponent<BoxCollider>();
        return n;
    }
    bool Cast(const Ray& ray = kForward, float distance = kRaycastUnlimited, uint32_t mask = kDefaultRaycastLayers)
    {
        // Clearing first keeps the result of an earlier cast from being mistaken for this one's
        // after a miss.
        hit = RaycastHit {};
        return scene.Raycast(ray, hit, distance, mask);
    }
};

} // namespace

// ---------------------------------------------------------------- each collider kind

struct ShapeCase {
    // Also becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as gtest demands.
    const char* name;
    // Run inside the test body, so the nodes are made in that test's own world.
    std::function<void(World&)> build;
    Ray ray;
    // When false, distance and normal are not looked at, and the rows leave them zero.
    bool hits;
    // World units from the ray's origin, whatever the length of its direction vector.
    float distance;
    glm::vec3 normal;
};

class ColliderKinds : public ::testing::TestWithParam<ShapeCase> { };

TEST_P(ColliderKinds, RayHitsTheShapeAtItsSurface)
{
    const ShapeCase& c = GetParam();
    World world;
    c.build(world);
    RaycastHit hit;
    bool got = PhysicsScene::Of(world).Raycast(c.ray, hit);
    ASSERT_EQ(got, c.hits);
    if (!c.hits)
        return;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // The direction is normalised because a row may give another length: BoxFromAbove uses (0, -2,
    // 0) and still expects 9, not 4.5.
    EXPECT_TRUE(Near(hit.point, c.ray.origin + glm::normalize(c.ray.direction) * c.distance));
    EXPECT_TRUE(Near(hit.normal, c.normal));
    EXPECT_TRUE(hit.collider);
    EXPECT_TRUE(hit.node);
}

namespace {

// Angles are in degrees. The node has no parent, so its local scale is also its world scale.
Node* Placed(World& w, glm::vec3 p, glm::vec3 euler = {}, glm::vec3 scale = { 1, 1, 1 })
{
    Node* n = w.CreateNode("shape");
    n->SetPosition(p);
    n->SetEulerAngles(euler);
    n->SetLocalScale(scale);
    return n;
}

// Returns the new component so that a table row can set a field on it in the same expression.
template <class C>
C* Add(Node* n)
{
    return n->AddComponent<C>();
}

// Puts the mesh on the MeshFilter only, so a MeshCollider on the same node has to find it there.
void CubeMesh(Node* n) { n->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateCube(1.0f); }

} // namespace

// Distances follow from the default sizes, a unit box and a radius of 0.5. BoxTurnedAndStretched
// has its 4-long side turned onto Z: 10 - 2 = 8. SphereTakesLargestScale has radius 0.5 * 3 = 1.5:
// 5 - 1.5 = 3.5. CapsuleCap has its upper cap centred at y = 1.5 - 0.5 = 1, so a ray at 1.2 passes
// 0.2 off centre and enters sqrt(0.25 - 0.04) = 0.4582576 before z = 5. BoxAroundTheOrigin shows
// that a ray starting inside a shape does not hit it.
INSTANTIATE_TEST_SUITE_P(Table, ColliderKinds,
    ::testing::Values(
        ShapeCase { "BoxFace", [](World& w) { Add<BoxCollider>(Placed(w, { 0, 0, 5 })); }, kForward, true, 4.5f,
            { 0, 0, -1 } },
        ShapeCase { "BoxTurnedAndStretched",
            [](World& w) { Add<BoxCollider>(Placed(w, { 0, 0, 10 }, { 0, 90, 0 }, { 4, 1, 1 })); }, kForward, true, 8.0f,
            { 0, 0, -1 } },
        ShapeCase { "BoxCenterAndSize",
            [](World& w) {
                auto* b = Add<BoxCollider>(Placed(w, { 0, 0, 5 }));
                // The offset adds to the node's position: 5 + 1 = 6, and half the depth of 2
                // brings the face to 5.
                b->center = { 0, 0, 1 };
                b->size = { 1, 1, 2 };
            },
            kForward, true, 5.0f, { 0, 0, -1 } },
        ShapeCase { "BoxFromAbove", [](World& w) { Add<BoxCollider>(Placed(w, { 3, 0, 0 }, {}, { 2, 2, 2 })); },
            Ray { { 3, 10, 0 }, { 0, -2, 0 } }, true, 9.0f, { 0, 1, 0 } },
        ShapeCase { "BoxBeside", [](World& w) { Add<BoxCollider>(Placed(w, { 0.6f, 0, 5 })); }, kForward, false, 0, {} },
        ShapeCase { "BoxAroundTheOrigin", [](World& w) { Add<BoxCollider>(Placed(w, { 0, 0, 0 })); }, kForward, false,
            0, {} },
        ShapeCase { "BoxBehind", [](World& w) { Add<BoxCollider>(Placed(w, { 0, 0, -5 })); }, kForward, false, 0, {} },
        ShapeCase { "Sphere",
            [](World& w) { Add<SphereCollider>(Placed(w, { 0, 0, 5 }))->radius = 1.0f; }, kForward, true, 4.0f,
            { 0, 0, -1 } },
        ShapeCase { "SphereTakesLargestScale",
            [](World& w) { Add<SphereCollider>(Placed(w, { 0, 0, 5 }, {}, { 1, 3, 1 })); }, kForward, true, 3.5f,
            { 0, 0, -1 } },
        ShapeCase { "SphereGrazedBeside",
            [](World& w) { Add<SphereCollider>(Placed(w, { 0.51f, 0, 5 })); }, kForward, false, 0, {} },
        ShapeCase { "CapsuleSide",
            [](World& w) { Add<CapsuleCollider>(Placed(w, { 0, 0, 5 }))->height = 3.0f; }, kForward, true, 4.5f,
            { 0, 0, -1 } },
        ShapeCase { "CapsuleCap",
            [](World& w) { Add<CapsuleCollider>(Placed(w, { 0, 0, 5 }))->height = 3.0f; },
            Ray { { 0, 1.2f, 0 }, { 0, 0, 1 } }, true, 5.0f - 0.4582576f, { 0, 0.4f, -0.9165151f } },
        ShapeCase { "CapsuleEnd",
            [](World& w) { Add<CapsuleCollider>(Placed(w, { 0, 0, 5 }))->height = 3.0f; },
            Ray { { 0, 10, 5 }, { 0, -1, 0 } }, true, 8.5f, { 0, 1, 0 } },
        ShapeCase { "CapsuleAlongX",
            [](World& w) {
                auto* c = Add<CapsuleCollider>(Placed(w, { 0, 0, 5 }));
                // Direction 0 lays the capsule along X. The height counts the caps, so the tip is
                // at x = -1.5, which is 8.5 from the ray's start at -10.
                c->direction = 0;
                c->height = 3.0f;
            },
            Ray { { -10, 0, 5 }, { 1, 0, 0 } }, true, 8.5f, { -1, 0, 0 } },
        ShapeCase { "CapsuleShorterThanWideIsASphere",
            [](World& w) {
                auto* c = Add<CapsuleCollider>(Placed(w, { 0, 0, 5 }));
                c->radius = 1.0f;
                // Less than the diameter of 2, so no straight part is left and the radius decides:
                // the top is at y = 1, and 10 - 1 = 9.
                c->height = 0.5f;
            },
            Ray { { 0, 10, 5 }, { 0, -1, 0 } }, true, 9.0f, { 0, 1, 0 } },
        ShapeCase { "MeshFromMeshFilter",
            [](World& w) {
                Node* n = Placed(w, { 0, 0, 5 });
                CubeMesh(n);
                Add<MeshCollider>(n);
            },
            kForward, true, 4.5f, { 0, 0, -1 } },
        ShapeCase { "MeshTurnedAndScaled",
            [](World& w) {
                // Same turn and scale as BoxTurnedAndStretched, so the mesh path must give the
                // same 8.
                Node* n = Placed(w, { 0, 0, 10 }, { 0, 90, 0 }, { 4, 1, 1 });
                CubeMesh(n);
                Add<MeshCollider>(n);
            },
            kForward, true, 8.0f, { 0, 0, -1 } },
        ShapeCase { "MeshMirroredStillHitFromOutside",
            [](World& w) {
                // A negative scale reverses the winding of the triangles; the face towards the ray
                // must still count as a front face.
                Node* n = Placed(w, { 0, 0, 5 }, {}, { -1, 1, 1 });
                CubeMesh(n);
                Add<MeshCollider>(n);
            },
            kForward, true, 4.5f, { 0, 0, -1 } },
        ShapeCase { "MeshQuadFront",
            [](World& w) { Add<MeshCollider>(Placed(w, { 0, 0, 5 }))->sharedMesh = Mesh::CreateQuad(); }, kForward,
            true, 5.0f, { 0, 0, -1 } },
        ShapeCase { "MeshQuadBackIsNotHit",
            [](World& w) { Add<MeshCollider>(Placed(w, { 0, 0, 5 }))->sharedMesh = Mesh::CreateQuad(); },
            Ray { { 0, 0, 10 }, { 0, 0, -1 } }, false, 0, {} },
        ShapeCase { "MeshWithoutMeshIsNotHit", [](World& w) { Add<MeshCollider>(Placed(w, { 0, 0, 5 })); }, kForward,
            false, 0, {} },
        ShapeCase { "ZeroScaleIsNotHit",
            [](World& w) { Add<BoxCollider>(Placed(w, { 0, 0, 5 }, {}, { 0, 1, 1 })); }, kForward, false, 0, {} }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, BackFacesAreHitWhenAsked)
{
    Node* n = world.CreateNode("quad");
    n->SetPosition({ 0, 0, 5 });
    n->AddComponent<MeshCollider>()->sharedMesh = Mesh::CreateQuad();
    Ray back { { 0, 0, 10 }, { 0, 0, -1 } };
    EXPECT_FALSE(Cast(back));
    // The setting belongs to the scene, and the same ray that just missed now hits without a
    // rebuild of the test's nodes.
    scene.SetQueriesHitBackfaces(true);
    ASSERT_TRUE(Cast(back));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    // The quad faces -Z, yet the reported normal is turned towards the ray's side.
    EXPECT_TRUE(Near(hit.normal, { 0, 0, 1 }));
    EXPECT_EQ(hit.triangleIndex >= 0, true);
}

// ---------------------------------------------------------------- nearest, distance, bad rays

TEST_F(PhysicsFixture, NearestOfSeveralAlongTheRay)
{
    // Added far, near, middle, so neither the first nor the last box added is the right answer.
    BoxAt({ 0, 0, 9 }, 0, "far");
    Node* near = BoxAt({ 0, 0, 4 }, 0, "near");
    BoxAt({ 0, 0, 6 }, 0, "middle");
    ASSERT_TRUE(Cast());
    EXPECT_EQ(hit.node.Get(), near);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-5f);
}

struct DistanceCase {
    float maxDistance;
    // The outcome for one box whose near face is at 4.5.
    bool hits;
};

// The parameter interface is mixed in because PhysicsFixture already derives from ::testing::Test;
// TestWithParam would bring in a second copy of that base.
class RayLength : public PhysicsFixture, public ::testing::WithParamInterface<DistanceCase> { };

TEST_P(RayLength, HitsOnlyWithinTheDistance)
{
    BoxAt({ 0, 0, 5 });
    EXPECT_EQ(Cast(kForward, GetParam().maxDistance), GetParam().hits);
}

// The limit is inclusive, since 4.5 exactly reaches the face. Zero, negative and NaN limits hit
// nothing instead of meaning "no limit".
INSTANTIATE_TEST_SUITE_P(Table, RayLength,
    ::testing::Values(DistanceCase { 4.0f, false }, DistanceCase { 4.5f, true }, DistanceCase { 100.0f, true },
        DistanceCase { kRaycastUnlimited, true }, DistanceCase { 0.0f, false }, DistanceCase { -1.0f, false },
        DistanceCase { std::numeric_limits<float>::quiet_NaN(), false }));

TEST_F(PhysicsFixture, FarAwayColliderIsHitWithoutLimit)
{
    BoxAt({ 0, 0, 1e6f });
    ASSERT_TRUE(Cast());
    // Floats near one million are 0.0625 apart, so the tolerance has to be far wider than in the
    // other tests.
    EXPECT_NEAR(hit.distance, 1e6f - 0.5f, 1.0f);
}

TEST_F(PhysicsFixture, DegenerateRaysHitNothing)
{
    BoxAt({ 0, 0, 5 });
    // A direction of zero length cannot be normalised; like the NaN and infinite rays below, it
    // has to come back as a miss.
    EXPECT_FALSE(Cast(Ray { { 0, 0, 0 }, { 0, 0, 0 } }));
    EXPECT_FALSE(Cast(Ray { { std::nanf(""), 0, 0 }, { 0, 0, 1 } }));
    EXPECT_FALSE(Cast(Ray { { 0, 0, 0 }, { 0, 0, std::numeric_limits<float>::infinity() } }));
    EXPECT_TRUE(Cast(Ray { { 0, 0, 0 }, { 0, 0, 7 } })); // any length of direction
    // The distance is in world units, not in multiples of the direction, which would give 4.5 / 7.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
}

// ---------------------------------------------------------------- layer masks

struct MaskCase {
    const char* name;
    // Bit n stands for layer n.
    uint32_t mask;
    const char* expected; // nearest node hit, or "" for none
};

class LayerMasks : public PhysicsFixture, public ::testing::WithParamInterface<MaskCase> { };

TEST_P(LayerMasks, OnlyLayersInTheMaskAreHit)
{
    // The nearest box sits on layer 2, which the default mask leaves out, so "default" behind it
    // is reported there and "ignored" only when the mask has bit 2.
    BoxAt({ 0, 0, 2 }, 2, "ignored");
    BoxAt({ 0, 0, 4 }, 0, "default");
    BoxAt({ 0, 0, 6 }, 8, "ground");
    BoxAt({ 0, 0, 8 }, 31, "top");
    bool got = Cast(kForward, kRaycastUnlimited, GetParam().mask);
    // The node handle is followed only after a hit, because Cast() has cleared it and a miss
    // leaves nothing to read.
    std::string name = got ? hit.node->GetName() : "";
    EXPECT_EQ(name, GetParam().expected);
}

// GroundAndTop lets two boxes through and still expects "ground", since z = 6 comes before z = 8.
// Layer 31 checks the highest bit of the mask.
INSTANTIATE_TEST_SUITE_P(Table, LayerMasks,
    ::testing::Values(MaskCase { "DefaultSkipsIgnoreRaycast", kDefaultRaycastLayers, "default" },
        MaskCase { "All", kAllLayers, "ignored" }, MaskCase { "GroundOnly", 1u << 8, "ground" },
        MaskCase { "GroundAndTop", (1u << 8) | (1u << 31), "ground" }, MaskCase { "TopOnly", 1u << 31, "top" },
        MaskCase { "Nothing", 0u, "" }, MaskCase { "UnusedLayer", 1u << 5, "" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, LayerChangeAppliesAtOnce)
{
    Node* box = BoxAt({ 0, 0, 5 });
    EXPECT_TRUE(Cast(kForward, kRaycastUnlimited, 1u << 0));
    // No step or sync follows, so the query has to see the new layer by itself.
    box->SetLayer(9);
    EXPECT_FALSE(Cast(kForward, kRaycastUnlimited, 1u << 0));
    EXPECT_TRUE(Cast(kForward, kRaycastUnlimited, 1u << 9));
}

TEST_F(PhysicsFixture, TriggersAreSkippedUnlessAsked)
{
    Node* trigger = BoxAt({ 0, 0, 3 }, 0, "trigger");
    trigger->GetComponent<BoxCollider>()->isTrigger = true;
    BoxAt({ 0, 0, 6 }, 0, "solid");
    ASSERT_TRUE(Cast());
    EXPECT_EQ(hit.node->GetName(), "solid");
    // Called on the scene directly because Cast() has no trigger argument. With Collide the
    // trigger at z = 3 counts and hides the solid box behind it.
    ASSERT_TRUE(scene.Raycast(kForward, hit, kRaycastUnlimited, kAllLayers, TriggerQuery::Collide));
    EXPECT_EQ(hit.node->GetName(), "trigger");
}

// ---------------------------------------------------------------- moved, switched and destroyed nodes

TEST_F(PhysicsFixture, MovedNodeIsHitAtItsNewPlaceAtOnce)
{
    Node* box = BoxAt({ 0, 0, 5 });
    ASSERT_TRUE(Cast());
    // Unlike a shape field, a transform change needs no step or sync: the next cast already finds
    // the face at 20 - 0.5 = 19.5.
    box->SetPosition({ 0, 0, 20 });
    ASSERT_TRUE(Cast());
    EXPECT_NEAR(hit.distance, 19.5f, 1e-4f);
    box->SetPosition({ 10, 0, 0 });
    EXPECT_FALSE(Cast());
    box->SetPosition({ 0, 0, 5 });
    // A step after the moves must not lose the box or put it back at an older place.
    world.Step(0.02f);
    EXPECT_TRUE(Cast());
}

TEST_F(PhysicsFixture, ShapeFieldChangesApplyOnSyncOrWithAutoSync)
{
    Node* box = BoxAt({ 0, 0, 5 });
    auto* collider = box->GetComponent<BoxCollider>();
    ASSERT_TRUE(Cast());
    // Writing a shape field is not promised to show in a cast until SyncTransforms() or a step.
    // Half of 3 then puts the face at 5 - 1.5 = 3.5.
    collider->size = { 1, 1, 3 };
    scene.SyncTransforms();
    ASSERT_TRUE(Cast());
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    // From here on a cast picks up field changes itself: the centre moves to 6, and 6 - 1.5 = 4.5.
    scene.SetAutoSyncTransforms(true);
    collider->center = { 0, 0, 1 };
    ASSERT_TRUE(Cast());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

TEST_F(PhysicsFixture, MovingAParentMovesItsChildColliders)
{
    Node* parent = world.CreateNode("parent");
    Node* child = world.CreateNode("child", parent);
    child->SetLocalPosition({ 0, 0, 2 });
    child->AddComponent<SphereCollider>();
    ASSERT_TRUE(Cast());
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    parent->SetPosition({ 0, 0, 10 });
    // The half turn about Y swings the child from 2 ahead of the parent to 2 behind: 10 - 2 - 0.5
    // = 7.5.
    parent->SetEulerAngles({ 0, 180, 0 });
    ASSERT_TRUE(Cast());
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
}

TEST_F(PhysicsFixture, ShapeFieldChangesApplyFromTheNextFrame)
{
    Node* box = BoxAt({ 0, 0, 5 });
    box->GetComponent<BoxCollider>()->size = { 1, 1, 4 };
    // The step alone applies the new size, with no explicit sync: 5 - 4 / 2 = 3.
    world.Step(0.02f);
    ASSERT_TRUE(Cast());
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
}

TEST_F(PhysicsFixture, SwitchedOffCollidersAreNotHit)
{
    Node* box = BoxAt({ 0, 0, 5 });
    auto* collider = box->GetComponent<BoxCollider>();
    collider->SetEnabled(false);
    EXPECT_FALSE(Cast());
    collider->SetEnabled(true);
    EXPECT_TRUE(Cast());
    box->SetActive(false);
    EXPECT_FALSE(Cast());
    box->SetActive(true);
    EXPECT_TRUE(Cast());
    Node* parent = world.CreateNode("parent");
    box->SetParent(parent);
    // The box itself stays active and its collider enabled; an inactive parent is enough to take
    // it out.
    parent->SetActive(false);
    EXPECT_FALSE(Cast());
    // Switched-off colliders leave the scene's count instead of merely being skipped by the cast.
    EXPECT_EQ(scene.ColliderCount(), 0u);
}

TEST_F(PhysicsFixture, ColliderAddedToAnInactiveNodeJoinsWhenActivated)
{
    Node* n = world.CreateNode("late");
    // Switched off before the collider is added, so the collider can join the scene only on
    // activation.
    n->SetActive(false);
    n->SetPosition({ 0, 0, 5 });
    n->AddComponent<BoxCollider>();
    EXPECT_FALSE(Cast());
    n->SetActive(true);
    EXPECT_TRUE(Cast());
}

TEST_F(PhysicsFixture, DestroyedCollidersAreNotHitAndOthersStay)
{
    Node* a = BoxAt({ 0, 0, 3 }, 0, "a");
    Node* b = BoxAt({ 0, 0, 5 }, 0, "b");
    Node* c = BoxAt({ 0, 0, 7 }, 0, "c");
    // Takes effect without a step, whereas the Destroy() calls below are followed by one before
    // the next cast.
    world.DestroyImmediate(a);
    ASSERT_TRUE(Cast());
    EXPECT_EQ(hit.node.Get(), b);
    // Only the component goes; node b lives on without a shape, and the ray passes through to c.
    world.Destroy(b->GetComponent<BoxCollider>());
    world.Step(0.02f);
    ASSERT_TRUE(Cast());
    EXPECT_EQ(hit.node.Get(), c);
    world.Destroy(c);
    world.Step(0.02f);
    EXPECT_FALSE(Cast());
    EXPECT_EQ(scene.ColliderCount(), 0u);
}

TEST_F(PhysicsFixture, HitHandlesReadNullOnceTheNodeIsDestroyed)
{
    Node* box = BoxAt({ 0, 0, 5 });
    ASSERT_TRUE(Cast());
    // The copy carries the same handles, which must turn null by themselves rather than point at a
    // destroyed node.
    RaycastHit kept = hit;
    world.Destroy(box);
    world.Step(0.02f);
    EXPECT_FALSE(kept.node);
    EXPECT_FALSE(kept.collider);
}

TEST_F(PhysicsFixture, MeshEditedInPlaceIsRebuiltWhenMarked)
{
    Node* n = world.CreateNode("quad");
    n->SetPosition({ 0, 0, 5 });
    auto mesh = Mesh::CreateQuad();
    auto* collider = n->AddComponent<MeshCollider>();
    collider->sharedMesh = mesh;
    // Casting first makes the scene use the old vertices, so the later miss proves that they were
    // replaced.
    ASSERT_TRUE(Cast());
    mesh->SetVertices({ { 4, -0.5f, 0 }, { 4, 0.5f, 0 }, { 5, 0.5f, 0 }, { 5, -0.5f, 0 } });
    // The collider still points at the same Mesh object, so the edit has to be announced by this
    // call.
    collider->MarkShapeChanged();
    world.Step(0.02f);
    EXPECT_FALSE(Cast());
    EXPECT_TRUE(Cast(Ray { { 4.5f, 0, 0 }, { 0, 0, 1 } }));
}

TEST_F(PhysicsFixture, MeshFilterMeshSwapIsPickedUp)
{
    Node* n = world.CreateNode("mesh");
    n->SetPosition({ 0, 0, 5 });
    auto* filter = n->AddComponent<MeshFilter>();
    n->AddComponent<MeshCollider>();
    // With no mesh on the collider or the filter there is nothing to hit, and that is not an
    // error.
    EXPECT_FALSE(Cast());
    filter->sharedMesh = Mesh::CreateCube(2.0f);
    // Swapping the filter's mesh needs no mark on the collider. The cube of size 2 reaches 1
    // towards the ray: 5 - 1 = 4.
    world.Step(0.02f);
    ASSERT_TRUE(Cast());
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
}

TEST_F(PhysicsFixture, CollidersOfOneMeshShareItsHierarchy)
{
    auto mesh = Mesh::CreateCube(1.0f);
    Node* a = world.CreateNode("a");
    a->AddComponent<MeshCollider>()->sharedMesh = mesh;
    Node* b = world.CreateNode("b");
    b->AddComponent<MeshCollider>()->sharedMesh = mesh;
    scene.SyncTransforms();
    // Looking the same mesh up twice with the same flag must give the same hierarchy, not a fresh
    // one.
    EXPECT_EQ(scene.MeshHierarchy(mesh, false), scene.MeshHierarchy(mesh, false));
}

// ---------------------------------------------------------------- rigid bodies

TEST_F(PhysicsFixture, HitNamesTheBodysNode)
{
    Node* truck = world.CreateNode("truck");
    truck->SetPosition({ 0, 0, 5 });
    auto* body = truck->AddComponent<Rigidbody>();
    Node* wheel = world.CreateNode("wheel", truck);
    wheel->SetLocalPosition({ 0, 0, -1 });
    wheel->AddComponent<SphereCollider>();
    ASSERT_TRUE(Cast());
    // A hit on a child's collider is credited to the node with the Rigidbody, while hit.collider
    // still leads to the wheel.
    EXPECT_EQ(hit.node.Get(), truck);
    EXPECT_EQ(hit.rigidbody.Get(), body);
    EXPECT_EQ(hit.collider->GetNode(), wheel);

    // Without a body above it, the hit falls back to the collider's own node, and at once.
    world.DestroyImmediate(body);
    ASSERT_TRUE(Cast());
    EXPECT_EQ(hit.node.Get(), wheel);
    EXPECT_FALSE(hit.rigidbody);
}

TEST_F(PhysicsFixture, KinematicBodyMovesItsColliders)
{
    Node* n = BoxAt({ 0, 0, 5 });
    auto* body = n->AddComponent<Rigidbody>();
    body->MovePosition({ 0, 0, 12 });
    // Makes the MoveRotation() below have no effect: after the step the angles are still zero
    // although 45 degrees were asked for.
    body->freezeRotation = true;
    body->MoveRotation(EulerToQuat({ 0, 45, 0 }));
    world.Step(0.02f);
    ASSERT_TRUE(Cast());
    // The requested position has been applied by the step: 12 - 0.5 = 11.5.
    EXPECT_NEAR(hit.distance, 11.5f, 1e-4f);
    EXPECT_TRUE(Near(n->GetEulerAngles(), { 0, 0, 0 }));
}

// ---------------------------------------------------------------- authoring

TEST(PhysicsClasses, PrefabFieldsReachTheColliders)
{
    // The class names in the table can be resolved only once they are registered.
    RegisterPhysicsClasses();
    ClassRegistry& registry = ClassRegistry::Instance();
    struct Row {
        const char* type;
        const char* json;
    };
    const Row rows[] = {
        { "BoxCollider", R"({"center":[0,1,0],"size":[2,3,4],"isTrigger":true})" },
        { "SphereCollider", R"({"center":[1,0,0],"radius":2.5})" },
        { "CapsuleCollider", R"({"radius":0.25,"height":5,"direction":2})" },
        { "MeshCollider", R"({})" },
        { "Rigidbody", R"({"isKinematic":true,"freezeRotation":true,"mass":3})" },
    };
    World world;
    Node* n = world.CreateNode("authored");
    for (const Row& row : rows) {
        std::string error;
        const ClassInfo* info = registry.Resolve<Component>(row.type, &error);
        // ASSERT stops the test here, since the following lines dereference info; the error text
        // from Resolve goes into the message.
        ASSERT_NE(info, nullptr) << row.type << ": " << error;
        auto component = registry.Create<Component>(*info);
        ASSERT_NE(component, nullptr) << row.type;
        // The fields are read before the component is attached, so it joins the node with its
        // authored values already in place.
        ClassFields::Instance().Read(*info, *component, nlohmann::json::parse(row.json), "test");
        n->AttachComponent(component);
    }
    auto* box = n->GetComponent<BoxCollider>();
    EXPECT_TRUE(Near(box->center, { 0, 1, 0 }));
    EXPECT_TRUE(Near(box->size, { 2, 3, 4 }));
    EXPECT_TRUE(box->isTrigger);
    EXPECT_FLOAT_EQ(n->GetComponent<SphereCollider>()->radius, 2.5f);
    EXPECT_EQ(n->GetComponent<CapsuleCollider>()->direction, 2);
    EXPECT_FLOAT_EQ(n->GetComponent<CapsuleCollider>()->height, 5.0f);
    EXPECT_TRUE(n->GetComponent<Rigidbody>()->freezeRotation);
    EXPECT_FLOAT_EQ(n->GetComponent<Rigidbody>()->mass, 3.0f);
    // The abstract base can still be looked up by name, although it offers no way to create an
    // instance.
    EXPECT_EQ(registry.Resolve<Component>("Collider"), registry.Find<Collider>());
    EXPECT_EQ(registry.Find<Collider>()->create, nullptr); // abstract
}

TEST(PhysicsClasses, CopiesKeepShapesAndMeshes)
{
    RegisterPhysicsClasses();
    World world;
    Node* original = world.CreateNode("original");
    original->SetPosition({ 0, 0, 5 });
    original->AddComponent<BoxCollider>()->size = { 1, 1, 2 };
    Node* quad = world.CreateNode("quad", original);
    quad->AddComponent<MeshCollider>()->sharedMesh = Mesh::CreateQuad();
    Node* copy = Instantiate(*original);
    // Moved aside so that the ray at x = 10 can meet only the copy, not the original at x = 0.
    copy->SetPosition({ 10, 0, 5 });
    RaycastHit hit;
    ASSERT_TRUE(PhysicsScene::Of(world).Raycast(Ray { { 10, 0, 0 }, { 0, 0, 1 } }, hit));
    EXPECT_EQ(hit.node.Get(), copy);
    // Shows that the size was copied: a depth of 2 gives 5 - 1 = 4, where the default would give
    // 4.5.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NE(copy->Find("quad")->GetComponent<MeshCollider>()->sharedMesh, nullptr);
}

TEST(Physics, CurrentWorldCastReachesItsScene)
{
    World world;
    // The node stays at the origin, and the collider's centre alone puts the box in the ray's
    // path.
    world.CreateNode("box")->AddComponent<BoxCollider>()->center = { 0, 0, 5 };
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(kForward, hit));
}

// ---------------------------------------------------------------- broad phase against testing each

TEST(PhysicsBroadPhase, AgreesWithTestingEachColliderThroughMovesAndRemovals)
{
    World world;
    PhysicsScene& scene = PhysicsScene::Of(world);
    // A fixed seed repeats the same sequence of random numbers in each run, so a failing ray can
    // be found again by its number.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-50.0f, 50.0f), unit(-1.0f, 1.0f), size(0.2f, 4.0f);
    std::vector<Node*> nodes;
    std::vector<Collider*> colliders;
    for (int i = 0; i < 1500; ++i) {
        Node* n = world.CreateNode("c" + std::to_string(i));
        n->SetPosition({ pos(rng), pos(rng), pos(rng) });
        n->SetEulerAngles({ unit(rng) * 180, unit(rng) * 180, unit(rng) * 180 });
        n->SetLayer(i % 4);
        Collider* c = nullptr;
        switch (i % 3) {
        case 0:
            c = n->AddComponent<BoxCollider>();
            static_cast<BoxCollider*>(c)->size = { size(rng), size(rng), size(rng) };
            break;
        case 1:
            c = n->AddComponent<SphereCollider>();
            static_cast<SphereCollider*>(c)->radius = size(rng) * 0.5f;
            break;
        default:
            c = n->AddComponent<CapsuleCollider>();
            static_cast<CapsuleCollider*>(c)->height = size(rng) * 2;
            static_cast<CapsuleCollider*>(c)->direction = i % 3;
            break;
        }
        nodes.push_back(n);
        colliders.push_back(c);
    }
    // Casts random rays twice, once by asking each collider in turn and once through the scene,
    // and compares the two. It reads nodes and colliders by reference, so it sees the changes made
    // between calls.
    auto check = [&](int rays) {
        for (int r = 0; r < rays; ++r) {
            Ray ray { { pos(rng), pos(rng), pos(rng) }, glm::normalize(glm::vec3(unit(rng), unit(rng), unit(rng))) };
            // Odd rays see all layers; even rays see layers 0 and 2 only, which is half of the
            // four in use.
            uint32_t mask = r % 2 ? kAllLayers : 0b0101u;
            float best = kRaycastUnlimited;
            Collider* expected = nullptr;
            for (Collider* c : colliders) {
                // Repeats the conditions the scene applies itself. A null entry marks a destroyed
                // collider and must be tested first.
                if (!c || !c->IsActiveAndEnabled() || !(mask & (1u << c->GetNode()->GetLayer())))
                    continue;
                RaycastHit h;
                if (c->Raycast(ray, h) && h.distance < best) {
                    best = h.distance;
                    expected = c;
                }
            }
            RaycastHit hit;
            bool got = scene.Raycast(ray, hit, kRaycastUnlimited, mask);
            // A failure returns from the lambda only, and the test goes on after the call.
            ASSERT_EQ(got, expected != nullptr)
                << "ray " << r << " " << (got ? int(hit.collider->Kind()) : -1) << " " << hit.distance;
            if (got) {
                // Distances are compared, not colliders, so two shapes met at nearly the same
                // distance cannot fail the test.
                EXPECT_NEAR(hit.distance, best, 1e-3f) << "ray " << r;
            }
        }
    };
    check(400);
    // Moves half of the nodes by up to 20 along each axis, far enough to leave the place they were
    // first filed under.
    for (size_t i = 0; i < nodes.size(); i += 2)
        nodes[i]->SetPosition(nodes[i]->GetPosition() + glm::vec3(unit(rng), unit(rng), unit(rng)) * 20.0f);
    for (size_t i = 1; i < nodes.size(); i += 7) {
        world.DestroyImmediate(nodes[i]);
        // The collider died with its node; the null keeps check() and the loop below from touching
        // it.
        colliders[i] = nullptr;
    }
    // The strides of 7 and 11 overlap, for example at index 36, so a collider may already be gone
    // here.
    for (size_t i = 3; i < nodes.size(); i += 11)
        if (colliders[i])
            colliders[i]->SetEnabled(false);
    world.Step(0.02f);
    check(400);
}

TEST(PhysicsMesh, HierarchyAgreesWithTestingEachTriangle)
{
    World world;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-10.0f, 10.0f), unit(-1.0f, 1.0f);
    std::vector<glm::vec3> verts;
    std::vector<uint32_t> idx;
    for (int t = 0; t < 3000; ++t) {
        glm::vec3 c { pos(rng), pos(rng), pos(rng) };
        for (int k = 0; k < 3; ++k) {
            // Taken before the vertex is pushed, so the current size is the index that vertex will
            // get.
            idx.push_back(uint32_t(verts.size()));
            verts.push_back(c + glm::vec3(unit(rng), unit(rng), unit(rng)));
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(verts);
    mesh->SetTriangles(idx);
    Node* n = world.CreateNode("soup");
    n->SetEulerAngles({ 10, 20, 30 });
    // Uneven scale on top of a rotation makes local and world distances differ, so a hit measured
    // in mesh space and not converted back would fail.
    n->SetLocalScale({ 2, 1, 0.5f });
    n->AddComponent<MeshCollider>()->sharedMesh = mesh;
    PhysicsScene& scene = PhysicsScene::Of(world);
    // The loop below accepts triangles from both sides, so the scene has to do the same for the
    // answers to match.
    scene.SetQueriesHitBackfaces(true);
    // Read after the rotation and scale are set; the reference loop uses it to bring the corners
    // into world space.
    glm::mat4 m = n->LocalToWorld();
    for (int r = 0; r < 300; ++r) {
        Ray ray { { pos(rng) * 3, pos(rng) * 3, pos(rng) * 3 }, glm::normalize(glm::vec3(unit(rng), unit(rng), unit(rng))) };
        float best = kRaycastUnlimited;
        for (size_t t = 0; t < idx.size(); t += 3) {
            glm::vec3 a = m * glm::vec4(verts[idx[t]], 1), b = m * glm::vec4(verts[idx[t + 1]], 1),
                      c = m * glm::vec4(verts[idx[t + 2]], 1);
            // The Moeller-Trumbore test: u and v place the hit within the triangle, and tt is its
            // distance, as the direction has unit length.
            glm::vec3 e1 = b - a, e2 = c - a, p = glm::cross(ray.direction, e2);
            float det = glm::dot(e1, p);
            // The ray is parallel to the triangle or the triangle has no area; dividing by det
            // would give infinity or NaN.
            if (det == 0)
                continue;
            glm::vec3 s = ray.origin - a;
            float u = glm::dot(s, p) / det;
            glm::vec3 q = glm::cross(s, e1);
            float v = glm::dot(ray.direction, q) / det;
            float tt = glm::dot(e2, q) / det;
            if (u >= 0 && v >= 0 && u + v <= 1 && tt >= 0 && tt < best)
                best = tt;
        }
        RaycastHit hit;
        bool got = scene.Raycast(ray, hit);
        // If best was never lowered, no triangle was met, and the scene must report a miss too.
        ASSERT_EQ(got, best != kRaycastUnlimited) << "ray " << r;
        if (got) {
            // The tolerance grows with distance beyond 1: a hit at 40 may differ by 0.04.
            EXPECT_NEAR(hit.distance, best, 1e-3f * std::max(1.0f, best)) << "ray " << r;
        }
    }
}

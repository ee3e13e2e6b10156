/*
 * Keeps colliders in a packed list whose slot numbers are the payloads of the tree, so each tree
 * result leads straight back to a collider. Queries first go through SyncIfDue, which refreshes
 * world bounds and proxies when something may have changed. Raycast then narrows the tree's
 * candidates to the nearest hit, while StepContacts compares the overlapping pairs with those of
 * the previous step and reports the differences. Handler calls come after the contact list is
 * settled, since handlers may change the scene.
 */
#include "PhysicsScene.h"

#include "AabbTree.h"
#include "Collider.h"
#include "MeshBVH.h"
#include "ITriggerHandler.h"
#include "Rigidbody.h"
#include "ShapeMath.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

PhysicsScene::PhysicsScene() : m_Tree(std::make_unique<AabbTree>()) {}
PhysicsScene::~PhysicsScene()
{
    // The hook captures a raw pointer to this scene, so it must be gone before the scene is.
    if (m_World && m_StepHook)
        m_World->RemoveFrameHook(m_StepHook);
}

PhysicsScene& PhysicsScene::Of(World& world)
{
    PhysicsScene& scene = world.Service<PhysicsScene>();
    scene.m_World = &world;
    // A hook id of 0 means not yet hooked, so repeated calls add one hook only.
    if (!scene.m_StepHook) {
        PhysicsScene* self = &scene;
        scene.m_StepHook = world.AddFrameHook(FramePhase::FixedStep, [self] { self->StepContacts(); });
    }
    return scene;
}

void PhysicsScene::Add(Collider& collider)
{
    // A non-negative index marks a collider already in the list, which makes a second add
    // harmless.
    if (collider.m_Index >= 0)
        return;
    collider.m_Index = int(m_Colliders.size());
    collider.m_Proxy = -1;
    collider.m_Valid = false;
    collider.m_SyncedRevision = 0;
    m_Colliders.emplace_back(&collider);
    // Its fields may still change before the next query (an add is usually followed by setup).
    m_Dirty = true;
}

void PhysicsScene::Remove(Collider& collider)
{
    int index = collider.m_Index;
    if (index < 0)
        return;
    if (collider.m_Proxy >= 0)
        m_Tree->Remove(collider.m_Proxy);
    // Swap with the last entry, so the list stays packed.
    size_t last = m_Colliders.size() - 1;
    // Removing slot 1 of 4 moves slot 3 into slot 1. Both the moved collider's index and its
    // proxy's payload must follow, or tree results would lead to the wrong slot.
    if (size_t(index) != last) {
        m_Colliders[size_t(index)] = m_Colliders[last];
        if (Collider* moved = m_Colliders[size_t(index)].Get()) {
            moved->m_Index = index;
            if (moved->m_Proxy >= 0)
                m_Tree->SetPayload(moved->m_Proxy, index);
        }
    }
    m_Colliders.pop_back();
    collider.m_Index = -1;
    collider.m_Proxy = -1;
    collider.m_Valid = false;
    collider.m_WorldBounds = Bounds {};
    // Its contacts end now; the other sides hear it while the collider is still there (not while
    // the world tears down).
    if (m_World && m_World->IsShuttingDown()) {
        m_Contacts.clear();
        return;
    }
    // The other sides are collected first and told afterwards, because a handler may change
    // m_Contacts while it is still being erased from.
    std::vector<Handle<Collider>> others;
    std::erase_if(m_Contacts, [&](const Contact& c) {
        if (c.keyA != &collider && c.keyB != &collider)
            return false;
        others.push_back(c.keyA == &collider ? c.b : c.a);
        return true;
    });
    for (const Handle<Collider>& other : others)
        if (Collider* o = other.Get())
            Notify(*o, collider, false);
}

// Refreshes one collider if its node moved, its shape changed or the caller forces it. The
// collider must have a node.
void PhysicsScene::SyncOne(Collider& c, bool force)
{
    // Stored plus one, so 0 means never synced.
    const Node& node = *c.GetNode();
    uint64_t revision = node.TransformRevision() + 1;
    bool moved = revision != c.m_SyncedRevision;
    c.m_SyncedRevision = revision;
    // TakeShapeChange stands first so that it runs even when a rebuild is forced: it also records
    // the shape state that BuildWorldShape relies on.
    bool reshaped = c.TakeShapeChange() || c.m_ForceRebuild;
    if (!moved && !reshaped && !force)
        return;
    Bounds bounds;
    bool valid = c.BuildWorldShape(node.LocalToWorld(), bounds) && shape::Finite(bounds);
    c.m_ForceRebuild = false;
    c.m_Valid = valid;
    c.m_WorldBounds = valid ? bounds : Bounds {};
    if (valid) {
        AabbTree::Box box { bounds.Min(), bounds.Max() };
        if (c.m_Proxy < 0)
            c.m_Proxy = m_Tree->Insert(box, c.m_Index);
        else
            m_Tree->Move(c.m_Proxy, box);
    } else if (c.m_Proxy >= 0) {
        // An unusable shape, such as one scaled flat, leaves the tree but stays in the list, so a
        // later change can bring it back.
        m_Tree->Remove(c.m_Proxy);
        c.m_Proxy = -1;
    }
}

void PhysicsScene::SyncTransforms()
{
    for (size_t i = 0; i < m_Colliders.size(); ++i)
        if (Collider* c = m_Colliders[i].Get())
            SyncOne(*c, false);
    // Entries hold weak pointers only, so those whose mesh or hierarchy has died are swept here.
    std::erase_if(m_Meshes, [](const auto& entry) { return entry.second.bvh.expired() || entry.second.mesh.expired(); });
    m_SyncedFrame = m_World ? m_World->Time().FrameCount() : 0;
    m_SyncedClock = Node::TransformClock();
    m_Dirty = false;
}

void PhysicsScene::SyncIfDue()
{
    // The transform clock stands still while no node anywhere moves: then only shape fields can
    // have changed, which are looked at once per frame.
    uint64_t frame = m_World ? m_World->Time().FrameCount() : 0;
    // A changed frame number catches edited shape fields, a changed clock catches moved nodes, and
    // the dirty flag catches newly added colliders.
    if (m_AutoSync || m_Dirty || frame != m_SyncedFrame || Node::TransformClock() != m_SyncedClock)
        SyncTransforms();
}

bool PhysicsScene::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask, TriggerQuery triggers)
{
    // Written as a negated comparison so that NaN is refused too; infinity passes.
    if (!(maxDistance >= 0.0f))
        return false;
    float length = glm::length(ray.direction);
    if (!(length > 0.0f) || !std::isfinite(length) || !std::isfinite(ray.origin.x) || !std::isfinite(ray.origin.y)
        || !std::isfinite(ray.origin.z))
        return false;
    // With a unit direction, t is a world distance: for direction (0, 0, 5), a surface 10 away
    // gives 10, not 2.
    Ray unit { ray.origin, ray.direction / length };
    SyncIfDue();

    const glm::vec3 inv = 1.0f / unit.direction;
    float best = maxDistance;
    Collider* found = nullptr;
    Collider::LocalHit foundHit;
    // The callback returns the distance still to beat: unchanged for a skipped candidate, shorter
    // after a hit.
    m_Tree->Raycast(unit.origin, inv, best, m_Stack, [&](int index, float) {
        Collider* c = m_Colliders[size_t(index)].Get();
        // Layer 2 gives bit value 4, which the default mask lacks, so such a collider is passed
        // over.
        if (!c || !(layerMask & (1u << uint32_t(c->GetNode()->GetLayer()))))
            return best;
        if (c->isTrigger && triggers == TriggerQuery::Ignore)
            return best;
        Collider::LocalHit h;
        // The first hit counts even at exactly maxDistance; later ones must be strictly nearer, so
        // a tie keeps the one found first.
        if (c->IntersectWorld(unit, best, m_HitBackfaces, h) && (!found || h.t < best)) {
            best = h.t;
            found = c;
            foundHit = h;
        }
        return best;
    });
    if (!found)
        return false;
    // Only the winner fills the result, and hit stays untouched on a miss.
    found->FillHit(unit, foundHit, hit);
    return true;
}

namespace {

// A box as the image of the unit cube: centre and three half-edge vectors.
struct Parallelepiped {
    glm::vec3 center { 0.0f };
    glm::vec3 axis[3] {};
    // Half the length of the box's shadow on the unit vector n. Half edges (2,0,0), (0,1,0),
    // (0,0,1) with n = (0.6, 0.8, 0) give 1.2 + 0.8 + 0 = 2.
    float Radius(const glm::vec3& n) const
    {
        return std::abs(glm::dot(axis[0], n)) + std::abs(glm::dot(axis[1], n)) + std::abs(glm::dot(axis[2], n));
    }
};

// Reads the layout that OverlapBox writes: half edges in the first three columns, centre in the
// fourth.
Parallelepiped FromMatrix(const glm::mat4& m)
{
    return { glm::vec3(m[3]), { glm::vec3(m[0]), glm::vec3(m[1]), glm::vec3(m[2]) } };
}

Parallelepiped FromBounds(const Bounds& b)
{
    return { b.center, { { b.extents.x, 0, 0 }, { 0, b.extents.y, 0 }, { 0, 0, b.extents.z } } };
}

// Separating axes: the face normals of both and the cross products of their edges. Touching
// faces count as overlapping.
bool Separated(const Parallelepiped& p, const Parallelepiped& q)
{
    const glm::vec3 d = q.center - p.center;
    auto separates = [&](const glm::vec3& n) {
        float len = glm::length(n);
        // Parallel edges have a zero cross product, which gives no direction to test and would
        // divide by zero below.
        if (!(len > 1e-6f))
            return false;
        glm::vec3 u = n / len;
        // The small slack absorbs rounding: boxes of half size 1 with centres 2 apart compare 2
        // with 2.00001 and still overlap.
        return std::abs(glm::dot(d, u)) > p.Radius(u) + q.Radius(u) + 1e-5f;
    };
    for (int i = 0; i < 3; ++i) {
        if (separates(glm::cross(p.axis[(i + 1) % 3], p.axis[(i + 2) % 3]))
            || separates(glm::cross(q.axis[(i + 1) % 3], q.axis[(i + 2) % 3])))
            return true;
    }
    // Nine edge pairs join the six face normals. They catch boxes that pass each other edge to
    // edge with no face normal between them.
    for (const glm::vec3& a : p.axis)
        for (const glm::vec3& b : q.axis)
            if (separates(glm::cross(a, b)))
                return true;
    return false;
}

} // namespace

bool PhysicsScene::MayTouch(const Collider& a, const Collider& b)
{
    if (!a.isTrigger && !b.isTrigger)
        return false;
    Rigidbody* bodyA = a.AttachedRigidbody();
    Rigidbody* bodyB = b.AttachedRigidbody();
    // Colliders of the same body never trigger each other, nor do two colliders without a body.
    return (bodyA || bodyB) && bodyA != bodyB;
}

bool PhysicsScene::Overlaps(const Collider& a, const Collider& b) const
{
    glm::mat4 m;
    // One matrix serves both calls, as p has copied its values before the second call overwrites
    // them.
    Parallelepiped p = a.OverlapBox(m) ? FromMatrix(m) : FromBounds(a.m_WorldBounds);
    Parallelepiped q = b.OverlapBox(m) ? FromMatrix(m) : FromBounds(b.m_WorldBounds);
    return !Separated(p, q);
}

// Tells one side only; callers swap the arguments to tell the other.
void PhysicsScene::Notify(Collider& at, Collider& other, bool enter)
{
    Node* node = at.GetNode();
    if (!node)
        return;
    std::vector<Node*> targets { node };
    if (Rigidbody* body = at.AttachedRigidbody(); body && body->GetNode() != node)
        targets.push_back(body->GetNode());
    // Over handles: a handler may destroy others.
    std::vector<Handle<Component>> handlers;
    for (Node* target : targets)
        for (const auto& c : target->Components())
            if (dynamic_cast<ITriggerHandler*>(c.get()))
                handlers.emplace_back(c.get());
    // The other collider is checked again before each call, since an earlier handler may have
    // destroyed it. Each handler is likewise checked for being alive and enabled.
    Handle<Collider> otherHandle(&other);
    for (const auto& h : handlers) {
        Component* c = h.Get();
        if (!c || c->IsDestroyed() || !c->IsActiveAndEnabled() || !otherHandle)
            continue;
        auto* handler = dynamic_cast<ITriggerHandler*>(c);
        enter ? handler->OnTriggerEnter(other) : handler->OnTriggerExit(other);
    }
}

void PhysicsScene::StepContacts()
{
    // Most scenes hold no trigger: then there is nothing to find or to end.
    bool anyTrigger = false;
    for (const Handle<Collider>& handle : m_Colliders)
        if (const Collider* c = handle.Get(); c && c->isTrigger) {
            anyTrigger = true;
            break;
        }
    // Remaining contacts keep the step going after the last trigger is switched to a solid
    // collider, so their exits are still sent.
    if (!anyTrigger && m_Contacts.empty())
        return;
    SyncIfDue();
    // Marks start cleared; whatever is still unmarked after the search has ended.
    for (Contact& c : m_Contacts)
        c.seen = false;
    std::vector<std::pair<Handle<Collider>, Handle<Collider>>> begun;
    for (size_t i = 0; i < m_Colliders.size(); ++i) {
        Collider* a = m_Colliders[i].Get();
        if (!a || !a->m_Valid || a->m_Proxy < 0 || !a->isTrigger)
            continue;
        AabbTree::Box box { a->m_WorldBounds.Min(), a->m_WorldBounds.Max() };
        m_Tree->Query(box, m_Candidates, [&](int index) {
            Collider* b = m_Colliders[size_t(index)].Get();
            if (!b || b == a || !b->m_Valid || !MayTouch(*a, *b))
                return;
            // A pair of triggers is met from both sides: take it once.
            if (b->isTrigger && b < a)
                return;
            // Intersects the world boxes before the costlier axis test. Ranges 0 to 2 and 3 to 5
            // give lo 3 and hi 2, hence no overlap; equal values pass as touching.
            const glm::vec3 lo = glm::max(a->m_WorldBounds.Min(), b->m_WorldBounds.Min());
            const glm::vec3 hi = glm::min(a->m_WorldBounds.Max(), b->m_WorldBounds.Max());
            if (glm::any(glm::lessThan(hi, lo)) || !Overlaps(*a, *b))
                return;
            // Ordering by address gives a pair the same key whichever of the two was the trigger
            // that found it.
            const Collider* keyA = std::min<const Collider*>(a, b);
            const Collider* keyB = std::max<const Collider*>(a, b);
            auto it = std::find_if(m_Contacts.begin(), m_Contacts.end(),
                [&](const Contact& c) { return c.keyA == keyA && c.keyB == keyB; });
            if (it != m_Contacts.end()) {
                it->seen = true;
                return;
            }
            Contact made;
            made.keyA = keyA;
            made.keyB = keyB;
            made.a = Handle<Collider>(const_cast<Collider*>(keyA));
            made.b = Handle<Collider>(const_cast<Collider*>(keyB));
            made.seen = true;
            m_Contacts.push_back(made);
            // New pairs are only noted here, because a handler running now could alter the tree
            // and list being walked.
            begun.push_back({ made.a, made.b });
        });
    }
    std::vector<std::pair<Handle<Collider>, Handle<Collider>>> ended;
    std::erase_if(m_Contacts, [&](const Contact& c) {
        if (c.seen)
            return false;
        ended.push_back({ c.a, c.b });
        return true;
    });
    // Handlers run last: they may move, switch off or destroy colliders.
    for (auto& [a, b] : ended)
        if (a && b) {
            Notify(*a.Get(), *b.Get(), false);
            if (a && b)
                Notify(*b.Get(), *a.Get(), false);
        }
    for (auto& [a, b] : begun)
        if (a && b) {
            Notify(*a.Get(), *b.Get(), true);
            if (a && b)
                Notify(*b.Get(), *a.Get(), true);
        }
}

std::shared_ptr<const MeshBVH> PhysicsScene::MeshHierarchy(const std::shared_ptr<Mesh>& mesh, bool rebuild)
{
    if (!mesh)
        return nullptr;
    // The lock check rejects an old entry whose dead mesh had the same address as this one.
    for (auto& [key, entry] : m_Meshes)
        if (key == mesh.get() && entry.mesh.lock() == mesh) {
            std::shared_ptr<const MeshBVH> bvh = entry.bvh.lock();
            if (!bvh || rebuild) {
                // The caller's shared pointer keeps the hierarchy alive, as the entry stores only
                // a weak one.
                bvh = std::make_shared<const MeshBVH>(*mesh);
                entry.bvh = bvh;
            }
            return bvh;
        }
    auto bvh = std::make_shared<const MeshBVH>(*mesh);
    m_Meshes.push_back({ mesh.get(), MeshEntry { mesh, bvh } });
    return bvh;
}

} // namespace engine

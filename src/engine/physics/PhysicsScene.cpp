#include "PhysicsScene.h"

#include "AabbTree.h"
#include "Collider.h"
#include "MeshBVH.h"
#include "ShapeMath.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/Mesh.h"

#include <cmath>

namespace engine {

PhysicsScene::PhysicsScene() : m_Tree(std::make_unique<AabbTree>()) {}
PhysicsScene::~PhysicsScene() = default;

PhysicsScene& PhysicsScene::Of(World& world)
{
    PhysicsScene& scene = world.Service<PhysicsScene>();
    scene.m_World = &world;
    return scene;
}

void PhysicsScene::Add(Collider& collider)
{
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
}

void PhysicsScene::SyncOne(Collider& c, bool force)
{
    // Stored plus one, so 0 means never synced.
    const Node& node = *c.GetNode();
    uint64_t revision = node.TransformRevision() + 1;
    bool moved = revision != c.m_SyncedRevision;
    c.m_SyncedRevision = revision;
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
        m_Tree->Remove(c.m_Proxy);
        c.m_Proxy = -1;
    }
}

void PhysicsScene::SyncTransforms()
{
    for (size_t i = 0; i < m_Colliders.size(); ++i)
        if (Collider* c = m_Colliders[i].Get())
            SyncOne(*c, false);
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
    if (m_AutoSync || m_Dirty || frame != m_SyncedFrame || Node::TransformClock() != m_SyncedClock)
        SyncTransforms();
}

bool PhysicsScene::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask, TriggerQuery triggers)
{
    if (!(maxDistance >= 0.0f))
        return false;
    float length = glm::length(ray.direction);
    if (!(length > 0.0f) || !std::isfinite(length) || !std::isfinite(ray.origin.x) || !std::isfinite(ray.origin.y)
        || !std::isfinite(ray.origin.z))
        return false;
    Ray unit { ray.origin, ray.direction / length };
    SyncIfDue();

    const glm::vec3 inv = 1.0f / unit.direction;
    float best = maxDistance;
    Collider* found = nullptr;
    Collider::LocalHit foundHit;
    m_Tree->Raycast(unit.origin, inv, best, m_Stack, [&](int index, float) {
        Collider* c = m_Colliders[size_t(index)].Get();
        if (!c || !(layerMask & (1u << uint32_t(c->GetNode()->GetLayer()))))
            return best;
        if (c->isTrigger && triggers == TriggerQuery::Ignore)
            return best;
        Collider::LocalHit h;
        if (c->IntersectWorld(unit, best, m_HitBackfaces, h) && (!found || h.t < best)) {
            best = h.t;
            found = c;
            foundHit = h;
        }
        return best;
    });
    if (!found)
        return false;
    found->FillHit(unit, foundHit, hit);
    return true;
}

std::shared_ptr<const MeshBVH> PhysicsScene::MeshHierarchy(const std::shared_ptr<Mesh>& mesh, bool rebuild)
{
    if (!mesh)
        return nullptr;
    for (auto& [key, entry] : m_Meshes)
        if (key == mesh.get() && entry.mesh.lock() == mesh) {
            std::shared_ptr<const MeshBVH> bvh = entry.bvh.lock();
            if (!bvh || rebuild) {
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

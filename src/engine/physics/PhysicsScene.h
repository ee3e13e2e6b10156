#pragma once
// The per-world physics scene: every active collider in a broad phase (a dynamic AABB tree over
// world bounds), the ray casts against it and the trigger contacts of each physics step. Main
// thread only.
//
// Colliders enter and leave it at once when they are switched on or off or destroyed, and a query
// always sees every node's current transform (colliders of moved nodes are refreshed first). Shape
// fields changed on a collider already in the scene (center, size, ...) are picked up before the
// first query of the next frame, on SyncTransforms(), or at every query with auto sync.

#include "RaycastHit.h"

#include "engine/Object.h"
#include "engine/render/RenderTypes.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Collider;
class Mesh;
class MeshBVH;
class World;
class AabbTree;

enum class TriggerQuery { Ignore, Collide };

class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // The scene of a world, made on first use.
    static PhysicsScene& Of(World& world);

    // Nearest hit along the ray within maxDistance on the layers of layerMask. The direction need
    // not be unit length; a zero or non-finite ray, or a negative distance, hits nothing.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kRaycastUnlimited,
        uint32_t layerMask = kDefaultRaycastLayers, TriggerQuery triggers = TriggerQuery::Ignore);

    // Brings every collider up to its node's transform and shape now.
    void SyncTransforms();
    void SetAutoSyncTransforms(bool on) { m_AutoSync = on; }
    bool AutoSyncTransforms() const { return m_AutoSync; }
    // Whether mesh triangles are hit from behind as well.
    void SetQueriesHitBackfaces(bool on) { m_HitBackfaces = on; }
    bool QueriesHitBackfaces() const { return m_HitBackfaces; }

    // Colliders taking part (active, enabled, not degenerate or not yet synced).
    size_t ColliderCount() const { return m_Colliders.size(); }

    // Trigger contacts, found after every fixed step of the world (or when called): a pair of
    // overlapping colliders of which one is a trigger and one belongs to a rigid body (not both to
    // the same) begins or ends a contact, and the ITriggerHandler components on each collider's node
    // (and its body's node) hear it. A collider that leaves the scene (switched off, destroyed)
    // ends its contacts at once; the other side hears the exit. Shapes overlap by their boxes
    // (Collider::OverlapBox), or by world bounds for shapes without one.
    void StepContacts();
    size_t ContactCount() const { return m_Contacts.size(); }

    // The shared hierarchy of a mesh, built on first use and dropped with the last user.
    std::shared_ptr<const MeshBVH> MeshHierarchy(const std::shared_ptr<Mesh>& mesh, bool rebuild);

private:
    friend class Collider;
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void SyncIfDue();
    void SyncOne(Collider& collider, bool force);
    bool Overlaps(const Collider& a, const Collider& b) const;
    static bool MayTouch(const Collider& a, const Collider& b);
    static void Notify(Collider& at, Collider& other, bool enter);

    World* m_World = nullptr;
    std::unique_ptr<AabbTree> m_Tree;
    std::vector<Handle<Collider>> m_Colliders; // packed; each removes itself in OnDisable
    struct MeshEntry {
        std::weak_ptr<Mesh> mesh;
        std::weak_ptr<const MeshBVH> bvh;
    };
    std::vector<std::pair<const Mesh*, MeshEntry>> m_Meshes; // few: one per distinct mesh
    std::vector<std::pair<int, float>> m_Stack; // traversal scratch, kept to avoid allocating per cast
    struct Contact {
        Handle<Collider> a, b;
        const Collider* keyA = nullptr; // a < b by address
        const Collider* keyB = nullptr;
        bool seen = false;
    };
    std::vector<Contact> m_Contacts;
    std::vector<int> m_Candidates; // scratch of StepContacts
    int m_StepHook = 0;
    uint64_t m_SyncedFrame = ~0ull;
    uint64_t m_SyncedClock = ~0ull;
    bool m_Dirty = true;
    bool m_AutoSync = false;
    bool m_HitBackfaces = false;
};

} // namespace engine

/*
 * Ties a collider to its world's physics scene and tests it alone against a ray. Enabling adds it
 * to the scene, disabling removes it. Raycast first brings the world shape up to date, through the
 * scene or on the spot, then asks the derived class for a hit, which FillHit completes with the
 * handles of collider, body and node.
 */
#include "Collider.h"

#include "PhysicsScene.h"
#include "Rigidbody.h"

#include "engine/Node.h"
#include "engine/World.h"

#include <cmath>

namespace engine {

Rigidbody* Collider::AttachedRigidbody() const
{
    for (Node* n = GetNode(); n; n = n->GetParent())
        if (auto* body = n->GetComponent<Rigidbody>())
            return body;
    return nullptr;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance)
{
    // The negated test turns away NaN as well as negative distances.
    if (!(maxDistance >= 0.0f) || !GetNode())
        return false;
    float length = glm::length(ray.direction);
    if (!(length > 0.0f) || !std::isfinite(length))
        return false;
    Ray unit { ray.origin, ray.direction / length };
    // A collider may hold a list slot without a broad-phase leaf, as with a degenerate shape, so
    // either one sends it through the scene.
    if (IsInScene() || m_Index >= 0) {
        PhysicsScene::Of(GetWorld()).SyncOne(*this, false);
    } else {
        // Called for its side effect: BuildWorldShape reads the stored copies of the fields, which
        // would otherwise be stale.
        TakeShapeChange();
        Bounds bounds;
        m_Valid = BuildWorldShape(GetNode()->LocalToWorld(), bounds);
        m_ForceRebuild = false;
    }
    LocalHit h;
    if (!m_Valid || !IntersectWorld(unit, maxDistance, false, h))
        return false;
    FillHit(unit, h, hit);
    return true;
}

void Collider::FillHit(const Ray& unit, const LocalHit& local, RaycastHit& hit)
{
    hit.distance = local.t;
    hit.point = unit.GetPoint(local.t);
    hit.normal = local.normal;
    hit.triangleIndex = local.triangle;
    hit.collider = Handle<Collider>(this);
    Rigidbody* body = AttachedRigidbody();
    hit.rigidbody = Handle<Rigidbody>(body);
    hit.node = Handle<Node>(body ? body->GetNode() : GetNode());
}

void Collider::MarkShapeChanged()
{
    m_ForceRebuild = true;
    // The next query of this frame rebuilds it too, not only the next frame's.
    if (GetNode())
        if (auto* scene = GetWorld().FindService<PhysicsScene>())
            scene->m_Dirty = true;
}

bool Collider::OverlapBox(glm::mat4&) const { return false; }

void Collider::OnEnable() { PhysicsScene::Of(GetWorld()).Add(*this); }

void Collider::OnDisable()
{
    if (auto* scene = GetWorld().FindService<PhysicsScene>())
        scene->Remove(*this);
}

} // namespace engine

/*
 * Casts rays against a box that its node may rotate or scale unevenly. TakeShapeChange copies the
 * public fields into the synced ones, BuildWorldShape turns those and the matrix into an inverse
 * and world bounds, and IntersectWorld reads just that stored state, so they have to run in this
 * order. OverlapBox stands apart: it uses the live fields and the node's current matrix.
 */
#include "BoxCollider.h"

#include "ShapeMath.h"

#include "engine/Node.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <limits>

namespace engine {

bool BoxCollider::TakeShapeChange()
{
    if (center == m_SyncedCenter && size == m_SyncedSize)
        return false;
    m_SyncedCenter = center;
    m_SyncedSize = size;
    return true;
}

bool BoxCollider::BuildWorldShape(const glm::mat4& localToWorld, Bounds& worldBounds)
{
    if (!shape::Invertible(localToWorld))
        return false;
    m_WorldToLocal = glm::inverse(localToWorld);
    worldBounds = shape::TransformBounds(localToWorld, m_SyncedCenter, glm::abs(m_SyncedSize) * 0.5f);
    return true;
}

bool BoxCollider::IntersectWorld(const Ray& ray, float maxDistance, bool, LocalHit& out) const
{
    // In the box's own space the slabs are axis-aligned; t is the same on both sides.
    glm::vec3 o = glm::vec3(m_WorldToLocal * glm::vec4(ray.origin, 1.0f));
    // Not renormalized, or t would stop being a world distance: at node scale 2 a unit ray is 0.5
    // long here, and a local gap of 1 gives t = 2.
    glm::vec3 d = glm::mat3(m_WorldToLocal) * ray.direction;
    glm::vec3 half = glm::abs(m_SyncedSize) * 0.5f;
    glm::vec3 lo = m_SyncedCenter - half, hi = m_SyncedCenter + half;
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-30f) {
            if (o[i] < lo[i] || o[i] > hi[i])
                return false;
            continue;
        }
        float inv = 1.0f / d[i];
        float t1 = (lo[i] - o[i]) * inv, t2 = (hi[i] - o[i]) * inv;
        if (t1 > t2)
            std::swap(t1, t2);
        // The slab entered last is the face that gets hit, so its axis decides the normal.
        if (t1 > tEnter) {
            tEnter = t1;
            axis = i;
        }
        tExit = std::min(tExit, t2);
    }
    // Starting inside (tEnter < 0) does not count as a hit.
    if (axis < 0 || tEnter > tExit || tEnter < 0.0f || tEnter > maxDistance)
        return false;
    glm::vec3 n(0.0f);
    n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    out.t = tEnter;
    out.normal = glm::normalize(glm::transpose(glm::mat3(m_WorldToLocal)) * n);
    out.triangle = -1;
    return true;
}

bool BoxCollider::OverlapBox(glm::mat4& boxToWorld) const
{
    if (!GetNode())
        return false;
    // The unit cube spans -1 to 1, hence the half size: a size of 3 scales by 1.5.
    boxToWorld = GetNode()->LocalToWorld() * glm::translate(glm::mat4(1.0f), center)
        * glm::scale(glm::mat4(1.0f), glm::abs(size) * 0.5f);
    return true;
}

} // namespace engine

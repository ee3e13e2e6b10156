/*
 * Copies a sphere's public shape into synced fields, turns those into a world-space sphere with
 * its bounds, and tests rays against that world sphere alone.
 */
#include "SphereCollider.h"

#include "ShapeMath.h"

#include <cmath>

namespace engine {

bool SphereCollider::TakeShapeChange()
{
    if (center == m_SyncedCenter && radius == m_SyncedRadius)
        return false;
    m_SyncedCenter = center;
    m_SyncedRadius = radius;
    return true;
}

bool SphereCollider::BuildWorldShape(const glm::mat4& localToWorld, Bounds& worldBounds)
{
    glm::vec3 s = shape::AxisScales(localToWorld);
    m_WorldCenter = glm::vec3(localToWorld * glm::vec4(m_SyncedCenter, 1.0f));
    // The radius loses its sign and takes the largest scale: 0.5 under scales (1, 3, 2) gives 1.5.
    m_WorldRadius = std::abs(m_SyncedRadius) * std::max(s.x, std::max(s.y, s.z));
    // The negated comparison also rejects a NaN radius, which would pass a plain <= 0 test.
    if (!(m_WorldRadius > 0.0f) || !std::isfinite(m_WorldRadius))
        return false;
    worldBounds.center = m_WorldCenter;
    worldBounds.extents = glm::vec3(m_WorldRadius);
    return true;
}

bool SphereCollider::IntersectWorld(const Ray& ray, float maxDistance, bool, LocalHit& out) const
{
    float t = 0.0f;
    if (!shape::RaySphere(ray.origin, ray.direction, m_WorldCenter, m_WorldRadius, maxDistance, t))
        return false;
    out.t = t;
    out.normal = glm::normalize(ray.GetPoint(t) - m_WorldCenter);
    out.triangle = -1;
    return true;
}

} // namespace engine

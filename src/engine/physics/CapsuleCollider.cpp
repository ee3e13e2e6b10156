/*
 * Casts rays against a capsule reduced to two world-space segment ends and a radius.
 * BuildWorldShape derives these from the fields last stored by TakeShapeChange, and IntersectWorld
 * reads nothing else of the shape, so an edited field takes effect once both have run. The ray
 * test keeps the nearest hit among the cylinder side and the two end spheres.
 */
#include "CapsuleCollider.h"

#include "ShapeMath.h"

#include <cmath>
#include <limits>

namespace engine {

bool CapsuleCollider::TakeShapeChange()
{
    if (center == m_SyncedCenter && radius == m_SyncedRadius && height == m_SyncedHeight
        && direction == m_SyncedDirection)
        return false;
    m_SyncedCenter = center;
    m_SyncedRadius = radius;
    m_SyncedHeight = height;
    m_SyncedDirection = direction;
    return true;
}

bool CapsuleCollider::BuildWorldShape(const glm::mat4& localToWorld, Bounds& worldBounds)
{
    // A direction outside 0 to 2 falls back to y, which keeps the indexing below in range.
    int axis = m_SyncedDirection >= 0 && m_SyncedDirection <= 2 ? m_SyncedDirection : 1;
    glm::vec3 s = shape::AxisScales(localToWorld);
    float axisScale = s[axis];
    // The modulo picks the two other axes: for direction 1 they are 2 and 0, so scales of 1, 2 and
    // 3 give a radial scale of 3.
    float radialScale = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    m_WorldRadius = std::abs(m_SyncedRadius) * radialScale;
    // Written as negated comparisons so that NaN is rejected along with zero.
    if (!(m_WorldRadius > 0.0f) || !(axisScale > 0.0f) || !std::isfinite(m_WorldRadius))
        return false;
    glm::vec3 c = glm::vec3(localToWorld * glm::vec4(m_SyncedCenter, 1.0f));
    glm::vec3 u = glm::vec3(localToWorld[axis]) / axisScale;
    // Half the segment without the caps: height 2 and radius 0.5 at scale 1 give max(1, 0.5) - 0.5
    // = 0.5. A height below the diameter gives 0, and the capsule becomes a sphere with both ends
    // equal.
    float half = std::max(std::abs(m_SyncedHeight) * axisScale * 0.5f, m_WorldRadius) - m_WorldRadius;
    m_WorldA = c - u * half;
    m_WorldB = c + u * half;
    worldBounds.SetMinMax(glm::min(m_WorldA, m_WorldB) - m_WorldRadius, glm::max(m_WorldA, m_WorldB) + m_WorldRadius);
    return true;
}

bool CapsuleCollider::IntersectWorld(const Ray& ray, float maxDistance, bool, LocalHit& out) const
{
    const glm::vec3& o = ray.origin;
    const glm::vec3& d = ray.direction;
    const float r = m_WorldRadius;
    glm::vec3 ba = m_WorldB - m_WorldA;
    float baba = glm::dot(ba, ba);
    glm::vec3 oa = o - m_WorldA;

    // Starting inside does not count: distance from the origin to the segment.
    float along = baba > 0.0f ? std::clamp(glm::dot(oa, ba) / baba, 0.0f, 1.0f) : 0.0f;
    glm::vec3 closest = m_WorldA + ba * along;
    if (glm::dot(o - closest, o - closest) <= r * r)
        return false;

    float best = std::numeric_limits<float>::infinity();
    glm::vec3 normal(0.0f);

    // The side: an infinite cylinder around the segment, kept between the end planes.
    if (baba > 0.0f) {
        float bard = glm::dot(ba, d);
        float baoa = glm::dot(ba, oa);
        // With a unit d this is baba times the squared sine of the angle between ray and axis.
        // Near zero the ray runs along the axis and the division by a would blow up, so the caps
        // alone decide.
        float a = baba - bard * bard;
        if (a > 1e-12f * baba) {
            float b = baba * glm::dot(oa, d) - baoa * bard;
            float c = baba * glm::dot(oa, oa) - baoa * baoa - r * r * baba;
            float h = b * b - a * c;
            if (h >= 0.0f) {
                float t = (-b - std::sqrt(h)) / a;
                float y = baoa + t * bard;
                // y is the hit's position along the segment scaled by baba, so 0 is the first end
                // and baba the second.
                if (t >= 0.0f && y > 0.0f && y < baba) {
                    best = t;
                    normal = (oa + d * t - ba * (y / baba)) / r;
                }
            }
        }
    }
    // The end caps: each sphere counts only on its outer half.
    for (int end = 0; end < 2; ++end) {
        const glm::vec3& c = end == 0 ? m_WorldA : m_WorldB;
        float t = 0.0f;
        if (!shape::RaySphere(o, d, c, r, best, t))
            continue;
        glm::vec3 p = o + d * t;
        float y = glm::dot(p - m_WorldA, ba);
        // The inner half of a sphere lies inside the cylinder and is no surface. With a
        // zero-length segment there is no inner half, so the whole sphere counts.
        if (baba > 0.0f && (end == 0 ? y > 0.0f : y < baba))
            continue;
        if (t < best) {
            best = t;
            normal = (p - c) / r;
        }
    }
    if (best == std::numeric_limits<float>::infinity() || !(best <= maxDistance))
        return false;
    out.t = best;
    out.normal = glm::normalize(normal);
    out.triangle = -1;
    return true;
}

} // namespace engine

/*
 * Moves a node along a path. Startup builds the point list and tables of running arc length; each
 * Apply then turns the eased fraction into a segment and parameter, evaluates the curve there and
 * sets the position and, on request, the rotation. Waypoint reports come last, once the node is in
 * place. The tables are built once, so waypoints changed after the start have no effect.
 */
#include "PathTween.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

void PathTween::Startup()
{
    Node* node = TargetNode();
    glm::vec3 start = node ? (options.local ? node->GetLocalPosition() : node->GetPosition()) : glm::vec3(0.0f);
    m_Points.clear();
    // A first waypoint within 1e-4 of the node stands in as the start, which avoids a near-zero
    // first segment. Index 0 is the starting point either way, so a distant first waypoint is
    // reported as 1.
    if (waypoints.empty() || glm::distance(start, waypoints.front()) > 1e-4f)
        m_Points.push_back(start);
    m_Points.insert(m_Points.end(), waypoints.begin(), waypoints.end());

    // A straight segment needs one sample, its chord being its exact length.
    m_Resolution = options.type == PathType::CatmullRom ? std::max(1, options.resolution) : 1;
    size_t segments = m_Points.size() - 1;
    // Entry 0 stays 0 and neighbouring segments share a sample: 4 points at resolution 10 give 3 *
    // 10 + 1 = 31.
    m_Samples.assign(segments * size_t(m_Resolution) + 1, 0.0f);
    m_WaypointAt.assign(m_Points.size(), 0.0f);
    float length = 0.0f;
    glm::vec3 previous = m_Points.front();
    for (size_t s = 0; s < segments; ++s) {
        for (int j = 1; j <= m_Resolution; ++j) {
            glm::vec3 p = Curve(s, float(j) / float(m_Resolution));
            length += glm::distance(previous, p);
            previous = p;
            m_Samples[s * size_t(m_Resolution) + size_t(j)] = length;
        }
        m_WaypointAt[s + 1] = length;
    }
    m_Length = length;
    m_Waypoint = -1;
}

glm::vec3 PathTween::Curve(size_t segment, float u) const
{
    const glm::vec3& p1 = m_Points[segment];
    const glm::vec3& p2 = m_Points[segment + 1];
    if (options.type == PathType::Linear)
        return p1 + (p2 - p1) * u;
    // Uniform Catmull-Rom; the ends are mirrored to give the first and last segments a tangent.
    glm::vec3 p0 = segment > 0 ? m_Points[segment - 1] : p1 + (p1 - p2);
    glm::vec3 p3 = segment + 2 < m_Points.size() ? m_Points[segment + 2] : p2 + (p2 - p1);
    float u2 = u * u, u3 = u2 * u;
    return 0.5f
        * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2
            + (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

void PathTween::Locate(float s, size_t& segment, float& u) const
{
    size_t samples = m_Samples.size() - 1;
    // First sample at or beyond s; the point lies between it and the one before.
    auto it = std::lower_bound(m_Samples.begin() + 1, m_Samples.end(), s);
    size_t k = it == m_Samples.end() ? samples : size_t(it - m_Samples.begin());
    float a = m_Samples[k - 1], b = m_Samples[k];
    // Equal neighbours, as repeated points give, would divide by zero.
    float frac = b > a ? std::clamp((s - a) / (b - a), 0.0f, 1.0f) : 1.0f;
    size_t index = k - 1;
    // With resolution 10, k = 14 and frac 0.5, index 13 gives segment 1 and u = (3 + 0.5) / 10 =
    // 0.35.
    segment = index / size_t(m_Resolution);
    u = (float(index % size_t(m_Resolution)) + frac) / float(m_Resolution);
}

glm::vec3 PathTween::PointAt(float fraction) const
{
    if (m_Points.size() < 2)
        return m_Points.empty() ? glm::vec3(0.0f) : m_Points.front();
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    size_t segments = m_Points.size() - 1;
    size_t segment = 0;
    float u = 0.0f;
    if (options.uniformSpeed && m_Length > 0.0f) {
        Locate(fraction * m_Length, segment, u);
    } else {
        float x = fraction * float(segments);
        // At fraction 1, x equals the segment count; the cap keeps the last segment, with u = 1.
        segment = std::min(size_t(x), segments - 1);
        u = x - float(segment);
    }
    return Curve(segment, u);
}

void PathTween::Apply(float eased, int, bool)
{
    Node* node = TargetNode();
    if (!node || m_Points.empty())
        return;
    glm::vec3 p = PointAt(eased);
    if (options.local)
        node->SetLocalPosition(p);
    else
        node->SetPosition(p);

    if (options.orientation == PathOrientation::LookAhead) {
        glm::vec3 ahead = PointAt(std::min(eased + std::max(options.lookAhead, 0.0f), 1.0f));
        glm::vec3 dir = ahead - p;
        // At the very end nothing lies ahead: the last heading stays.
        if (glm::dot(dir, dir) > 1e-12f) {
            glm::quat q = LookRotation(glm::normalize(dir), options.up);
            if (options.local)
                node->SetLocalRotation(q);
            else
                node->SetRotation(q);
        }
    }

    if (!extras || !extras->onWaypoint)
        return;
    // The waypoint reached: the last one at or before the distance travelled (or the time spent).
    int reached = 0;
    if (options.uniformSpeed) {
        // Without the margin, rounding could leave s just short of a waypoint the node already
        // stands on.
        float s = eased * m_Length + 1e-5f * std::max(1.0f, m_Length);
        auto it = std::upper_bound(m_WaypointAt.begin(), m_WaypointAt.end(), s);
        reached = int(it - m_WaypointAt.begin()) - 1;
    } else {
        reached = int(std::floor(std::clamp(eased, 0.0f, 1.0f) * float(m_Points.size() - 1) + 1e-5f));
    }
    reached = std::clamp(reached, 0, int(m_Points.size()) - 1);
    if (reached == m_Waypoint)
        return;
    // Forward: every waypoint passed, in order; back (yoyo or a seek): the one reached.
    int first = reached > m_Waypoint ? m_Waypoint + 1 : reached;
    // Stored before the callbacks run: one that seeks re-enters Apply and reports from the new
    // index, and the loop below then sees the change and stops.
    m_Waypoint = reached;
    for (int k = first; k <= reached; ++k) {
        if (WaypointCallback keep = extras->onWaypoint)
            (*keep)(k);
        if (killed || m_Waypoint != reached)
            return;
    }
}

} // namespace engine::detail

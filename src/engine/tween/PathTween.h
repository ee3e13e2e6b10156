#pragma once
// Internal: a node moving through waypoints, straight or on a Catmull-Rom curve, at constant speed
// from a length table (or with equal time per segment), optionally turned toward a point further
// along the path, reporting each waypoint it reaches.

#include "TweenCore.h"

#include "engine/Node.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine::detail {

class PathTween final : public TweenCore {
public:
    std::vector<glm::vec3> waypoints;
    PathOptions options;

    // Position at a fraction (0..1) of the path, and the path's length; valid after the start.
    glm::vec3 PointAt(float fraction) const;
    float Length() const { return m_Length; }

protected:
    void Startup() override;
    void Apply(float eased, int loop, bool forward) override;
    void Rewind() override { m_Waypoint = -1; }

private:
    Node* TargetNode() const { return static_cast<Node*>(m_Live); }
    glm::vec3 Curve(size_t segment, float u) const;
    // Segment and parameter of the point at arc length s.
    void Locate(float s, size_t& segment, float& u) const;

    std::vector<glm::vec3> m_Points;   // waypoints, with the start position first when apart
    std::vector<float> m_Samples;      // arc length at each sample, resolution per segment
    std::vector<float> m_WaypointAt;   // arc length at each point
    float m_Length = 0.0f;
    int m_Resolution = 1;
    int m_Waypoint = -1;               // last waypoint reported
};

} // namespace engine::detail

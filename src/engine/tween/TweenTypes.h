#pragma once
// Small value types of the tweens: loop kinds, axes and path settings.

#include <glm/glm.hpp>

namespace engine {

// Restart jumps back to the start at every loop; Yoyo runs every other loop backwards.
enum class LoopType { Restart, Yoyo };

enum class Axis { X, Y, Z };

enum class PathType { Linear, CatmullRom };

// LookAhead turns the node (full 3D) toward the point lookAhead further along the path.
enum class PathOrientation { None, LookAhead };

struct PathOptions {
    PathType type = PathType::Linear;
    // Samples per segment of a curved path for its length table (at least 1).
    int resolution = 10;
    // Constant speed along the whole path; otherwise every segment takes the same time.
    bool uniformSpeed = true;
    // Waypoints and the node's position in its parent's space instead of world space.
    bool local = false;
    PathOrientation orientation = PathOrientation::None;
    float lookAhead = 0.01f; // fraction of the path (0..1)
    glm::vec3 up { 0.0f, 1.0f, 0.0f };
};

} // namespace engine

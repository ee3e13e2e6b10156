#pragma once
// Bounding volume hierarchy over the triangles of one mesh, in the mesh's own space: binned
// surface-area splits, nodes in one flat array, leaves of a few triangles. Immutable once built.

#include "engine/render/RenderTypes.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Mesh;

class MeshBVH {
public:
    struct Hit {
        float t = 0.0f;        // along the ray's direction as given
        int triangle = -1;     // index of the triangle (first index / 3, over all sub-meshes)
        glm::vec3 normal { 0 }; // face normal in mesh space, unit length, facing the ray
    };

    explicit MeshBVH(const Mesh& mesh);

    size_t TriangleCount() const { return m_Tris.size(); }
    Bounds GetBounds() const;
    // Nearest triangle along origin + t * direction for 0 <= t <= maxT. With frontOnly, only
    // triangles seen from the front (clockwise) count.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxT, bool frontOnly, Hit& hit) const;

private:
    struct Node {
        glm::vec3 min;
        uint32_t first; // leaf: first triangle; inner: left child (the right one follows it)
        glm::vec3 max;
        uint32_t count; // leaf: triangle count; inner: 0
    };
    struct Tri {
        glm::vec3 v0, e1, e2; // e1 = v1 - v0, e2 = v2 - v0
        int index;
    };
    void Build(std::vector<Tri>& tris, std::vector<glm::vec3>& lo, std::vector<glm::vec3>& hi);
    std::vector<Node> m_Nodes;
    std::vector<Tri> m_Tris;
};

} // namespace engine

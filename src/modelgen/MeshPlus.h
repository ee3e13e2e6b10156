#pragma once
// The result of a sweep, kept for in-place refresh. Copies share the arrays and the mesh, so a
// refresh through any copy changes what every holder sees.

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Mesh;
}

namespace Corvid::DynamicSpwanModel {

struct MeshPlus {
    MeshPlus() = default;
    // Fresh zeroed vertex, normal and UV arrays of vCount entries; the template arrays are shared.
    MeshPlus(size_t vCount, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<const std::vector<glm::vec3>> vertices,
        std::shared_ptr<const std::vector<glm::vec3>> normals, std::shared_ptr<const std::vector<glm::vec2>> uv,
        std::shared_ptr<const std::vector<int>> triangels, int32_t segment)
        : MeshData(std::move(mesh))
        , Vertices(std::make_shared<std::vector<glm::vec3>>(vCount, glm::vec3(0.0f)))
        , Normals(std::make_shared<std::vector<glm::vec3>>(vCount, glm::vec3(0.0f)))
        , UV(std::make_shared<std::vector<glm::vec2>>(vCount, glm::vec2(0.0f)))
        , Segment(segment)
        , Templete_Vertices(std::move(vertices))
        , Templete_Normals(std::move(normals))
        , Templete_UV(std::move(uv))
        , Templete_Triangle(std::move(triangels))
        , Control(std::make_shared<std::vector<glm::vec3>>())
        , RingSteps(std::make_shared<std::vector<float>>())
    {
    }

    std::shared_ptr<engine::Mesh> MeshData;
    std::shared_ptr<std::vector<glm::vec3>> Vertices;
    std::shared_ptr<std::vector<glm::vec3>> Normals;
    std::shared_ptr<std::vector<glm::vec2>> UV;
    int32_t Segment = 0;
    std::shared_ptr<const std::vector<glm::vec3>> Templete_Vertices;
    std::shared_ptr<const std::vector<glm::vec3>> Templete_Normals;
    std::shared_ptr<const std::vector<glm::vec2>> Templete_UV;
    std::shared_ptr<const std::vector<int>> Templete_Triangle;
    // What the in-place refresh compares against: the control list the rings stand on now, and the
    // distance from each ring to the one before it per column (ring r, column j at (r - 1) L + j).
    std::shared_ptr<std::vector<glm::vec3>> Control;
    std::shared_ptr<std::vector<float>> RingSteps;
};

} // namespace Corvid::DynamicSpwanModel

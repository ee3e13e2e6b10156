#pragma once
// A square height field: heightmapResolution x heightmapResolution samples of normalised height
// (0..1, scaled by size.y), spread over size.x by size.z in the terrain's own space from its origin.
// Blocks are row-major: index = (row - y) * width + (column - x), rows along z, columns along x.

#include "engine/render/RenderTypes.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class TerrainData {
public:
    // resolution below 2 becomes 2.
    explicit TerrainData(int resolution = 33, glm::vec3 size = glm::vec3(100.0f, 10.0f, 100.0f));

    int heightmapResolution() const { return m_Resolution; }
    // Samples reset to 0.
    void SetHeightmapResolution(int resolution);
    const glm::vec3& size() const { return m_Size; }
    void SetSize(const glm::vec3& size);
    // The box from the origin to size.x, the highest sample, size.z.
    Bounds LocalBounds() const;

    // An empty result (logged) for a block that leaves the field or has no sample.
    std::vector<float> GetHeights(int x, int y, int width, int height) const;
    // Values are clamped to 0..1; false (logged, nothing changed) for a block that leaves the
    // field or whose value count is not width * height.
    bool SetHeights(int x, int y, int width, int height, const std::vector<float>& values);
    float GetHeight(int x, int y) const;
    // Height in terrain space at a local (x, z) position, bilinear between samples, clamped to the field.
    float SampleHeight(float localX, float localZ) const;
    const std::vector<float>& Heights() const { return m_Heights; }

    // Changes with every change of samples, resolution or size.
    uint64_t Revision() const { return m_Revision; }
    std::shared_ptr<TerrainData> Copy() const;

private:
    bool InField(int x, int y, int width, int height) const;

    int m_Resolution = 2;
    glm::vec3 m_Size { 1.0f };
    std::vector<float> m_Heights;
    uint64_t m_Revision = 1;
};

} // namespace engine

#pragma once
// Bends a terrain's height field towards polylines: every sample within the horizontal reach of
// its nearest polyline piece is pulled towards that piece's height with a cosine fall-off, plus a
// fixed offset. A one-point polyline stands for a level disc at its point's height.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine {
class TerrainData;
}

namespace Trellis::Runtime::XAddaptiveTerrain {

class XAdaptiveTerrain {
public:
    using Polylines = std::vector<std::vector<glm::vec3>>;

    // Rewrites the heights of terrainData (all but its last row and column) and returns it.
    // trans is the terrain's local-to-world matrix; new heights go back through its inverse and
    // are clamped to 0..1. A reach of 0 or below bends nothing. Each tile of samples tests only the
    // pieces in reach of it, nearest first, and stops at the first one that cannot be nearer than
    // the best so far; the heights are those of testing every piece.
    static std::shared_ptr<engine::TerrainData> AdaptiveTerrainToPath(const glm::mat4& trans,
        std::shared_ptr<engine::TerrainData> terrainData, const Polylines& listPath, float maxRangeSqr,
        float heightOffset);
    // The same result by testing every sample against every piece; the reference of the tests and
    // benchmarks.
    static std::shared_ptr<engine::TerrainData> AdaptiveTerrainToPathAllPairs(const glm::mat4& trans,
        std::shared_ptr<engine::TerrainData> terrainData, const Polylines& listPath, float maxRangeSqr,
        float heightOffset);

    // The squared distance from point to the segment p1..p2, with ratio the clamped parameter of
    // the closest point (b . (point - p1) / (b . b), the plain dot product when b . b is 0).
    static float DistanceSqrFromPointToSegment(
        const glm::vec2& point, const glm::vec2& p1, const glm::vec2& p2, float& ratio);
};

} // namespace Trellis::Runtime::XAddaptiveTerrain

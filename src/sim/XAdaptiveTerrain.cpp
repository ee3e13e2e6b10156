/*
 * Bends a terrain's heights towards a set of polylines, most strongly on the line and fading out
 * with horizontal distance. Both entry points cut the polylines into pieces, turn the height
 * samples into world positions, find the nearest piece for each sample and write the blended
 * heights back into the same terrain data. One compares every sample with every piece; the other
 * first discards pieces too far from a tile of samples and is built to pick the same piece.
 * Distances are squared and measured in world x and z, so maxRangeSqr is a squared range too.
 */
#include "XAdaptiveTerrain.h"

#include "engine/terrain/TerrainData.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Trellis::Runtime::XAddaptiveTerrain {

namespace {

constexpr float PI = 3.1415927f;
// Samples per tile side of the culled scan.
constexpr int TILE = 8;

// One point or one segment of a polyline, in collection order.
struct Piece {
    // The ends seen from above: the vector's x holds world x and its y holds world z. The heights
    // are kept apart in ya and yb.
    glm::vec2 a { 0.0f };
    glm::vec2 b { 0.0f };
    float ya = 0.0f;
    float yb = 0.0f;
    bool point = false;
};

// A line of three points gives two segments, a single point gives a point piece and an empty line
// gives nothing. The order matters, since the first piece wins when distances are equal.
std::vector<Piece> CollectPieces(const XAdaptiveTerrain::Polylines& listPath)
{
    std::vector<Piece> pieces;
    for (const std::vector<glm::vec3>& line : listPath) {
        if (line.size() == 1) {
            pieces.push_back({ { line[0].x, line[0].z }, { line[0].x, line[0].z }, line[0].y, line[0].y, true });
            continue;
        }
        for (size_t k = 0; k + 1 < line.size(); ++k)
            pieces.push_back({ { line[k].x, line[k].z }, { line[k + 1].x, line[k + 1].z }, line[k].y,
                line[k + 1].y, false });
    }
    return pieces;
}

// The squared horizontal distance to the piece and the piece's height there.
inline float PieceDistance(const Piece& piece, const glm::vec2& p, float& target)
{
    if (piece.point) {
        target = piece.ya;
        const glm::vec2 d = p - piece.a;
        return glm::dot(d, d);
    }
    float ratio = 0.0f;
    const float dist = XAdaptiveTerrain::DistanceSqrFromPointToSegment(p, piece.a, piece.b, ratio);
    // The height is interpolated along the segment: from 10 to 20 at ratio 0.25 gives a target of
    // 12.5.
    target = piece.ya + (piece.yb - piece.ya) * ratio;
    return dist;
}

// The field's samples as world positions and their block of heights.
struct Samples {
    int W = 0;
    glm::vec3 size { 0.0f };
    std::vector<float> heights;
    std::vector<glm::vec3> world;
};

bool ReadSamples(const glm::mat4& trans, const engine::TerrainData& data, Samples& s)
{
    // One less than the resolution, so 513 samples per side give a block of 512 and the last row
    // and column are neither read nor written.
    s.W = data.heightmapResolution() - 1;
    s.size = data.size();
    // Also keeps the divisions by W below from dividing by zero.
    if (s.W < 1)
        return false;
    s.heights = data.GetHeights(0, 0, s.W, s.W);
    if (s.heights.size() != size_t(s.W) * size_t(s.W))
        return false;
    s.world.resize(s.heights.size());
    for (int r = 0; r < s.W; ++r)
        for (int c = 0; c < s.W; ++c) {
            // Rows run along local z and columns along local x. With W 500 and a size of 1000,
            // column 250 lies at local x 500. Stored heights are fractions of size.y.
            const size_t i = size_t(r) * size_t(s.W) + size_t(c);
            const glm::vec4 local(float(c) * s.size.x / float(s.W), s.heights[i] * s.size.y,
                float(r) * s.size.z / float(s.W), 1.0f);
            s.world[i] = glm::vec3(trans * local);
        }
    return true;
}

// The new normalised height of a sample whose best piece lies at d2 with the given target.
inline float Bend(const glm::mat4& inverse, const glm::vec3& p, float d2, float target, float maxRangeSqr,
    float heightOffset, float sizeY)
{
    // The weight is 1 on the piece and 0 at the edge of the range. At half the range d2 is a
    // quarter of maxRangeSqr, the cosine is 0 and the weight 0.5, so a height of 100 with target
    // 80 becomes 90 before heightOffset, which is added unweighted. Callers ensure that d2 does
    // not exceed maxRangeSqr.
    const float w = (std::cos(PI * std::sqrt(d2 / maxRangeSqr)) + 1.0f) / 2.0f;
    const glm::vec3 bent(p.x, p.y + w * (target - p.y) + heightOffset, p.z);
    // The bent point goes back to terrain space because the height field stores local heights;
    // only its y is used.
    const float localY = glm::vec3(inverse * glm::vec4(bent, 1.0f)).y;
    return sizeY > 0.0f ? std::clamp(localY / sizeY, 0.0f, 1.0f) : 0.0f;
}

// Squared distance from a point to the box lo..hi (0 inside).
inline float SqrDistancePointBox(const glm::vec2& p, const glm::vec2& lo, const glm::vec2& hi)
{
    // At most one of the two differences is positive per axis. For a box from 0 to 10 on both
    // axes, the point (13, 14) gives (3, 4) and so 25.
    const glm::vec2 d = glm::max(glm::max(lo - p, p - hi), glm::vec2(0.0f));
    return glm::dot(d, d);
}

// Whether the segment a..b passes through the box (Liang-Barsky clipping).
bool SegmentHitsBox(const glm::vec2& a, const glm::vec2& b, const glm::vec2& lo, const glm::vec2& hi)
{
    // t0..t1 is the part of the segment still inside the box after each axis. From (-5, 5) to (15,
    // 5) against a box of 0 to 10, x leaves 0.25..0.75 and y removes nothing, so it hits. Touching
    // the border counts as a hit.
    float t0 = 0.0f, t1 = 1.0f;
    const glm::vec2 d = b - a;
    for (int axis = 0; axis < 2; ++axis) {
        // No movement along this axis, so dividing would fail; the segment is either within the
        // box's span here or misses it altogether.
        if (d[axis] == 0.0f) {
            if (a[axis] < lo[axis] || a[axis] > hi[axis])
                return false;
            continue;
        }
        float ta = (lo[axis] - a[axis]) / d[axis];
        float tb = (hi[axis] - a[axis]) / d[axis];
        if (ta > tb)
            std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1)
            return false;
    }
    return true;
}

// Squared distance from a piece to the box: 0 when they meet, else the nearest of its ends to the
// box and of the box's corners to it.
float SqrDistanceToBox(const Piece& piece, const glm::vec2& lo, const glm::vec2& hi)
{
    if (piece.point)
        return SqrDistancePointBox(piece.a, lo, hi);
    if (SegmentHitsBox(piece.a, piece.b, lo, hi))
        return 0.0f;
    float best = std::min(SqrDistancePointBox(piece.a, lo, hi), SqrDistancePointBox(piece.b, lo, hi));
    for (const glm::vec2& corner : { lo, hi, glm::vec2(lo.x, hi.y), glm::vec2(hi.x, lo.y) }) {
        float ratio = 0.0f;
        best = std::min(best, XAdaptiveTerrain::DistanceSqrFromPointToSegment(corner, piece.a, piece.b, ratio));
    }
    return best;
}

// A range of 0 would divide by zero in Bend; NaN fails the first comparison and infinity the
// second. Callers return the terrain unchanged when this is false.
bool Usable(const std::shared_ptr<engine::TerrainData>& data, float maxRangeSqr, const std::vector<Piece>& pieces)
{
    return data && maxRangeSqr > 0.0f && std::isfinite(maxRangeSqr) && !pieces.empty();
}

} // namespace

float XAdaptiveTerrain::DistanceSqrFromPointToSegment(
    const glm::vec2& point, const glm::vec2& p1, const glm::vec2& p2, float& ratio)
{
    const glm::vec2 b = p2 - p1;
    const float bb = glm::dot(b, b);
    const float along = glm::dot(b, point - p1);
    // For p1 (0, 0), p2 (10, 0) and point (3, 4) this is 30 / 100 = 0.3 and the squared distance
    // is 16. Clamping makes points beyond an end measure to that end. When both ends coincide,
    // along is 0 too, so the ratio is 0 and p1 is used.
    ratio = std::clamp(bb != 0.0f ? along / bb : along, 0.0f, 1.0f);
    const glm::vec2 d = point - (p1 + ratio * b);
    return glm::dot(d, d);
}

std::shared_ptr<engine::TerrainData> XAdaptiveTerrain::AdaptiveTerrainToPathAllPairs(const glm::mat4& trans,
    std::shared_ptr<engine::TerrainData> terrainData, const Polylines& listPath, float maxRangeSqr,
    float heightOffset)
{
    const std::vector<Piece> pieces = CollectPieces(listPath);
    Samples s;
    // Usable comes first because it checks the pointer that ReadSamples then dereferences.
    if (!Usable(terrainData, maxRangeSqr, pieces) || !ReadSamples(trans, *terrainData, s))
        return terrainData;
    const glm::mat4 inverse = glm::inverse(trans);
    for (size_t i = 0; i < s.world.size(); ++i) {
        const glm::vec2 p(s.world[i].x, s.world[i].z);
        float best = std::numeric_limits<float>::max();
        float bestTarget = 0.0f;
        for (const Piece& piece : pieces) {
            float target = 0.0f;
            const float d2 = PieceDistance(piece, p, target);
            // The strict comparison keeps the earliest piece among equally near ones; the tiled
            // scan has to reproduce this.
            if (d2 < best) {
                best = d2;
                bestTarget = target;
            }
        }
        // Samples out of range keep the height that was read, and it is written back with the
        // block.
        if (best <= maxRangeSqr)
            s.heights[i] = Bend(inverse, s.world[i], best, bestTarget, maxRangeSqr, heightOffset, s.size.y);
    }
    terrainData->SetHeights(0, 0, s.W, s.W, s.heights);
    return terrainData;
}

std::shared_ptr<engine::TerrainData> XAdaptiveTerrain::AdaptiveTerrainToPath(const glm::mat4& trans,
    std::shared_ptr<engine::TerrainData> terrainData, const Polylines& listPath, float maxRangeSqr,
    float heightOffset)
{
    const std::vector<Piece> pieces = CollectPieces(listPath);
    Samples s;
    if (!Usable(terrainData, maxRangeSqr, pieces) || !ReadSamples(trans, *terrainData, s))
        return terrainData;
    const glm::mat4 inverse = glm::inverse(trans);

    struct Candidate {
        float bound; // lower bound of the squared distance from any sample of the tile
        int index;
    };
    std::vector<Candidate> candidates;
    // Rounded up so that a partial tile is covered: W 20 gives 3 tiles, the last with samples 16
    // to 19.
    const int tiles = (s.W + TILE - 1) / TILE;
    for (int tr = 0; tr < tiles; ++tr)
        for (int tc = 0; tc < tiles; ++tc) {
            const int r0 = tr * TILE, r1 = std::min(s.W, r0 + TILE);
            const int c0 = tc * TILE, c1 = std::min(s.W, c0 + TILE);
            // Starts inside out so the first sample sets both corners. The box is built from world
            // positions, so it also fits a rotated terrain.
            glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
            for (int r = r0; r < r1; ++r)
                for (int c = c0; c < c1; ++c) {
                    const glm::vec3& w = s.world[size_t(r) * size_t(s.W) + size_t(c)];
                    lo = glm::min(lo, glm::vec2(w.x, w.z));
                    hi = glm::max(hi, glm::vec2(w.x, w.z));
                }
            candidates.clear();
            for (size_t k = 0; k < pieces.size(); ++k) {
                // Shrunk a little so that rounding never lifts it above a sample's computed distance.
                const float bound = std::max(0.0f, SqrDistanceToBox(pieces[k], lo, hi) * 0.999f - 1e-3f);
                // A piece whose lower bound is already out of range cannot bend any sample of this
                // tile.
                if (bound <= maxRangeSqr)
                    candidates.push_back({ bound, int(k) });
            }
            if (candidates.empty())
                continue;
            // Ascending bounds are what allow the early break in the sample loop below.
            std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
                return a.bound < b.bound || (a.bound == b.bound && a.index < b.index);
            });
            for (int r = r0; r < r1; ++r)
                for (int c = c0; c < c1; ++c) {
                    const size_t i = size_t(r) * size_t(s.W) + size_t(c);
                    const glm::vec2 p(s.world[i].x, s.world[i].z);
                    float best = std::numeric_limits<float>::max();
                    float bestTarget = 0.0f;
                    int bestIndex = std::numeric_limits<int>::max();
                    for (const Candidate& candidate : candidates) {
                        // Later candidates have bounds at least as large, so none can be nearer. A
                        // bound equal to best is still examined, as that piece may tie with a
                        // lower index.
                        if (candidate.bound > best)
                            break;
                        float target = 0.0f;
                        const float d2 = PieceDistance(pieces[size_t(candidate.index)], p, target);
                        // The smallest distance, and among equal ones the first piece, as in the full scan.
                        if (d2 < best || (d2 == best && candidate.index < bestIndex)) {
                            best = d2;
                            bestTarget = target;
                            bestIndex = candidate.index;
                        }
                    }
                    if (best <= maxRangeSqr)
                        s.heights[i]
                            = Bend(inverse, s.world[i], best, bestTarget, maxRangeSqr, heightOffset, s.size.y);
                }
        }
    // Written once after all tiles, as in the full scan; world positions were fixed beforehand, so
    // bending one sample does not affect another.
    terrainData->SetHeights(0, 0, s.W, s.W, s.heights);
    return terrainData;
}

} // namespace Trellis::Runtime::XAddaptiveTerrain

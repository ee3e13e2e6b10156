/*
 * Checks how height samples are bent towards polylines, on a flat terrain whose expected heights
 * can be worked out by hand. The terrain tests start from a fresh copy, pass it through
 * AdaptiveTerrainToPath, which changes it in place, and read samples back in world units. The
 * fourth argument is the square of the reach, so 100 means a distance of 10, and the fifth is an
 * offset added to the samples that are bent. The last test takes the all-pairs form as the
 * reference for the culled one.
 */
#include "sim/XAdaptiveTerrain.h"

#include "engine/terrain/TerrainData.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

using Trellis::Runtime::XAddaptiveTerrain::XAdaptiveTerrain;

namespace {

// 101 x 101 samples over 100 x 100 x 50: one sample per world unit, flat at height 10.
std::shared_ptr<engine::TerrainData> Flat(float height = 10.0f)
{
    auto data = std::make_shared<engine::TerrainData>(101, glm::vec3(100.0f, 50.0f, 100.0f));
    // Heights are stored as fractions of the vertical size, so height 10 is written as 10 / 50 =
    // 0.2.
    data->SetHeights(0, 0, 101, 101, std::vector<float>(101 * 101, height / 50.0f));
    return data;
}

float WorldHeight(const engine::TerrainData& data, int column, int row)
{
    return data.GetHeight(column, row) * data.size().y;
}

TEST(XAdaptiveTerrainTest, NoPolylinesLeaveTheTemplate)
{
    auto data = Flat();
    const std::vector<float> before = data->Heights();
    XAdaptiveTerrain::AdaptiveTerrainToPath(glm::mat4(1.0f), data, {}, 100.0f, 0.5f);
    EXPECT_EQ(data->Heights(), before);
}

TEST(XAdaptiveTerrainTest, SamplesOnASegmentAtTheReachEdgeAndBeyond)
{
    auto data = Flat();
    // A segment along x at z = 50 rising from 20 to 30; reach 10.
    XAdaptiveTerrain::AdaptiveTerrainToPath(
        glm::mat4(1.0f), data, { { { 0, 20, 50 }, { 100, 30, 50 } } }, 100.0f, 0.5f);
    EXPECT_NEAR(WorldHeight(*data, 50, 50), 25.5f, 1e-3f); // on it: interpolated + offset
    EXPECT_NEAR(WorldHeight(*data, 50, 60), 10.5f, 1e-3f); // at the reach edge: own height + offset
    EXPECT_NEAR(WorldHeight(*data, 50, 61), 10.0f, 1e-4f); // beyond: unchanged
    // The weight falls linearly with distance, not with its square: 1 - 5 / 10 = 0.5, which gives
    // 10 + 7.5 + 0.5 = 18.
    EXPECT_NEAR(WorldHeight(*data, 50, 55), 10.0f + 0.5f * 15.0f + 0.5f, 1e-3f); // half way: w = 0.5
    // The last row and column are never touched.
    EXPECT_NEAR(WorldHeight(*data, 100, 50), 10.0f, 1e-4f);
}

TEST(XAdaptiveTerrainTest, AOnePointPolylineLevelsADisc)
{
    auto data = Flat();
    XAdaptiveTerrain::AdaptiveTerrainToPath(glm::mat4(1.0f), data, { { { 40, 30, 40 } } }, 25.0f, 0.0f);
    EXPECT_NEAR(WorldHeight(*data, 40, 40), 30.0f, 1e-3f);
    EXPECT_NEAR(WorldHeight(*data, 43, 44), 10.0f, 1e-3f); // distance 5: the edge
    // Distance sqrt(5) = 2.24 of 5 gives a weight of about 0.55, so the height is about 21.
    EXPECT_GT(WorldHeight(*data, 42, 41), 20.0f);
    EXPECT_NEAR(WorldHeight(*data, 46, 40), 10.0f, 1e-4f);
}

TEST(XAdaptiveTerrainTest, AReachOfZeroOrBelowBendsNothing)
{
    // The sample at (50, 50) lies right on the point, yet neither the target nor the 0.5 offset
    // may reach it.
    for (float reach : { 0.0f, -2500.0f }) {
        auto data = Flat();
        const std::vector<float> before = data->Heights();
        XAdaptiveTerrain::AdaptiveTerrainToPath(glm::mat4(1.0f), data, { { { 50, 30, 50 } } }, reach, 0.5f);
        EXPECT_EQ(data->Heights(), before);
    }
}

TEST(XAdaptiveTerrainTest, ARaisedTerrainTakesTargetsInWorldHeight)
{
    auto data = Flat();
    // The inverse of this matrix takes world (0, 25, 0) to local (50, 20, 50), hence the sample
    // checked below.
    const glm::mat4 raised = glm::translate(glm::mat4(1.0f), glm::vec3(-50.0f, 5.0f, -50.0f));
    // World target 25 on a terrain 5 above the world origin: local 20.
    XAdaptiveTerrain::AdaptiveTerrainToPath(raised, data, { { { 0, 25, 0 } } }, 4.0f, 0.0f);
    EXPECT_NEAR(WorldHeight(*data, 50, 50), 20.0f, 1e-3f);
    // Targets below the terrain's floor clamp at 0.
    XAdaptiveTerrain::AdaptiveTerrainToPath(raised, data, { { { 0, -100, 0 } } }, 4.0f, 0.0f);
    EXPECT_EQ(data->GetHeight(50, 50), 0.0f);
}

TEST(XAdaptiveTerrainTest, DistanceToASegmentClampsItsRatio)
{
    float ratio = -1.0f;
    EXPECT_FLOAT_EQ(XAdaptiveTerrain::DistanceSqrFromPointToSegment({ 5, 3 }, { 0, 0 }, { 10, 0 }, ratio), 9.0f);
    EXPECT_FLOAT_EQ(ratio, 0.5f);
    // The raw ratio is -0.3; clamped to 0, the distance is measured to the start point: 9 + 16 =
    // 25.
    EXPECT_FLOAT_EQ(XAdaptiveTerrain::DistanceSqrFromPointToSegment({ -3, 4 }, { 0, 0 }, { 10, 0 }, ratio), 25.0f);
    EXPECT_FLOAT_EQ(ratio, 0.0f);
    // A segment of zero length must not divide by its length; it counts as a point: 4 + 9 = 13.
    EXPECT_FLOAT_EQ(XAdaptiveTerrain::DistanceSqrFromPointToSegment({ 3, 4 }, { 1, 1 }, { 1, 1 }, ratio), 13.0f);
}

TEST(XAdaptiveTerrainTest, TheCulledScanGivesTheHeightsOfTheFullScan)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> along(-60.0f, 160.0f), up(0.0f, 40.0f);
    XAdaptiveTerrain::Polylines lines(12);
    // Polylines get 1 to 6 points, so single points are covered too, and the range of -60 to 160
    // puts some segments partly or wholly off the terrain.
    for (size_t i = 0; i < lines.size(); ++i)
        for (size_t k = 0; k < 1 + i % 6; ++k)
            lines[i].push_back({ along(random), up(random), along(random) });
    // A tie: the same segment twice at different heights; the first wins in both forms.
    lines.push_back({ { 10, 5, 10 }, { 90, 5, 10 } });
    lines.push_back({ { 10, 35, 10 }, { 90, 35, 10 } });
    const glm::mat4 trans = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(3, 1, -7)), 0.3f, glm::vec3(0, 1, 0));
    auto culled = XAdaptiveTerrain::AdaptiveTerrainToPath(trans, Flat(), lines, 300.0f, -0.5f);
    auto full = XAdaptiveTerrain::AdaptiveTerrainToPathAllPairs(trans, Flat(), lines, 300.0f, -0.5f);
    EXPECT_EQ(culled->Heights(), full->Heights());
    // Guards against a hollow pass in which both forms left the terrain flat.
    EXPECT_NE(culled->Heights(), Flat()->Heights());
}

} // namespace

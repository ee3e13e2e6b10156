/*
 * Checks whether a building may stand on the ground below it, by casting rays from points hung on
 * a model node. A test lays a tilted or cut-off slab on the terrain layer, sets the parameters and
 * box corners, creates the points for a strategy and asks for the verdict with the same strategy.
 * Corner points and the matrix of points are tested for placement as well as for the result.
 */
#include "layout_editor/BuildingRaycastMatrix.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kTerrainLayer = 9;

// The top corners of a 10 x 10 box standing at the origin, 6 high, in box-shell order.
std::vector<glm::vec3> Corners(float top = 6.0f)
{
    // Entries 0, 1, 4 and 5 are the top corners; the ray points are expected at their height.
    return { { -5, top, -5 }, { 5, top, -5 }, { -5, 0, -5 }, { 5, 0, -5 }, { -5, top, 5 }, { 5, top, 5 }, { -5, 0, 5 },
        { 5, 0, 5 } };
}

struct GroundCheck : ::testing::Test {
    engine::World world;
    engine::LogCapture log;
    engine::Node* model = nullptr;

    void SetUp() override
    {
        world.SetLayerName(kTerrainLayer, "Terrain");
        model = world.CreateNode("Model");
    }
    // A 100 x 100 slab on "Terrain" whose top face passes through (center.x, 0, center.z), turned
    // by tilt degrees about z; extent limits how far it reaches along x.
    void Ground(float tilt, glm::vec3 center = {}, glm::vec3 size = { 100, 1, 100 })
    {
        engine::Node* ground = world.CreateNode("Ground");
        ground->SetLayer(kTerrainLayer);
        ground->SetRotation(engine::EulerToQuat({ 0, 0, tilt }));
        // The rotation must be set before this line reads it. The centre is pushed half the
        // thickness down along the slab's own up axis; 0.5 fits a height of 1, so another height
        // in size would shift the top face.
        ground->SetPosition(center + ground->GetRotation() * glm::vec3(0, -0.5f, 0));
        ground->AddComponent<engine::BoxCollider>()->size = size;
    }
    bool Check(RaycastCheckStatus strategy, int width, int length, float rate = 0.75f, float angle = 5.0f)
    {
        BuildingRaycastMatrix matrix(world);
        // SetRaycastParam takes the angle before the rate, the reverse of this helper's
        // parameters; both are floats, so a swap would compile unnoticed.
        matrix.SetRaycastParam(angle, rate, width, length, Corners());
        matrix.CreateRaycastMatrix(strategy, model);
        return matrix.CheckRaycastState(strategy, glm::vec3(0.0f));
    }
};

struct GroundCase {
    const char* name;
    RaycastCheckStatus strategy;
    float tilt;
    bool hole;       // the ground reaches only x < 2: the +x points find nothing
    int width, length;
    bool passes;
};

// Adds the parameter to the plain fixture, so the TEST_F cases below can share the same ground and
// model.
class GroundChecks : public GroundCheck, public ::testing::WithParamInterface<GroundCase> {};

} // namespace

TEST_P(GroundChecks, PassOrFailAsTheGroundLies)
{
    const GroundCase& c = GetParam();
    // Centred at x = -49 and 100 long, the slab ends at x = 1: points at x = -5 hit it and points
    // at x = 5 miss.
    if (c.hole)
        Ground(c.tilt, { -49, 0, 0 });
    else
        Ground(c.tilt);
    EXPECT_EQ(Check(c.strategy, c.width, c.length), c.passes);
}

// The tilts of 4 and 6 lie on either side of the 5 degree limit. For the matrix, the hole leaves 2
// of 4 hits, 0.5, which is under the rate of 0.75. With a length of 0 there are no points and the
// check passes. The last row passes in spite of a 30 degree tilt and a hole, as that strategy
// checks nothing. Case names become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Table, GroundChecks,
    ::testing::Values(GroundCase { "CornersLevel", RaycastCheckStatus::NORMAL, 0, false, 2, 2, true },
        GroundCase { "CornersTiltedFour", RaycastCheckStatus::NORMAL, 4, false, 2, 2, true },
        GroundCase { "CornersTiltedSix", RaycastCheckStatus::NORMAL, 6, false, 2, 2, false },
        GroundCase { "CornerOverAHole", RaycastCheckStatus::NORMAL, 0, true, 2, 2, false },
        GroundCase { "MatrixLevelFourOfFour", RaycastCheckStatus::COMPLEX, 0, false, 2, 2, true },
        GroundCase { "MatrixTwoMisses", RaycastCheckStatus::COMPLEX, 0, true, 2, 2, false },
        GroundCase { "MatrixNoRows", RaycastCheckStatus::COMPLEX, 0, false, 2, 0, true },
        GroundCase { "NoCheck", RaycastCheckStatus::SIMAPLA, 30, true, 2, 2, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroundCheck, CornerPointsHangOnTheModelAndMoveWithIt)
{
    BuildingRaycastMatrix matrix(world);
    matrix.SetRaycastParam(5, 0.75f, 3, 2, Corners());
    matrix.CreateRaycastMatrix(RaycastCheckStatus::NORMAL, model);
    // Four points although the matrix size is 3 by 2: the corner strategy does not use width and
    // length.
    ASSERT_EQ(matrix.PointCount(), 4u);
    EXPECT_EQ(matrix.Points()[0].Get()->GetName(), "RaycastPoint");
    EXPECT_EQ(matrix.Points()[2].Get()->GetPosition(), glm::vec3(-5, 6, 5));
    model->SetPosition({ 0, 0, 10 });
    // The model moved by 10 in z, and the point's world position follows from 5 to 15 without the
    // points being created again.
    EXPECT_EQ(matrix.Points()[2].Get()->GetPosition(), glm::vec3(-5, 6, 15));
    matrix.Reset();
    EXPECT_EQ(matrix.PointCount(), 0u);
}

TEST_F(GroundCheck, MatrixPointsAreNamedByRowAndColumnInRowOrder)
{
    BuildingRaycastMatrix matrix(world);
    matrix.SetRaycastParam(5, 0.75f, 3, 2, Corners());
    matrix.CreateRaycastMatrix(RaycastCheckStatus::COMPLEX, model);
    ASSERT_EQ(matrix.PointCount(), 6u);
    // With 3 columns, index 4 is row 1, column 1 (1 * 3 + 1). The middle column lies at x = 0 and
    // the second of two rows at the edge, z = 5.
    EXPECT_EQ(matrix.Points()[4].Get()->GetName(), "1_1");
    EXPECT_EQ(matrix.Points()[4].Get()->GetPosition(), glm::vec3(0, 6, 5));
    EXPECT_EQ(matrix.Points()[0].Get()->GetParent(), model);
}

TEST_F(GroundCheck, SingleRowAndColumnSitInTheMiddleAndAHitAtTheOriginDoesNotCount)
{
    Ground(0);
    BuildingRaycastMatrix matrix(world);
    matrix.SetRaycastParam(5, 0.75f, 1, 1, Corners());
    matrix.CreateRaycastMatrix(RaycastCheckStatus::COMPLEX, model);
    ASSERT_EQ(matrix.PointCount(), 1u);
    EXPECT_EQ(matrix.Points()[0].Get()->GetPosition(), glm::vec3(0, 6, 0));
    // Its ray meets the ground at the origin itself: 0 of 1 counts.
    EXPECT_FALSE(matrix.CheckRaycastState(RaycastCheckStatus::COMPLEX, glm::vec3(0.0f)));
    // The same hit now lies 3 away from the given root and level with it, so 1 of 1 counts.
    EXPECT_TRUE(matrix.CheckRaycastState(RaycastCheckStatus::COMPLEX, glm::vec3(3, 0, 0)));
}

TEST_F(GroundCheck, MatrixHitsFarFromTheRootsPlaneDoNotCount)
{
    Ground(0);
    BuildingRaycastMatrix matrix(world);
    // The hits lie at x and z of 5 either way, about 7.07 from the root on the level; a drop of 2
    // over that gives the angle, well above the limit of 5.
    matrix.SetRaycastParam(5, 0.75f, 2, 2, Corners());
    matrix.CreateRaycastMatrix(RaycastCheckStatus::COMPLEX, model);
    // The root 2 above the ground: the lines to the hits fall by about 16 degrees.
    EXPECT_FALSE(matrix.CheckRaycastState(RaycastCheckStatus::COMPLEX, glm::vec3(0, 2, 0)));
    EXPECT_TRUE(log.Has(engine::LogType::Info, "MatrixDivergentRaycast"));
}

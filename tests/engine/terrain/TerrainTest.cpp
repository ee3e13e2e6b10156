/*
 * Exercises terrain heights on their own and then through a world. The first test writes, reads,
 * samples and copies a small height field directly. The second gives the data to a terrain
 * component with a collider on one node, steps the world, and uses rays to check that edited
 * heights arrive once the terrain is flushed.
 */
#include "engine/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainCollider.h"
#include "engine/terrain/TerrainData.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(TerrainData, BlocksOfHeightsAreRowMajorClampedAndBoundsChecked)
{
    TerrainData data(3, { 20.0f, 10.0f, 20.0f });
    const uint64_t revision = data.Revision();
    // The block starts at column 1, row 0. Heights are fractions of the 10-unit size, so 2.0 is
    // stored as 1 and -1.0 as 0.
    ASSERT_TRUE(data.SetHeights(1, 0, 2, 2, { 0.5f, 2.0f, -1.0f, 0.25f }));
    EXPECT_GT(data.Revision(), revision);
    EXPECT_EQ(data.GetHeights(0, 0, 3, 2), (std::vector<float> { 0.0f, 0.5f, 1.0f, 0.0f, 0.0f, 0.25f }));
    EXPECT_EQ(data.GetHeight(2, 0), 1.0f);
    EXPECT_FLOAT_EQ(data.LocalBounds().Max().y, 10.0f);
    // Between samples (10 units apart) the height is bilinear.
    EXPECT_FLOAT_EQ(data.SampleHeight(15.0f, 0.0f), 7.5f);
    // Blocks that leave the field, or whose value count is wrong, change nothing.
    EXPECT_FALSE(data.SetHeights(2, 2, 2, 1, { 0.1f, 0.1f }));
    // Four samples need four values, and one is too few.
    EXPECT_FALSE(data.SetHeights(0, 0, 2, 2, { 0.1f }));
    EXPECT_TRUE(data.GetHeights(-1, 0, 1, 1).empty());
    EXPECT_EQ(data.GetHeight(0, 0), 0.0f);
    // A copy is apart from the original.
    auto copy = data.Copy();
    copy->SetHeights(0, 0, 1, 1, { 1.0f });
    EXPECT_EQ(data.GetHeight(0, 0), 0.0f);
    EXPECT_EQ(copy->GetHeight(2, 0), 1.0f);
    // Two samples a side is the smallest field, and resizing here leaves all heights at zero.
    data.SetHeightmapResolution(1);
    EXPECT_EQ(data.heightmapResolution(), 2);
    EXPECT_EQ(data.Heights(), std::vector<float>(4, 0.0f));
}

TEST(Terrain, ChangedHeightsShowInTheMeshAndTheColliderAfterAFlush)
{
    World world;
    Node* node = world.CreateNode("Terrain");
    node->SetPosition({ 100.0f, 0.0f, 0.0f });
    auto* terrain = node->AddComponent<Terrain>();
    node->AddComponent<TerrainCollider>();
    auto data = std::make_shared<TerrainData>(2, glm::vec3(10.0f, 4.0f, 10.0f));
    terrain->SetTerrainData(data);
    terrain->SetTerrainData(nullptr); // refused
    EXPECT_EQ(terrain->terrainData(), data);
    world.Step(0.1f);
    // Aims at the middle of the 10 by 10 field, whose corner sits at the node.
    const Ray down { { 105.0f, 50.0f, 5.0f }, { 0.0f, -1.0f, 0.0f } };
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(down, hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    data->SetHeights(0, 0, 2, 2, { 1.0f, 1.0f, 1.0f, 1.0f });
    // No step follows, so the flush alone must update the collider: 1.0 * 4 = 4.
    terrain->Flush();
    ASSERT_TRUE(Physics::Raycast(down, hit));
    EXPECT_NEAR(hit.point.y, 4.0f, 1e-4f);
    EXPECT_NEAR(terrain->SampleHeight({ 103.0f, 0.0f, 2.0f }), 4.0f, 1e-4f);
    ASSERT_TRUE(terrain->TerrainMesh());
    EXPECT_EQ(terrain->TerrainMesh()->Vertices().size(), 4u);
}

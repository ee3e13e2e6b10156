/*
 * Tests the box that encloses a model's meshes and its eight corner points. CalculateBoxShell
 * returns the box in the model's local space, writes the corners to the caller's vector in world
 * space, and leaves the centre of those corners in CenterWorldPos. The fixture gives each test its
 * own World and the factory that belongs to it; without a world, callers share a separate
 * instance.
 */
#include "modelgen/MeshBoxShellFactory.h"

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/MeshFilter.h"

#include <gtest/gtest.h>

using Corvid::MeshBoxShell::MeshBoxShellFactory;

namespace {

// Compares by distance, so the tolerance covers all three axes together. Only the first vector is
// printed on failure, so pass the computed value first.
void ExpectNear(const glm::vec3& a, const glm::vec3& b)
{
    EXPECT_NEAR(glm::length(a - b), 0.0f, 1e-4f) << a.x << "," << a.y << "," << a.z;
}

class BoxShellTest : public ::testing::Test {
protected:
    engine::Node* AddMesh(engine::Node* node, float size = 2.0f)
    {
        node->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::CreateCube(size);
        return node;
    }
    // Must stay declared before factory: members are initialised in this order, and GetInstance
    // returns a different object when no world exists.
    engine::World world;
    MeshBoxShellFactory& factory = MeshBoxShellFactory::GetInstance();
};

TEST_F(BoxShellTest, CubeAtTenGivesTheTableCorners)
{
    engine::Node* model = AddMesh(world.CreateNode("Model"));
    model->SetPosition({ 10, 0, 0 });
    std::vector<glm::vec3> corners(8);
    engine::Bounds box = factory.CalculateBoxShell(model, corners);
    ExpectNear(box.center, { 0, 0, 0 });
    ExpectNear(box.Size(), { 2, 2, 2 });
    ASSERT_EQ(corners.size(), 8u);
    // The order of the corners is fixed: 0 is min x, max y, min z; 2 has all minima; 5 all maxima;
    // 7 is max x, min y, max z. With half size 1 around x 10, corner 0 is (9, 1, -1).
    ExpectNear(corners[0], { 9, 1, -1 });
    ExpectNear(corners[7], { 11, -1, 1 });
    ExpectNear(corners[5], { 11, 1, 1 });
    ExpectNear(corners[2], { 9, -1, -1 });
    ExpectNear(factory.CenterWorldPos, { 10, 0, 0 });
    EXPECT_EQ(&MeshBoxShellFactory::GetInstance(), &factory);
}

TEST_F(BoxShellTest, RotatedModelKeepsItsLocalBoxAndTurnsTheCorners)
{
    engine::Node* model = AddMesh(world.CreateNode("Model"));
    model->SetPosition({ 10, 0, 0 });
    model->SetEulerAngles({ 0, 90, 0 });
    std::vector<glm::vec3> corners(8);
    engine::Bounds box = factory.CalculateBoxShell(model, corners);
    ExpectNear(box.Size(), { 2, 2, 2 });
    ExpectNear(corners[0], model->TransformPoint({ -1, 1, -1 }));
    ExpectNear(corners[7], model->TransformPoint({ 1, -1, 1 }));
}

TEST_F(BoxShellTest, EnclosesFarApartAndRotatedChildrenButNotInactiveOnes)
{
    engine::Node* model = world.CreateNode("Model");
    AddMesh(world.CreateNode("A", model))->SetLocalPosition({ -5, 0, 0 });
    engine::Node* b = AddMesh(world.CreateNode("B", model));
    b->SetLocalPosition({ 5, 0, 0 });
    b->SetLocalEulerAngles({ 0, 45, 0 });
    engine::Node* hidden = AddMesh(world.CreateNode("Hidden", model));
    hidden->SetLocalPosition({ 0, 50, 0 });
    hidden->SetActive(false);
    std::vector<glm::vec3> corners(8);
    engine::Bounds box = factory.CalculateBoxShell(model, corners);
    float r = std::sqrt(2.0f); // the turned cube reaches sqrt(2) from its centre along x and z
    // Child A spans x -6 to -4 and sets the minimum, while the turned B reaches 5 + 1.41 = 6.41.
    // The inactive cube at y 50 would have raised the maximum y to 51.
    ExpectNear(box.Min(), { -6, -1, -r });
    ExpectNear(box.Max(), { 5 + r, 1, r });
}

TEST_F(BoxShellTest, ModelWithoutMeshesLeavesTheCallersArrayAndGivesAZeroBox)
{
    engine::Node* model = world.CreateNode("Empty");
    model->SetPosition({ 3, 3, 3 });
    world.CreateNode("Child", model)->AddComponent<engine::MeshFilter>(); // a mesh component without a mesh
    // Filled with 7 so that an untouched array can be told from one overwritten with zeros.
    std::vector<glm::vec3> corners(8, glm::vec3(7.0f));
    engine::Bounds box = factory.CalculateBoxShell(model, corners);
    ExpectNear(box.center, { 0, 0, 0 });
    ExpectNear(box.Size(), { 0, 0, 0 });
    EXPECT_EQ(corners, std::vector<glm::vec3>(8, glm::vec3(7.0f)));
    // The centre is still computed from the caller's array, even though no corner was written:
    // eight times 7 gives 7.
    ExpectNear(factory.CenterWorldPos, { 7, 7, 7 });
}

TEST_F(BoxShellTest, ShortCornerArrayIsReportedAndGivesTheOrigin)
{
    engine::LogCapture log;
    // Seven points are one too few: the result is the origin plus an error in the log, not the
    // average of 1.
    ExpectNear(factory.GetCenterWorldPosition(std::vector<glm::vec3>(7, glm::vec3(1.0f))), { 0, 0, 0 });
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Vector3 array Length is not right,at last lengt large 8"));
    std::vector<glm::vec3> shortArray(3);
    // A short array is resized to eight. With a null node the corners stay in the box's own space,
    // so corner 7 is (1, -1, 1).
    factory.GetCornersFromLBound(engine::Bounds({ 0, 0, 0 }, { 2, 2, 2 }), nullptr, shortArray);
    ASSERT_EQ(shortArray.size(), 8u);
    ExpectNear(shortArray[7], { 1, -1, 1 });
}

TEST_F(BoxShellTest, CornerPointsOfEachMeshComeInGroupsOfEight)
{
    engine::Node* a = AddMesh(world.CreateNode("A"));
    engine::Node* b = AddMesh(world.CreateNode("B"));
    b->SetPosition({ 0, 10, 0 });
    auto points = factory.CaculateBoxShellCornersPoint(
        { a->GetComponent<engine::MeshFilter>(), b->GetComponent<engine::MeshFilter>() });
    ASSERT_EQ(points.size(), 16u);
    // This order differs from the corner table of CalculateBoxShell: a group starts with all
    // minima and ends with all maxima. The second mesh begins at index 8, with y 10 - 1 = 9.
    ExpectNear(points[0], { -1, -1, -1 });
    ExpectNear(points[7], { 1, 1, 1 });
    ExpectNear(points[8], { -1, 9, -1 });
}

TEST(BoxShellWithoutWorld, OneSharedFactoryServesCallersOutsideAnyWorld)
{
    // A plain TEST without the fixture, because the fixture's world would already be current here.
    ASSERT_EQ(engine::World::Current(), nullptr);
    MeshBoxShellFactory& shared = MeshBoxShellFactory::GetInstance();
    EXPECT_EQ(&MeshBoxShellFactory::GetInstance(), &shared);
    std::vector<glm::vec3> corners(8, glm::vec3(5.0f));
    // A null model is accepted and gives a box of size zero.
    engine::Bounds box = shared.CalculateBoxShell(nullptr, corners);
    ExpectNear(box.Size(), { 0, 0, 0 });
    engine::World world;
    EXPECT_NE(&MeshBoxShellFactory::GetInstance(), &shared);
}

TEST_F(BoxShellTest, ScaledParentGivesTheBoxInItsOwnUnitsAndScaledWorldCorners)
{
    engine::Node* model = AddMesh(world.CreateNode("Model"));
    model->SetPosition({ 10, 0, 0 });
    model->SetLocalScale({ 2, 1, 1 });
    engine::Node* child = AddMesh(world.CreateNode("Child"));
    child->SetParent(model);
    // Position and scale are set after SetParent, so they are local to the model whatever
    // parenting did to them.
    child->SetLocalPosition({ 1, 0, 0 }); // world x 10..14, local x 0..2
    child->SetLocalScale({ 1, 1, 1 });
    std::vector<glm::vec3> corners(8);
    engine::Bounds box = factory.CalculateBoxShell(model, corners);
    // In local units the model's own cube covers x -1 to 2 together with the child, so the centre
    // is 0.5 and the size 3. The scale of 2 only enters the world corners: 10 + 2 * -1 = 8 and 10
    // + 2 * 2 = 14, with the centre at 11.
    ExpectNear(box.center, { 0.5f, 0, 0 });
    ExpectNear(box.Size(), { 3, 2, 2 });
    ExpectNear(corners[0], { 8, 1, -1 });
    ExpectNear(corners[7], { 14, -1, 1 });
    ExpectNear(factory.CenterWorldPos, { 11, 0, 0 });
}

} // namespace

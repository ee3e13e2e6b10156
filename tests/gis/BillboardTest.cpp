/*
 * Runs billboard and tiling components inside a small live world and checks the rotation, alpha
 * and material they leave behind. Each test gets a fresh world with one tagged camera, places its
 * nodes, then advances frames with Step, since the components do their work during world updates.
 * Positions, angles and scales must therefore be set before the Step whose result is checked.
 */
#include "gis/BillBoard.h"
#include "gis/BillboardPlus.h"
#include "gis/GisClasses.h"
#include "gis/TilingUpdate.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

namespace {

struct BillboardTest : ::testing::Test {
    engine::World world;
    engine::Node* camera = nullptr;
    void SetUp() override
    {
        RegisterGisClasses();
        camera = world.CreateNode("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
    }
    // A label with a canvas group on the camera's forward axis, distance ahead.
    BillBoard* Label(float distance, engine::ui::CanvasGroup** group = nullptr)
    {
        // The node takes the camera's pose at the time of the call, so moving the camera
        // afterwards leaves the label where it was.
        engine::Node* node = world.CreateNode("Label");
        node->SetPosition(camera->GetPosition() + camera->Forward() * distance);
        auto* g = node->AddComponent<engine::ui::CanvasGroup>();
        if (group)
            *group = g;
        return node->AddComponent<BillBoard>();
    }
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            world.Step(0.02f);
    }
};

struct AlphaRow {
    float distance;
    float alpha;
};

} // namespace

TEST_F(BillboardTest, FadesByDistanceUpToTheThreshold)
{
    // The expected alpha is distance / 100, capped at 1: 50 gives 0.5, while 150 would give 1.5
    // and is held at 1. Labels of earlier rows stay in the world, but each has its own group.
    for (const AlphaRow& row : std::vector<AlphaRow> { { 50, 0.5f }, { 150, 1.0f }, { 100, 1.0f }, { 10, 0.1f } }) {
        engine::ui::CanvasGroup* group = nullptr;
        Label(row.distance, &group);
        Step();
        EXPECT_NEAR(group->alpha(), row.alpha, 1e-5f) << row.distance;
    }
}

TEST_F(BillboardTest, FacesAwayFromTheCameraAndAMovedLabelUnderAStillCameraIsNotTurned)
{
    camera->SetPosition({ 0, 0, 0 });
    BillBoard* label = Label(0);
    // The offset (30, 0, 40) has length 50, so the direction from camera to label is (0.6, 0,
    // 0.8).
    label->GetNode()->SetPosition({ 30, 0, 40 });
    Step(); // start: the first refresh
    glm::vec3 forward = label->GetNode()->Forward();
    EXPECT_TRUE(glm::all(glm::epsilonEqual(forward, glm::vec3(0.6f, 0, 0.8f), 1e-4f)));
    // A refresh here would flip the forward x to about -0.6; four frames without a change show
    // that label movement alone triggers none.
    label->GetNode()->SetPosition({ -30, 0, 40 });
    Step(4);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(label->GetNode()->Forward(), forward, 1e-5f)));
    camera->SetPosition({ 0, 0, 1 });
    Step(2); // one of the two frames is odd
    // From the new camera position the offset is (-30, 0, 39), so a refreshed label must have a
    // negative x.
    EXPECT_LT(label->GetNode()->Forward().x, 0.0f);
}

TEST_F(BillboardTest, ACameraAtTheLabelKeepsItsRotationAndHidesIt)
{
    engine::ui::CanvasGroup* group = nullptr;
    BillBoard* label = Label(0, &group);
    glm::quat before = label->GetNode()->GetRotation();
    Step();
    EXPECT_EQ(group->alpha(), 0.0f);
    glm::quat after = label->GetNode()->GetRotation();
    // A zero offset has no direction, and normalizing it would yield NaN.
    EXPECT_FALSE(glm::any(glm::isnan(glm::vec4(after.x, after.y, after.z, after.w))));
    EXPECT_TRUE(BillBoard::SameRotation(before, after));
}

TEST_F(BillboardTest, PlusTurnsParallelToTheViewAndYLookingStraightDownKeepsItsRotation)
{
    camera->SetEulerAngles({ 30, 45, 0 });
    engine::Node* free = world.CreateNode("Free");
    free->AddComponent<BillboardPlus>();
    engine::Node* upright = world.CreateNode("Upright");
    upright->AddComponent<BillboardPlus>()->PivotAxis = PivotAxis::Y;
    Step();
    EXPECT_TRUE(glm::all(glm::epsilonEqual(free->Forward(), camera->Forward(), 1e-4f)));
    // Dropping y and normalizing leaves only the camera's heading, without its 30 degree pitch.
    glm::vec3 flat = camera->Forward();
    flat.y = 0;
    EXPECT_TRUE(glm::all(glm::epsilonEqual(upright->Forward(), glm::normalize(flat), 1e-4f)));

    glm::quat kept = upright->GetRotation();
    // At 90 degrees of pitch the view is vertical and has no horizontal part to take a heading
    // from.
    camera->SetEulerAngles({ 90, 0, 0 });
    Step();
    EXPECT_TRUE(BillBoard::SameRotation(upright->GetRotation(), kept));
}

TEST_F(BillboardTest, TilingFollowsTheScaleZThenX)
{
    engine::Node* node = world.CreateNode("Tile");
    // Three different scales expose a mixed-up axis: z then x must give (5, 2).
    node->SetLocalScale({ 2, 1, 5 });
    auto* renderer = node->AddComponent<engine::MeshRenderer>();
    auto shared = std::make_shared<engine::Material>(nullptr);
    renderer->SetSharedMaterial(shared);
    auto* tiling = node->AddComponent<TilingUpdate>();
    Step();
    ASSERT_NE(tiling->material, nullptr);
    EXPECT_EQ(tiling->size, glm::vec2(5, 2));
    glm::vec4 st = tiling->material->GetVector("_BaseMap_ST");
    EXPECT_EQ(glm::vec2(st.x, st.y), glm::vec2(5, 2));
    EXPECT_NE(shared, tiling->material); // its own instance
    // The shared material must keep its unscaled tiling, or other users of it would change too.
    EXPECT_EQ(shared->GetVector("_BaseMap_ST"), glm::vec4(1, 1, 0, 0));
}

/*
 * Tests the camera controller from its configuration to the resulting camera and roaming values.
 * Most tests alter a plain configuration, hand it to Configure and read back what the controller
 * derived; the others send camera events or inject touches and step the world so that they take
 * effect. Some derived values are written back into the shared configuration or event object, so
 * the tests keep their own pointer to it and check it afterwards.
 */
#include "CameraFixture.h"

#include "engine/physics/BoxCollider.h"

#include <cmath>

using namespace engine;

TEST_F(CameraFixture, SensitivitiesScaleWithTheDisplayHeight)
{
    Screen::Of(world).SetResolution(3840, 2160);
    auto config = PlainConfig();
    config->yawSensitivity = 0.2f;
    config->targetDisplay = 9;
    CameraController* c = Configure(config);
    ASSERT_NE(c, nullptr);
    // Twice the height of 1080 halves the sensitivity: 0.2 * 1080 / 2160 = 0.1.
    EXPECT_FLOAT_EQ(c->TBGisRoaming()->yawSensitivity, 0.1f);
    // The display index 9 is limited to 7, and the limit is stored in the configuration as well as
    // in the camera.
    EXPECT_EQ(config->targetDisplay, 7);
    EXPECT_EQ(camera->targetDisplay, 7);
}

TEST_F(CameraFixture, FieldOfViewFollowsTheAspect)
{
    CameraController* c = Configure(PlainConfig());
    struct Row {
        int w, h;
        float fov;
    };
    // 16:9 gives 60 and the narrower 4:3 gives 80. A width or height of 0 has no usable aspect and
    // must also end at 80, not in an invalid number.
    for (Row row : { Row { 1920, 1080, 60 }, Row { 2048, 1536, 80 }, Row { 0, 1080, 80 }, Row { 1920, 0, 80 } }) {
        c->RefreshFieldOfView(row.w, row.h);
        EXPECT_FLOAT_EQ(camera->fieldOfView, row.fov) << row.w << " x " << row.h;
    }
}

TEST_F(CameraFixture, CollisionLayersAddOnlyKnownBits)
{
    world.SetLayerName(8, "Ground");
    auto config = PlainConfig();
    config->collisionLayerMask = std::vector<std::string> { "Ground", "NoSuchLayer" };
    config->collisionIntervalRatio = 4;
    CameraController* c = Configure(config);
    // "Ground" is layer 8 and sets bit 8. The unknown name adds no bit and does not spoil the
    // known one.
    EXPECT_EQ(c->TBGisRoaming()->collisionLayerMask, 1 << 8);
    EXPECT_FLOAT_EQ(c->TBGisRoaming()->collisionInterval, 5.0f);

    // This configuration sets neither a mask nor an interval ratio, so the values from the first
    // one must survive the second Configure.
    auto without = PlainConfig();
    without->nearClipPlane = 3;
    Configure(without);
    EXPECT_EQ(c->TBGisRoaming()->collisionLayerMask, 1 << 8);
    EXPECT_FLOAT_EQ(c->TBGisRoaming()->collisionInterval, 5.0f);
}

TEST_F(CameraFixture, ZoomMoveBacksOutAtMostItsDistance)
{
    struct Row {
        float away, distance, backOut;
    };
    // The first two rows give the larger of the way to go and the requested distance: 30 and 40.
    // In the third the way is 100, but the back-out stops at 64.
    for (Row row : { Row { 30, 10, 30 }, Row { 30, 40, 40 }, Row { 100, 10, 64 } }) {
        CameraController* c = Configure(PlainConfig());
        Step();
        auto move = std::make_shared<CameraAnimationData>();
        move->position = cameraNode->GetPosition() + glm::vec3(0, 0, row.away);
        move->distance = row.distance;
        Send(QEventIDCamera::MoveCameraToPositionZoom, move);
        // The handler writes its result into the object that was sent, and the controller keeps
        // that same object as its last position.
        EXPECT_FLOAT_EQ(move->maxZoomDistance, row.backOut) << row.away << " " << row.distance;
        EXPECT_EQ(c->LastCameraPositionData(), move);
        // Ends the move, so that the next row does not start while this one is still running.
        c->TBGisRoaming()->StopCameraMoving();
    }
}

TEST_F(CameraFixture, TapWithinEightPixelsCastsARay)
{
    Configure(PlainConfig());
    Step();
    int hits = 0, misses = 0;
    // The callbacks live in shared pointers because std::function objects cannot be compared with
    // each other; the pointer is what identifies one for removal later.
    auto hit = std::make_shared<const std::function<void(const RaycastHit&)>>([&](const RaycastHit&) { ++hits; });
    auto miss = std::make_shared<const std::function<void()>>([&] { ++misses; });
    Send(QEventIDCamera::AddRaycastSuccessAction, std::make_shared<CameraRaycastHitActionData>(hit));
    Send(QEventIDCamera::AddRaycastFailedAction, std::make_shared<CameraActionData>(miss));
    struct Row {
        glm::vec2 release;
        int misses;
    };
    // The limit is inclusive: 8 pixels along either axis still count as a tap, 9 do not. With
    // nothing in the scene to hit, a tap shows up as a miss.
    for (Row row : { Row { { 108, 100 }, 1 }, Row { { 109, 100 }, 0 }, Row { { 100, 108 }, 1 } }) {
        misses = 0;
        inject.TouchDown(0, { 100, 100 });
        Step();
        inject.TouchUp(0, row.release);
        Step(2);
        EXPECT_EQ(misses, row.misses) << row.release.x << "," << row.release.y;
    }
    // Something under the centre of the view is hit.
    Node* box = world.CreateNode("Box");
    box->AddComponent<BoxCollider>()->size = { 1000, 1000, 1 };
    box->SetPosition(cameraNode->GetPosition() + cameraNode->Forward() * 50.0f);
    // Turned like the camera, the thin box has its large face square to the view.
    box->SetRotation(cameraNode->GetRotation());
    inject.TouchDown(0, { 960, 540 });
    Step();
    inject.TouchUp(0, { 960, 540 });
    Step(2);
    EXPECT_EQ(hits, 1);
    // The wrapper is a new object, but it holds the same inner pointer as the one added, and that
    // is enough to remove the action. The same tap then leaves the count at 1.
    Send(QEventIDCamera::RemoveRaycastSuccessAction, std::make_shared<CameraRaycastHitActionData>(hit));
    inject.TouchDown(0, { 960, 540 });
    Step();
    inject.TouchUp(0, { 960, 540 });
    Step(2);
    EXPECT_EQ(hits, 1);
}

TEST_F(CameraFixture, TapOverUIIsNoTap)
{
    Configure(PlainConfig());
    int misses = 0;
    auto miss = std::make_shared<const std::function<void()>>([&] { ++misses; });
    Send(QEventIDCamera::AddRaycastFailedAction, std::make_shared<CameraActionData>(miss));
    // The filter claims every point for the UI. The same touch counts as a miss in the test above,
    // so 0 here comes from the filter alone.
    Input::Of(world).SetTouchFilter([](const glm::vec2&) { return true; });
    inject.TouchDown(0, { 100, 100 });
    Step();
    inject.TouchUp(0, { 100, 100 });
    Step(2);
    EXPECT_EQ(misses, 0);
}

TEST_F(CameraFixture, ResetFoldsTheStartYaw)
{
    auto config = PlainConfig();
    config->originalYaw = 270;
    CameraController* c = Configure(config);
    Step();
    Send(QEventIDCamera::ResetCamera);
    // 270 is folded to 270 - 360 = -90, the same direction by the shorter turn, and written back
    // to the configuration.
    EXPECT_FLOAT_EQ(config->originalYaw, -90.0f);
    EXPECT_FLOAT_EQ(c->TBGisRoaming()->IdealYaw(), -90.0f);
}

TEST_F(CameraFixture, LowestPitchRisesWithHeight)
{
    struct Row {
        float minRatio, y, minPitch;
    };
    // r = (S - m) / (1 - m); a lowest ratio of 1 leaves the limit alone.
    for (Row row : { Row { 0.2f, 60, 45 }, Row { 0.2f, 0, 10 }, Row { 0.2f, 100, 80 }, Row { 1.0f, 60, -20 } }) {
        auto config = PlainConfig();
        config->updatePitchByPosY = true;
        config->minPitch = 10;
        config->maxPitch = 80;
        config->clampRange = true;
        config->range.m_Center = { 0, 50, 0 };
        config->range.m_Extent = { 100, 50, 100 };
        config->minSensitivityRatio = row.minRatio;
        CameraController* c = Configure(config);
        TBGisRoaming* tb = c->TBGisRoaming();
        // A value that differs from the configured 10, so the last row can show that the limit was
        // really left alone.
        tb->minPitch = -20;
        // Sets the height directly and updates once, so the result does not depend on how far a
        // glide has come.
        tb->IdealPosition({ 0, row.y, 0 });
        c->Update();
        EXPECT_FLOAT_EQ(tb->minPitch, row.minPitch) << row.minRatio << " " << row.y;
        if (row.minRatio < 1 && row.y == 0) {
            // At the bottom of the range the horizontal extent is wider than the configured 100.
            EXPECT_GT(tb->range.extents.x, 100.0f);
        }
    }
}

TEST_F(CameraFixture, NamedCameraThatIsMissingConfiguresTheMainCamera)
{
    CameraController* c = Configure(PlainConfig("NoSuchCamera"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Camera(), camera);
    // The controller falls back to the main camera but still keeps the name that was asked for.
    EXPECT_EQ(c->cameraObjName, "NoSuchCamera");
}

TEST_F(CameraFixture, ConfigReadsFromJsonAndTellsAnAbsentMaskFromAnEmptyOne)
{
    CameraConfig config;
    ASSERT_TRUE(ParseJsonRecord(R"({"cameraObjName":"Cam","cameraControlType":1,"range":{"m_Center":{"x":1,"y":2,"z":3},
        "m_Extent":{"x":10,"y":20,"z":30}},"originalPosition":{"x":5,"y":6,"z":7},"collisionLayerMask":[]})",
        config));
    EXPECT_EQ(config.cameraObjName, "Cam");
    EXPECT_EQ(config.cameraControlType, CameraControlType::Orbit);
    // The extent is a half size, so the upper corner is centre plus extent: 1 + 10, 2 + 20, 3 +
    // 30.
    EXPECT_EQ(config.range.ToBounds().Max(), glm::vec3(11, 22, 33));
    EXPECT_EQ(config.originalPosition, glm::vec3(5, 6, 7));
    ASSERT_TRUE(config.collisionLayerMask.has_value());
    EXPECT_TRUE(config.collisionLayerMask->empty());
    CameraConfig bare;
    ASSERT_TRUE(ParseJsonRecord("{}", bare));
    // An empty list is a mask that selects nothing, while a missing key means no mask was given.
    // Only the optional keeps the two apart.
    EXPECT_FALSE(bare.collisionLayerMask.has_value());
    EXPECT_EQ(bare.cameraObjName, "");
}

TEST_F(CameraFixture, OrbitConfigMakesItsPivotAndGlidesAroundIt)
{
    auto config = PlainConfig();
    config->cameraControlType = CameraControlType::Orbit;
    config->originalPosition = { 0, 0, 0 };
    config->originalPitch = 0;
    config->originalDistance = 20;
    config->minDistance = 5;
    config->maxDistance = 50;
    CameraController* c = Configure(config);
    // The cast succeeds only if the Orbit type created the orbiting control instead of the plain
    // one.
    auto* orbit = dynamic_cast<TBOrbitExtends*>(c->TBGisRoaming());
    ASSERT_NE(orbit, nullptr);
    ASSERT_TRUE(orbit->target);
    EXPECT_EQ(orbit->target->GetName(), "TBOrbitExtends");
    // The camera glides to its place, so it gets 200 steps to settle and a small tolerance. With
    // the pivot at the origin, pitch 0 and distance 20, it ends at (0, 0, -20).
    Step(200);
    EXPECT_NEAR(glm::length(cameraNode->GetPosition() - glm::vec3(0, 0, -20)), 0.0f, 1e-2);
    Send(QEventIDCamera::SaveCameraPositionData);
    EXPECT_FLOAT_EQ(c->LastCameraPositionData()->distance, 20.0f);
}

/*
 * Drives the roaming and orbit controllers with injected fingers, mouse buttons and direct calls,
 * then checks the ideal pose they aim for. The fixtures put a controller straight onto the main
 * camera and turn smoothing off, so that results can be compared with worked numbers. A gesture is
 * spread over frames: press, step, move, step, release, step. Moves with a duration are followed
 * by enough steps to cover that time.
 */
#include "CameraFixture.h"

#include "engine/input/GestureRecognizer.h"
#include "engine/input/ScreenRaycaster.h"
#include "engine/physics/BoxCollider.h"

using namespace engine;

namespace {
// No configuration is sent here, so the sensitivities and limits are the component's own defaults,
// not those of PlainConfig.
struct TouchFixture : CameraFixture {
    TBGisRoaming* tb = nullptr;
    void SetUp() override
    {
        CameraFixture::SetUp();
        tb = cameraNode->AddComponent<TBGisRoaming>();
        tb->smoothMotion = false;
        tb->smoothPanning = false;
        // Runs one frame so that the component has started before a test sets angles or positions
        // on it.
        Step();
    }
};
} // namespace

TEST_F(TouchFixture, IdealYawFoldsAndClamps)
{
    struct Row {
        bool clamp;
        float set;
        float ideal;
        // Change the setter makes to the current yaw, which starts at 0. Folding 370 to 10 also
        // shifts yaw to -360, so the gap between them is still 370 and the turn left to make is
        // unchanged. Clamped rows stop at 75 either way and leave yaw alone; 270 is less than a
        // full turn and is not folded.
        float yawShift;
    };
    for (Row row : { Row { false, 370, 10, -360 }, Row { false, -370, -10, 360 }, Row { true, 100, 75, 0 },
             Row { true, -100, -75, 0 }, Row { false, 270, 270, 0 } }) {
        tb->clampYawAngle = row.clamp;
        tb->yaw = 0;
        tb->IdealYaw(row.set);
        EXPECT_EQ(tb->IdealYaw(), row.ideal) << row.set;
        EXPECT_EQ(tb->yaw, row.yawShift) << row.set;
    }
}

TEST_F(TouchFixture, ClampYRefusesAPositionAboveTheBox)
{
    tb->clampRange = true;
    tb->range.SetMinMax({ -100, 0, -100 }, { 100, 100, 100 });
    tb->IdealPosition({ 0, 50, 0 });
    tb->clampY = true;
    // With clampY on, a height of 120 above the box top of 100 refuses the whole move, so x stays
    // at 0 too. With it off, the same call moves x to 10 and cuts the height to 100.
    tb->IdealPosition({ 10, 120, 0 });
    EXPECT_EQ(tb->IdealPosition(), glm::vec3(0, 50, 0));
    tb->clampY = false;
    tb->IdealPosition({ 10, 120, 0 });
    EXPECT_EQ(tb->IdealPosition(), glm::vec3(10, 100, 0));
}

TEST_F(TouchFixture, RotationRightAfterAPanIsIgnored)
{
    struct Row {
        int idleFrames; // between the pan's release and the rotate drag's fingers going down
        float yawChange;
    };
    // The pan's last step is its release; the rotate applies in the frame its drag moves.
    for (Row row : { Row { 0, 0.0f }, Row { 4, 2.0f } }) {
        tb->IdealYaw(0);
        Drag({ 0 }, { 500, 500 }, { 30, 0 });
        double panTime = world.Time().Time();
        // Zero idle frames runs no step at all, so the rotate drag's fingers go down in the frame
        // right after the pan's release.
        Step(row.idleFrames);
        float before = tb->IdealYaw();
        Drag({ 0, 1 }, { 500, 500 }, { 20, 0 });
        // Drag ends with a release frame, so the frame that moved the fingers lies one step back.
        // Without idle frames it comes two steps after the pan, 0.1 s, and is ignored; with four
        // it comes six steps after, 0.3 s, and 20 pixels turn 2 degrees.
        double rotateTime = world.Time().Time() - kDt;
        EXPECT_NEAR(rotateTime - panTime, row.idleFrames == 0 ? 0.1 : 0.3, 1e-6);
        EXPECT_FLOAT_EQ(tb->IdealYaw() - before, row.yawChange) << row.idleFrames;
    }
}

TEST_F(TouchFixture, DragOfTenPixelsTurnsOneDegree)
{
    // Panning is turned off so that the single finger is left to rotation alone.
    tb->allowPanning = false;
    tb->enableRatateWithFinger0 = true;
    float before = tb->IdealYaw();
    Drag({ 0 }, { 500, 500 }, { 10, 0 });
    EXPECT_FLOAT_EQ(tb->IdealYaw() - before, 1.0f);
}

TEST_F(TouchFixture, FingerOneRotatesAndFingerZeroPans)
{
    glm::vec3 start = tb->IdealPosition();
    float yaw = tb->IdealYaw();
    // Mouse button 1 stands for the rotating finger: 20 pixels turn 2 degrees. The position must
    // stay exactly equal, so no part of the drag may leak into a pan.
    inject.MouseDown(1, { 500, 500 });
    Step();
    inject.MouseMove({ 520, 500 });
    Step();
    inject.MouseUp(1, { 520, 500 });
    Step();
    EXPECT_FLOAT_EQ(tb->IdealYaw() - yaw, 2.0f);
    EXPECT_EQ(tb->IdealPosition(), start);
    Drag({ 0 }, { 500, 500 }, { 20, 0 });
    EXPECT_NE(tb->IdealPosition(), start);
}

TEST_F(TouchFixture, GroundLiftsTheCameraAboveIt)
{
    world.SetLayerName(8, "Ground");
    Node* ground = world.CreateNode("Ground");
    ground->SetLayer(8);
    auto* box = ground->AddComponent<BoxCollider>();
    // The box spans heights 40 to 50. A camera at 52 is only 2 above its top, less than the
    // interval of 5, and is lifted to 50 + 5 = 55.
    box->center = { 0, 45, 0 };
    box->size = { 1000, 10, 1000 };
    tb->range.SetMinMax({ -500, 0, -500 }, { 500, 200, 500 });
    // The mask has to hold the bit of the ground node's layer, 8, for the box to count as ground.
    tb->collisionLayerMask = 1 << 8;
    tb->collisionInterval = 5;
    tb->IdealPosition({ 0, 52, 0 });
    Step();
    EXPECT_FLOAT_EQ(cameraNode->GetPosition().y, 55.0f);
    EXPECT_FLOAT_EQ(tb->IdealPosition().y, 55.0f);
    // In this mode only the camera node is lifted to 55; the ideal position keeps the requested
    // 52.
    tb->keepPositionWhenCollision = true;
    tb->IdealPosition({ 0, 52, 0 });
    Step();
    EXPECT_FLOAT_EQ(cameraNode->GetPosition().y, 55.0f);
    EXPECT_FLOAT_EQ(tb->IdealPosition().y, 52.0f);
}

TEST_F(TouchFixture, ZoomMoveNearItsPoseRunsItsActionAtOnce)
{
    int calls = 0;
    glm::vec3 forward = cameraNode->Forward();
    // Looking from 10 units away at a point 10.5 ahead puts the camera 0.5 from where it already
    // is. The move counts as done: the action runs inside the call and no motion starts.
    tb->MoveCameraToPosition(tb->IdealPosition() + forward * 10.5f, 10.0f, 0.0f, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tb->IsMoving());
}

TEST_F(TouchFixture, DirectMoveToItsPoseCallsNothing)
{
    int calls = 0;
    glm::vec3 rotation { tb->IdealPitch(), tb->IdealYaw(), 0 };
    // A point 5 ahead seen from a distance of 5 is the camera's present position, and the rotation
    // is the present one too. Unlike the overload tested above, this one then drops the action,
    // even after 30 frames, 1.5 s.
    glm::vec3 at = tb->IdealPosition() + cameraNode->Forward() * 5.0f;
    tb->MoveCameraToPosition(at, rotation, 5.0f, 1.0f, [&] { ++calls; });
    Step(30);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(tb->IsMoving());
}

TEST_F(TouchFixture, NewMoveDropsTheOldOnesAction)
{
    int first = 0, second = 0;
    tb->MoveCameraToPosition({ 0, 0, 500 }, { 0, 0, 0 }, 0.0f, 1.0f, [&] { ++first; });
    // Only 0.15 s of the first move's 1 s has passed when the second replaces it. The 30 frames
    // after that would be enough to finish either, so a zero count means the first action was
    // dropped, not late.
    Step(3);
    tb->MoveCameraToPosition({ 100, 0, 0 }, { 10, 20, 0 }, 0.0f, 0.5f, [&] { ++second; });
    Step(30);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_NEAR(tb->IdealPosition().x, 100.0f, 1e-3);
    EXPECT_FLOAT_EQ(tb->IdealYaw(), 20.0f);
}

TEST_F(TouchFixture, LevelViewAtTheBoxFloorFocusesTheBoxLengthAhead)
{
    tb->clampRange = true;
    tb->range.SetMinMax({ -1000, 0, -1000 }, { 1000, 100, 1000 });
    // A level view never meets the floor plane, so intersecting the two would divide by zero. The
    // focus has to fall back to a finite point, here 1000 ahead, on the far z side of the box.
    tb->IdealPitch(0);
    tb->IdealPosition({ 0, 0, 0 });
    Step();
    glm::vec3 focus = tb->GetFocusPosition();
    EXPECT_TRUE(std::isfinite(focus.x) && std::isfinite(focus.y) && std::isfinite(focus.z));
    EXPECT_FLOAT_EQ(focus.z, 1000.0f);
}

TEST_F(CameraFixture, OrbitWithEqualDistanceLimitsKeepsFullSensitivity)
{
    auto* orbit = cameraNode->AddComponent<TBOrbitExtends>();
    // Equal limits make the ratio (20 - 20) / (20 - 20), which is 0 / 0. The expected answer is 1,
    // not NaN, so sensitivity is not scaled.
    orbit->minDistance = orbit->maxDistance = 20;
    orbit->IdealDistance(20);
    EXPECT_EQ(orbit->SensitivityRatio(), 1.0f);
    EXPECT_EQ(orbit->IdealDistance(), 20.0f);
}

TEST_F(CameraFixture, OrbitWithoutTargetPlacesOnlyTheCamera)
{
    auto* orbit = cameraNode->AddComponent<TBOrbitExtends>();
    orbit->smoothMotion = orbit->smoothPanning = false;
    Step();
    orbit->IdealPosition({ 0, 0, 0 });
    // The qualified names call the base class setters directly instead of the versions of the
    // orbit class.
    orbit->TBGisRoaming::IdealPitch(0);
    orbit->TBGisRoaming::IdealYaw(0);
    orbit->IdealDistance(10);
    Step();
    // With the pivot at the origin, a level view and a distance of 10, the camera sits 10 units
    // behind the pivot on z.
    EXPECT_NEAR(glm::length(cameraNode->GetPosition() - glm::vec3(0, 0, -10)), 0.0f, 1e-4);
}

TEST_F(TouchFixture, PanLookingStraightDownMovesOverTheGround)
{
    // Raised so that the straight-down pitch of 90 fits within the limit.
    tb->maxPitch = 90;
    tb->IdealPitch(90);
    Step();
    glm::vec3 start = tb->IdealPosition();
    // Looking straight down, the view direction has no horizontal part to normalise, hence the
    // check for finite values. Dragging up 20 pixels moves 20 * 0.5 = 10 units towards negative z,
    // and the height stays put.
    Drag({ 0 }, { 500, 500 }, { 0, 20 });
    glm::vec3 moved = tb->IdealPosition() - start;
    EXPECT_TRUE(std::isfinite(moved.x) && std::isfinite(moved.z));
    EXPECT_NEAR(moved.z, -10.0f, 1e-3);
    EXPECT_FLOAT_EQ(moved.y, 0.0f);
}

TEST_F(TouchFixture, SpreadingFingersFlyAlongTheView)
{
    glm::vec3 start = tb->IdealPosition();
    glm::vec3 forward = cameraNode->Forward();
    inject.TouchDown(0, { 400, 300 });
    inject.TouchDown(1, { 600, 300 });
    Step();
    // The fingers move 20 pixels each in opposite directions: the gap grows from 200 to 240 while
    // their midpoint stays at 500, so this is a pinch without a pan.
    inject.TouchMove(0, { 380, 300 });
    inject.TouchMove(1, { 620, 300 });
    Step();
    // 40 pixels of gap at 2 units a pixel
    EXPECT_NEAR(glm::length(tb->IdealPosition() - (start + forward * 80.0f)), 0.0f, 1e-3);
}

TEST_F(TouchFixture, RotateOnlyOnObjectWithoutARaycasterWarnsAndTurnsItOff)
{
    tb->OnlyRotateWhenDragStartsOnObject = true;
    // Takes the raycaster from the recognizers on the camera node, so that no drag can be tested
    // against an object.
    for (auto* r : cameraNode->GetComponents<GestureRecognizer>())
        r->raycaster.Reset();
    float yaw = tb->IdealYaw();
    // This drag is spent on finding the problem: it logs one warning, clears the option and turns
    // nothing. The same drag afterwards rotates by 2 degrees.
    Drag({ 0, 1 }, { 500, 500 }, { 20, 0 });
    EXPECT_FALSE(tb->OnlyRotateWhenDragStartsOnObject);
    EXPECT_EQ(log.CountType(LogType::Warning), 1u);
    EXPECT_FLOAT_EQ(tb->IdealYaw(), yaw);
    Drag({ 0, 1 }, { 500, 500 }, { 20, 0 });
    EXPECT_FLOAT_EQ(tb->IdealYaw() - yaw, 2.0f);
}

namespace {
struct OrbitFixture : CameraFixture {
    TBOrbitExtends* orbit = nullptr;
    Node* target = nullptr;
    void SetUp() override
    {
        CameraFixture::SetUp();
        target = world.CreateNode("Pivot");
        orbit = cameraNode->AddComponent<TBOrbitExtends>();
        orbit->target = target;
        orbit->smoothMotion = orbit->smoothPanning = false;
        // Set before the first step, so that it is in place when the component starts; the pinch
        // test counts on a starting distance of 10.
        orbit->originalDistance = 10;
        Step();
    }
};
} // namespace

TEST_F(OrbitFixture, PinchChangesTheDistance)
{
    inject.TouchDown(0, { 200, 200 });
    inject.TouchDown(1, { 400, 200 });
    Step();
    // The gap goes from 200 to 205. The change is 10 * 9 / 29, about 3.10, which brings the
    // distance down to about 6.90.
    inject.TouchMove(0, { 199, 200 });
    inject.TouchMove(1, { 404, 200 });
    Step();
    // 5 pixels of gap at 2 units a pixel, scaled by (10 - 1) / (30 - 1)
    EXPECT_NEAR(orbit->IdealDistance(), 10.0f - 10.0f * (9.0f / 29.0f), 1e-4);
}

TEST_F(OrbitFixture, RotateOnlyDragsThatStartOnTheTarget)
{
    auto* box = target->AddComponent<BoxCollider>();
    box->size = { 4, 4, 4 };
    orbit->OnlyRotateWhenDragStartsOnObject = true;
    auto* caster = cameraNode->AddComponent<ScreenRaycaster>();
    // Hands the same caster to the recognizers on the node, so that a drag's start point can be
    // tested against colliders.
    for (auto* r : cameraNode->GetComponents<GestureRecognizer>())
        r->raycaster = caster;
    float yaw = orbit->IdealYaw();
    // Starts in the screen's corner, away from the box, so the yaw must not change.
    inject.MouseDown(1, { 10, 10 });
    Step();
    inject.MouseMove({ 30, 10 });
    Step();
    inject.MouseUp(1, { 30, 10 });
    Step();
    EXPECT_FLOAT_EQ(orbit->IdealYaw(), yaw);
    // The orbit camera looks at its target, so a drag from the middle of the view starts on the
    // box and turns 2 degrees.
    glm::vec2 centre(camera->PixelWidth() / 2.0f, camera->PixelHeight() / 2.0f);
    inject.MouseDown(1, centre);
    Step();
    inject.MouseMove(centre + glm::vec2(20, 0));
    Step();
    inject.MouseUp(1, centre + glm::vec2(20, 0));
    Step();
    EXPECT_FLOAT_EQ(orbit->IdealYaw() - yaw, 2.0f);
    EXPECT_TRUE(orbit->OnlyRotateWhenDragStartsOnObject);
}

TEST_F(OrbitFixture, RotateOnlyOnATargetWithoutColliderWarns)
{
    orbit->OnlyRotateWhenDragStartsOnObject = true;
    auto* caster = cameraNode->AddComponent<ScreenRaycaster>();
    for (auto* r : cameraNode->GetComponents<GestureRecognizer>())
        r->raycaster = caster;
    // A raycaster is present this time, but the target has no collider it could hit. The option is
    // turned off with a warning instead of blocking rotation for good.
    Drag({ 0, 1 }, { 300, 200 }, { 20, 0 });
    EXPECT_TRUE(log.Has(
        LogType::Warning, "The target object has no collider set. OnlyRotateWhenDragStartsOnObject won't work."));
    EXPECT_FALSE(orbit->OnlyRotateWhenDragStartsOnObject);
}

TEST_F(TouchFixture, MoveStartedByAnAtOnceFinishedMoveKeepsRunning)
{
    int second = 0;
    glm::vec3 near = tb->IdealPosition() + cameraNode->Forward() * 10.0f;
    // This move finishes at once and runs its action inside the call, and that action starts
    // another move. The outer call must not clear the moving state after the action returns, or
    // the new move would be lost.
    tb->MoveCameraToPosition(near, 10.0f, 0.0f, [&] {
        tb->MoveCameraToPosition({ 50, 0, 0 }, { 0, 0, 0 }, 0.0f, 0.5f, [&] { ++second; });
    });
    EXPECT_TRUE(tb->IsMoving());
    Step(20);
    EXPECT_EQ(second, 1);
}

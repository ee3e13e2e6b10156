/*
 * Checks how injected touches, mouse buttons, keys and scrolling appear in the input state of a
 * world. Injected events wait in a queue until Step() runs a frame; the tests then read the
 * resulting phases, button edges, fingers and axes. Edges and movement values last one frame, so
 * many tests step once more with no input to see them cleared.
 */
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"

#include "engine/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
struct InputFixture : ::testing::Test {
    World world;
    InputInjector inject { world };
    // Refers to the world's own input object, so it shows the state after each Step() without
    // being fetched again; world has to be declared before it.
    Input& input = Input::Of(world);
    void Step() { world.Step(0.02f); }
};
} // namespace

TEST_F(InputFixture, InjectedTouchGoesThroughItsPhases)
{
    inject.TouchDown(0, { 100, 50 });
    EXPECT_EQ(input.TouchCount(), 0); // applied at the next frame
    Step();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.Touches()[0].position, glm::vec2(100, 50));
    Step();
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);
    inject.TouchMove(0, { 110, 50 });
    Step();
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(input.Touches()[0].deltaPosition, glm::vec2(10, 0));
    // The lifted touch stays listed for one frame as Ended and is gone in the next, which gives
    // readers one chance to see the release.
    inject.TouchUp(0, { 110, 50 });
    Step();
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputFixture, FirstTouchActsAsButtonZero)
{
    // Id 3 is used to show that the touch that came first counts, not the one numbered 0. Touch 4
    // neither presses the button again nor moves the mouse position.
    inject.TouchDown(3, { 10, 20 });
    Step();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.MousePosition(), glm::vec2(10, 20));
    inject.TouchDown(4, { 300, 300 });
    Step();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), glm::vec2(10, 20));
    inject.TouchUp(3, { 15, 20 });
    Step();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.MousePosition(), glm::vec2(15, 20));
    Step();
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST_F(InputFixture, PressAndReleaseInOneFrameAreSeenInTwo)
{
    inject.MouseDown(1, { 5, 5 });
    inject.MouseUp(1, { 7, 5 });
    // The release is held back for a frame, since otherwise down and up would fall together. The
    // position waits with it: 5 in the first frame, 7 in the second.
    Step();
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_FALSE(input.GetMouseButtonUp(1));
    EXPECT_EQ(input.MousePosition(), glm::vec2(5, 5));
    Step();
    EXPECT_TRUE(input.GetMouseButtonUp(1));
    EXPECT_EQ(input.MousePosition(), glm::vec2(7, 5));
    EXPECT_EQ(input.PendingEvents(), 0u);
}

TEST_F(InputFixture, ButtonsBecomeFingersWithTheirNumber)
{
    inject.MouseDown(1, { 40, 40 });
    Step();
    ASSERT_EQ(input.Fingers().size(), 1u);
    EXPECT_EQ(input.Fingers()[0].index, 1);
    inject.MouseMove({ 60, 40 });
    Step();
    EXPECT_EQ(input.Fingers()[0].position, glm::vec2(60, 40));
    // The previous position is the one of the frame before, so the movement of this frame is 60 -
    // 40 = 20.
    EXPECT_EQ(input.Fingers()[0].previousPosition, glm::vec2(40, 40));
    EXPECT_EQ(input.Fingers()[0].phase, TouchPhase::Moved);
}

TEST_F(InputFixture, AxesFollowArrowsAndWasd)
{
    struct Row {
        KeyCode key;
        const char* axis;
        float value;
    };
    for (Row row : { Row { KeyCode::W, "Vertical", 1 }, Row { KeyCode::UpArrow, "Vertical", 1 },
             Row { KeyCode::S, "Vertical", -1 }, Row { KeyCode::DownArrow, "Vertical", -1 },
             Row { KeyCode::D, "Horizontal", 1 }, Row { KeyCode::RightArrow, "Horizontal", 1 },
             Row { KeyCode::A, "Horizontal", -1 }, Row { KeyCode::LeftArrow, "Horizontal", -1 } }) {
        inject.KeyDown(row.key);
        Step();
        // The exact comparison after one frame means the axis jumps to its full value without a
        // ramp. Each key is released before the next row, so opposite keys cannot cancel out.
        EXPECT_EQ(input.GetAxis(row.axis), row.value) << row.axis;
        inject.KeyUp(row.key);
        Step();
        EXPECT_EQ(input.GetAxis(row.axis), 0.0f);
    }
    inject.KeyDown(KeyCode::LeftShift);
    Step();
    EXPECT_TRUE(input.GetKey(KeyCode::LeftShift));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::LeftShift));
    Step();
    // The key is still held here; only the down edge has passed.
    EXPECT_FALSE(input.GetKeyDown(KeyCode::LeftShift));
    EXPECT_EQ(KeyCodeFromName("RightShift"), KeyCode::RightShift);
    EXPECT_EQ(KeyCodeFromName("Nope"), KeyCode::None);
}

TEST_F(InputFixture, TouchFilterMarksFingersBegunOverUI)
{
    input.SetTouchFilter([](const glm::vec2& p) { return p.y > 1000; });
    inject.TouchDown(0, { 10, 1050 });
    inject.TouchDown(1, { 10, 10 });
    Step();
    ASSERT_EQ(input.Fingers().size(), 2u);
    EXPECT_TRUE(input.FindFinger(0)->beganOverUI);
    EXPECT_FALSE(input.FindFinger(1)->beganOverUI);
    // Asks the filter about a bare point; no finger is needed there.
    EXPECT_TRUE(input.IsOverUI({ 0, 1001 }));
}

TEST_F(InputFixture, FingerMovedInItsFirstFrameStartsWhereItWentDown)
{
    inject.TouchDown(0, { 100, 100 });
    inject.TouchMove(0, { 120, 100 });
    Step();
    ASSERT_NE(input.FindFinger(0), nullptr);
    EXPECT_EQ(input.FindFinger(0)->startPosition, glm::vec2(100, 100));
    EXPECT_EQ(input.FindFinger(0)->position, glm::vec2(120, 100));
    // Although the finger already moved by 20, its first frame is reported as Began, so a reader
    // waiting for Began does not miss it.
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
}

TEST_F(InputFixture, PointerXAxisHoldsOneFramesHorizontalMovementOfMouseOrFirstTouch)
{
    // Gives the pointer a known place first, so that the next frame's movement can be measured
    // from x = 100.
    inject.MouseMove({ 100, 50 });
    Step();
    inject.MouseMove({ 103, 80 });
    inject.MouseMove({ 107, 20 });
    Step();
    // Both moves of the frame count together, 3 + 4 = 7, and the vertical jumps to 80 and 20 leave
    // this axis alone.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 7.0f);
    Step();
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
    // Put down where the mouse already is, so the later -5 comes from the touch's own move from
    // 107 to 102.
    inject.TouchDown(0, { 107, 20 });
    Step();
    inject.TouchMove(0, { 102, 20 });
    Step();
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), -5.0f);
}

TEST_F(InputFixture, ScrollWheelAxisHoldsOneFramesMovement)
{
    inject.MouseScroll(0.1f);
    inject.MouseScroll(0.2f);
    Step();
    // Two scroll events in one frame add up; the tolerant comparison is needed because 0.1f + 0.2f
    // is rounded.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.3f);
    Step();
    EXPECT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.0f);
}

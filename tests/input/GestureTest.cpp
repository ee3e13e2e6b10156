/*
 * Feeds injected touches and mouse buttons to a one-finger drag, a two-finger drag and a pinch
 * recogniser and checks the gesture messages that come out. The recognisers and a recording
 * handler sit on one node; a test queues input through the injector, calls Step() so the world
 * takes it in, then reads what the recorder heard. Input queued before the same Step() belongs to
 * one frame, so the placing of the Step() calls is part of what is tested.
 */
#include "engine/input/DragRecognizer.h"
#include "engine/input/InputInjector.h"
#include "engine/input/PinchRecognizer.h"

#include "engine/Node.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {
struct Heard {
    std::string name;
    GestureRecognitionState state;
    glm::vec2 delta;
    float pinch;
    std::vector<int> fingers;
};

// Copies the values out of the gesture during the call, so the entries keep the state of that
// moment whatever happens to the gesture object later.
class Recorder : public Component, public IGestureHandler {
public:
    std::vector<Heard> heard;
    void HandleGesture(std::string_view name, Gesture& g) override
    {
        // Delta and pinch start at zero and are filled only when the matching cast succeeds;
        // SumPinch() relies on this, as it adds up the entries without looking at their names.
        Heard h { std::string(name), g.State, {}, 0.0f, {} };
        if (auto* d = dynamic_cast<DragGesture*>(&g))
            h.delta = d->DeltaMove;
        if (auto* p = dynamic_cast<PinchGesture*>(&g))
            h.pinch = p->Delta;
        for (const auto& f : g.Fingers)
            h.fingers.push_back(f.index);
        heard.push_back(h);
    }
    glm::vec2 SumDelta(const std::string& name) const
    {
        // Zeroed explicitly because GLM's default constructor may leave a vector uninitialised.
        glm::vec2 s(0.0f);
        for (const auto& h : heard)
            if (h.name == name)
                s += h.delta;
        return s;
    }
    float SumPinch() const
    {
        float s = 0;
        for (const auto& h : heard)
            s += h.pinch;
        return s;
    }
};

struct GestureFixture : ::testing::Test {
    // Must stay ahead of inject and node, which are initialised from it in declaration order.
    World world;
    InputInjector inject { world };
    Node* node = world.CreateNode("Camera");
    DragRecognizer* drag = nullptr;
    DragRecognizer* twoDrag = nullptr;
    PinchRecognizer* pinch = nullptr;
    Recorder* rec = nullptr;
    void SetUp() override
    {
        drag = node->AddComponent<DragRecognizer>();
        drag->requiredFingerCount = 1;
        drag->isExclusive = true;
        drag->eventMessageName = "OnDrag";
        twoDrag = node->AddComponent<DragRecognizer>();
        twoDrag->requiredFingerCount = 2;
        twoDrag->isExclusive = true;
        twoDrag->applySameDirectionConstraint = true;
        twoDrag->eventMessageName = "OnTwoFingerDrag";
        pinch = node->AddComponent<PinchRecognizer>();
        rec = node->AddComponent<Recorder>();
        Step();
    }
    void Step() { world.Step(0.02f); }
};
} // namespace

TEST_F(GestureFixture, OneFingerDragReportsItsWholeMovement)
{
    inject.TouchDown(0, { 100, 100 });
    Step();
    // Five moves of 2 each. The first is too small to start a drag, yet the reported deltas must
    // add up to 10, so the start has to carry the distance covered before it.
    for (int x = 102; x <= 110; x += 2) {
        inject.TouchMove(0, { float(x), 100 });
        Step();
    }
    inject.TouchUp(0, { 110, 100 });
    Step();
    ASSERT_FALSE(rec->heard.empty());
    EXPECT_EQ(rec->heard.front().name, "OnDrag");
    EXPECT_EQ(rec->heard.front().state, GestureRecognitionState::Started);
    EXPECT_EQ(int(rec->heard.front().state), 1);
    EXPECT_EQ(rec->heard.back().state, GestureRecognitionState::Ended);
    EXPECT_EQ(rec->SumDelta("OnDrag"), glm::vec2(10, 0));
    EXPECT_EQ(rec->heard.front().fingers, std::vector<int> { 0 });
}

TEST_F(GestureFixture, SmallMovesBelowTheToleranceAreNoDrag)
{
    inject.TouchDown(0, { 100, 100 });
    Step();
    inject.TouchMove(0, { 103, 100 });
    Step();
    inject.TouchUp(0, { 103, 100 });
    Step();
    EXPECT_TRUE(rec->heard.empty());
}

TEST_F(GestureFixture, RightButtonDragHasFingerIndexOne)
{
    inject.MouseDown(1, { 50, 50 });
    Step();
    inject.MouseMove({ 50, 70 });
    Step();
    // A single move of 20 both starts the drag and delivers its whole delta, hence exactly one
    // entry.
    ASSERT_EQ(rec->heard.size(), 1u);
    EXPECT_EQ(rec->heard[0].fingers, std::vector<int> { 1 });
    EXPECT_EQ(rec->heard[0].delta, glm::vec2(0, 20));
}

TEST_F(GestureFixture, TwoFingersMovingTogetherDragAndDoNotPinch)
{
    inject.TouchDown(0, { 100, 100 });
    inject.TouchDown(1, { 200, 100 });
    Step();
    inject.TouchMove(0, { 100, 120 });
    inject.TouchMove(1, { 200, 120 });
    Step();
    // Both fingers move by 20 and the drag reports that shared 20, not the sum of 40; the gap
    // stays 100, so nothing is added to the pinch.
    EXPECT_EQ(rec->SumDelta("OnTwoFingerDrag"), glm::vec2(0, 20));
    EXPECT_EQ(rec->SumDelta("OnDrag"), glm::vec2(0));
    EXPECT_EQ(rec->SumPinch(), 0.0f);
}

TEST_F(GestureFixture, SpreadingFingersPinchByTheGapChange)
{
    inject.TouchDown(0, { 100, 100 });
    inject.TouchDown(1, { 200, 100 });
    Step();
    inject.TouchMove(0, { 90, 100 });
    inject.TouchMove(1, { 210, 100 });
    Step();
    // Only one finger moves here. The gap goes 100, 120, 140, so the pinch deltas add up to 40.
    inject.TouchMove(1, { 230, 100 });
    Step();
    EXPECT_FLOAT_EQ(rec->SumPinch(), 40.0f);
    EXPECT_EQ(rec->SumDelta("OnTwoFingerDrag"), glm::vec2(0));
    EXPECT_EQ(rec->heard.front().name, "OnPinch");
}

TEST_F(GestureFixture, FingerBegunOverUIIsIgnored)
{
    Input::Of(world).SetTouchFilter([](const glm::vec2& p) { return p.x < 50; });
    inject.TouchDown(0, { 10, 100 });
    Step();
    // The finger leaves the filtered strip, but where it went down decides.
    inject.TouchMove(0, { 100, 100 });
    Step();
    EXPECT_TRUE(rec->heard.empty());
}

TEST_F(GestureFixture, SecondFingerEndsAnExclusiveOneFingerDrag)
{
    inject.TouchDown(0, { 100, 100 });
    Step();
    inject.TouchMove(0, { 120, 100 });
    Step();
    inject.TouchDown(1, { 300, 100 });
    Step();
    // Started from the move, then Ended caused by the second finger alone, without a TouchUp.
    ASSERT_EQ(rec->heard.size(), 2u);
    EXPECT_EQ(rec->heard[1].state, GestureRecognitionState::Ended);
    EXPECT_EQ(drag->ActiveGestureCount(), 0u);
}

TEST_F(GestureFixture, MoveInTheFrameAFingerWentDownCounts)
{
    inject.TouchDown(0, { 100, 100 });
    inject.TouchMove(0, { 110, 100 });
    Step();
    inject.TouchMove(0, { 112, 100 });
    Step();
    // 10 from the first frame plus 2 from the second: the drag is measured from the point of
    // touch, not from the position at the end of that frame.
    EXPECT_EQ(rec->SumDelta("OnDrag"), glm::vec2(12, 0));
}

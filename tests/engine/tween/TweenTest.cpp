/*
 * Checks the tween service by running a real world in fixed steps and comparing node state and
 * callback counts with values worked out by hand. Ease curves are tested alone against reference
 * formulas. The other tests create tweens through the service, advance them with frames, seeks or
 * kills, and then look at the target, the handle and the active count. Parameter tables cover
 * eases, loops and ways to kill, while single tests cover dying targets, time control, paths and
 * sequences. Most expected numbers rest on the default frame of 0.1 seconds, so ten frames make
 * one second.
 */
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenService.h"

#include <gtest/gtest.h>

#include "../VecNear.h"

#include <cmath>
#include <functional>

using namespace engine;

namespace {

struct TweenFixture : ::testing::Test {
    // Must stay the first member: members are initialised in declaration order, and both the
    // service reference and the node come from this world.
    World world;
    TweenService& tweens = TweenService::Of(world);
    Node* node = world.CreateNode("target");

    // Frames of dt seconds through the engine's frame loop.
    void Frames(int count, float dt = 0.1f)
    {
        // The time step is fixed, so results don't depend on the speed of the machine.
        for (int i = 0; i < count; ++i)
            world.Step(dt);
    }
    float X() const { return node->GetPosition().x; }
};

} // namespace

// ---------------------------------------------------------------- eases against their formulas

struct EaseCase {
    // Becomes the suffix of the generated test name, so it must be unique in the table and hold
    // only characters that GoogleTest accepts.
    const char* name;
    Ease ease;
    // Works in double, so the reference adds almost no rounding error of its own to the float
    // result under test.
    std::function<double(double)> formula;
};

// Needs no world, because an ease is a plain function of progress.
class Eases : public ::testing::TestWithParam<EaseCase> { };

namespace {
const double kPi = 3.14159265358979323846;
// c3 is c1 + 1 so that the InBack formula ends at c3 - c1 = 1. c2 plays the part of c1 in the
// two-sided InOutBack, and c4 and c5 scale the sine argument of the elastic formulas.
const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1, c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5;
double OutBounce(double x)
{
    // n1 is d1 squared, which makes the first arc reach exactly 1 at x = 1 / d1. Each later arc is
    // the same parabola, shifted sideways and raised so that it meets its neighbour at 1.
    const double n1 = 7.5625, d1 = 2.75;
    if (x < 1 / d1)
        return n1 * x * x;
    // At x = 1 / d1 this gives 0.25 + 0.75 = 1, level with the end of the first arc, and its
    // lowest value is 0.75 at 1.5 / d1.
    if (x < 2 / d1)
        return n1 * (x - 1.5 / d1) * (x - 1.5 / d1) + 0.75;
    // Meets the second arc at x = 2 / d1, where 0.0625 + 0.9375 = 1.
    if (x < 2.5 / d1)
        return n1 * (x - 2.25 / d1) * (x - 2.25 / d1) + 0.9375;
    // At x = 1 the bracket is 0.125 / d1, so the result is 0.015625 + 0.984375 = 1.
    return n1 * (x - 2.625 / d1) * (x - 2.625 / d1) + 0.984375;
}
} // namespace

TEST_P(Eases, MatchTheirFormulaAndKeepTheEnds)
{
    const EaseCase& c = GetParam();
    // The ends are checked apart from the formula because some formulas miss them: the InExpo one
    // gives 2^-10, about 0.001, at 0, while the ease must return 0.
    EXPECT_NEAR(EaseValue(c.ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(EaseValue(c.ease, 1.0f), 1.0f, 1e-6f);
    // The samples leave out 0 and 1 for that reason. They include 0.5, where the two-sided
    // formulas change branch.
    for (double t : { 0.05, 0.1, 0.25, 0.3, 0.5, 0.6, 0.75, 0.9, 0.97 })
        EXPECT_NEAR(EaseValue(c.ease, float(t)), c.formula(t), 2e-5) << "t = " << t;
    EXPECT_NEAR(EaseValue(c.ease, 1.5f), 1.0f, 1e-6f) << "clamped above";
    EXPECT_NEAR(EaseValue(c.ease, -0.5f), 0.0f, 1e-6f) << "clamped below";
}

// The last argument names each case after its row, so a failure shows the ease instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Table, Eases,
    ::testing::Values(EaseCase { "Linear", Ease::Linear, [](double x) { return x; } },
        EaseCase { "InSine", Ease::InSine, [](double x) { return 1 - std::cos(x * kPi / 2); } },
        EaseCase { "OutSine", Ease::OutSine, [](double x) { return std::sin(x * kPi / 2); } },
        EaseCase { "InOutSine", Ease::InOutSine, [](double x) { return -(std::cos(kPi * x) - 1) / 2; } },
        EaseCase { "InQuad", Ease::InQuad, [](double x) { return x * x; } },
        EaseCase { "OutQuad", Ease::OutQuad, [](double x) { return 1 - (1 - x) * (1 - x); } },
        EaseCase { "InOutQuad", Ease::InOutQuad,
            [](double x) { return x < 0.5 ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2) / 2; } },
        EaseCase { "InCubic", Ease::InCubic, [](double x) { return x * x * x; } },
        EaseCase { "OutCubic", Ease::OutCubic, [](double x) { return 1 - std::pow(1 - x, 3); } },
        EaseCase { "InOutCubic", Ease::InOutCubic,
            [](double x) { return x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2; } },
        EaseCase { "InExpo", Ease::InExpo, [](double x) { return std::pow(2, 10 * x - 10); } },
        EaseCase { "OutExpo", Ease::OutExpo, [](double x) { return 1 - std::pow(2, -10 * x); } },
        EaseCase { "InOutExpo", Ease::InOutExpo,
            [](double x) { return x < 0.5 ? std::pow(2, 20 * x - 10) / 2 : (2 - std::pow(2, -20 * x + 10)) / 2; } },
        EaseCase { "InBack", Ease::InBack, [](double x) { return c3 * x * x * x - c1 * x * x; } },
        EaseCase { "OutBack", Ease::OutBack,
            [](double x) { return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2); } },
        EaseCase { "InOutBack", Ease::InOutBack,
            [](double x) {
                // Both branches give 0.5 at x = 0.5: the first is (1 * (c2 + 1 - c2)) / 2 and the
                // second is (-1 + 2) / 2, so the curve has no jump.
                return x < 0.5 ? (std::pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2)) / 2
                               : (std::pow(2 * x - 2, 2) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2;
            } },
        EaseCase { "InElastic", Ease::InElastic,
            [](double x) { return -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * c4); } },
        EaseCase { "OutElastic", Ease::OutElastic,
            [](double x) { return std::pow(2, -10 * x) * std::sin((x * 10 - 0.75) * c4) + 1; } },
        EaseCase { "InOutElastic", Ease::InOutElastic,
            [](double x) {
                // At x = 0.5 the power is 1 and the sine is sin(-1.125 * c5) = -1, so both
                // branches give 0.5 there.
                return x < 0.5 ? -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * c5)) / 2
                               : (std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * c5)) / 2 + 1;
            } },
        EaseCase { "InBounce", Ease::InBounce, [](double x) { return 1 - OutBounce(1 - x); } },
        EaseCase { "OutBounce", Ease::OutBounce, [](double x) { return OutBounce(x); } },
        EaseCase { "InOutBounce", Ease::InOutBounce,
            [](double x) { return x < 0.5 ? (1 - OutBounce(1 - 2 * x)) / 2 : (1 + OutBounce(2 * x - 1)) / 2; } }),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- play, loops, callbacks

TEST_F(TweenFixture, MovesWithTheEngineClockAndCompletesOnce)
{
    int completes = 0, kills = 0, starts = 0, updates = 0;
    Tween t = tweens.Move(node, { 10, 0, 0 }, 1.0f)
                  .SetEase(Ease::Linear)
                  .OnStart([&] { ++starts; })
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { ++completes; })
                  .OnKill([&] { ++kills; });
    // Four frames are 0.4 of the one-second tween, which is x = 4 with a linear ease.
    Frames(4);
    EXPECT_NEAR(X(), 4.0f, 1e-4f);
    EXPECT_TRUE(t.IsPlaying());
    Frames(8);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_EQ(starts, 1);
    // The tenth frame reaches the end, so the last two of the twelve frames must not add updates.
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive()); // auto-killed
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenFixture, DefaultEaseIsOutQuad)
{
    tweens.Move(node, { 10, 0, 0 }, 1.0f);
    Frames(5);
    // Half way, OutQuad gives 1 - 0.5 * 0.5 = 0.75, where a linear ease would give x = 5.
    EXPECT_NEAR(X(), 7.5f, 1e-4f);
}

struct LoopCase {
    const char* name;
    // A value of -1 repeats without end.
    int loops;
    LoopType type;
    // Seconds of world time to run before checking. Each loop lasts one second, so the whole part
    // is the number of finished loops and the rest is the progress in the current one.
    float at;
    float x;
    // Counts finished loops, including the last one, which also completes the tween.
    int stepCompletes;
    bool complete;
};

// Takes WithParamInterface and not TestWithParam, since the fixture already derives from
// testing::Test and a second such base would be ambiguous.
class Loops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> { };

TEST_P(Loops, PlaceTheValueByLoop)
{
    const LoopCase& c = GetParam();
    int steps = 0, completes = 0;
    Tween t = tweens.Move(node, { 10, 0, 0 }, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetLoops(c.loops, c.type)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completes; });
    // Rounds instead of truncating, because a float quotient just under a whole number would lose
    // a frame. For 1.25 seconds this runs 25 frames.
    Frames(int(std::lround(c.at / 0.05f)), 0.05f);
    EXPECT_NEAR(X(), c.x, 1e-3f);
    EXPECT_EQ(steps, c.stepCompletes);
    EXPECT_EQ(completes, c.complete ? 1 : 0);
    // Auto-kill is left on, so the handle is active exactly as long as loops remain.
    EXPECT_EQ(t.IsActive(), !c.complete);
}

// With Yoyo, every second loop runs backwards: at 1.25 the value has come back a quarter of the
// way, to 7.5. An even count therefore ends at 0 and an odd one at 10. At 10.5 the endless yoyo is
// half way through its eleventh loop, which runs forwards, so x is 5.
INSTANTIATE_TEST_SUITE_P(Table, Loops,
    ::testing::Values(LoopCase { "RestartSecondLoop", 3, LoopType::Restart, 1.25f, 2.5f, 1, false },
        LoopCase { "RestartEnd", 3, LoopType::Restart, 3.5f, 10.0f, 3, true },
        LoopCase { "YoyoOnTheWayBack", 2, LoopType::Yoyo, 1.25f, 7.5f, 1, false },
        LoopCase { "YoyoEndsAtTheStart", 2, LoopType::Yoyo, 2.5f, 0.0f, 2, true },
        LoopCase { "YoyoOddCountEndsAtTheEnd", 3, LoopType::Yoyo, 3.1f, 10.0f, 3, true },
        LoopCase { "EndlessYoyo", -1, LoopType::Yoyo, 10.5f, 5.0f, 10, false },
        LoopCase { "EndlessRestart", -1, LoopType::Restart, 7.75f, 7.5f, 7, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenFixture, BobLoopsLocalHeightForeverBackAndForth)
{
    Node* child = world.CreateNode("marker", node);
    child->SetLocalPosition({ 3, 2, 0 });
    // Moving the parent after placing the child must not disturb the tween, which works on the
    // local height only.
    node->SetPosition({ 100, 0, 0 });
    tweens.LocalMoveAxis(child, Axis::Y, 12.0f, 1.0f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
    Frames(5);
    // InOutQuad is at 0.5 half way, so the height is 2 + 0.5 * 10 = 7.
    EXPECT_NEAR(child->GetLocalPosition().y, 7.0f, 1e-3f);
    child->SetLocalPosition({ 5, child->GetLocalPosition().y, 1 }); // other axes stay with other code
    Frames(5);
    EXPECT_TRUE(Near(child->GetLocalPosition(), { 5, 12, 1 }));
    Frames(10);
    // The second loop returns to the height the tween started from, while x and z keep what the
    // test wrote during the first loop.
    EXPECT_TRUE(Near(child->GetLocalPosition(), { 5, 2, 1 }));
}

// ---------------------------------------------------------------- kill and complete

struct KillCase {
    const char* name;
    // Runs once, three frames into the tween, and ends it or arranges for it to end.
    std::function<void(Tween&, int& frameCompletes)> act;
    int completes;
    int kills;
    // Where the node must rest after all frames: 10 if the tween was brought to its end, 3 if it
    // was dropped where it stood.
    float x;
};

// Pairs the fixture with a parameter in the same way as the loop cases.
class Kills : public TweenFixture, public ::testing::WithParamInterface<KillCase> { };

TEST_P(Kills, CompleteAndKillCallbacksRunOnce)
{
    int completes = 0, kills = 0, scratch = 0;
    Tween t = tweens.Move(node, { 10, 0, 0 }, 1.0f).SetEase(Ease::Linear);
    t.OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    // Brings the node to x = 3, which tells a plain kill from a completing one.
    Frames(3);
    GetParam().act(t, scratch);
    // More than the 0.7 seconds that remain, so a tween that survived the action would run to its
    // end, and a callback fired twice would show in the counts.
    Frames(20);
    EXPECT_EQ(completes, GetParam().completes);
    EXPECT_EQ(kills, GetParam().kills);
    EXPECT_NEAR(X(), GetParam().x, 1e-4f);
    EXPECT_FALSE(t.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Table, Kills,
    ::testing::Values(KillCase { "KillCompleting", [](Tween& t, int&) { t.Kill(true); }, 1, 1, 10.0f },
        KillCase { "KillCompletingTwice",
            [](Tween& t, int&) {
                // The first call completes and kills. The second finds a dead tween, so both
                // counts must stay at 1.
                t.Kill(true);
                t.Kill(true);
            },
            1, 1, 10.0f },
        KillCase { "KillWithoutCompleting", [](Tween& t, int&) { t.Kill(false); }, 0, 1, 3.0f },
        KillCase { "KillCompletingFromItsCompleteCallback",
            [](Tween& t, int&) {
                // The copy is a handle to the same tween, so the callback can act on the tween
                // that is running it.
                Tween self = t;
                // Replaces the counting callback, which is why this row expects no completes. The
                // kill inside must neither run the callback again nor lose the single OnKill.
                t.OnComplete([self]() mutable { self.Kill(true); });
                t.Complete();
            },
            0, 1, 10.0f },
        KillCase { "CompleteWithoutAutoKillThenKillCompleting",
            [](Tween& t, int&) {
                // Without auto-kill the completed tween stays active until the explicit kill,
                // which must not report completion a second time.
                t.SetAutoKill(false);
                t.Complete();
                t.Kill(true);
            },
            1, 1, 10.0f },
        KillCase { "KillCompletingFromUpdate",
            [](Tween& t, int&) {
                Tween self = t;
                // The first update after this call kills the tween from inside its own step. It
                // must still jump to the end and report one completion and one kill.
                t.OnUpdate([self]() mutable { self.Kill(true); });
            },
            1, 1, 10.0f },
        KillCase { "PlayedToTheEnd", [](Tween&, int&) {}, 1, 1, 10.0f }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenFixture, KillingCompletedTruckRecyclesWithoutNextLap)
{
    // The completion callback is cleared first; killing with completion then runs only the kill.
    int laps = 0, recycled = 0;
    Tween lap = tweens.Move(node, { 10, 0, 0 }, 1.0f).OnComplete([&] { ++laps; }).OnKill([&] { ++recycled; });
    Frames(2);
    lap.OnComplete(nullptr);
    lap.Kill(true);
    EXPECT_EQ(laps, 0);
    EXPECT_EQ(recycled, 1);
    // Clearing the callback drops only the notification: the completing kill still puts the node
    // at its end value.
    EXPECT_FLOAT_EQ(X(), 10.0f);
}

TEST_F(TweenFixture, CompleteCallbackMayStartTheNextLap)
{
    int laps = 0;
    // Captures by reference so that the function can call itself through its own name. The
    // completion callback outlives each call, but refers to locals of the test body.
    std::function<void()> startLap = [&] {
        // Goes back to the start before the new tween is made, otherwise the next lap would run
        // from 10 to 10.
        node->SetPosition({ 0, 0, 0 });
        tweens.Move(node, { 10, 0, 0 }, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
            ++laps;
            startLap();
        });
    };
    startLap();
    Frames(25);
    // At ten frames a lap, 25 frames finish two laps and leave the third running. It is the only
    // active tween, since finished laps are auto-killed.
    EXPECT_EQ(laps, 2);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

// ---------------------------------------------------------------- targets that die

TEST_F(TweenFixture, TweenDiesWithItsTargetWithoutCallbacks)
{
    int calls = 0;
    Tween t = tweens.Move(node, { 10, 0, 0 }, 1.0f).OnUpdate([&] { ++calls; });
    t.OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    Frames(2);
    world.Destroy(node);
    Frames(1); // the node lives to the end of this frame
    // Updates before the node's death were legitimate, so counting starts afresh. From here
    // neither an update, a completion nor a kill may be reported.
    calls = 0;
    Frames(3);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(calls, 0);
    t.Kill(true); // on a dead tween: nothing
    t.Seek(0.5f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenFixture, GetterSetterTweenDiesWithItsTargetAndLink)
{
    struct Holder : Component {
        glm::vec2 anchored { 0, 0 };
    };
    auto* panel = node->AddComponent<Holder>();
    // The first argument is the object whose life bounds the tween. Both lambdas hold a raw
    // pointer to it, so neither may run after it is destroyed.
    Tween slide = tweens.To(
        panel, [panel] { return panel->anchored; }, [panel](const glm::vec2& v) { panel->anchored = v; },
        glm::vec2(400, 0), 0.5f);
    Frames(1);
    EXPECT_GT(panel->anchored.x, 0.0f);
    // Takes effect at once, unlike Destroy, so a single frame is enough for the tween to go.
    world.DestroyImmediate(panel);
    Frames(1);
    EXPECT_FALSE(slide.IsActive());

    float value = 0;
    Node* owner = world.CreateNode("owner");
    // With no target there is nothing to watch, so only the link set next ties this tween to a
    // node.
    Tween linked = tweens.To(nullptr, [&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f);
    linked.SetLink(owner);
    Frames(1);
    world.Destroy(owner);
    // The owner lives to the end of the first frame, so the second one makes sure that its loss
    // has been noticed.
    Frames(2);
    EXPECT_FALSE(linked.IsActive());
}

TEST_F(TweenFixture, KillByTargetKillsItsTweens)
{
    tweens.Move(node, { 1, 0, 0 }, 1.0f);
    tweens.Scale(node, { 2, 2, 2 }, 1.0f);
    Node* other = world.CreateNode("other");
    Tween kept = tweens.Move(other, { 1, 0, 0 }, 1.0f);
    // Returns how many tweens it killed. Passing true completes them, so the scale is at its end
    // value without another frame, and the tween on the other node goes on.
    EXPECT_EQ(tweens.Kill(node, true), 2u);
    EXPECT_TRUE(Near(node->GetLocalScale(), { 2, 2, 2 }));
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

// ---------------------------------------------------------------- pause, seek, time scale

TEST_F(TweenFixture, PauseSeekRestartAndTimeScales)
{
    // Ten units in two seconds is 5 units per second. Auto-kill is off so that the handle can
    // still be restarted after the end.
    Tween t = tweens.Move(node, { 10, 0, 0 }, 2.0f).SetEase(Ease::Linear).SetAutoKill(false);
    Frames(5);
    EXPECT_NEAR(X(), 2.5f, 1e-4f);
    t.Pause();
    Frames(5);
    EXPECT_NEAR(X(), 2.5f, 1e-4f);
    EXPECT_FALSE(t.IsPlaying());
    // Takes seconds, not a fraction, and moves the node at once even while paused: 1.5 * 5 = 7.5.
    t.Seek(1.5f);
    EXPECT_NEAR(X(), 7.5f, 1e-4f);
    t.Play();
    t.SetTimeScale(2.0f);
    Frames(1);
    // One frame at double speed is 0.2 seconds of tween time, which adds 1 unit.
    EXPECT_NEAR(X(), 8.5f, 1e-4f);
    // The service scale multiplies the tween's own: 2 * 0.5 = 1, so the next frame adds 0.5.
    tweens.SetTimeScale(0.5f);
    Frames(1);
    EXPECT_NEAR(X(), 9.0f, 1e-4f);
    tweens.SetTimeScale(1.0f);
    Frames(10);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive()); // no auto-kill
    t.Restart();
    EXPECT_NEAR(X(), 0.0f, 1e-4f);
    Frames(2); // still at twice the speed
    // Restart keeps the tween's time scale: 2 frames * 0.1 * 2 * 5 units = 2.
    EXPECT_NEAR(X(), 2.0f, 1e-4f);
    // A time past the end is clamped to it, and the tween counts as complete.
    t.Seek(100.0f);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FLOAT_EQ(X(), 10.0f);
}

TEST_F(TweenFixture, RotationTakesTheShorterWay)
{
    node->SetEulerAngles({ 0, 350, 0 });
    // From 350 to 10 degrees is 20 degrees through 0. Blending the plain numbers would pass
    // through 180 and face the node backwards.
    tweens.Rotate(node, EulerToQuat({ 0, 10, 0 }), 1.0f).SetEase(Ease::Linear);
    Frames(5);
    glm::vec3 f = node->Forward();
    EXPECT_TRUE(Near(f, { 0, 0, 1 })) << "half way is yaw 0, not 180";
    Frames(5);
    EXPECT_TRUE(Near(node->GetEulerAngles(), { 0, 10, 0 }));
}

TEST_F(TweenFixture, ScaleAndLocalMove)
{
    Node* child = world.CreateNode("child", node);
    node->SetPosition({ 5, 0, 0 });
    tweens.LocalMove(child, { 0, 4, 0 }, 1.0f).SetEase(Ease::Linear);
    tweens.Scale(child, { 3, 3, 3 }, 1.0f).SetEase(Ease::Linear);
    Frames(5);
    // The child's local height is 2 at half time, and the parent adds its x of 5.
    EXPECT_TRUE(Near(child->GetPosition(), { 5, 2, 0 }));
    EXPECT_TRUE(Near(child->GetLocalScale(), { 2, 2, 2 }));
}

// ---------------------------------------------------------------- paths

TEST_F(TweenFixture, LinearPathMovesAtUniformSpeedOrPerSegment)
{
    // The node's position at the origin comes before these points, giving one segment of 10 units
    // and one of 30.
    std::vector<glm::vec3> points { { 10, 0, 0 }, { 10, 0, 30 } };
    tweens.Path(node, points, 1.0f).SetEase(Ease::Linear);
    Node* other = world.CreateNode("other");
    PathOptions perSegment;
    perSegment.uniformSpeed = false;
    tweens.Path(other, points, 1.0f, perSegment).SetEase(Ease::Linear);
    Frames(5);
    // Half of the 40 units is 20: all 10 of the first segment and 10 of the second.
    EXPECT_TRUE(Near(node->GetPosition(), { 10, 0, 10 }));
    // Here each segment takes half of the time whatever its length, so half time is exactly the
    // corner.
    EXPECT_TRUE(Near(other->GetPosition(), { 10, 0, 0 }));
    Frames(5);
    EXPECT_TRUE(Near(node->GetPosition(), { 10, 0, 30 }));
}

TEST_F(TweenFixture, WaypointsCountTheStartWhenAwayFromTheFirstPoint)
{
    std::vector<glm::vec3> points { { 0, 0, 0 }, { 10, 0, 0 }, { 20, 0, 0 } };
    std::vector<int> reached;
    // Away from the first point, the start becomes waypoint 0 and the three given points become 1
    // to 3.
    node->SetPosition({ -10, 0, 0 });
    tweens.Path(node, points, 3.0f).SetEase(Ease::Linear).OnWaypoint([&](int k) { reached.push_back(k); });
    // One frame beyond three seconds, so that rounding in the summed steps can't hide the last
    // waypoint.
    Frames(31);
    EXPECT_EQ(reached, (std::vector<int> { 0, 1, 2, 3 }));

    reached.clear();
    Node* atStart = world.CreateNode("atStart");
    // This node already stands on the first point, which is then not counted twice, so the indices
    // match the list.
    tweens.Path(atStart, points, 2.0f).SetEase(Ease::Linear).OnWaypoint([&](int k) { reached.push_back(k); });
    Frames(21);
    EXPECT_EQ(reached, (std::vector<int> { 0, 1, 2 }));
}

TEST_F(TweenFixture, CatmullRomPassesThroughItsWaypoints)
{
    std::vector<glm::vec3> points { { 0, 0, 0 }, { 10, 5, 0 }, { 20, 0, 10 }, { 30, 0, 0 } };
    for (int resolution : { 1, 10 }) {
        for (bool uniform : { false, true }) {
            Node* n = world.CreateNode("flyer");
            PathOptions options;
            options.type = PathType::CatmullRom;
            options.resolution = resolution;
            options.uniformSpeed = uniform;
            // Filled with a position that is no waypoint, so a callback that never came can't pass
            // for a correct one.
            std::vector<glm::vec3> at(4, glm::vec3(-1));
            Tween t = tweens.Path(n, points, 3.0f, options).SetEase(Ease::Linear).SetAutoKill(false);
            // Reads the node inside the callback, which requires the position to be written before
            // the waypoint is reported.
            t.OnWaypoint([&at, n](int k) { at[size_t(k)] = n->GetPosition(); });
            if (!uniform) {
                // Equal time per segment: waypoint k at k seconds.
                for (int k = 0; k <= 3; ++k) {
                    t.Seek(float(k));
                    EXPECT_TRUE(Near(n->GetPosition(), points[size_t(k)])) << resolution << " " << k;
                }
            } else {
                Frames(31);
                EXPECT_TRUE(Near(at[3], points[3])) << resolution;
                // Curved, not straight: half way lies off the chord between the middle points.
                t.Seek(1.5f);
                // The subtracted point is the midpoint of waypoints 1 and 2, where a straight path
                // would cross.
                EXPECT_GT(glm::length(n->GetPosition() - glm::vec3(15, 2.5f, 5)), 0.1f);
            }
        }
    }
}

TEST_F(TweenFixture, LookAheadTurnsTheTruckAlongTheRoad)
{
    std::vector<glm::vec3> road { { 0, 0, 0 }, { 100, 0, 0 }, { 100, 0, 100 } };
    PathOptions options;
    options.resolution = 10;
    options.orientation = PathOrientation::LookAhead;
    options.lookAhead = 0.01f;
    tweens.Path(node, road, 2.0f, options).SetEase(Ease::Linear).SetAutoKill(true);
    // The road is 200 units long and takes 20 frames, so the node is at x = 50 on the first leg.
    Frames(5);
    EXPECT_TRUE(Near(node->Forward(), { 1, 0, 0 }));
    // After 15 frames it is half way along the second leg and must have turned to +z.
    Frames(10);
    EXPECT_TRUE(Near(node->Forward(), { 0, 0, 1 }));
    Frames(5);
    EXPECT_TRUE(Near(node->GetPosition(), { 100, 0, 100 }));
    EXPECT_TRUE(Near(node->Forward(), { 0, 0, 1 })) << "the last heading stays at the end";
}

TEST_F(TweenFixture, SeekAlongAPathReportsTheWaypointLandedOn)
{
    std::vector<glm::vec3> points { { 0, 0, 0 }, { 10, 0, 0 }, { 20, 0, 0 }, { 30, 0, 0 } };
    std::vector<int> reached;
    Tween t = tweens.Path(node, points, 3.0f).SetEase(Ease::Linear).OnWaypoint([&](int k) { reached.push_back(k); });
    t.Seek(2.5f);
    EXPECT_TRUE(Near(node->GetPosition(), { 25, 0, 0 }));
    // Looks only at the last report, so it holds whether or not the waypoints jumped over are
    // reported too.
    EXPECT_EQ(reached.back(), 2);
    t.Seek(0.5f);
    // Seeking back to 0.5 lands in the first segment, whose waypoint is 0.
    EXPECT_EQ(reached.back(), 0);
}

TEST_F(TweenFixture, PlaceDefersTheStartAndTheEndToTheNextStep)
{
    struct Case {
        float time;
        // Lists the callbacks expected during Place itself, then those that must come first in the
        // step after it.
        std::vector<std::string> atPlace, afterStep;
    };
    const std::vector<Case> cases = {
        { 1.5f, { "wp0", "wp1" }, { "start", "update" } },
        { 5.0f, { "wp0", "wp1", "wp2", "wp3" }, { "start", "update", "complete" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        std::vector<std::string> calls;
        node->SetPosition({ 0, 0, 0 });
        std::vector<glm::vec3> points { { 0, 0, 0 }, { 10, 0, 0 }, { 20, 0, 0 }, { 30, 0, 0 } };
        Tween t = tweens.Path(node, points, 3.0f).SetEase(Ease::Linear);
        t.OnStart([&] { calls.push_back("start"); })
            .OnUpdate([&] { calls.push_back("update"); })
            .OnComplete([&] { calls.push_back("complete"); })
            .OnWaypoint([&](int k) { calls.push_back("wp" + std::to_string(k)); });
        // Moves the node and reports waypoints at once. The second case asks for 5 seconds of a
        // 3-second path, so the node goes to x = 30 with all waypoints reported, yet the tween
        // isn't complete until the next step.
        t.Place(c.time);
        EXPECT_EQ(calls, c.atPlace);
        EXPECT_TRUE(Near(node->GetPosition(), { std::min(c.time, 3.0f) * 10.0f, 0, 0 }));
        EXPECT_FALSE(t.IsComplete());
        calls.clear();
        Frames(1);
        // Compares just the leading calls, so later ones are allowed. The minimum keeps the range
        // inside the list when too few calls came.
        EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + std::min(calls.size(), c.afterStep.size())),
            c.afterStep);
        // The first case is still unfinished here and would go on moving the same node during the
        // second.
        t.Kill();
    }
}

// ---------------------------------------------------------------- sequences

TEST_F(TweenFixture, SequenceJoinsRunTogetherThenAppendsFollow)
{
    int done = 0, cues = 0;
    Sequence seq = tweens.CreateSequence();
    seq.Append(tweens.Move(node, { 10, 0, 0 }, 1.0f).SetEase(Ease::Linear))
        .Join(tweens.Rotate(node, EulerToQuat({ 0, 90, 0 }), 1.0f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++cues; })
        .Append(tweens.Scale(node, { 3, 3, 3 }, 1.0f).SetEase(Ease::Linear));
    seq.OnComplete([&] { ++done; });
    // The joined rotation shares the first second with the move and the callback takes no time, so
    // only the scale adds another second.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);
    // Children belong to the sequence and are not counted on their own.
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    Frames(5);
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    EXPECT_NEAR(node->GetEulerAngles().y, 45.0f, 1e-2f);
    EXPECT_TRUE(Near(node->GetLocalScale(), { 1, 1, 1 }));
    EXPECT_EQ(cues, 0);
    // Reaches 1.5 seconds: the cue at 1.0 has passed and the scale is half way from 1 to 3.
    Frames(10);
    EXPECT_NEAR(X(), 10.0f, 1e-3f);
    EXPECT_TRUE(Near(node->GetLocalScale(), { 2, 2, 2 }));
    EXPECT_EQ(cues, 1);
    Frames(10);
    EXPECT_TRUE(Near(node->GetLocalScale(), { 3, 3, 3 }));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenFixture, SequenceChildStartsFromWhereTheOneBeforeEnded)
{
    Sequence seq = tweens.CreateSequence();
    seq.Append(tweens.Move(node, { 10, 0, 0 }, 1.0f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .Append(tweens.Move(node, { 10, 0, 20 }, 1.0f).SetEase(Ease::Linear));
    Frames(13);
    EXPECT_TRUE(Near(node->GetPosition(), { 10, 0, 0 })) << "in the interval";
    Frames(4);
    // The second move starts at 1.5 seconds and is 0.2 in, so z is 4. That x is 10 shows its start
    // was read when it began, not when it was appended.
    EXPECT_TRUE(Near(node->GetPosition(), { 10, 0, 4 }));
    Frames(20);
    EXPECT_TRUE(Near(node->GetPosition(), { 10, 0, 20 }));
}

TEST_F(TweenFixture, SequenceYoyoRunsItsChildrenBack)
{
    Sequence seq = tweens.CreateSequence();
    seq.Append(tweens.Move(node, { 10, 0, 0 }, 1.0f).SetEase(Ease::Linear))
        .Append(tweens.Move(node, { 10, 10, 0 }, 1.0f).SetEase(Ease::Linear));
    seq.SetLoops(2, LoopType::Yoyo);
    Frames(25);
    // The way back starts at 2 seconds, so 2.5 mirrors 1.5 on the way out: the second move is half
    // undone.
    EXPECT_TRUE(Near(node->GetPosition(), { 10, 5, 0 }));
    Frames(10);
    // At 3.5 the mirrored time is 0.5, inside the first move.
    EXPECT_TRUE(Near(node->GetPosition(), { 5, 0, 0 }));
    Frames(10);
    EXPECT_TRUE(Near(node->GetPosition(), { 0, 0, 0 }));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenFixture, SequenceRefusesAStartedTween)
{
    // Must exist before the refused Append so that the error is captured.
    LogCapture log;
    Tween running = tweens.Move(node, { 1, 0, 0 }, 1.0f);
    Frames(1);
    Sequence seq = tweens.CreateSequence();
    seq.Append(running);
    EXPECT_TRUE(log.Has(LogType::Error, "A tween that is dead, started or in a sequence cannot join a sequence."));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.0f);
    // The refusal leaves the sequence empty and the tween running by itself.
    EXPECT_TRUE(running.IsPlaying());
}

TEST_F(TweenFixture, SequenceDiesWithItsLinkAndChildrenWithTheirTargets)
{
    Node* other = world.CreateNode("other");
    Sequence seq = tweens.CreateSequence();
    Tween doomed = tweens.Move(other, { 10, 0, 0 }, 1.0f);
    seq.Append(doomed).Join(tweens.Move(node, { 10, 0, 0 }, 1.0f).SetEase(Ease::Linear));
    Frames(2);
    world.Destroy(other);
    Frames(3);
    EXPECT_FALSE(doomed.IsActive());
    // Losing one child must not stop its sibling: five frames in all bring the joined move to 5.
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    // The link is set while the sequence is already running and must still end it.
    seq.SetLink(node);
    world.Destroy(node);
    Frames(2);
    EXPECT_FALSE(seq.IsActive());
}

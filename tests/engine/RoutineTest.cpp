#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

using namespace engine;

namespace {
struct Host : Component {};

Routine Frames(std::string& log, int count)
{
    for (int i = 0; i < count; ++i) {
        log += std::to_string(i);
        co_await NextFrame{};
    }
    log += "done";
}

Routine Seconds(std::string& log)
{
    log += "a";
    co_await WaitSeconds{1.0};
    log += "b";
}

Routine Until(std::string& log, bool& flag)
{
    co_await WaitUntil{[&] { return flag; }};
    log += "go";
}

Routine Outer(std::string& log)
{
    log += "<";
    co_await Frames(log, 2);
    log += ">";
}
} // namespace

TEST(Routine, RunsAtOnceUntilFirstWaitThenOncePerFrame)
{
    World world;
    Host* host = world.CreateNode("h")->AddComponent<Host>();
    std::string log;
    RoutineHandle r = host->StartRoutine(Frames(log, 2));
    EXPECT_EQ(log, "0");
    world.Step(0.1f);
    EXPECT_EQ(log, "01");
    world.Step(0.1f);
    EXPECT_EQ(log, "01done");
    EXPECT_TRUE(r.IsDone());
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST(Routine, WaitsForSecondsOfSceneTimeAndForPredicates)
{
    World world;
    Host* host = world.CreateNode("h")->AddComponent<Host>();
    std::string log;
    bool flag = false;
    host->StartRoutine(Seconds(log));
    host->StartRoutine(Until(log, flag));
    for (int i = 0; i < 9; ++i)
        world.Step(0.1f);
    EXPECT_EQ(log, "a");
    world.Step(0.1f);
    EXPECT_EQ(log, "ab");
    flag = true;
    world.Step(0.1f);
    EXPECT_EQ(log, "abgo");
}

TEST(Routine, AwaitsAnotherRoutine)
{
    World world;
    Host* host = world.CreateNode("h")->AddComponent<Host>();
    std::string log;
    RoutineHandle inner = host->StartRoutine(Frames(log, 1));
    auto waiter = [](RoutineHandle other, std::string& out) -> Routine {
        co_await other;
        out += "!";
    };
    host->StartRoutine(waiter(inner, log));
    host->StartRoutine(Outer(log));
    world.Step(0.1f);
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_EQ(log, "0<0done!1done>");
}

TEST(Routine, StopsWithItsOwnerAndOnRequest)
{
    World world;
    Host* host = world.CreateNode("h")->AddComponent<Host>();
    std::string log;
    RoutineHandle r = host->StartRoutine(Frames(log, 5));
    world.Step(0.1f);
    host->StopRoutine(r);
    world.Step(0.1f);
    EXPECT_EQ(log, "01");
    host->StartRoutine(Frames(log, 5));
    world.Destroy(host); // still resumed in this frame, gone at its end
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_EQ(log, "0101");
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST(Routine, TemporaryAwaitersWithHeapStateAreSafe)
{
    // A predicate too large for std::function's inline buffer, and a handle awaited as a temporary.
    World world;
    Host* host = world.CreateNode("h")->AddComponent<Host>();
    std::string log;
    auto body = [](Host* owner, std::string& out) -> Routine {
        auto big = std::make_shared<std::string>("payload");
        int frames = 0;
        // Reference captures may be written in place; owning captures go in a named predicate.
        co_await WaitUntil{[&frames, pad = std::array<char, 64>{}] { return ++frames >= 2 && pad[0] == 0; }};
        auto holds = [big] { return !big->empty(); };
        co_await WaitUntil{holds}; // holds already: no suspension
        auto later = [big, &frames] { return ++frames >= 4 && !big->empty(); };
        co_await WaitUntil{later};
        co_await owner->StartRoutine([](std::string& o) -> Routine {
            co_await NextFrame{};
            o += "inner";
        }(out));
        out += *big;
    };
    host->StartRoutine(body(host, log));
    for (int i = 0; i < 6; ++i)
        world.Step(0.1f);
    EXPECT_EQ(log, "innerpayload");
}

namespace {
Routine AtEndOfFrame(std::string& log)
{
    log += "[";
    co_await WaitForEndOfFrame{};
    log += "]";
    co_await WaitForEndOfFrame{};
    log += "}";
}
struct Late : Component {
    std::string* log = nullptr;
    void LateUpdate() override { *log += "L"; }
};
} // namespace

TEST(Routine, EndOfFrameWaitsResumeAfterTheRenderPass)
{
    World world;
    Node* node = world.CreateNode("h");
    Late* late = node->AddComponent<Late>();
    std::string log;
    late->log = &log;
    world.AddFrameHook(FramePhase::Render, [&] { log += "R"; });
    // Started between frames: the end of the next frame, after its late update and render.
    late->StartRoutine(AtEndOfFrame(log));
    EXPECT_EQ(log, "[");
    world.Step(0.1f);
    EXPECT_EQ(log, "[LR]");
    world.Step(0.1f);
    EXPECT_EQ(log, "[LR]LR}");
    EXPECT_EQ(world.RoutineCount(), 0u);
    // Started inside a frame: the end of that frame.
    log.clear();
    world.AddFrameHook(FramePhase::Update, [&] {
        if (log.empty())
            late->StartRoutine(AtEndOfFrame(log));
    });
    world.Step(0.1f);
    EXPECT_EQ(log, "[LR]");
}

namespace {
// Counts the predicate's checks; goes on once open holds.
Routine FromNextFrame(std::string& log, const bool& open, int& checks)
{
    log += "<";
    WaitUntil wait = WaitUntil::FromNextFrame([&] {
        ++checks;
        return open;
    });
    co_await wait;
    log += ">";
}
} // namespace

TEST(Routine, AWaitFromTheNextFrameChecksItsPredicateOnlyFromThatFramesPass)
{
    World world;
    Host* host = world.CreateNode("h")->AddComponent<Host>();
    std::string log;
    int checks = 0;
    bool open = true;
    // Started between frames, the predicate already holding: it goes on in the next frame's pass.
    host->StartRoutine(FromNextFrame(log, open, checks));
    EXPECT_EQ(log, "<");
    EXPECT_EQ(checks, 0);
    world.Step(0.1f);
    EXPECT_EQ(log, "<>");
    EXPECT_EQ(checks, 1);
    // Not holding: checked once per frame until it does.
    log.clear();
    checks = 0;
    open = false;
    host->StartRoutine(FromNextFrame(log, open, checks));
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_EQ(log, "<");
    EXPECT_EQ(checks, 2);
    open = true;
    world.Step(0.1f);
    EXPECT_EQ(log, "<>");
    EXPECT_EQ(checks, 3);
    // Started inside a frame before the routine pass: not checked in that frame's pass.
    log.clear();
    checks = 0;
    bool started = false;
    world.AddFrameHook(FramePhase::Update, [&] {
        if (!started) {
            started = true;
            host->StartRoutine(FromNextFrame(log, open, checks));
        }
    });
    world.Step(0.1f);
    EXPECT_EQ(log, "<");
    EXPECT_EQ(checks, 0);
    world.Step(0.1f);
    EXPECT_EQ(log, "<>");
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST(Routine, ADestroyedTreeStopsItsComponentsRoutinesAtOnceAmongManyWithout)
{
    // Before the world: the routine left running writes its mark when the world ends.
    std::string log, otherLog;
    World world;
    Node* top = world.CreateNode("top");
    for (int i = 0; i < 20; ++i)
        world.CreateNode("plain", top)->AddComponent<Host>();
    Host* deep = world.CreateNode("b", world.CreateNode("a", top))->AddComponent<Host>();
    Host* other = world.CreateNode("other")->AddComponent<Host>();
    // Each frame marks its end in a local's destructor, the awaited one's and the awaiting one's.
    struct Ends {
        std::string& log;
        char mark;
        ~Ends() { log += mark; }
    };
    auto inner = [](std::string& out) -> Routine {
        Ends end { out, 'i' };
        for (;;)
            co_await NextFrame {};
    };
    auto outer = [inner](std::string& out) -> Routine {
        Ends end { out, 'o' };
        co_await inner(out);
    };
    deep->StartRoutine(outer(log));
    other->StartRoutine(inner(otherLog));
    world.Step(0.1f);
    ASSERT_EQ(world.RoutineCount(), 3u);
    world.DestroyImmediate(top);
    EXPECT_EQ(log.size(), 2u) << log; // both frames gone before the frame ends
    EXPECT_EQ(world.RoutineCount(), 1u);
    world.Step(0.1f);
    EXPECT_EQ(otherLog, "");
    EXPECT_EQ(world.RoutineCount(), 1u);
}

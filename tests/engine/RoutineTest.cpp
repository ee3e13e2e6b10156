#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/World.h"

#include <gtest/gtest.h>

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

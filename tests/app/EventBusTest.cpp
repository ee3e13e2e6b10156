/*
 * Exercises BEventManager, which sends an event to its listeners by priority, and the two
 * singleton bases with their different ways of getting an instance. Bus tests let each listener
 * append its tag to a shared list and compare the order of the tags. Singleton tests use small
 * types with a public constructor, a private one or a node behind them, and check what Instance
 * makes, finds or refuses.
 */
#include "app/BEventManager.h"
#include "app/SkeinSingletion.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <gtest/gtest.h>

using CORVID::EventSystem::BEventManager;
using namespace CORVID::SkeinCore;
using engine::LogType;

namespace {

// Makes a listener that records its tag and answers with the tag plus "!", so "5" answers "5!".
// The tag is copied, but the list is held by pointer and must outlive the dispatches.
BEventManager::Listener Returning(const void* owner, std::string tag, std::vector<std::string>* calls)
{
    return { owner, tag, [calls, tag](const std::any&) -> std::any {
                calls->push_back(tag);
                return tag + "!";
            } };
}

// Its public constructor is the reason why Instance refuses it and returns null.
class PublicThing : public SkeinSingletion<PublicThing> {
public:
    PublicThing() = default;
};

class HiddenThing : public SkeinSingletion<HiddenThing> {
    // Lets the base class call the private constructor.
    friend class SkeinSingletion<HiddenThing>;
    HiddenThing() = default;
};

class NodalThing : public SkeinNodalSingletion<NodalThing> {
};

class BusTest : public ::testing::Test {
protected:
    engine::World world;
    BEventManager& bus = *BEventManager::Instance();
    int owner = 0;
    std::vector<std::string> calls;
};

} // namespace

TEST_F(BusTest, DispatchesByAscendingPriorityWithResults)
{
    // Added as 5, 1, 3, so neither the order of adding nor its reverse could pass for the priority
    // order.
    bus.AddListener("e", Returning(&owner, "5", &calls), 5);
    bus.AddListener("e", Returning(&owner, "1", &calls), 1);
    bus.AddListener("e", Returning(&owner, "3", &calls), 3);
    std::vector<std::string> results;
    // The result callback runs once for each listener, in the order of dispatch, and receives what
    // that listener returned.
    bus.DispatchEvent("e", 0, [&](const std::any& r) { results.push_back(std::any_cast<std::string>(r)); });
    EXPECT_EQ(calls, (std::vector<std::string> { "1", "3", "5" }));
    EXPECT_EQ(results, (std::vector<std::string> { "1!", "3!", "5!" }));
    bus.DispatchEvent("e", 0); // no result callback: results are dropped
    EXPECT_EQ(calls.size(), 6u);
    bus.DispatchEvent("nobody", 0);
}

TEST_F(BusTest, EqualPrioritiesFollowThePartitionOrder)
{
    for (const char* name : { "A", "B", "C" })
        bus.AddListener("e", Returning(&owner, name, &calls), 0);
    bus.DispatchEvent("e", 0);
    // Equal priorities do not keep the order in which they were added: A, B, C run as A, C, B. The
    // exact order is pinned here, so a switch to a stable sort would fail this test.
    EXPECT_EQ(calls, (std::vector<std::string> { "A", "C", "B" }));
}

TEST_F(BusTest, SameListenerTwiceRunsTwiceAndRemovalTakesTheLastEntry)
{
    auto l = Returning(&owner, "x", &calls);
    bus.AddListener("e", l, 1);
    bus.AddListener("e", l, 2);
    bus.DispatchEvent("e", 0);
    EXPECT_EQ(calls.size(), 2u);
    // The last matching entry goes first, so the one with priority 2 is removed and priority 1
    // remains.
    bus.RemoveListener("e", l);
    ASSERT_EQ(bus.Listeners("e")->size(), 1u);
    EXPECT_EQ(bus.Listeners("e")->front().Priority, 1);
    bus.RemoveListener("none", l);
}

TEST_F(BusTest, ChangingTheListDuringItsDispatchStopsAfterThatListener)
{
    engine::LogCapture log;
    bool added = false;
    bus.AddListener("e",
        { &owner, "adder", [&](const std::any&) -> std::any {
             calls.push_back("adder");
             // The flag makes the listener change the list only once, however often it runs.
             if (!added) {
                 added = true;
                 for (int i = 0; i < 64; ++i) // enough to move the list's storage
                     bus.AddListener("e", Returning(&owner, "new", &calls), 100);
             }
             return {};
         } },
        0);
    bus.AddListener("e", Returning(&owner, "later", &calls), 1);
    bus.DispatchEvent("e", 0);
    // Neither "later" nor the new entries run. Once the list has changed, the dispatch ends with a
    // single error rather than going on through storage that may have moved.
    EXPECT_EQ(calls, (std::vector<std::string> { "adder" }));
    EXPECT_EQ(log.CountType(LogType::Error), 1u);
    // A std::any that holds an int and no listener is turned down with an error.
    bus.AddListener("e", std::any(3));
    EXPECT_EQ(log.CountType(LogType::Error), 2u);
}

TEST(Singletons, PlainSingletonNeedsANonPublicConstructor)
{
    engine::World world;
    engine::LogCapture log;
    EXPECT_EQ(PublicThing::Instance(), nullptr);
    EXPECT_TRUE(log.Has(LogType::Error, "Non-public ctor() not found!"));
    HiddenThing* a = HiddenThing::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(HiddenThing::Instance(), a);
}

TEST(Singletons, NodalSingletonIsFoundOrMadeOnASurvivingNode)
{
    engine::World world;
    engine::LogCapture log;
    NodalThing* made = NodalThing::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetNode()->GetName(), "NodalThing");
    EXPECT_TRUE(made->GetNode()->IsDontDestroyOnLoad());
    EXPECT_EQ(NodalThing::Instance(), made);

    world.Destroy(made->GetNode());
    // After this step Instance must not return the old pointer. It has to search the world again,
    // where it finds the component on the node "Other" and creates nothing.
    world.Step(0.02f);
    world.CreateNode("Other")->AddComponent<NodalThing>();
    NodalThing* found = NodalThing::Instance();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetNode()->GetName(), "Other");
    EXPECT_TRUE(log.Has(LogType::Info, "当前脚本NodalThing单例已经存在"));

    world.Destroy(found->GetNode());
    world.Step(0.02f);
    world.CreateNode("One")->AddComponent<NodalThing>();
    world.CreateNode("Two")->AddComponent<NodalThing>();
    // With two candidates present, the one created first is returned and a message is logged.
    EXPECT_EQ(NodalThing::Instance()->GetNode()->GetName(), "One");
    EXPECT_TRUE(log.Has(LogType::Info, "当前场景中已经有NodalThing"));
}

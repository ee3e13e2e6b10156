/*
 * Drives a StateAnimator and an Animation on one node through a small two-state controller read
 * from JSON. The fixture builds the world, the clip and the states; tests then set the "Level"
 * parameter, step the world and read back the state. Parameter writes are readable at once, but
 * the state moves only in a step, so the order of set, step and check matters.
 */
#include "engine/Animation.h"
#include "engine/StateAnimator.h"
#include "engine/ClassFields.h"
#include "engine/Node.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

// Entry state "Low" (1 s), "High" (2 s) when "Level" is 1 and plays clip "Up".
struct StateAnimatorTest : ::testing::Test {
    engine::World world;
    engine::Node* node = nullptr;
    engine::StateAnimator* animator = nullptr;
    engine::Animation* animation = nullptr;
    StateAnimatorTest()
    {
        engine::RegisterEngineClasses();
        engine::RegisterStateAnimatorClasses();
        node = world.CreateNode("Model");
        animation = node->AddComponent<engine::Animation>();
        animation->clips.push_back({ "Up", 1.0f, false, {} });
        animator = node->AddComponent<engine::StateAnimator>();
        // EXPECT_TRUE is used because gtest's ASSERT macros return from the function and do not
        // compile in a constructor.
        EXPECT_TRUE(engine::ReadJsonValue(nlohmann::json::parse(
                R"([{"name":"Low","length":1,"parameter":"Level","value":0},{"name":"High","length":2,"parameter":"Level","value":1,"clip":"Up"}])"),
            animator->states));
    }
    void Step() { world.Step(world.Time().FixedDeltaTime()); }
};

} // namespace

TEST_F(StateAnimatorTest, ParameterChangeTakesEffectAtTheNextUpdate)
{
    Step();
    EXPECT_EQ(animator->GetCurrentAnimatorState()->name, "Low");
    animator->SetInteger("Level", 1);
    EXPECT_EQ(animator->GetInteger("Level"), 1);
    // The parameter already reads 1 here, but the state is still "Low" with its length of 1.
    EXPECT_FLOAT_EQ(animator->CurrentStateLength(0), 1.0f);
    Step();
    EXPECT_EQ(animator->GetCurrentAnimatorState()->name, "High");
    EXPECT_FLOAT_EQ(animator->CurrentStateLength(0), 2.0f);
    EXPECT_EQ(animation->CurrentClip()->name, "Up");
    EXPECT_EQ(animator->GetCurrentAnimatorState(1), nullptr);
    EXPECT_EQ(animator->GetInteger("Unknown"), 0);
}

TEST_F(StateAnimatorTest, DisablingResetsUnlessTheStateIsKept)
{
    // The false pass runs first and ends back in "Low", so the true pass has to reach "High" again
    // by itself.
    for (bool keep : { false, true }) {
        animator->keepAnimatorControllerStateOnDisable = keep;
        animator->SetInteger("Level", 1);
        Step();
        node->SetActive(false);
        node->SetActive(true);
        EXPECT_EQ(animator->GetInteger("Level"), keep ? 1 : 0) << keep;
        EXPECT_EQ(animator->GetCurrentAnimatorState()->name, keep ? "High" : "Low") << keep;
    }
}

TEST_F(StateAnimatorTest, ADeclaredParameterReadsItsDefaultUntilSetAndAgainAfterAReset)
{
    EXPECT_TRUE(engine::ReadJsonValue(nlohmann::json::parse(R"([{"name":"Level","defaultInt":-1}])"),
        animator->parameters));
    // Nothing has set "Level" yet, so the declared default of -1 is read instead of 0.
    EXPECT_EQ(animator->GetInteger("Level"), -1);
    Step();
    EXPECT_EQ(animator->GetCurrentAnimatorState()->name, "Low") << "no state waits on -1: the entry state stays";
    animator->SetInteger("Level", 1);
    Step();
    EXPECT_EQ(animator->GetCurrentAnimatorState()->name, "High");
    node->SetActive(false);
    node->SetActive(true);
    // The reset returns to the declared default, not to 0 and not to the last set value of 1.
    EXPECT_EQ(animator->GetInteger("Level"), -1);
}

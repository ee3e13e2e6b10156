/*
 * Plays a keyed clip on a parent and child node and checks the child's pose frame by frame, then
 * reads and writes clips as JSON. A frame lasts 0.1 s and the door travels 10 units in 1 s, so its
 * x equals the number of frames played until the clip ends.
 */
#include "engine/Animation.h"
#include "engine/ClassFields.h"
#include "engine/ClassRegistry.h"
#include "engine/Node.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

// "Door" slides from x 0 to x 10 in 1 s and turns 90 degrees about y.
const char* kClip = R"({"name": "Open", "tracks": [{"path": "Door",
    "position": [{"t": 1, "v": [10, 0, 0]}, {"t": 0, "v": [0, 0, 0]}],
    "rotation": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [0, 90, 0]}]}]})";

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest()
    {
        engine::RegisterEngineClasses();
        root = world.CreateNode("Gate");
        door = world.CreateNode("Door", root);
        anim = root->AddComponent<engine::Animation>();
        engine::AnimationClip clip;
        // The position keys are listed with t 1 before t 0, so the tests that play this clip also
        // need the reader to put them in time order.
        EXPECT_TRUE(engine::ReadJsonValue(nlohmann::json::parse(kClip), clip));
        anim->clips.push_back(clip);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            world.Step(0.1f);
    }
    engine::World world;
    engine::Node* root;
    engine::Node* door;
    engine::Animation* anim;
};

} // namespace

TEST_F(AnimationTest, PlaysFromTheStartSamplesKeysAndEndsOnTheLastKey)
{
    ASSERT_TRUE(anim->Play());
    EXPECT_EQ(door->GetLocalPosition().x, 0.0f);
    // Five frames reach 0.5 s, halfway between the keys: x is 5 and the turn is 45 degrees.
    Frames(5);
    EXPECT_NEAR(door->GetLocalPosition().x, 5.0f, 1e-3f);
    EXPECT_NEAR(door->GetLocalEulerAngles().y, 45.0f, 1e-2f);
    // Runs to 1.5 s, past the clip's end: it neither loops nor overshoots but rests on the last
    // key.
    Frames(10);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_NEAR(door->GetLocalPosition().x, 10.0f, 1e-4f);
    EXPECT_FALSE(anim->Play("Missing"));
}

TEST_F(AnimationTest, DisabledFreezesAndStopRewindsWithoutMoving)
{
    anim->Play();
    Frames(3);
    anim->SetEnabled(false);
    // Frames passed while disabled do not count, so playback resumes from 0.3 s and the next frame
    // gives x 4.
    Frames(3);
    EXPECT_NEAR(door->GetLocalPosition().x, 3.0f, 1e-3f);
    anim->SetEnabled(true);
    Frames(1);
    EXPECT_NEAR(door->GetLocalPosition().x, 4.0f, 1e-3f);
    // Stop sets the time back to 0 but applies no pose, so the door stays at x 4 where it was.
    anim->Stop();
    Frames(2);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_NEAR(door->GetLocalPosition().x, 4.0f, 1e-3f);
    EXPECT_EQ(anim->Time(), 0.0f);
}

TEST_F(AnimationTest, ClipsReadFromPrefabFieldsAndRefuseWrongTypes)
{
    const engine::ClassInfo* info = engine::ClassRegistry::Instance().Find("Animation");
    ASSERT_NE(info, nullptr);
    engine::Node* other = world.CreateNode("Other");
    auto* read = other->AddComponent<engine::Animation>();
    engine::ClassFields::Instance().Read(*info, *read,
        nlohmann::json { { "clips", nlohmann::json::array({ nlohmann::json::parse(kClip) }) }, { "clip", "Open" } }, "test");
    ASSERT_EQ(read->clips.size(), 1u);
    EXPECT_EQ(read->clips[0].tracks[0].position.front().time, 0.0f); // keys sorted by time
    EXPECT_FLOAT_EQ(read->clips[0].Length(), 1.0f);
    // Writes the clip out and reads it back, to show that both rotation keys survive the round
    // trip.
    nlohmann::json written = engine::WriteJsonValue(read->clips[0]);
    engine::AnimationClip again;
    EXPECT_TRUE(engine::ReadJsonValue(written, again));
    EXPECT_EQ(again.tracks[0].rotation.size(), 2u);

    engine::AnimationClip bad;
    // A text where a key's time should be a number, and below it a number where the track list
    // should be, must both make the read return false.
    EXPECT_FALSE(engine::ReadJsonValue(nlohmann::json::parse(R"({"tracks": [{"position": [{"t": "x", "v": [1,2,3]}]}]})"), bad));
    EXPECT_FALSE(engine::ReadJsonValue(nlohmann::json::parse(R"({"tracks": 5})"), bad));
}

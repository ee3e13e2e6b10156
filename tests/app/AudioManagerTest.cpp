/*
 * Drives AudioManager through a fake resource loader, so a clip arrives only when a test calls
 * Succeed or Fail. The fixture installs that loader as the current IXResourceLoader before it asks
 * for the manager instance. Tests then load clips, create sounds by id and step the world to let
 * play time pass. Outcomes are read from the sources behind the ids, from the captured log and
 * from the loader's pending and unloaded lists.
 */
#include "framework/AudioManager.h"
#include "framework/Keystone.h"

#include "services/XLoadingRequest.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

#include <gtest/gtest.h>

namespace {

using Trellis::Runtime::XLoadingAudioRequest;

// A resource loader whose audio loads finish when the test says so.
class FakeAudioLoader : public IXResourceLoader {
public:
    // One unanswered load. It keeps both callbacks and the request handle, by which a cancel finds
    // the entry again.
    struct Pending {
        std::string name;
        std::function<void(std::shared_ptr<engine::AudioClip>)> onLoaded;
        Action onFailed;
        Request request;
    };
    std::vector<Pending> pending;
    std::vector<std::string> unloaded;

    Request LoadAudioAsync(const std::string& name, std::function<void(std::shared_ptr<engine::AudioClip>)> onLoaded,
        Action onFailed, Priority priority) override
    {
        auto request = std::make_shared<XLoadingAudioRequest>(name, nullptr, nullptr, priority);
        pending.push_back({ name, std::move(onLoaded), std::move(onFailed), request });
        return request;
    }
    void Succeed(const std::string& name, float seconds)
    {
        // Take removes the entry before the callback runs, so a callback may start or cancel other
        // loads without disturbing this one.
        Pending p = Take(name);
        p.onLoaded(engine::AudioClip::Silence(name, seconds));
    }
    void Fail(const std::string& name)
    {
        Pending p = Take(name);
        p.onFailed();
    }
    void CancelLoadingRequest(const Request& request) override
    {
        // Compares handles by identity. The callbacks are dropped without being called, and a
        // request that is no longer pending matches nothing.
        std::erase_if(pending, [&](const Pending& p) { return p.request == request; });
    }
    void UnloadAsset(const std::string& name) override { unloaded.push_back(name); }
    bool IsRequestActive(const Request&) const override { return true; }
    Request LoadPrefabAsync(const std::string&, std::function<void(engine::Node*)>, Action, Priority) override
    {
        return nullptr;
    }
    Request LoadJsonAsync(const std::string&, std::function<void(const std::string&)>, Action, Priority) override
    {
        return nullptr;
    }
    Request LoadSceneAsync(const std::string&, Action, Action, bool, Priority) override { return nullptr; }
    Request LoadLuaAsync(const std::string&, std::function<void(const std::vector<uint8_t>&)>, Action, Priority) override
    {
        return nullptr;
    }
    Request LoadScriptableObjectAsync(
        const std::string&, std::function<void(std::shared_ptr<services::DataAsset>)>, Action, Priority) override
    {
        return nullptr;
    }

private:
    // Removes and returns the oldest pending load of that name. If there is none, the test is
    // marked as failed and an empty entry comes back.
    Pending Take(const std::string& name)
    {
        for (auto it = pending.begin(); it != pending.end(); ++it)
            if (it->name == name) {
                // Moved out first, because erase destroys the element and invalidates the
                // iterator.
                Pending p = std::move(*it);
                pending.erase(it);
                return p;
            }
        ADD_FAILURE() << "no load of " << name;
        return {};
    }
};

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterFrameworkClasses();
        loader = std::make_shared<FakeAudioLoader>();
        IXResourceLoader::SetCurrent(loader);
        audio = AudioManager::Instance();
        // A fatal failure in SetUp makes gtest skip the test body, so tests can use the pointer
        // without a check of their own.
        ASSERT_NE(audio, nullptr);
    }
    // Loads a clip of that length under the name.
    void Give(const std::string& name, float seconds)
    {
        // This only queues the load; the Succeed call that follows delivers the clip.
        audio->LoadSound({ name }, nullptr, nullptr);
        loader->Succeed(name, seconds);
        ASSERT_TRUE(audio->HasClip(name));
    }
    // The default step of 0.25 s is exact in binary, so four frames add up to exactly 1 s, the
    // length most tests give their clip.
    void Frames(int n, float dt = 0.25f)
    {
        for (int i = 0; i < n; ++i)
            world.Step(dt);
    }

    // Declared first, so it is built before the other members and destroyed after them.
    engine::World world;
    engine::LogCapture log;
    std::shared_ptr<FakeAudioLoader> loader;
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, ManagerLivesOnItsOwnNodeWithTheListener)
{
    engine::Node* node = world.FindRoot("AudioManager");
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->IsDontDestroyOnLoad());
    EXPECT_NE(node->GetComponent<engine::AudioListener>(), nullptr);
    EXPECT_EQ(AudioManager::Instance(), audio);
}

TEST_F(AudioManagerTest, SoundIdsStartAtOneAndAreNeverReused)
{
    Give("bell", 1.0f);
    EXPECT_EQ(audio->CreateSound("bell", false, true), 1);
    audio->RemoveSound(1);
    EXPECT_EQ(audio->CreateSound("bell", false, true), 2);
    EXPECT_EQ(audio->CreateSound("horn", false, true), -1);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Can not find audio clip! horn"));
    // The failed call for horn used up no id, so this sound gets 3 and not 4.
    EXPECT_EQ(audio->CreateSound("bell", true, true), 3);
}

TEST_F(AudioManagerTest, OneShotIsRemovedWhenItHasPlayedItsLengthAndLoopsStay)
{
    Give("bell", 1.0f);
    // The second argument makes the sound loop, the third has it removed once it has finished. The
    // sound in kept passes false for both, so it stays behind as a stopped source.
    int once = audio->CreateSound("bell", false, true);
    int loop = audio->CreateSound("bell", true, true);
    int kept = audio->CreateSound("bell", false, false);
    // Three frames reach 0.75 s of the 1 s clip, so the sound still exists; the fourth frame
    // reaches 1 s and removes it.
    Frames(3);
    EXPECT_NE(audio->Source(once), nullptr);
    Frames(1);
    EXPECT_EQ(audio->Source(once), nullptr);
    Frames(20);
    ASSERT_NE(audio->Source(loop), nullptr);
    EXPECT_TRUE(audio->Source(loop)->isPlaying());
    ASSERT_NE(audio->Source(kept), nullptr);
    EXPECT_FALSE(audio->Source(kept)->isPlaying());
    // Each remaining sound has its own child node: loop and kept are left, and the node of the
    // finished sound is gone.
    EXPECT_EQ(audio->GetNode()->ChildCount(), 2u);
}

TEST_F(AudioManagerTest, PausedTimeDoesNotCountTowardsTheEnd)
{
    Give("bell", 1.0f);
    int id = audio->CreateSound("bell", false, true);
    // The sound plays 0.5 s, pauses for 2.5 s and plays another 0.25 s. That is 0.75 s of 1 s, so
    // it must survive until the last frame. If the pause counted, it would be gone at the first
    // check.
    Frames(2);
    audio->PauseSound(id);
    Frames(10);
    audio->PlaySound(id);
    Frames(1);
    EXPECT_NE(audio->Source(id), nullptr);
    Frames(1);
    EXPECT_EQ(audio->Source(id), nullptr);
}

TEST_F(AudioManagerTest, SeekIsAFractionOfTheClipClampedToItsEnd)
{
    Give("long", 10.0f);
    int id = audio->CreateSound("long", false, true);
    struct Row {
        float value;
        float seconds;
    };
    // On a 10 s clip 0.5 means 5 s. Both 1 and 3 land 0.001 s before the end, and a negative value
    // lands at the start.
    for (Row row : { Row { 0.5f, 5.0f }, Row { 1.0f, 9.999f }, Row { 3.0f, 9.999f }, Row { -1.0f, 0.0f } }) {
        SCOPED_TRACE(row.value);
        // Paused anew in each round, so the isPlaying check proves that a seek also resumes the
        // sound.
        audio->PauseSound(id);
        audio->SetAudioTime(id, row.value);
        EXPECT_FLOAT_EQ(audio->Source(id)->time(), row.seconds);
        EXPECT_TRUE(audio->Source(id)->isPlaying());
    }
    audio->SetAudioTime(99, 0.5f);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Sound is not exists! 99"));
}

TEST_F(AudioManagerTest, MuteTwoReappliesTheCurrentFlag)
{
    Give("bell", 1.0f);
    int id = audio->CreateSound("bell", true, true);
    audio->MuteAudio(1);
    EXPECT_TRUE(audio->Source(id)->mute());
    // Here 1 mutes and 0 unmutes, while 2 keeps the flag as it is and sets it on the sources
    // again.
    audio->MuteAudio(2);
    EXPECT_TRUE(audio->IsMuted());
    EXPECT_TRUE(audio->Source(id)->mute());
    // The flag also reaches sounds created after the mute, not just those present when it was set.
    int later = audio->CreateSound("bell", true, true);
    EXPECT_TRUE(audio->Source(later)->mute());
    audio->MuteAudio(0);
    EXPECT_FALSE(audio->Source(id)->mute());
}

TEST_F(AudioManagerTest, StopAllSoundForgetsAndDestroysEverySound)
{
    Give("bell", 1.0f);
    audio->CreateSound("bell", true, true);
    audio->CreateSound("bell", true, true);
    audio->StopAllSound();
    // The step lets the destruction take effect before the child nodes are counted.
    world.Step(0.02f);
    EXPECT_EQ(audio->GetNode()->ChildCount(), 0u);
    audio->PlaySound(1);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Sound is not exists! 1"));
}

TEST_F(AudioManagerTest, SoundDestroyedFromOutsideIsForgotten)
{
    Give("bell", 1.0f);
    int id = audio->CreateSound("bell", true, true);
    // Destroys the node directly instead of calling RemoveSound. The manager has to notice by
    // itself and drop the id without logging an error.
    world.Destroy(audio->Source(id)->GetNode());
    world.Step(0.02f);
    EXPECT_EQ(audio->SoundCount(), 0u);
    EXPECT_EQ(log.CountType(engine::LogType::Error), 0u) << log.Dump();
}

TEST_F(AudioManagerTest, LoadReportsSuccessOnlyWhenEveryClipLoaded)
{
    struct Row {
        const char* name;
        std::vector<std::string> order; // "+name" succeeds, "-name" fails, in resolution order
        std::string reported;
    };
    const std::vector<Row> rows = {
        { "all load", { "+a", "+b", "+c" }, "loaded" },
        { "first fails, others load", { "-a", "+b", "+c" }, "failed" },
        { "last fails", { "+a", "+b", "-c" }, "failed" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the clips left by the row before. A clip still held would be answered without a
        // new load, and Succeed would then find nothing pending.
        audio->UnloadAllSound();
        std::vector<std::string> reports;
        audio->LoadSound({ "a", "b", "c" }, [&] { reports.push_back("loaded"); }, [&] { reports.push_back("failed"); });
        for (const std::string& step : row.order) {
            // Nothing may be reported until the last of the three loads resolves, so even a
            // failure of the first one waits for the others.
            EXPECT_TRUE(reports.empty());
            // The sign picks the outcome and the rest is the clip name: "+a" calls Succeed with
            // "a".
            step[0] == '+' ? loader->Succeed(step.substr(1), 1.0f) : loader->Fail(step.substr(1));
        }
        EXPECT_EQ(reports, std::vector<std::string> { row.reported });
    }
}

TEST_F(AudioManagerTest, NameLoadingForAnotherCallResolvesWithThatLoad)
{
    std::vector<std::string> reports;
    audio->LoadSound({ "a" }, [&] { reports.push_back("first"); }, nullptr);
    // The second call logs an error but joins the load in progress: there is still one pending
    // entry, and both callbacks run in the order of the calls.
    audio->LoadSound({ "a" }, [&] {
        // The clip must already be stored when the callback runs, since a caller may create its
        // sound right there.
        EXPECT_TRUE(audio->HasClip("a"));
        reports.push_back("second");
    }, nullptr);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Audio asset is loading! a"));
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(loader->pending.size(), 1u);
    loader->Succeed("a", 1.0f);
    EXPECT_EQ(reports, (std::vector<std::string> { "first", "second" }));
    // A clip that is already held is answered within the call, with no step of the loader. The
    // empty list below counts as a success in the same way.
    audio->LoadSound({ "a" }, [&] { reports.push_back("third"); }, nullptr);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Audio asset is exists! a"));
    EXPECT_EQ(reports.back(), "third");
    audio->LoadSound({}, [&] { reports.push_back("empty"); }, nullptr);
    EXPECT_EQ(reports.back(), "empty");
}

TEST_F(AudioManagerTest, UnloadCancelsTheLoadAndRemovesTheSounds)
{
    Give("bell", 1.0f);
    audio->CreateSound("bell", true, true);
    // Counts both callbacks, because a load cancelled by an unload must report neither success nor
    // failure.
    int reported = 0;
    audio->LoadSound({ "horn" }, [&] { ++reported; }, [&] { ++reported; });
    audio->UnloadSound("horn");
    EXPECT_TRUE(loader->pending.empty());
    audio->UnloadSound("bell");
    EXPECT_EQ(audio->SoundCount(), 0u);
    EXPECT_FALSE(audio->HasClip("bell"));
    // Only bell was handed back to the loader; horn never arrived, so its pending load was
    // cancelled instead.
    EXPECT_EQ(loader->unloaded, std::vector<std::string> { "bell" });
    EXPECT_EQ(reported, 0);
}

} // namespace

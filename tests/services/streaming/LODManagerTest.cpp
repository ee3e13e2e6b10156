/*
 * Drives a level manager through a stepped world and checks which height level it selects, when it
 * may switch, and what the streaming manager behind a level loads or keeps. The fixture's height
 * and focus reach the manager through callbacks, so a test moves the viewer by assigning them and
 * then stepping the world. Loads finish over several frames, so tests pump until a state is
 * reached before they count models. The switch interval and the update delay are set before the
 * manager is initialised.
 */
#include "StreamingFixture.h"

#include "engine/World.h"
#include "services/streaming/LODManager.h"

using namespace streamingtest;
using engine::LogCapture;
using engine::LogType;
using Trellis::Runtime::LODData;
using Trellis::Runtime::LODManager;
using Trellis::Runtime::LODState;

namespace {

// Builds a level that differs from the others only by its height bound and configurations. Blocks
// of 1500 with an inside offset of 1 keep the focus block and one neighbour on each side, a 3 x 3
// square.
LODData Level(float maxHeight, std::vector<std::string> configs = { "StreamSiteA" })
{
    LODData level;
    level.arrayConfig = std::move(configs);
    level.eachBlockRange = 1500;
    level.insideOffset = 1;
    level.maxHeight = maxHeight;
    return level;
}

class LODManagerTest : public StreamingTest {
protected:
    void SetUp() override
    {
        StreamingTest::SetUp();
        lod = world.CreateNode("LOD")->AddComponent<LODManager>();
    }
    // Both lambdas read the fixture's members at call time, so later assignments need no new Bind.
    // The vector goes in by address, and Initialize reorders the caller's own elements.
    void Bind(std::vector<LODData>& levels)
    {
        lod->Initialize(
            &levels, [this] { return height; }, [this] { return focus; });
    }
    void Steps(int frames, float dt = 0.02f)
    {
        for (int i = 0; i < frames; ++i)
            world.Step(dt);
    }

    LODManager* lod = nullptr;
    // Zero lies below the bounds used here, so a test that leaves it alone starts at level 0.
    float height = 0.0f;
    glm::vec3 focus { 0.0f };
};

TEST_F(LODManagerTest, HeightsPickTheFirstLevelAboveThemAndTheLastAboveAll)
{
    // Given out of order on purpose: the indices expected below refer to the sorted order 500,
    // 2000, 8000.
    std::vector<LODData> levels = { Level(2000), Level(500), Level(8000) };
    height = 300;
    Bind(levels);
    ASSERT_EQ(lod->Levels().size(), 3u);
    EXPECT_EQ(levels[0].maxHeight, 500.0f); // sorted in place
    EXPECT_EQ(lod->Levels()[2].maxHeight, 8000.0f);

    struct Row {
        float height;
        int index;
    };
    // A bound belongs to the level above it: 500 already gives index 1, while 1999.9 is still
    // below 2000. 9000 exceeds all bounds and falls back to the last level. The final 300 checks
    // the way down across two levels at once.
    for (const Row& row : { Row { 300, 0 }, Row { 500, 1 }, Row { 1999.9f, 1 }, Row { 9000, 2 }, Row { 300, 0 } }) {
        // Asked before the height changes, so this checks the plain lookup; the step afterwards
        // checks that the manager follows by itself.
        EXPECT_EQ(lod->GetLODIndexByDistance(row.height), row.index) << row.height;
        height = row.height;
        world.Step(0.02f);
        EXPECT_EQ(lod->CurrentIndex(), row.index) << row.height;
        // A state's id is its bound cut to an int, which is what identifies the level here.
        EXPECT_EQ(lod->CurrentState()->m_State, int(lod->Levels()[size_t(row.index)].maxHeight));
    }
}

TEST_F(LODManagerTest, BoundsThatTruncateAlikeNeverSwitch)
{
    // Both bounds truncate to the id 100. Height 100.5 lies between 100.2 and 100.7 and so selects
    // index 1, yet the equal ids make the manager treat it as the state it is already in, both
    // when stepping and on a direct ChangeState.
    std::vector<LODData> levels = { Level(100.7f), Level(100.2f) };
    int exits = 0;
    for (LODData& level : levels)
        level.OnExit = [&] { ++exits; };
    height = 50;
    Bind(levels);
    EXPECT_EQ(lod->CurrentIndex(), 0);
    height = 100.5f; // the second level's height
    Steps(3);
    lod->ChangeState(1);
    EXPECT_EQ(lod->CurrentIndex(), 0);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(LODState::StateId(100.7f), LODState::StateId(100.2f));
}

TEST_F(LODManagerTest, StreamsTheCurrentLevelAroundTheFocusOnEvenFrames)
{
    std::vector<LODData> levels = { Level(3000, kSites) };
    std::vector<uint64_t> frames;
    // Bind is not used because the focus callback has to record the frame of each call. The
    // manager asks for the focus when it refreshes, so the recorded frames show when streaming
    // ran.
    lod->Initialize(
        &levels, [this] { return height; },
        [&] {
            frames.push_back(world.Time().FrameCount());
            return focus;
        });
    Trellis::Runtime::DynamicSceneManager* level = lod->GetDynamicSceneManager(0);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->GetNode(), lod->GetNode());
    EXPECT_EQ(level->EachBlockRange(), 1500);
    EXPECT_EQ(level->InsideOffset(), 1);
    // Waiting for kept blocks as well as for the end of loading keeps the wait from ending before
    // the first refresh has chosen any blocks.
    ASSERT_TRUE(Pump([&] { return !level->KeptBlocks().empty() && !level->bIsLoading(); }));
    EXPECT_EQ(LoadedColumns(), (std::set<int> { -1500, 0, 1500 }));
    ASSERT_FALSE(frames.empty());
    for (uint64_t frame : frames)
        EXPECT_EQ(frame % 2, 0u) << frame;
}

TEST_F(LODManagerTest, LeavingALevelKeepsItsConfigurationsAndResetClearsThem)
{
    // Bounds 500 and 2000 put height 100 in the first level and 1000 in the second. Only the first
    // level has hooks, so the counters ignore the other one.
    std::vector<LODData> levels = { Level(500, { "StreamSiteA" }), Level(2000, { "StreamSiteB" }) };
    int entered = 0, exited = 0, stays = 0;
    levels[0].OnEnter = [&](const Placeholders& all) { entered += int(all.size()); };
    levels[0].OnExit = [&] { ++exited; };
    levels[0].OnStay = [&] { ++stays; };
    height = 100;
    Bind(levels);
    auto* near = lod->GetDynamicSceneManager(0);
    ASSERT_TRUE(Pump([&] { return near->State() == LoadingState::Loaded && !near->bIsLoading(); }));
    // Entering passes the placeholders of the level, 27 for this site. The second entry below adds
    // the same 27 again and gives 54.
    EXPECT_EQ(entered, 27);
    EXPECT_GT(stays, 0);

    height = 1000;
    world.Step(0.02f);
    EXPECT_EQ(lod->CurrentIndex(), 1);
    EXPECT_EQ(exited, 1);
    EXPECT_EQ(near->State(), LoadingState::Unloaded);
    // Unloaded here means that the placeholders are gone while the parsed configuration stays,
    // which lets the return to this level finish within a single step.
    EXPECT_TRUE(near->HasSceneConfig("StreamSiteA"));

    height = 100;
    world.Step(0.02f);
    EXPECT_EQ(lod->CurrentIndex(), 0);
    EXPECT_EQ(near->State(), LoadingState::Loaded); // from the cache, at once
    EXPECT_EQ(entered, 54);

    lod->Reset();
    EXPECT_FALSE(lod->IsInitialized());
    EXPECT_EQ(lod->CurrentState(), nullptr);
    EXPECT_EQ(exited, 1); // dropped without its exit step
    EXPECT_TRUE(lod->GetNode()->GetComponents<Trellis::Runtime::DynamicSceneManager>().empty());
    // The contents are replaced only after Reset, while the manager is not initialised with this
    // vector.
    levels = { Level(500, { "StreamSiteA" }) };
    Bind(levels);
    // Loading instead of Loaded shows that Reset dropped the cached configuration, unlike a mere
    // change of level.
    EXPECT_EQ(lod->GetDynamicSceneManager(0)->State(), LoadingState::Loading); // requested again
    ASSERT_TRUE(Pump([&] { return lod->GetDynamicSceneManager(0)->State() == LoadingState::Loaded; }));
}

TEST_F(LODManagerTest, SwitchIntervalHoldsALateCrossingUntilTheNextCheck)
{
    std::vector<LODData> levels = { Level(500), Level(2000) };
    lod->SetSwitchInterValTime(2);
    height = 100;
    Bind(levels);
    // The first check runs in the first frame 2 s after the start of real time.
    while (world.Time().RealTime() < 2.0)
        world.Step(0.25f);
    // The loop can overshoot 2 s, so later times are measured from the real time actually reached.
    const double firstCheck = world.Time().RealTime();
    Steps(2, 0.25f);
    height = 1000; // 0.5 s after that check
    while (world.Time().RealTime() < firstCheck + 1.75)
        world.Step(0.25f);
    EXPECT_EQ(lod->CurrentIndex(), 0);
    // Two steps of 0.25 s lead from 1.75 s to 2.25 s after the first check, across the 2 s mark.
    Steps(2, 0.25f); // past the next check, 2 s after the first
    EXPECT_EQ(lod->CurrentIndex(), 1);
}

TEST_F(LODManagerTest, UpdateDelayBuildsTheLevelButStreamsNothingForItsSeconds)
{
    std::vector<LODData> levels = { Level(3000) };
    lod->SetUpdateDelayTime(3);
    Bind(levels);
    auto* level = lod->GetDynamicSceneManager(0);
    // Placeholders are built during the delay; only the refreshes that load models wait. The limit
    // of 100 frames keeps this wait short, and the next line checks that the 3 s have not yet
    // passed.
    ASSERT_TRUE(Pump([&] { return level->State() == LoadingState::Loaded; }, 100));
    EXPECT_LT(world.Time().Time(), 3.0);
    // A step starts below 2.9 and adds 0.1, so the last one still ends before 3.0 and the kept
    // blocks must be empty.
    while (world.Time().Time() < 2.9) {
        world.Step(0.1f);
        ASSERT_TRUE(level->KeptBlocks().empty()) << world.Time().Time();
    }
    ASSERT_TRUE(Pump([&] { return !level->KeptBlocks().empty() && !level->bIsLoading(); }));
    EXPECT_EQ(LoadedCount(), 27u);
}

TEST_F(LODManagerTest, MissingArgumentsAndBadIndicesAreLoggedAndChangeNothing)
{
    std::vector<LODData> levels = { Level(500), Level(2000) };
    LogCapture log;
    // Nothing is initialised yet, so both callbacks are missing: a direct change complains about
    // the focus, the automatic one about the height.
    lod->ChangeState(0);
    EXPECT_TRUE(log.Has(LogType::Error, "GetFocusPosition callback is null!"));
    lod->AutoChangeState();
    EXPECT_TRUE(log.Has(LogType::Error, "GetHeight callback is null!"));
    lod->Initialize(
        nullptr, [] { return 0.0f; }, [] { return glm::vec3(0.0f); });
    EXPECT_TRUE(log.Has(LogType::Error, "arrayLODData is null"));
    // Each call leaves out one argument and supplies the rest, so the message names exactly the
    // missing one.
    lod->Initialize(&levels, nullptr, [] { return glm::vec3(0.0f); });
    EXPECT_TRUE(log.Has(LogType::Error, "GetDistance delegate is null"));
    lod->Initialize(
        &levels, [] { return 0.0f; }, nullptr);
    EXPECT_TRUE(log.Has(LogType::Error, "GetFocusPosition delegate is null"));
    EXPECT_FALSE(lod->IsInitialized());

    Bind(levels);
    // With two levels the valid indices are 0 and 1, so 2 is the first one refused, and the
    // current level stays.
    lod->ChangeState(2);
    EXPECT_TRUE(log.Has(LogType::Error, "Index out of range. Length of LODData is 2"));
    EXPECT_EQ(lod->CurrentIndex(), 0);
}

TEST_F(LODManagerTest, SampleLevelsReadFromTheirDataAssetStreamNearAndFar)
{
    std::shared_ptr<services::DataAsset> asset;
    facade->LoadScriptableObjectAsync(
        "StreamLevels", [&](std::shared_ptr<services::DataAsset> a) { asset = a; }, nullptr);
    ASSERT_TRUE(Pump([&] { return asset != nullptr; }));
    std::vector<LODData> levels;
    for (const auto& item : asset->Data()["levels"]) {
        // A fresh record for each item, so no value read for one level carries over into the next.
        LODData level;
        ASSERT_TRUE(ReadJsonRecord(item, level));
        levels.push_back(level);
    }
    ASSERT_EQ(levels.size(), 2u);
    height = 1000;
    Bind(levels);
    auto* near = lod->GetDynamicSceneManager(0);
    ASSERT_TRUE(Pump([&] { return !near->KeptBlocks().empty() && !near->bIsLoading(); }));
    EXPECT_EQ(LoadedCount(), 27u); // the 3 x 3 blocks around the focus

    height = 5000;
    world.Step(0.02f);
    auto* far = lod->GetDynamicSceneManager(1);
    EXPECT_EQ(far->EachBlockRange(), 6000);
    ASSERT_TRUE(Pump([&] { return !far->KeptBlocks().empty() && !far->bIsLoading(); }));
    world.Step(0.02f);
    // Blocks of 6000 around the same focus reach both sites, and 27 models from each make 54.
    EXPECT_EQ(LoadedCount(), 54u); // both sites
}

} // namespace

/*
 * Checks how DynamicSceneManager turns site configurations into placeholders on a block grid and
 * streams models in and out as the focus point moves. Initialize loads the configurations and
 * builds the placeholders without models; Refresh finds the focus block, keeps the square of
 * blocks around it and makes the placeholders of the others give up their models. Block size is
 * fixed while content is loaded, so tests set it before Init, and Reset returns the manager to the
 * unloaded state. The expected numbers follow from the positions in the two sample sites, 27 boxes
 * each.
 */
#include "StreamingFixture.h"

#include "engine/World.h"

#include <algorithm>
#include <climits>

using namespace streamingtest;
using AssetBundles::AssetBundleManager;
using engine::LogCapture;
using engine::LogType;

namespace {

// With blocks of 2000 the grid starts at -2000, below the lowest coordinate of -1500. A box at x
// -1500 lies 500 in, column 0; x 0 and x 1500 lie 2000 and 3500 in, both column 1. The highest z,
// 2400, lies 4400 in, row 2, hence three rows.
TEST_F(StreamingTest, SiteBetweenMinus1500And1500GivesOffsetMinus2000AndTwoColumns)
{
    Placeholders all = Init({ "StreamSiteA" });
    ASSERT_EQ(all.size(), 27u);
    EXPECT_EQ(dsm->State(), LoadingState::Loaded);
    EXPECT_EQ(dsm->AxisBaseOffset().x, -2000.0f);
    EXPECT_EQ(dsm->AxisBaseOffset().z, -2000.0f);
    EXPECT_EQ(dsm->LengthX(), 2);
    EXPECT_EQ(dsm->LengthZ(), 3); // z from -1500 to 2400
    size_t column0 = 0, column1 = 0;
    for (int z = 0; z < dsm->LengthZ(); ++z) {
        column0 += dsm->BlockPlaceholders(0, z).size();
        column1 += dsm->BlockPlaceholders(1, z).size();
    }
    EXPECT_EQ(column0, 9u); // x = -1500
    EXPECT_EQ(column1, 18u); // x = 0 and 1500
    for (const auto& handle : all) {
        // The manager counts as Loaded once the placeholders exist; their models are not fetched
        // until they become visible.
        EXPECT_EQ(handle->State(), LoadingState::Unloaded);
        EXPECT_FALSE(handle->Visible());
        EXPECT_EQ(handle->AssetName(), "StreamBoxA");
    }
}

TEST_F(StreamingTest, NodeTreeKeepsAZeroRotationRootAtTheOriginAndPlacesGroupsAndMarkers)
{
    Placeholders all = Init({ "StreamSiteB" });
    engine::Node* root = dsm->GetRootObject("StreamSiteB");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetPosition(), glm::vec3(0.0f)); // configured at x 4500, but not rotated
    EXPECT_EQ(root->GetLocalScale(), glm::vec3(1.0f));
    engine::Node* boxes = root->Find("Models/Boxes");
    ASSERT_TRUE(boxes);
    EXPECT_EQ(boxes->ChildCount(), 27u);
    EXPECT_EQ(all.front()->GetNode()->GetParent(), boxes);
    EXPECT_EQ(all.front()->GetNode()->GetPosition(), glm::vec3(3000, 150, -1500));
    EXPECT_EQ(all.front()->GetNode()->GetLocalScale(), glm::vec3(300, 300, 300));
    engine::Node* marker = root->Find("Markers/Centre21");
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->GetPosition(), glm::vec3(6000, 0, 0));

    LogCapture log;
    // Site B alone was initialised, so asking for site A gives null and an error.
    EXPECT_EQ(dsm->GetRootObject("StreamSiteA"), nullptr);
    EXPECT_TRUE(log.Has(LogType::Error, "Root object is not found! StreamSiteA"));
}

TEST_F(StreamingTest, BlockCrossingSwapsOneColumnOfNine)
{
    dsm->SetEachBlockRange(1500);
    dsm->SetInsideOffset(1);
    Init(kSites);
    // The lowest coordinate, -1500, is an exact multiple of the block size, and the grid still
    // starts one whole block below it, at -3000. The highest x, 6000, then lies in column (6000 +
    // 3000) / 1500 = 6, which makes seven columns.
    EXPECT_EQ(dsm->AxisBaseOffset(), glm::vec3(-3000, 0, -3000));
    EXPECT_EQ(dsm->LengthX(), 7);
    EXPECT_EQ(dsm->LengthZ(), 4);

    RefreshAndWait({ 0, 1000, 0 });
    // Block 2 on both axes, from (0 + 3000) / 1500. An inside offset of 1 keeps blocks 1 to 3 on
    // each axis, nine in all, which hold three columns of nine boxes.
    EXPECT_EQ(dsm->LastX(), 2);
    EXPECT_EQ(dsm->LastZ(), 2);
    EXPECT_EQ(LoadedCount(), 27u);
    EXPECT_EQ(LoadedColumns(), (std::set<int> { -1500, 0, 1500 }));
    EXPECT_EQ(dsm->KeptBlocks().front(), std::make_pair(2, 2)); // nearest ring first
    EXPECT_EQ(dsm->KeptBlocks().size(), 9u);
    EXPECT_EQ(loadedX.size(), 27u);

    // Moving inside the focus block loads and unloads nothing.
    loadedX.clear();
    const int prefabRequests = server.RequestCount("streamboxb.prefab");
    // (1400 + 3000) / 1500 is 2.93, still block 2, so the call returns without touching a model.
    dsm->Refresh({ 1400, 1000, 1400 });
    EXPECT_FALSE(dsm->bIsLoading());
    EXPECT_TRUE(unloadedX.empty());

    // The focus moves to column 3, so columns 2 to 4 are kept. The nine boxes at x -1500 are
    // unloaded, the nine at x 3000 are loaded, and the 18 in between stay.
    RefreshAndWait({ 1500, 1000, 0 });
    EXPECT_EQ(unloadedX, std::vector<int>(9, -1500));
    EXPECT_EQ(loadedX, std::vector<int>(9, 3000));
    EXPECT_EQ(LoadedColumns(), (std::set<int> { 0, 1500, 3000 }));
    EXPECT_EQ(LoadedCount(), 27u);
    // Nine models from one package cost a single request.
    EXPECT_EQ(server.RequestCount("streamboxb.prefab"), prefabRequests + 1);
    world.Step(0.02f); // the unloaded models go at the end of the frame
    EXPECT_EQ(TopLevelNamed("StreamBoxA"), 0u);
}

TEST_F(StreamingTest, LoadedModelSitsOnItsPlaceholderAtZeroLocalPose)
{
    dsm->SetInsideOffset(0);
    Init({ "StreamSiteA" });
    RefreshAndWait({ -1500, 0, -1500 });
    // An inside offset of 0 keeps the focus block alone.
    EXPECT_EQ(dsm->KeptBlocks(), (std::vector<std::pair<int, int>> { { 0, 0 } }));
    const Placeholders& block = dsm->BlockPlaceholders(0, 0);
    ASSERT_EQ(block.size(), 3u); // z -1500, -1050, -600
    for (const auto& handle : block) {
        engine::Node* model = handle->ModelObj();
        ASSERT_TRUE(model);
        EXPECT_EQ(handle->State(), LoadingState::Loaded);
        EXPECT_EQ(model->GetName(), "StreamBoxA");
        EXPECT_EQ(model->GetParent(), handle->GetNode());
        // The placeholder node carries position and scale. An offset or scale on the model itself
        // would be applied on top of them.
        EXPECT_EQ(model->GetLocalPosition(), glm::vec3(0.0f));
        EXPECT_EQ(model->GetLocalScale(), glm::vec3(1.0f));
        EXPECT_TRUE(model->ActiveInHierarchy());
    }
}

// Last block starts at -1 after creation, so a first focus in block (-1, -1) looks like no
// movement and is skipped. From block (0, 0) the square covers -1 to 1 on both axes, and the part
// inside the grid is 2 x 2, four blocks.
TEST_F(StreamingTest, FirstRefreshInBlockMinusOneAfterCreationDoesNothing)
{
    dsm->SetEachBlockRange(1500);
    dsm->SetInsideOffset(1);
    Init(kSites);
    EXPECT_EQ(dsm->LastX(), -1);
    dsm->Refresh({ -4500, 0, -4500 }); // block (-1, -1)
    EXPECT_TRUE(dsm->KeptBlocks().empty());
    EXPECT_FALSE(dsm->bIsLoading());
    dsm->Refresh({ -3000, 0, -3000 }); // block (0, 0)
    EXPECT_EQ(dsm->KeptBlocks().size(), 4u);
    EXPECT_TRUE(dsm->bIsLoading()); // block (1, 1) holds boxes
}

TEST_F(StreamingTest, ConfigurationIsDownloadedOnceAcrossResetFalseAndAgainAfterResetTrue)
{
    dsm->SetEachBlockRange(1500);
    dsm->SetInsideOffset(1);
    Init({ "StreamSiteA" });
    RefreshAndWait({ 0, 0, 0 });
    EXPECT_EQ(LoadedCount(), 27u);
    EXPECT_EQ(server.RequestCount("streamsitea.json"), 1);

    unloadedX.clear();
    // With false, the models and nodes go but the parsed configuration stays; with true, further
    // down, the configuration goes too.
    dsm->Reset(false);
    EXPECT_EQ(dsm->State(), LoadingState::Unloaded);
    // No focus can fall in this block, so the next Refresh counts as a move wherever it is.
    EXPECT_EQ(dsm->LastX(), INT_MIN);
    EXPECT_EQ(unloadedX.size(), 27u);
    world.Step(0.02f);
    EXPECT_EQ(TopLevelNamed("StreamSiteA"), 0u);
    EXPECT_EQ(LoadedCount(), 0u);

    // From the cache: built at once, within the call.
    bool loaded = false;
    dsm->Initialize(
        std::vector<std::string> { "StreamSiteA" }, [&](const Placeholders&) { loaded = true; }, nullptr);
    // Checked without stepping a frame. When the configuration is cached, the loaded action runs
    // inside Initialize, so a caller must be ready for it before the call returns.
    EXPECT_TRUE(loaded);
    EXPECT_EQ(dsm->State(), LoadingState::Loaded);
    // After a reset the first refresh loads the whole square, even in the old block.
    RefreshAndWait({ 0, 0, 0 });
    EXPECT_EQ(LoadedCount(), 27u);
    EXPECT_EQ(server.RequestCount("streamsitea.json"), 1);

    // The parsed configuration is kept, its package is not.
    EXPECT_LE(AssetBundleManager::ReferenceCount("streamsitea.json"), 0);
    dsm->Reset(true);
    EXPECT_FALSE(dsm->HasSceneConfig("StreamSiteA"));
    loaded = false;
    dsm->Initialize(
        std::vector<std::string> { "StreamSiteA" }, [&](const Placeholders&) { loaded = true; }, nullptr);
    EXPECT_EQ(dsm->State(), LoadingState::Loading); // requested again
    // Waits for the loaded action, which writes to a local variable of this test.
    ASSERT_TRUE(Pump([&] { return loaded; }));
}

TEST_F(StreamingTest, ModelArrivingAfterItsPlaceholderStoppedWantingItIsDestroyedUnreported)
{
    Placeholders all = Init({ "StreamSiteA" });
    DynamicSceneObject* placeholder = all.front().Get();
    int reported = 0;
    // Both actions share one counter, so 0 means that neither a load nor an unload was reported
    // for a model that was not kept.
    placeholder->OnLoaded = [&](engine::Node*) { ++reported; };
    placeholder->OnUnloaded = [&](engine::Node*) { ++reported; };

    // Made invisible while loading: the load is cancelled and nothing arrives.
    placeholder->SetVisible(true);
    EXPECT_EQ(placeholder->State(), LoadingState::Loading);
    placeholder->SetVisible(false);
    EXPECT_EQ(placeholder->State(), LoadingState::Unloaded);
    ASSERT_TRUE(Pump([&] { return !facade->IsLoading(); }));
    world.Step(0.02f);
    EXPECT_EQ(placeholder->ModelObj(), nullptr);
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(TopLevelNamed("StreamBoxA"), 0u);
    // Both 0 and -1 are accepted: the package may still be kept without references or may already
    // have been dropped.
    EXPECT_LE(AssetBundleManager::ReferenceCount("streamboxa.prefab"), 0);

    // Loaded directly while not visible: the model arrives unwanted.
    placeholder->Load();
    ASSERT_TRUE(Pump([&] { return placeholder->State() != LoadingState::Loading; }));
    // Load starts the request whatever the visibility, and the check comes when the model arrives.
    // As the placeholder is not visible, the model is destroyed and the state falls back to
    // Unloaded.
    EXPECT_EQ(placeholder->State(), LoadingState::Unloaded);
    EXPECT_EQ(placeholder->ModelObj(), nullptr);
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(TopLevelNamed("StreamBoxA"), 0u);
    EXPECT_LE(AssetBundleManager::ReferenceCount("streamboxa.prefab"), 0);

    // A placeholder destroyed while loading takes its load with it.
    placeholder->SetVisible(true);
    // From here on the placeholder pointer is not used again; the result is read from the facade
    // and the world.
    world.Destroy(placeholder->GetNode());
    ASSERT_TRUE(Pump([&] { return !facade->IsLoading(); }));
    world.Step(0.02f);
    EXPECT_EQ(TopLevelNamed("StreamBoxA"), 0u);
    EXPECT_LE(AssetBundleManager::ReferenceCount("streamboxa.prefab"), 0);
}

TEST_F(StreamingTest, NameGivenTwiceIsLoadedAndBuiltOnce)
{
    Placeholders all = Init({ "StreamSiteA", "StreamSiteA" });
    // 27 and not 54, because the repeated name is dropped before anything is requested or built.
    EXPECT_EQ(all.size(), 27u);
    EXPECT_EQ(TopLevelNamed("StreamSiteA"), 1u);
    EXPECT_EQ(server.RequestCount("streamsitea.json"), 1);
}

TEST_F(StreamingTest, InitializeWhileLoadedIsRefusedAndKeepsTheContent)
{
    Init({ "StreamSiteA" });
    LogCapture log;
    int calls = 0;
    dsm->Initialize(
        std::vector<std::string> { "StreamSiteB" }, [&](const Placeholders&) { ++calls; },
        [&](const std::string&) { ++calls; });
    EXPECT_TRUE(log.Has(LogType::Error, "Can not initialize DynamicSceneManager again while it's loading."));
    // The refusal goes to the log, and neither action runs, so a caller waiting for one of them
    // would wait in vain.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(dsm->GetRootObject("StreamSiteA"));
    EXPECT_EQ(server.RequestCount("streamsiteb.json"), 0);
}

TEST_F(StreamingTest, EachBlockRangeIsRefusedWhileRunningAndWhenNotPositive)
{
    struct Row {
        bool loaded;
        int value;
        const char* error;
    };
    const Row rows[] = {
        { true, 1000, "Set EachBlockRange failed! DynamicSceneManager is running." },
        { false, 0, "Set EachBlockRange failed! EachBlockRange must be greater than 0: 0" },
        { false, -5, "Set EachBlockRange failed! EachBlockRange must be greater than 0: -5" },
    };
    // The first row needs loaded content to be refused for running. The others reset first, so
    // that the value itself is the reason for the refusal. In all three the range keeps its value
    // of 2000.
    for (const Row& row : rows) {
        if (row.loaded && dsm->State() != LoadingState::Loaded)
            Init({ "StreamSiteA" });
        if (!row.loaded)
            dsm->Reset(false);
        LogCapture log;
        dsm->SetEachBlockRange(row.value);
        EXPECT_TRUE(log.Has(LogType::Error, row.error)) << row.value << log.Dump();
        EXPECT_EQ(dsm->EachBlockRange(), 2000);
    }
    dsm->SetEachBlockRange(500);
    EXPECT_EQ(dsm->EachBlockRange(), 500);
}

TEST_F(StreamingTest, GridOfMoreThanAMillionBlocksIsRefused)
{
    // The grid starts at -1501 on both axes. Up to x 1500 that makes 3002 columns and up to z 2400
    // it makes 3902 rows, over 11 million blocks.
    dsm->SetEachBlockRange(1); // 3002 x 3902 blocks
    LogCapture log;
    Placeholders all = Init({ "StreamSiteA" });
    EXPECT_EQ(all.size(), 27u);
    EXPECT_TRUE(log.Has(LogType::Error, "Block grid is too large! 3002 x 3902 blocks, at most 1000000.")) << log.Dump();
    // The placeholders are still built and the manager still counts as Loaded. Only streaming is
    // off, so Refresh has nothing to keep or load.
    EXPECT_FALSE(dsm->HasGrid());
    EXPECT_EQ(dsm->State(), LoadingState::Loaded);
    dsm->Refresh({ 0, 0, 0 });
    EXPECT_TRUE(dsm->KeptBlocks().empty());
    EXPECT_FALSE(dsm->bIsLoading());
}

TEST_F(StreamingTest, ConfigurationThatFailsToLoadGoesToOnLoadFailed)
{
    struct Row {
        // No value stands for a missing list of names, which is a case of its own beside names
        // that cannot be loaded.
        std::optional<std::vector<std::string>> names;
        std::string message;
    };
    const std::vector<Row> rows = {
        { std::nullopt, "arrayConfigName == null" },
        { std::vector<std::string> { "StreamSiteA", "NoSuchSite" }, "Load scene config failed! NoSuchSite" },
        { std::vector<std::string> { "../StreamSiteA" }, "Load scene config failed! ../StreamSiteA" },
    };
    for (const Row& row : rows) {
        dsm->Reset(false);
        std::vector<std::string> messages;
        bool loaded = false;
        dsm->Initialize(
            row.names, [&](const Placeholders&) { loaded = true; },
            [&](const std::string& message) { messages.push_back(message); });
        // Waiting for the facade to be idle as well gives the loads that were also requested time
        // to finish, so a second message or a late success would show up below.
        ASSERT_TRUE(Pump([&] { return !messages.empty() && !facade->IsLoading(); }));
        EXPECT_EQ(messages, std::vector<std::string> { row.message });
        EXPECT_FALSE(loaded);
        // In the second row one of the two sites does exist, but a single failure stops the whole
        // set, and no part of it is built.
        EXPECT_EQ(TopLevelNamed("StreamSiteA"), 0u);
    }
    // Without a failure action the message is logged.
    dsm->Reset(false);
    LogCapture log;
    dsm->Initialize(std::vector<std::string> { "NoSuchSite" }, nullptr, nullptr);
    ASSERT_TRUE(Pump([&] { return log.Has(LogType::Error, "Load scene config failed! NoSuchSite"); }));
}

TEST_F(StreamingTest, ResetWhileLoadingCancelsTheConfigurationLoads)
{
    // The slow answer holds the manager in Loading, so that Reset meets requests that are still
    // open.
    server.SetFault("streamsitea.json", assetserver::Fault::Slow);
    int calls = 0;
    dsm->Initialize(
        kSites, [&](const Placeholders&) { ++calls; }, [&](const std::string&) { ++calls; });
    EXPECT_EQ(dsm->State(), LoadingState::Loading);
    EXPECT_TRUE(dsm->bIsLoading());
    dsm->Reset(false);
    EXPECT_EQ(dsm->State(), LoadingState::Unloaded);
    ASSERT_TRUE(Pump([&] { return !facade->IsLoading(); }));
    // A few more frames, in which a late action of the cancelled loads would have its chance to
    // run.
    for (int i = 0; i < 5; ++i)
        world.Step(0.02f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(dsm->HasSceneConfig("StreamSiteA"));
    EXPECT_EQ(TopLevelNamed("StreamSiteA"), 0u);
}

TEST_F(StreamingTest, VisibilityOfAllOrOneBlock)
{
    dsm->SetEachBlockRange(1500);
    Init(kSites);
    // With the grid starting at -3000 and blocks of 1500, column 4 begins at x 3000 and row 1
    // covers z -1500 up to 0, where three boxes stand.
    dsm->SetBlockShow(4, 1, true); // x 3000, z -1500 .. -600
    ASSERT_TRUE(Pump([&] { return LoadedCount() == 3; }));
    EXPECT_EQ(LoadedColumns(), std::set<int> { 3000 });
    LogCapture log;
    // Seven columns are numbered 0 to 6, so 7 is the first index outside the grid.
    dsm->SetBlockShow(7, 0, true);
    EXPECT_TRUE(log.Has(LogType::Error, "SetBlockShow failed! Block (7, 0) is out of the grid."));
    dsm->SetAllVisible(true);
    ASSERT_TRUE(Pump([&] { return LoadedCount() == 54; }));
    // Hiding takes effect within the call: the count is 0 without a frame being stepped.
    dsm->SetAllVisible(false);
    EXPECT_EQ(LoadedCount(), 0u);
}

TEST_F(StreamingTest, AutoRefreshRunsEachFrameOnlyWhileLoaded)
{
    int runs = 0;
    dsm->SetAutoRefresh([&] { ++runs; });
    world.Step(0.02f);
    EXPECT_EQ(runs, 0);
    Init({ "StreamSiteA" });
    // Init may step frames after loading, so the count starts again here and covers just the two
    // steps below.
    runs = 0;
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_EQ(runs, 2);
}

TEST_F(StreamingTest, DefaultRefreshFollowsCameraTransOrTheMainCamera)
{
    dsm->SetInsideOffset(0);
    Init({ "StreamSiteA" });
    LogCapture log;
    dsm->DefaultRefreshInsideRange();
    EXPECT_TRUE(log.Has(LogType::Error, "Main camera is null!"));

    engine::Node* focus = world.CreateNode("Focus");
    // With blocks of 2000 this point lies in block (0, 0), from (-1500 + 2000) / 2000 on both
    // axes. The height of 500 plays no part.
    focus->SetPosition({ -1500, 500, -1500 });
    dsm->cameraTrans = focus;
    dsm->DefaultRefreshInsideRange();
    EXPECT_EQ(dsm->KeptBlocks(), (std::vector<std::pair<int, int>> { { 0, 0 } }));
}

TEST_F(StreamingTest, PriorityPrefixesMoveMatchingPlaceholdersToTheFrontInTheirOrder)
{
    Placeholders all = Init(kSites); // 27 of A, then 27 of B
    Placeholders mixed = { all[27], all[0], all[28], all[1], all[2] };
    Placeholders unchanged = mixed;
    EXPECT_EQ(dsm->SortByPriority(mixed), unchanged); // no prefixes
    dsm->SetArrayAssetsNamePriority({ "StreamBoxA" });
    // Sorts the given list in place and returns a reference to it. B0, A0, B1, A1, A2 becomes A0,
    // A1, A2 followed by the two B entries, with the matches keeping their order.
    Placeholders& sorted = dsm->SortByPriority(mixed);
    EXPECT_EQ(&sorted, &mixed);
    EXPECT_EQ(mixed[0], all[0]);
    EXPECT_EQ(mixed[1], all[1]);
    EXPECT_EQ(mixed[2], all[2]);
}

TEST_F(StreamingTest, DestroyingTheManagerUnloadsAndDestroysWhatItBuilt)
{
    dsm->SetEachBlockRange(1500);
    Init(kSites);
    RefreshAndWait({ 0, 0, 0 });
    ASSERT_GT(LoadedCount(), 0u);
    world.Destroy(dsm->GetNode());
    // Two frames, so that what the manager gives up while it is being destroyed has time to go as
    // well.
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_EQ(TopLevelNamed("StreamSiteA"), 0u);
    EXPECT_EQ(TopLevelNamed("StreamSiteB"), 0u);
    EXPECT_LE(AssetBundleManager::ReferenceCount("streamboxa.prefab"), 0);
}

} // namespace

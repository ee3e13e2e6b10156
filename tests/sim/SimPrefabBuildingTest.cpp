// The ready-made buildings on the sample "PrefabBuildingRoot" (children PB01, PB02 with an
// inactive dust emitter, PB03; three steps each): layout on the grid, showing and hiding, marks,
// and playing one building's steps with a stepped clock.

#include "SimBuildingsFixture.h"

#include "sim/SimPrefabBuildingPresent.h"

#include "engine/ParticleSystem.h"
#include "engine/StateAnimator.h"

#include <gtest/gtest.h>

using engine::LogType;

namespace {

// Layer numbers as GetLayer returns them. The tests read a building as hidden or shown by its
// layer, not by whether its node is active.
constexpr int kHide = 10;
constexpr int kBuilding = 12;

// Adds the ready-made buildings present to the shared fixture. Records and prefabs must be in
// place before Open, since the layout runs while the model loads.
struct SimPrefabBuildingTest : simtest::SimBuildingsFixture {
    SimPrefabBuildingPresent* present = nullptr;

    void SetUp() override
    {
        SimBuildingsFixture::SetUp();
        // Two step lists to play by id: 99 has three steps and 98 has none, for the case that ends
        // at once.
        AddSteps(99, "", 3);
        AddSteps(98, "", 0);
    }
    // With load set to false the model stays pending until the test calls Finish, so messages can
    // be sent while the present is not yet initialised.
    void Open(bool load = true)
    {
        present = AddPresent<SimPrefabBuildingPresent>("SimPrefabBuildingModule");
        Condition(present);
        if (load)
            Finish();
    }
    engine::Node* Child(const char* tag) const { return present->Root()->FindChild(tag); }
    // Reads the step the building is showing: 0 for the first one, and -1 when no steps are
    // running.
    int State(const char* tag) const
    {
        return Child(tag)->GetComponent<engine::StateAnimator>()->GetInteger("BuildingState");
    }
    void Show(int value) { Send(QEventID::APISimShowPrefabBuilding, QBody(value)); }
    // The text is the building's tag and a step list id joined by "#@", as in "PB02#@99". The
    // message that marks a building uses the same form, with a flag in place of the id.
    void Play(const std::string& text) { Send(QEventID::APISimPlayPrefabBuildingAnimation, QBody(text)); }
    std::vector<int> Layers() const
    {
        std::vector<int> out;
        for (const char* tag : { "PB01", "PB02", "PB03" })
            out.push_back(Child(tag)->GetLayer());
        return out;
    }
};

} // namespace

TEST_F(SimPrefabBuildingTest, BuildingsStayHiddenUntilTheHostShowsThemThenTheTerrainFollows)
{
    result->simPrefabBuildingData.push_back(Building("PB01", SimStructureType::Project, { { 33, 26 } }));
    Open();
    ASSERT_TRUE(present->bInit()) << log.Dump();
    EXPECT_FALSE(present->bEnabled());
    EXPECT_EQ(Layers(), (std::vector<int> { kHide, kHide, kHide }));
    EXPECT_EQ(Child("PB02")->FindChild("Body")->GetLayer(), kHide) << "descendants too";
    // The terrain must not be told to follow buildings nobody can see, so the event waits for the
    // first show.
    EXPECT_TRUE(Sent("19048").empty());
    Show(1);
    EXPECT_EQ(Layers(), (std::vector<int> { kBuilding, kBuilding, kBuilding }));
    EXPECT_EQ(Child("PB02")->FindChild("Dust")->GetLayer(), kBuilding) << "inactive descendants too";
    EXPECT_EQ(Sent("19048"), (std::vector<std::string> { "19048" }));
    Show(0);
    EXPECT_EQ(Layers(), (std::vector<int> { kHide, kHide, kHide }));
}

TEST_F(SimPrefabBuildingTest, AShowBeforeTheModelIsInTakesEffectWhenItIs)
{
    Open(false);
    // The request comes before there is anything to show. It has to be remembered, and the terrain
    // event is held back until the model is in.
    Show(1);
    EXPECT_TRUE(Sent("19048").empty());
    Finish();
    EXPECT_EQ(Layers(), (std::vector<int> { kBuilding, kBuilding, kBuilding }));
    EXPECT_EQ(Sent("19048").size(), 1u);
}

TEST_F(SimPrefabBuildingTest, EachRecordStandsAtTheMeanOfItsCellsAndMarksThem)
{
    // Four kinds of record: one cell, several cells, a tag without a child in the model, and no
    // cells at all.
    result->simPrefabBuildingData = { Building("PB01", SimStructureType::Project, { { 33, 26 } }),
        Building("PB02", SimStructureType::Project, { { 36, 23 }, { 37, 23 }, { 36, 24 } }),
        Building("Nobody", SimStructureType::Project, { { 2, 3 } }),
        Building("PB03", SimStructureType::Project, {}) };
    Open();
    // Cells are 10 units wide and the grid starts at -250 on both axes: x = -250 + 33 * 10 + 5 =
    // 85 and z = -250 + 26 * 10 + 5 = 15.
    EXPECT_EQ(Child("PB01")->GetPosition(), glm::vec3(85.0f, 12.0f, 15.0f));
    const glm::vec3 mean = Child("PB02")->GetPosition();
    // The mean is taken over the cells and not over their bounding box: x is 355 / 3, about
    // 118.33, where the middle of the box would be 120.
    EXPECT_NEAR(mean.x, (115.0f + 125.0f + 115.0f) / 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(mean.y, 12.0f) << "at the path height";
    EXPECT_NEAR(mean.z, (-15.0f - 15.0f - 5.0f) / 3.0f, 1e-4f);
    const QuerySimBuildingData& pb02 = *result->simPrefabBuildingData[1];
    ASSERT_TRUE(pb02.listGridCell);
    EXPECT_EQ(pb02.listGridCell->size(), 3u);
    EXPECT_EQ(pb02.listPath.size(), 3u);
    EXPECT_EQ(pb02.listPathTerrain.size(), 3u);
    EXPECT_TRUE(pb02.hasChanged);
    EXPECT_EQ((*present->Grid())(37, 23).cellType, CellType::Structure);
    // A tag that names no child still fills its cells; nothing moves.
    const QuerySimBuildingData& nobody = *result->simPrefabBuildingData[2];
    ASSERT_TRUE(nobody.listGridCell);
    EXPECT_EQ(nobody.listPath, (std::vector<glm::vec3> { { -225.0f, 12.0f, -215.0f } }));
    EXPECT_EQ((*present->Grid())(2, 3).cellType, CellType::Structure);
    // Without saved cells there is no mean: the building stays where the model put it.
    EXPECT_EQ(Child("PB03")->GetPosition(), glm::vec3(80.0f, 0.0f, 0.0f));
    EXPECT_FALSE(log.Has(LogType::Error, "Position is out of grid!"));
}

TEST_F(SimPrefabBuildingTest, ACellOutsideTheGridIsLoggedAndLeftOutOfTheMean)
{
    // The first cell is outside the grid. Left out of both the sum and the count, it leaves the
    // mean at the centre of (33, 26).
    result->simPrefabBuildingData = { Building("PB01", SimStructureType::Project, { { 60, 1 }, { 33, 26 } }) };
    Open();
    EXPECT_TRUE(log.Has(LogType::Error, "Position is out of grid!"));
    EXPECT_EQ(Child("PB01")->GetPosition(), glm::vec3(85.0f, 12.0f, 15.0f));
}

TEST_F(SimPrefabBuildingTest, AFailedRootLoadIsLoggedAndLeavesThePresentUninitialised)
{
    // Removed before Open so that the load itself fails. A later message must then be refused with
    // an error, as there is no root to work on.
    loader->prefabs.erase("PrefabBuildingRoot");
    Open();
    EXPECT_TRUE(log.Has(LogType::Error, "Load sim prefab building root failed! PrefabBuildingRoot"));
    EXPECT_FALSE(present->bInit());
    Send(QEventID::APISimResetPrefabBuildingState);
    EXPECT_TRUE(log.Has(LogType::Error, "Sim prefab building present has not been initialized!"));
}

TEST_F(SimPrefabBuildingTest, StepsRunFiveSecondsEachThenEndAtMinusOneWithReply11103)
{
    Open();
    Show(1);
    // Drops what opening and showing have sent, so the checks below see the messages of the play
    // request alone.
    trace.clear();
    Play("PB02#@99");
    EXPECT_EQ(Sent("19011"), (std::vector<std::string> { "19011" }));
    ASSERT_EQ(cameraTargets.size(), 1u);
    EXPECT_EQ(*cameraTargets[0].As<glm::vec3>(), Child("PB02")->GetPosition());
    // The played building gets its finished mark at the start, not at the end. The mark is also
    // what keeps it visible while the unmarked ones are hidden.
    EXPECT_TRUE(Child("PB02")->CompareTag("Finish"));
    EXPECT_EQ(Layers(), (std::vector<int> { kHide, kBuilding, kHide })) << "the unfinished others hide";
    std::vector<int> seen;
    // The state is read before the clock moves, so entry n is the state after n seconds. Three
    // steps of 5 seconds fill entries 0 to 14, and entry 15 is the first -1.
    for (int second = 0; second <= 16; ++second) {
        seen.push_back(State("PB02"));
        if (second == 14) {
            EXPECT_TRUE(Sent("11103").empty());
        }
        StepSeconds(1.0f);
    }
    const std::vector<int> expected = { 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, -1, -1 };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Sent("11103"), (std::vector<std::string> { "11103" }));
    // The end of the steps brings back the others, because the host still has the buildings
    // switched on.
    EXPECT_EQ(Layers(), (std::vector<int> { kBuilding, kBuilding, kBuilding }));
    EXPECT_FALSE(present->IsPlaying());
}

TEST_F(SimPrefabBuildingTest, NoStepsEndAtOnce)
{
    Open();
    Show(1);
    Play("PB01#@98");
    // Checked without stepping the clock: an empty list has to end, and send its reply, within the
    // play request itself.
    EXPECT_EQ(State("PB01"), -1);
    EXPECT_EQ(Sent("11103").size(), 1u);
}

TEST_F(SimPrefabBuildingTest, PlayingAnotherBuildingStopsTheFirstAndRepliesOnlyWhenTheSecondEnds)
{
    Open();
    Show(1);
    Play("PB01#@99");
    StepSeconds(6.0f);
    EXPECT_EQ(State("PB01"), 1);
    Play("PB03#@99");
    EXPECT_EQ(State("PB01"), -1);
    EXPECT_EQ(State("PB03"), 0);
    EXPECT_EQ(present->PlayingAnimator(), Child("PB03")->GetComponent<engine::StateAnimator>());
    // PB01 would have ended 9 seconds after the switch, so 14 quiet seconds show that its steps
    // were really stopped. PB03 ends at 15 and sends the one reply.
    StepSeconds(14.0f);
    EXPECT_TRUE(Sent("11103").empty());
    StepSeconds(1.0f);
    EXPECT_EQ(Sent("11103").size(), 1u);
    EXPECT_EQ(State("PB01"), -1) << "the stopped one never resumes";
}

TEST_F(SimPrefabBuildingTest, AFinishedBuildingStaysVisibleWhileAnotherPlays)
{
    Open();
    Show(1);
    // Marks PB03 as finished without playing it. The play request then hides PB02 alone, the one
    // building that is neither marked nor playing.
    Send(QEventID::APISimSetPrefabBuildingActive, QBody(std::string("PB03#@1")));
    Play("PB01#@99");
    EXPECT_EQ(Layers(), (std::vector<int> { kBuilding, kHide, kBuilding }));
}

TEST_F(SimPrefabBuildingTest, PlayRequestsThatCannotRunAreLoggedAndChangeNothing)
{
    Open();
    Play("PB01#@99");
    EXPECT_TRUE(log.Has(LogType::Error, "Prefab building module has not been enabled!"));
    EXPECT_EQ(State("PB01"), -1);
    Show(1);
    // Steps are kept running during the bad requests below, to show that a refused request does
    // not disturb them.
    Play("PB02#@99");
    StepSeconds(1.0f);
    struct Case {
        std::string text;
        const char* error;
    };
    const std::vector<Case> cases = {
        { "", "APISimPlayBuildingAnimation dataStr is null or empty!" },
        { "PB01", "APISimPlayBuildingAnimation must has 2 params!" },
        { "PB09#@99", "Can not find temp building with tag PB09" },
        { "PB01#@7", "Can not find QuerySimBuildingStepResult 7" },
        { "../PB01#@99", "Refused a building path that leaves its root: ../PB01" },
        { "/PB01#@99", "Refused a building path that leaves its root: /PB01" },
    };
    // The clock stands still in this loop, so PB02 stays at step 0 unless a request stops it.
    for (const Case& c : cases) {
        log.Clear();
        Play(c.text);
        EXPECT_TRUE(log.Has(LogType::Error, c.error)) << c.text << log.Dump();
        EXPECT_EQ(State("PB02"), 0) << "the running steps go on: " << c.text;
        EXPECT_EQ(State("PB01"), -1) << c.text;
    }
    // A building without an animator: found, but the running steps have been stopped already.
    engine::Node* body = present->Root()->Find("PB01/Body");
    ASSERT_NE(body, nullptr);
    log.Clear();
    // A path to a node further down is accepted as long as it stays below the root. The running
    // steps are stopped before the animator is looked up, so PB02 ends at -1 although nothing new
    // starts.
    Play("PB01/Body#@99");
    EXPECT_TRUE(log.Has(LogType::Error, "Can not find temp building animator with tag PB01/Body"));
    EXPECT_EQ(State("PB02"), -1);
}

TEST_F(SimPrefabBuildingTest, AStopKeepsTheHostsShownFlagAndClearsTheDust)
{
    Open();
    Show(1);
    auto* dust = Child("PB02")->FindChild("Dust")->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(dust, nullptr);
    dust->Play();
    // Gives the emitter live particles, so that a count of 0 after the stop shows they were
    // cleared and not merely left to fade.
    dust->Emit(20);
    Play("PB01#@99");
    trace.clear();
    Send(QEventID::APISimStopStepAnimation);
    EXPECT_EQ(State("PB01"), -1);
    EXPECT_FALSE(present->IsPlaying());
    EXPECT_EQ(Layers(), (std::vector<int> { kBuilding, kBuilding, kBuilding }));
    EXPECT_FALSE(dust->IsPlaying());
    EXPECT_EQ(dust->ParticleCount(), 0);
    // Longer than the 15 seconds the steps would have taken, so a reply still pending would have
    // shown up by now.
    StepSeconds(20.0f);
    EXPECT_TRUE(Sent("11103").empty()) << "a stop sends no reply";
    // While the host has them hidden, a stop leaves them hidden.
    Show(0);
    Send(QEventID::APISimStopStepAnimation);
    EXPECT_EQ(Layers(), (std::vector<int> { kHide, kHide, kHide }));
    EXPECT_FALSE(present->bEnabled());
}

TEST_F(SimPrefabBuildingTest, MarksTagAndLayOutSingleBuildingsAndTheResetClearsTheTags)
{
    Open(false);
    Send(QEventID::APISimSetPrefabBuildingActive, QBody(std::string("PB01#@1")));
    EXPECT_TRUE(log.Has(LogType::Error, "Sim prefab building present has not been initialized!"));
    Finish();
    struct Case {
        std::string text;
        const char* error;
        std::vector<int> layers;
        std::vector<std::string> tags;
    };
    // The rows build on one another, so their order matters: PB02 is marked while PB01 still is,
    // and clearing PB01 hides it and leaves PB02 shown. Any flag other than 0 in these rows sets
    // the mark, as the 5 does. An unknown tag or a malformed text changes neither tags nor layers.
    const std::vector<Case> cases = {
        { "PB01#@1", nullptr, { kBuilding, kHide, kHide }, { "Finish", "Untagged", "Untagged" } },
        { "PB02#@5", nullptr, { kBuilding, kBuilding, kHide }, { "Finish", "Finish", "Untagged" } },
        { "PB01#@0", nullptr, { kHide, kBuilding, kHide }, { "Untagged", "Finish", "Untagged" } },
        { "PB09#@1", nullptr, { kHide, kBuilding, kHide }, { "Untagged", "Finish", "Untagged" } },
        { "", "APISimSetPrefabBuildingActive dataStr is null or empty!", { kHide, kBuilding, kHide },
            { "Untagged", "Finish", "Untagged" } },
        { "PB03", "APISimSetPrefabBuildingActive must has 2 params!", { kHide, kBuilding, kHide },
            { "Untagged", "Finish", "Untagged" } },
    };
    for (const Case& c : cases) {
        log.Clear();
        Send(QEventID::APISimSetPrefabBuildingActive, QBody(c.text));
        // A null error means the row makes no claim about the log; its layers and tags are still
        // checked.
        if (c.error) {
            EXPECT_TRUE(log.Has(LogType::Error, c.error)) << c.text;
        }
        EXPECT_EQ(Layers(), c.layers) << c.text;
        std::vector<std::string> tags;
        for (const char* tag : { "PB01", "PB02", "PB03" })
            tags.push_back(Child(tag)->GetTag());
        EXPECT_EQ(tags, c.tags) << c.text;
    }
    Send(QEventID::APISimResetPrefabBuildingState);
    for (const char* tag : { "PB01", "PB02", "PB03" })
        EXPECT_TRUE(Child(tag)->CompareTag("Untagged")) << tag;
    EXPECT_EQ(Layers(), (std::vector<int> { kHide, kBuilding, kHide })) << "layers stay";
}

TEST_F(SimPrefabBuildingTest, ClosingDestroysTheRootWithItsBuildings)
{
    Open();
    // A handle, since the raw pointer could not be asked whether the node still exists. The step
    // after closing lets the destruction take place.
    engine::Handle<engine::Node> root(present->Root());
    present->CloseViewModulePresent();
    world.Step(kDt);
    EXPECT_FALSE(root);
    EXPECT_FALSE(log.Has(LogType::Error, "Sim prefab building present has not been initialized!"));
}

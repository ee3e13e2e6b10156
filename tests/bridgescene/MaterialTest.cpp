/*
 * Feeds a material summary to an opened bridge model and checks, by material name, what each
 * renderer slot shows as the scene changes mode. The summary turns the listed components green or
 * red and the rest of their sub-project transparent, while sub-projects it doesn't mention keep
 * their source materials. Copies are held in a registry by source material and kind, so repeated
 * switches must reuse them. The summary is answered after the modes are opened and before a test
 * enters Material.
 */
#include "TimelineFixture.h"

namespace bridgetest {
namespace {

using S = XFSMStateBIMBridge;

// SP1: ZJ-1 within plan, ZJ-2 over it, DZ-1 in both lists, ZJ-9 without a node; the beam B-1
// (first YZL node holding it) within plan. SP1 again (ignored), SP3 not in the model.
const char* kSummary = R"({"result":[
  {"bridge_project_id":11,"bridge_project_bim_id":"SP1","details":[
    {"bridge_component_type":1,"bridge_component_number_normal":["ZJ-1","ZJ-9"],"bridge_component_number_exceed":["ZJ-2"]},
    {"bridge_component_type":4,"bridge_component_number_normal":["DZ-1"],"bridge_component_number_exceed":["DZ-1"]},
    {"bridge_component_type":8,"bridge_component_number_normal":["B-1"]}]},
  {"bridge_project_id":11,"bridge_project_bim_id":"SP1","details":[
    {"bridge_component_type":1,"bridge_component_number_exceed":["ZJ-1"]}]},
  {"bridge_project_id":13,"bridge_project_bim_id":"SP3","details":[]}]})";

// Adds one component, ZJ-8, whose source material already has Transparent in its name. It shows
// that the source is not worked out by cutting that word off: the ghosted copy is
// GlassTransparentTransparent, and going back gives GlassTransparent.
struct MaterialFixture : TimelineFixture {
    std::shared_ptr<engine::Material> glass;
    void SetUp() override
    {
        TimelineFixture::SetUp();
        glass = Make("Pipeline/Lit", "GlassTransparent");
        loader->prefabs["BIMBridge_BR01"] = [this](engine::World& w) {
            engine::Node* top = BuildModel(w);
            Component(w, top->Find("Model/Bridges/SP1/ZJ"), "ZJ-8", { glass });
            return top;
        };
    }
    void OpenWithSummary(const char* summary = kSummary)
    {
        OpenModes();
        ASSERT_TRUE(AnswerGet("QueryBridgeMaterialSummaryResponse.json", summary));
    }
    size_t Copies() const { return view->DictMaterials()->registry.MaterialCount(); }
};

TEST_F(MaterialFixture, SummaryGhostsTheSubProjectAndMarksWithinAndOverPlan)
{
    OpenWithSummary();
    // Going through Progress first puts that mode's materials on the slots, so Material has to
    // start from the sources. Otherwise the names would build on Concrete2 instead of Concrete.
    ChangeState(S::Progress);
    ChangeState(S::Material);
    EXPECT_EQ(Slot("SP1/ZJ/ZJ-1"), "ConcreteTransparent_Green") << "the first record of SP1 wins";
    EXPECT_EQ(Slot("SP1/ZJ/ZJ-2"), "ConcreteTransparent_Red");
    EXPECT_EQ(Slot("SP1/DZ/DZ-1", 0), "ConcreteTransparent_Red") << "listed in both: red";
    EXPECT_EQ(Slot("SP1/DZ/DZ-1", 1), "SteelTransparent_Red");
    EXPECT_EQ(Slot("SP1/YZL-L/B-1"), "StateTransparent_Green");
    EXPECT_EQ(Slot("SP1/YZL-R/B-1"), "SteelTransparent");
    EXPECT_EQ(Slot("SP1/OTHER/O-1"), "ConcreteTransparent");
    EXPECT_EQ(Slot("SP1/ZJ/ZJ-8"), "GlassTransparentTransparent") << "a source whose name holds Transparent";
    EXPECT_EQ(Slot("SP2/OTHER/O-1"), "Steel1") << "no summary: back to its source";
    EXPECT_TRUE(HasWarning("Bridge model has not been loaded! SP3"));
    EXPECT_TRUE(HasError("Can not find child SP1/ZJ/ZJ-9"));
    // A copy is looked up by its source material and a kind number, where kFirstKind + 1 is the
    // green one.
    const auto& green = *view->DictMaterials()->registry.CopyOf(concrete.get(), BIMBridgeMaterialPresent::kFirstKind + 1);
    EXPECT_EQ(green->GetColor("_Color"), glm::vec4(0, 1, 0, 0.25f));
    EXPECT_EQ(green->GetShader()->Name(), "Pipeline/TransparentDiffuse");
    EXPECT_EQ(green->GetRenderQueue(), 3000);
}

TEST_F(MaterialFixture, OneRendererGoesWhiteGreenRedAndBackToItsSource)
{
    OpenWithSummary();
    auto* present = Present<BIMBridgeMaterialPresent>();
    ASSERT_NE(present, nullptr);
    engine::Node* unit = Unit("SP1/DZ/DZ-1");
    const char* expected[][2] = { { "ConcreteTransparent", "SteelTransparent" },
        { "ConcreteTransparent_Green", "SteelTransparent_Green" }, { "ConcreteTransparent_Red", "SteelTransparent_Red" },
        { "Concrete", "Steel" } };
    // State 1 is plain transparent, 2 green, 3 red and 0 the source. Each call starts from the
    // result of the one before, so a copy made from the current material instead of the source
    // would show up as a piled-up name.
    const int states[] = { 1, 2, 3, 0 };
    for (int i = 0; i < 4; ++i) {
        present->SetMaterialState(unit, states[i]);
        EXPECT_EQ(Slot("SP1/DZ/DZ-1", 0), expected[i][0]) << states[i];
        EXPECT_EQ(Slot("SP1/DZ/DZ-1", 1), expected[i][1]) << states[i];
    }
    present->SetMaterialState(Unit("SP1/ZJ/ZJ-8"), 0);
    EXPECT_EQ(Slot("SP1/ZJ/ZJ-8"), "GlassTransparent");
    present->SetMaterialState(nullptr, 1);
    EXPECT_TRUE(HasError("Unit is null. "));
}

// The expected names are the source name plus a state digit: Steel10 is Steel1 with 0 added, and
// Concrete2 is Concrete with 2. The number of copies is taken once the summary and snapshots are
// in, and must stay the same through all five steps, including the second visits to Material and
// Timeline.
TEST_F(MaterialFixture, EveryModeSwitchPutsTheRightMaterialsBackWithoutNewCopies)
{
    OpenWithSummary();
    AnswerRange(Snapshots(8));
    const size_t copies = Copies();
    struct Step {
        S state;
        const char* zj1;
        const char* zj2;
        const char* other2;
    };
    const Step steps[] = {
        { S::Timeline, "Concrete2", "Concrete0", "Steel10" },
        { S::Material, "ConcreteTransparent_Green", "ConcreteTransparent_Red", "Steel1" },
        { S::Progress, "Concrete2", "Concrete1", "Steel10" },
        { S::Material, "ConcreteTransparent_Green", "ConcreteTransparent_Red", "Steel1" },
        { S::Timeline, "Concrete2", "Concrete0", "Steel10" },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(ToString(step.state)));
        if (manager->FSMBIMBridge().CurState() != step.state)
            ChangeState(step.state);
        EXPECT_EQ(Slot("SP1/ZJ/ZJ-1"), step.zj1);
        EXPECT_EQ(Slot("SP1/ZJ/ZJ-2"), step.zj2);
        EXPECT_EQ(Slot("SP2/OTHER/O-1"), step.other2);
        EXPECT_EQ(Copies(), copies);
    }
    EXPECT_FALSE(HasError("Can not find source material!"));
}

// Without a usable summary, entering Material changes no slot, so ZJ-1 keeps the Concrete2 it had
// in Progress.
TEST_F(MaterialFixture, UnreadableSummaryLeavesTheModeUncoloured)
{
    OpenModes();
    ASSERT_TRUE(AnswerGet("QueryBridgeMaterialSummaryResponse.json", "{not json"));
    EXPECT_TRUE(HasError("QueryBridgeMaterialSummaryResponse is null!"));
    ChangeState(S::Progress);
    ChangeState(S::Material);
    EXPECT_EQ(Slot("SP1/ZJ/ZJ-1"), "Concrete2") << "nothing changes";
}

} // namespace
} // namespace bridgetest

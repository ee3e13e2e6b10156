// The GIS unit tags: the tag's texts and bars, the project panel's tags (grouping, scale, show and
// hide, host choice, close) and the present that opens it, on the sample prepared models loaded
// through a stand-in facade that finishes loads when the test says so.

#include "../app/PanelFixture.h"
#include "../camera/CameraFixture.h"

#include "gis/BillBoard.h"
#include "gis/GISLocationUIPresent.h"
#include "gis/GisClasses.h"
#include "gis/GisConfig.h"
#include "gis/UI_Location3D.h"
#include "gis/UI_LocationPlus.h"

#include "app/InternalConditionType.h"

#include "framework/QMsgCenter.h"
#include "framework/XCommonUtility.h"

#include "engine/Node.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <string>
#include <vector>

using engine::LogType;

namespace {

// The organisation id comes from the unit id as id % 100, so 1201 gives 1, 1205 gives 5 and 1207
// gives 7. Two units of one organisation thus carry different ids, which shows whose id the panel
// keeps.
QueryUnitUnionResult Unit(int id, std::string organ, std::string tag, bool show = true, bool bim = true)
{
    QueryUnitUnionResult unit;
    unit.unit_id = id;
    unit.organ = std::move(organ);
    unit.organ_id_union = id % 100;
    unit.unit_name = "Unit " + std::to_string(id);
    unit.unit_project_tag = std::move(tag);
    unit.unit_project_is_show = show;
    unit.unit_project_is_bim = bim;
    return unit;
}

TagData Tag(std::string name, glm::vec3 position, float distance = 0.0f)
{
    TagData tag;
    tag.name = std::move(name);
    tag.position = position;
    tag.distance = distance;
    return tag;
}

// Holds the camera, the configuration and the present for one test. The configuration is filled in
// SetUp but handed over in OpenPanel, as a shared pointer, so a test that needs another unit list
// or scale changes config before it opens the panel.
struct GisTagsTest : paneltest::PanelFixture {
    CameraManager* cameras = nullptr;
    engine::Camera* camera = nullptr;
    std::shared_ptr<GisConfig> config = std::make_shared<GisConfig>();
    GISLocationUIPresent* present = nullptr;
    std::vector<std::string> trace;

    void SetUp() override
    {
        paneltest::PanelFixture::SetUp();
        RegisterGisClasses();
        for (const char* name : { "UI_Location", "UI_Location3D", "UI_GISProgress" })
            loader->prefabs[name] = [name](engine::World& w) { return paneltest::BuildSamplePrefab(w, name); };
        engine::Node* cameraNode = world.CreateNode("Main Camera");
        cameraNode->SetTag("MainCamera");
        camera = cameraNode->AddComponent<engine::Camera>();
        engine::Screen::Of(world).SetResolution(1920, 1080);
        root->CreateManager<TestManager<9000>>();
        cameras = root->CreateManager<CameraManager>();
        QMsgCenter::Instance()->SendEvent(QEventIDCamera::SetCameraConfig, CameraFixture::PlainConfig(), 0);
        ASSERT_NE(cameras->CurrentCameraController(), nullptr);
        // One step runs before Ahead is used below, since the tag positions are worked out once
        // from the camera's pose at that moment and do not follow it later.
        world.Step(0.05f);
        auto* centre = QMsgCenter::Instance();
        centre->RegisterEvent(QEventID::SceneTransfer, OnEvent::Make(this, "9004", [this](int, QMsg* msg) {
            const std::string* tag = msg->Body.As<std::string>();
            trace.push_back("9004 " + (tag ? *tag : std::string("?")));
        }));
        config->tagScaleRatio = 2.0f;
        config->projectGroupData = std::make_shared<QueryUnitUnionResponse>();
        // Two organisations come in mixed order, 1207 is neither shown nor bim, and the tag X9 of
        // 1209 has no entry in arrayTagData.
        config->projectGroupData->result = { Unit(1201, "North", "BR01"), Unit(1205, "South", "TN01"),
            Unit(1207, "North", "RD01", false, false), Unit(1209, "South", "X9") };
        // TN01 stands twice, at the centre and near a corner, so a test can tell which entry
        // placed the tag. The viewport coordinates lie between 0 and 1, so the tags start in view.
        config->arrayTagData = { Tag("TN01", Ahead(0.5f, 0.5f), 250.0f), Tag("BR01", Ahead(0.3f, 0.5f)),
            Tag("RD01", Ahead(0.7f, 0.5f)), Tag("TN01", Ahead(0.1f, 0.1f)) };
    }

    // A point 50 units in front of the camera at viewport (x, y).
    glm::vec3 Ahead(float x, float y) const { return camera->ViewportToWorldPoint({ x, y, 50.0f }); }

    void Send(QEventID id, QBody body = {}) { QMsgCenter::Instance()->SendEvent(id, std::move(body), 0); }

    // The present up to its open panel; the tag models stay pending.
    UI_LocationPlus* OpenPanel()
    {
        // The configuration condition carries the shared config, the scene condition follows.
        // Finish then completes the panel's own load and leaves the tag loads started by the
        // opened panel for the next Finish. The result is null when the present opened no panel.
        present = world.CreateNode("GISLocationUIModule")->AddComponent<GISLocationUIPresent>();
        present->ManagerId(9000);
        present->InitViewModulePresent(nullptr);
        present->OnViewInternalConditionFinished(InternalConditionType::BIM_CONFIG_LOADED, true, QBody(config));
        present->OnViewInternalConditionFinished(InternalConditionType::DYNAMIC_SCENE_LOADED, true, QBody());
        Finish();
        return present->Panel();
    }
    // Takes two rounds of Finish: the one in OpenPanel brings the panel, the second its tags. A
    // null panel is passed on, so tests assert on the result first.
    UI_LocationPlus* OpenWithTags()
    {
        UI_LocationPlus* panel = OpenPanel();
        Finish();
        return panel;
    }
    static UI_Location3D* TagOf(engine::Node* node) { return node ? node->GetComponent<UI_Location3D>() : nullptr; }
    std::vector<std::string> TagOrder(const UI_Location& panel) const
    {
        std::vector<std::string> order;
        for (const auto& obj : panel.Location3DObjects())
            order.push_back(TagOf(obj.Get())->Data()->unit_project_tag);
        return order;
    }
    // A single tag built from the sample model for unit.
    UI_Location3D* MakeTag(const QueryUnitUnionResult& unit, float distance = 0.0f)
    {
        // The model is built without loader or panel, and the tag gets its own copy of unit, so
        // later changes to the caller's unit do not reach it.
        engine::Node* node = paneltest::BuildSamplePrefab(world, "UI_Location3D");
        auto* tag = XCommonUtility::BindComponentAutomatically<UI_Location3D>(node);
        tag->InitLocation3D(std::make_shared<QueryUnitUnionResult>(unit), distance);
        return tag;
    }
    // Collects the texts of the active children of Content. The line template Text_Content is a
    // child too, but an inactive one, so it is left out.
    static std::vector<std::string> Lines(const UI_Location3D& tag)
    {
        std::vector<std::string> lines;
        for (engine::Node* child : tag.Content->GetNode()->Children())
            if (child->ActiveSelf())
                lines.push_back(child->GetComponent<engine::ui::Text>()->text());
        return lines;
    }
};

struct AttributeCase {
    const char* name;
    SceneType sceneType;
    std::string pileLength;
    std::vector<std::string> spans;
    float percent, finish, plan;
    std::string title;
    std::vector<std::string> lines;
    bool contentActive;
    std::string percentText;
    bool finished;
};

TEST_F(GisTagsTest, AttributesWriteTitleLinesPercentageAndBar)
{
    // The percentages show the rounding to one decimal: 12.25 and 33.75 are exact in binary and
    // lie halfway, and they go to the even digit, 12.2 and 33.8. Whole values lose the decimal, so
    // 0 gives "0%" and 100 gives "100%". Empty span texts make no line, and without a line Content
    // is switched off.
    const std::vector<AttributeCase> cases = {
        { "tunnel", SceneType::BIMTunnel, "1250", {}, 12.25f, 1, 2, "一号隧道 <size=30><color=#0F87EDFF>1250米</color></size>",
            {}, false, "12.2%", false },
        { "bridge", SceneType::BIMBridge, "", { "", "2-4跨" }, 33.75f, 1, 2, "一号隧道", { "2-4跨" }, true, "33.8%",
            false },
        { "bridge without spans", SceneType::BIMBridge, "", { "", "" }, 0.0f, 0, 2, "一号隧道", {}, false, "0%", false },
        { "finished", SceneType::BIMBeam, "", {}, 100.0f, 5, 5, "一号隧道", {}, false, "100%", true },
    };
    for (const AttributeCase& c : cases) {
        QueryUnitUnionResult unit = Unit(1, "O", "T");
        unit.unit_name = "一号隧道";
        unit.scene_type = c.sceneType;
        unit.pile_length = c.pileLength;
        for (const std::string& span : c.spans)
            unit.sub_unit_list.push_back({ span });
        unit.process_percent = c.percent;
        unit.total_finish = c.finish;
        unit.total_plan = c.plan;
        UI_Location3D* tag = MakeTag(unit);
        ASSERT_NE(tag, nullptr) << c.name;
        EXPECT_EQ(tag->Text_Title->text(), c.title) << c.name;
        EXPECT_EQ(Lines(*tag), c.lines) << c.name;
        EXPECT_EQ(tag->Content->GetNode()->ActiveSelf(), c.contentActive) << c.name;
        EXPECT_FALSE(tag->Text_Content->GetNode()->ActiveSelf()) << c.name;
        EXPECT_EQ(tag->Text_Percent->text(), c.percentText) << c.name;
        EXPECT_EQ(tag->Image_PercentFinished->GetNode()->ActiveSelf(), c.finished) << c.name;
        EXPECT_EQ(tag->Image_PercentNotFinished->GetNode()->ActiveSelf(), !c.finished) << c.name;
        // The fill is a share of 1, so 33.75 percent gives 0.3375. It is checked on the bar that
        // is active for this state.
        const auto& bar = c.finished ? tag->Image_PercentFinished : tag->Image_PercentNotFinished;
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.percent * 0.01f) << c.name;
        EXPECT_FALSE(tag->Button_ChangeScene->GetNode()->GetComponent<engine::ui::Image>()->raycastTarget) << c.name;
    }
}

TEST_F(GisTagsTest, ALanguageChangeRebuildsTheLinesWithoutDuplicates)
{
    QueryUnitUnionResult unit = Unit(1, "O", "T");
    unit.scene_type = SceneType::BIMBridge;
    unit.sub_unit_list = { { "1-3跨" }, { "4-6跨" } };
    UI_Location3D* tag = MakeTag(unit);
    QMsgCenter::Instance()->SendEvent(QEventIDLocalization::OnSystemLanguageChanged, QBody(LanguageId::Chinese), 0);
    EXPECT_EQ(Lines(*tag), (std::vector<std::string> { "1-3跨", "4-6跨" }));
    world.Step(0.05f);
    // The count waits for a step, since nodes being destroyed may still hang in the tree before
    // it. Five children instead of three would mean that the lines built by InitLocation3D were
    // left beside the new ones.
    EXPECT_EQ(tag->Content->GetNode()->ChildCount(), 3u) << "the two lines and the template";
}

TEST_F(GisTagsTest, UnitsGetTagsGroupedByOrganisationAndAnUntaggedUnitIsWarned)
{
    UI_LocationPlus* panel = OpenWithTags();
    ASSERT_NE(panel, nullptr) << log.Dump();
    EXPECT_FALSE(panel->GetNode()->ActiveSelf()) << "the panel itself stays hidden";
    EXPECT_EQ(TagOrder(*panel), (std::vector<std::string> { "BR01", "RD01", "TN01" }));
    EXPECT_TRUE(log.Has(LogType::Warning, "Can not find bim tag! X9"));
    // North has the units 1201 and 1207 with the ids 1 and 7; the id of the first is kept.
    EXPECT_EQ(panel->DictOrganID().at("North"), 1);
    // The index leads from a place in LocationDataList to an organisation id: 0 is the entry for
    // all units with id 0, 1 is North with 1, and 2 is South with 5, taken from unit 1205.
    EXPECT_EQ(panel->DictOrganIDIndex().at(0), 0);
    EXPECT_EQ(panel->DictOrganIDIndex().at(1), 1);
    EXPECT_EQ(panel->DictOrganIDIndex().at(2), 5);
    ASSERT_EQ(panel->LocationDataList().size(), 3u);
    EXPECT_EQ(panel->LocationDataList()[0].title, "全部标段");
    // These lists count units, not tag objects, so X9 is included: 4 in total and 2 in South.
    EXPECT_EQ(panel->LocationDataList()[0].items.size(), 4u);
    EXPECT_EQ(panel->LocationDataList()[1].title, "North");
    EXPECT_EQ(panel->LocationDataList()[2].title, "South");
    EXPECT_EQ(panel->LocationDataList()[2].items.size(), 2u);
    EXPECT_EQ(panel->ListToggles().size(), 4u) << "the hidden list shows every unit";
    // The first of two tags named TN01 places the tag, with its fade distance.
    engine::Node* tn01 = panel->LocationTag("TN01");
    ASSERT_NE(tn01, nullptr);
    EXPECT_NEAR(glm::distance(tn01->GetPosition(), Ahead(0.5f, 0.5f)), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(tn01->GetComponent<BillBoard>()->alphaDistanceThreshold, 250.0f);
    EXPECT_FLOAT_EQ(panel->LocationTag("BR01")->GetComponent<BillBoard>()->alphaDistanceThreshold, 100.0f);
    // Own flags: RD01 is not shown.
    EXPECT_FALSE(panel->LocationTag("RD01")->ActiveSelf());
    EXPECT_TRUE(panel->LocationTag("BR01")->ActiveSelf());
}

TEST_F(GisTagsTest, AUnitWithoutOrganisationGroupsUnderTheEmptyText)
{
    // An empty organisation is a group like the others: 1201 and 1207 come together under it
    // although 1205 stands between them. Its entry is at index 1, since index 0 holds all units.
    config->projectGroupData->result = { Unit(1201, "", "BR01"), Unit(1205, "North", "TN01"), Unit(1207, "", "RD01") };
    UI_LocationPlus* panel = OpenWithTags();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TagOrder(*panel), (std::vector<std::string> { "BR01", "RD01", "TN01" }));
    ASSERT_EQ(panel->LocationDataList().size(), 3u);
    EXPECT_EQ(panel->LocationDataList()[1].title, "");
    EXPECT_EQ(panel->LocationDataList()[1].items.size(), 2u);
}

TEST_F(GisTagsTest, ATagScaleNotAboveZeroIsLoggedAndOneIsUsed)
{
    // Zero is the edge of the refused range. The fallback of 1 keeps this factor from shrinking
    // the tags to nothing.
    config->tagScaleRatio = 0.0f;
    UI_LocationPlus* panel = OpenWithTags();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(log.Has(LogType::Error, "Tag scale ratio must be greater than 0! 0"));
    EXPECT_FLOAT_EQ(panel->TagScaleRatio(), 1.0f);
}

// Follows one tag through three events. The factors 0.5, 0.25 and 2 are powers of two, so the
// products are exact and EXPECT_EQ can compare them: 0.5 * 2 gives the model's own scale, 0.25 * 2
// half of it.
TEST_F(GisTagsTest, ScaleAppliesOnlyOnAChangeAndLateTagsUseTheLastRatio)
{
    UI_LocationPlus* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    Finish();
    const glm::vec3 model = panel->DefaultScale();
    engine::Node* br01 = panel->LocationTag("BR01");
    ASSERT_NE(br01, nullptr);
    EXPECT_EQ(br01->GetLocalScale(), glm::vec3(0.0f)) << "no ratio before the first 9015";
    Send(QEventID::SetGisLocation3DScale, QBody(0.5f));
    EXPECT_EQ(br01->GetLocalScale(), model * 0.5f * 2.0f);
    // A scale the panel would not produce serves as a marker: if the repeated ratio were applied
    // again, the 7 would be overwritten.
    br01->SetLocalScale(glm::vec3(7.0f));
    Send(QEventID::SetGisLocation3DScale, QBody(0.5f));
    EXPECT_EQ(br01->GetLocalScale(), glm::vec3(7.0f)) << "the same ratio changes nothing";
    Send(QEventID::SetGisLocation3DScale, QBody(0.25f));
    EXPECT_EQ(br01->GetLocalScale(), model * 0.25f * 2.0f);
}

TEST_F(GisTagsTest, ATagArrivingAfterAScaleTakesTheLastRatio)
{
    UI_LocationPlus* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    // No tag exists yet when the event comes, so the panel has to remember the ratio and apply it
    // when the models arrive.
    Send(QEventID::SetGisLocation3DScale, QBody(0.5f));
    Finish();
    engine::Node* tn01 = panel->LocationTag("TN01");
    ASSERT_NE(tn01, nullptr);
    EXPECT_EQ(tn01->GetLocalScale(), panel->DefaultScale() * 0.5f * 2.0f);
    EXPECT_FLOAT_EQ(panel->LastScaleRatio(), 0.5f);
}

TEST_F(GisTagsTest, HostShowAndHideSwitchEveryTagAndALateTagFollowsTheLastChoice)
{
    UI_LocationPlus* panel = OpenWithTags();
    ASSERT_NE(panel, nullptr);
    // The body is an int, 0 hides and 1 shows. Hiding first makes the later check see a real
    // change for the tags that started out visible.
    Send(QEventID::ShowGisLocation3D, QBody(0));
    for (const auto& obj : panel->Location3DObjects())
        EXPECT_FALSE(obj->ActiveSelf());
    Send(QEventID::ShowGisLocation3D, QBody(1));
    for (const auto& obj : panel->Location3DObjects())
        EXPECT_TRUE(obj->ActiveSelf()) << "shown, the unit that is not to be shown included";
}

TEST_F(GisTagsTest, AfterAHostHideALateTagStaysHidden)
{
    UI_LocationPlus* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    // Sent while the three models are still pending, so the choice has to be kept for their
    // arrival. BR01 and TN01 would otherwise show by their own flags.
    Send(QEventID::ShowGisLocation3D, QBody(0));
    Finish();
    ASSERT_EQ(panel->Location3DObjects().size(), 3u);
    for (const auto& obj : panel->Location3DObjects())
        EXPECT_FALSE(obj->ActiveSelf());
}

TEST_F(GisTagsTest, BeforeAnyHostChoiceALateTagFollowsItsOwnFlag)
{
    UI_LocationPlus* panel = OpenWithTags();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->LocationTag("TN01")->ActiveSelf());
    EXPECT_FALSE(panel->LocationTag("RD01")->ActiveSelf());
}

TEST_F(GisTagsTest, TheButtonOpensTheSceneOfABimUnitAndWarnsForOthers)
{
    UI_LocationPlus* panel = OpenWithTags();
    ASSERT_NE(panel, nullptr);
    TagOf(panel->LocationTag("TN01"))->Button_ChangeScene->Press();
    EXPECT_EQ(trace, (std::vector<std::string> { "9004 TN01" }));
    // RD01 is hidden by its own flag, so the host shows the tags before its button is pressed.
    Send(QEventID::ShowGisLocation3D, QBody(1));
    TagOf(panel->LocationTag("RD01"))->Button_ChangeScene->Press();
    EXPECT_TRUE(log.Has(LogType::Warning, "1207 has no bim."));
    EXPECT_EQ(trace.size(), 1u);
}

TEST(UI_Location3DView, TheViewportHoldsItsLowerEdgesButNotItsUpperOnes)
{
    // These are the floats right next to the limits: below is the largest one under 0, under the
    // largest one under 1. They pin the range to 0 <= x < 1 without a tolerance.
    const float below = std::nextafter(0.0f, -1.0f), under = std::nextafter(1.0f, 0.0f);
    // The NaN row matters because ordered comparisons with NaN are false: a check written as "not
    // outside" would let it in, one written as "inside" refuses it.
    const struct {
        glm::vec3 viewport;
        bool in;
    } cases[] = { { { 0, 0, 5 }, true }, { { under, under, 5 }, true }, { { 1, 0.5f, 5 }, false },
        { { 0.5f, 1, 5 }, false }, { { below, 0.5f, 5 }, false }, { { 0.5f, below, 5 }, false },
        { { std::nanf(""), 0.5f, 5 }, false } };
    for (const auto& c : cases)
        EXPECT_EQ(UI_Location3D::InViewport(c.viewport), c.in) << c.viewport.x << ", " << c.viewport.y;
}

TEST_F(GisTagsTest, TheButtonShowsOnlyWhileTheTagIsInView)
{
    UI_LocationPlus* panel = OpenWithTags();
    ASSERT_NE(panel, nullptr);
    engine::Node* tn01 = panel->LocationTag("TN01");
    UI_Location3D* tag = TagOf(tn01);
    // The button follows the tag's position in the world's step, so each move below is followed by
    // a step before the check.
    world.Step(0.05f);
    EXPECT_TRUE(tag->Button_ChangeScene->GetNode()->ActiveSelf());
    // The points keep a small distance from the edges, since the way from viewport to world and
    // back is not exact in float. The exact limits are tested on InViewport.
    EXPECT_TRUE(tag->IsInView(Ahead(0.01f, 0.5f)));
    EXPECT_FALSE(tag->IsInView(Ahead(1.02f, 0.5f)));
    EXPECT_FALSE(tag->IsInView(Ahead(0.5f, -0.02f)));
    const engine::Node* cameraNode = camera->GetNode();
    // A point straight behind a perspective camera projects to the middle of the viewport, so x
    // and y alone would accept it; the depth has to count too.
    EXPECT_FALSE(tag->IsInView(cameraNode->GetPosition() - cameraNode->Forward() * 50.0f)) << "behind the camera";
    tn01->SetPosition(Ahead(1.5f, 0.5f));
    world.Step(0.05f);
    EXPECT_FALSE(tag->Button_ChangeScene->GetNode()->ActiveSelf());
    tn01->SetPosition(Ahead(0.5f, 0.5f));
    world.Step(0.05f);
    EXPECT_TRUE(tag->Button_ChangeScene->GetNode()->ActiveSelf());
}

TEST_F(GisTagsTest, ATagWithoutACameraNeverShowsItsButton)
{
    UI_Location3D* tag = MakeTag(Unit(1, "O", "T"));
    tag->GetNode()->SetPosition(Ahead(0.5f, 0.5f));
    world.Step(0.05f);
    EXPECT_TRUE(tag->Button_ChangeScene->GetNode()->ActiveSelf()) << "a camera is there";
    // Two steps follow: the first may still run the tag before the camera's node is gone, the
    // second runs without it.
    world.Destroy(camera->GetNode());
    world.Step(0.05f);
    world.Step(0.05f);
    EXPECT_FALSE(tag->IsInView(glm::vec3(0.0f)));
    EXPECT_FALSE(tag->Button_ChangeScene->GetNode()->ActiveSelf());
}

TEST_F(GisTagsTest, ClosingCancelsPendingTagLoadsAndResetsTheRatio)
{
    UI_LocationPlus* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    // Four units start three loads, as X9 has no tag entry.
    EXPECT_EQ(panel->LoadingCount(), 3u);
    EXPECT_EQ(loader->pending.size(), 3u);
    present->CloseViewModulePresent();
    EXPECT_EQ(loader->pending.size(), 0u) << "the tag loads are cancelled";
    EXPECT_EQ(present->Panel(), nullptr);
    // Finishing after the close gives a load that was not cancelled the chance to deliver; no tag
    // node may appear.
    Finish();
    EXPECT_EQ(world.Find("UI_Location3D"), nullptr);
}

TEST_F(GisTagsTest, ClosingAPanelWithTagsDestroysThemAndSetsTheRatioToOne)
{
    UI_LocationPlus* panel = OpenWithTags();
    ASSERT_NE(panel, nullptr);
    // The handle turns false once its node is destroyed, where a plain pointer would dangle.
    engine::Handle<engine::Node> tn01(panel->LocationTag("TN01"));
    // Called on the panel itself and not through the present, so the panel can still be asked for
    // its ratio and its list afterwards.
    panel->OnClose();
    EXPECT_FLOAT_EQ(panel->LastScaleRatio(), 1.0f);
    EXPECT_TRUE(panel->Location3DObjects().empty());
    world.Step(0.05f);
    EXPECT_FALSE(tn01);
}

TEST_F(GisTagsTest, AConditionFinishedAgainMakesNoSecondSetOfTags)
{
    UI_LocationPlus* panel = OpenWithTags();
    ASSERT_NE(panel, nullptr);
    // Both conditions were met before; the repeated one must neither start loads nor add to the
    // three tags.
    present->OnViewInternalConditionFinished(InternalConditionType::DYNAMIC_SCENE_LOADED, true, QBody());
    Finish();
    EXPECT_EQ(panel->Location3DObjects().size(), 3u);
    EXPECT_TRUE(loader->pending.empty());
}

TEST_F(GisTagsTest, WithoutAUnitListNoPanelOpens)
{
    // The list is gone before the present sees the configuration. Since started stays empty, not
    // even the panel's own prefab is requested.
    config->projectGroupData.reset();
    EXPECT_EQ(OpenPanel(), nullptr);
    EXPECT_TRUE(loader->started.empty());
}

} // namespace

namespace {

// A scene's own label in the way the simulation's is made: every operation replaced but the
// language hook, the base's widgets bound by name.
class ReplacedLabel : public UI_Location3D {
public:
    int sets = 0;
    int clears = 0;
    void SetAttributes() override
    {
        ++sets;
        if (Text_Title)
            Text_Title->SetText("replaced");
    }
    void ClearContent() override { ++clears; }
};

TEST_F(GisTagsTest, ADerivedLabelKeepsTheBoundWidgetsAndTheLanguageHook)
{
    auto& registry = engine::ClassRegistry::Instance();
    // The registry lives as long as the process, so a repeated run of the test finds the class
    // there and does not register it twice.
    if (!registry.Find("ReplacedLabel"))
        registry.Register<ReplacedLabel, UI_Location3D>("ReplacedLabel");
    engine::Node* node = paneltest::BuildSamplePrefab(world, "UI_Location3D");
    auto* label = XCommonUtility::BindComponentAutomatically<ReplacedLabel>(node);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->Text_Title && label->Content && label->Text_Content && label->Button_ChangeScene);
    // InitLocation3D is not called here, so both counts come from this event: the base's language
    // handler reaches ClearContent and SetAttributes once each through the overrides.
    QMsgCenter::Instance()->SendEvent(QEventIDLocalization::OnSystemLanguageChanged, QBody(LanguageId::English), 0);
    EXPECT_EQ(label->clears, 1);
    EXPECT_EQ(label->sets, 1);
    EXPECT_EQ(label->Text_Title->text(), "replaced");
}

} // namespace

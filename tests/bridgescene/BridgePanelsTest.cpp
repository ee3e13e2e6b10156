// The bridge side panel with its minimap, the sub-project summary label, component picking with
// the info panel and the bridge's steel check, on the opening road with the sample panels.

#include "BridgeFixture.h"

#include "../app/PanelFixture.h"

#include "bridge/BIMBridge2DUIPresent.h"
#include "bridge/BIMBridge3DUIPresent.h"
#include "bridge/BIMBridgeInfoModule.h"
#include "bridge/BIMBridgeInfoPresent.h"
#include "bridge/BIMBridgeSteelPresent.h"

#include "modelgen/PipeHighlightableObject.h"

#include "services/ServicesClasses.h"
#include "services/camera/CameraControllerData.h"

#include "engine/Screen.h"
#include "engine/render/Camera.h"

#include <nlohmann/json.hpp>

using namespace bridgetest;

namespace {

// The view configuration pairs each module with its present by name. The names need not match:
// BIMBeamSteelModule is paired with BIMBridgeSteelPresent, and the steel tests find the present by
// its own type.
const char* kPanelsView = R"({"arrayViewModuleConfig":[{"view":"BIMBridgeView","arrayViewModulePlatformData":[
  {"arrayPlatform":[11],"arrayViewModuleData":[
   {"module":"BIMBridge2DUIModule","present":"BIMBridge2DUIPresent"},
   {"module":"BIMBridge3DUIModule","present":"BIMBridge3DUIPresent"},
   {"module":"BIMBridgeInfoModule","present":"BIMBridgeInfoPresent"},
   {"module":"BIMBeamSteelModule","present":"BIMBridgeSteelPresent"}]}]}]})";

// SP1..SP5 configured (SP9 too, never answered); SP1..SP5 and SP7 (not configured) answered.
const char* kFiveConfig = R"({"viewConfig":"view_bridge.json","assetName":["BIMBridge_BR01"],"loadingTime":1,
  "cameraConfig":{"cameraObjName":""},"minimapData":{"mapPosition":{"x":150,"y":90}},
  "uiData":{"arrayBridgeLocationData":[{"name":"SP1","distance":30,"position":{"x":1,"y":2,"z":3}},
    {"name":"SP9","distance":30},{"name":"SP2","distance":40},{"name":"SP3"},{"name":"SP4"},{"name":"SP5"}]}})";
// The details of SP1 cover three cases. Type 1 is unfinished and has more decimals than the label
// shows, type 4 is done with 6 of 6, and type 8 has a total of 0, which gives no label item. The
// other sub-projects have empty details, since their tests need only an id and a name.
const char* kFiveScheme = R"({"result":[
  {"bridge_project_id":11,"bridge_project_name":"一号","bridge_project_bim_id":"SP1","bridge_project_pile_prefix":"K",
   "sub_proj_pile_start_string":"1+100","sub_proj_pile_end_string":"1+200","bridge_unit_pile_length":"100",
   "details":[{"bridge_component_type":1,"bridge_component_type_string":"桩基","rate_daily_progress_detail_unit":"根",
     "total_num":12.34567,"rate_daily_progress_detail_num":3,"not_finished":9.34567},
    {"bridge_component_type":4,"bridge_component_type_string":"墩柱","total_num":6,"rate_daily_progress_detail_num":6},
    {"bridge_component_type":8,"bridge_component_type_string":"预制梁","total_num":0}]},
  {"bridge_project_id":12,"bridge_project_name":"二号","bridge_project_bim_id":"SP2","details":[]},
  {"bridge_project_id":13,"bridge_project_name":"三号","bridge_project_bim_id":"SP3","details":[]},
  {"bridge_project_id":14,"bridge_project_name":"四号","bridge_project_bim_id":"SP4","details":[]},
  {"bridge_project_id":15,"bridge_project_name":"五号","bridge_project_bim_id":"SP5","details":[]},
  {"bridge_project_id":17,"bridge_project_name":"七号","bridge_project_bim_id":"SP7","details":[]}]})";

// Adds the panels to the bridge fixture: sample prefabs, a larger model, a check camera and
// recorders for messages. A test calls OpenPanels first and then works through the presents found
// under the root view.
struct PanelsFixture : BridgeFixture {
    // Holds one entry for each SetCameraEnabled message, in order. A body without camera data is
    // recorded as off.
    std::vector<std::string> cameraSwitches;
    // Holds the messages recorded by the handlers in SetUp, apart from the fixture's trace. An int
    // body is added in brackets, so 5002 with 0 reads 5002(0), while a camera move reads 8005 and
    // its distance.
    std::vector<std::string> events;
    // Active from SetUp on. One test switches it off before opening, which is how the road without
    // a check camera is reached.
    engine::Node* checkCamera = nullptr;

    void SetUp() override
    {
        BridgeFixture::SetUp();
        RegisterFrameworkUIClasses();
        RegisterPanelClasses();
        services::RegisterServicesClasses();
        // Just the name UIRoot gets a node from this loader; other names get null.
        UIManager::SetBuiltinLoader([this](std::string_view name) -> engine::Node* {
            return name == "UIRoot" ? uitest::BuildUIRoot(world) : nullptr;
        });
        // Each lambda copies a pointer to a string literal, which outlives the loop and the later
        // prefab builds.
        for (const char* name : { "UI_BIMBridge", "UI_Minimap", "UI_BIMSummary3D", "UI_UnitInfoBase", "UI_CheckMode" })
            loader->prefabs[name] = [name](engine::World& w) { return paneltest::BuildSamplePrefab(w, name); };
        // Extends the fixture's model instead of replacing it. SP1 gains five parents, each
        // holding a B-9, and SPX is a sub-project node that the scheme answer does not mention.
        loader->prefabs["BIMBridge_BR01"] = [this](engine::World& w) {
            engine::Node* top = BuildModel(w);
            engine::Node* sp1 = top->Find("Model/Bridges/SP1");
            // The names cover the ways a parent can be read: type, position and length in
            // YZL_N_25, an unknown position in YZL_Q_25, a missing length in YZL_N, no known type
            // in Foo, and blanks that keep YZL N 25 from being a plain name.
            for (const char* type : { "YZL_N_25", "YZL_Q_25", "YZL_N", "Foo", "YZL N 25" })
                Component(w, w.CreateNode(type, sp1), "B-9", { concrete });
            Component(w, w.CreateNode("ZJ", w.CreateNode("SPX", top->Find("Model/Bridges"))), "ZJ-9", { concrete });
            return top;
        };
        // The steel test expects the copied component on layer 13, so the number there and the
        // name here belong together.
        world.SetLayerName(13, "Check");
        checkCamera = world.CreateNode("CheckCamera");
        checkCamera->AddComponent<engine::Camera>();
        auto* centre = QMsgCenter::Instance();
        centre->RegisterEvent(QEventIDCamera::SetCameraEnabled, OnEvent::Make(this, "8015", [this](int, QMsg* msg) {
            auto* data = msg->Body.As<CameraEnabledData>();
            cameraSwitches.push_back(data && data->enabled ? "on" : "off");
        }));
        // The init capture gives each handler a string of its own, since the handlers run long
        // after the loop's name is gone.
        for (auto [id, name] : { std::pair { QEventID::ShowTerrain, "5002" }, std::pair { QEventID::ChangeFSMState, "4001" },
                 std::pair { QEventID::RequestBridgeBimDetailScheme, "10006" } })
            centre->RegisterEvent(id, OnEvent::Make(this, name, [this, name = std::string(name)](int, QMsg* msg) {
                // A body of another type gives a null pointer here, and then the bare number is
                // recorded, as for 4001.
                const int* value = msg ? msg->Body.As<int>() : nullptr;
                events.push_back(name + (value ? "(" + std::to_string(*value) + ")" : std::string()));
            }));
        centre->RegisterEvent(QEventIDCamera::MoveCameraToPositionDirectly,
            OnEvent::Make(this, "8005", [this](int, QMsg* msg) {
                // The cast drops decimals, so a distance of 60.0 is recorded as 8005 60.
                if (auto* move = msg->Body.As<CameraAnimationData>())
                    events.push_back("8005 " + std::to_string(int(move->distance)));
            }));
    }
    // The screen is reached through a static accessor, so the portrait settings of one test would
    // still hold in the next. Both values are put back before the base fixture is torn down.
    void TearDown() override
    {
        engine::Screen::Current().SetOrientation(engine::ScreenOrientation::LandscapeLeft);
        engine::Screen::Current().SetResolution(1920, 1080);
        BridgeFixture::TearDown();
    }
    // Answers the downloads and the scheme query in the order in which the opening road asks for
    // them. An ASSERT that fails in here leaves just this helper and not the calling test, which
    // then goes on with panels that may be null.
    void OpenPanels(const char* config = kFiveConfig, const char* scheme = kFiveScheme)
    {
        Send(QEventID::InitBIMBridge, std::string("BR01"));
        ASSERT_TRUE(AnswerGet("BR01.json", config));
        ASSERT_TRUE(AnswerGet("view_bridge.json", kPanelsView));
        // The scene message and Finish have to come before the scheme answer, because AnswerPost
        // needs a query that has already been posted.
        Send(QEventID::OnChangeSceneSuccess, QBody(SceneType::BIMBridge));
        Finish();
        ASSERT_TRUE(AnswerPost<QueryBridgeBimSchemeResponse>("QueryBridgeBimScheme", scheme));
        Finish();
        Finish();
        ASSERT_NE(Side(), nullptr) << log.Dump();
    }
    // Searches by type below the root view. Side and Info use the result without a null check, so
    // they are meant for the time after the presents exist.
    template <class T> T* Find() const { return root->RootView()->GetComponentInChildren<T>(true); }
    UI_BIMBridge* Side() const { return Find<BIMBridge2DUIPresent>()->Panel(); }
    UI_BridgeInfo* Info() const { return Find<BIMBridgeInfoPresent>()->Panel(); }
    BIMBridgeSteelPresent* Steel() const { return Find<BIMBridgeSteelPresent>(); }
    // Picks the replies out of the trace by prefix and cuts off the first six characters, so
    // "reply 2004#@12" becomes "2004#@12". A shorter number would match more: "200" takes in both
    // 2003 and 2004.
    std::vector<std::string> Replies(const std::string& number) const
    {
        std::vector<std::string> out;
        for (const std::string& line : trace)
            if (line.rfind("reply " + number, 0) == 0)
                out.push_back(line.substr(6));
        return out;
    }
    // Skips the ray cast and hands the module a hit on the named node. The path starts below
    // Model/Bridges, as in SP1/ZJ/ZJ-1, and a path without a node fails here, before the module is
    // called.
    void Tap(const char* path)
    {
        engine::RaycastHit hit;
        hit.node = Model()->Find(std::string("Model/Bridges/") + path);
        ASSERT_TRUE(hit.node.Get()) << path;
        Find<BIMBridgeInfoModule>()->HitUnit(hit);
    }
    // Picks, answers the detail and enters the check through the panel's record.
    void Check(const char* path)
    {
        Tap(path);
        // This works for a component that has not been picked before. A second pick of the same
        // one is answered from the cached record, posts nothing and would leave no query to
        // answer.
        ASSERT_TRUE(AnswerPost<QueryBridgeBimDetailSchemeResponse>("QueryBridgeBimDetailScheme",
            R"({"result":[{"bridge_component_state":2,"construction_time":"2024-03-05"}]})"));
        // The panel gets its record through the answer above, and CheckSteel starts the check from
        // that record.
        ASSERT_NE(Info()->Data(), nullptr);
        Info()->CheckSteel();
    }
    std::vector<std::string> InfoLines() const
    {
        std::vector<std::string> lines;
        // Takes direct children in their order and skips hidden ones, so a line that is merely
        // switched off does not count as shown.
        for (engine::Node* child : Info()->LayoutGroup_Content->GetNode()->Children())
            if (auto* text = child->GetComponent<engine::ui::Text>(); text && child->ActiveSelf())
                lines.push_back(text->text());
        return lines;
    }
};

// SP9 is configured without an answer and SP7 is answered without a configuration, so neither gets
// an entry. Entries are looked up by bridge_project_id, which is why SP7 is asked for as 17.
TEST_F(PanelsFixture, ListHasOneEntryPerConfiguredAndAnsweredSubProject)
{
    OpenPanels();
    UI_BIMBridge* side = Side();
    EXPECT_EQ(side->EntryCount(), 5u);
    EXPECT_EQ(side->Entry(17), nullptr);
    EXPECT_EQ(side->LayoutGourp_Bridge->GetNode()->ChildCount(), 5u);
    EXPECT_EQ(side->Text_ProjectName->text(), "一号桥");
    auto* name = side->Entry(11)->GetNode()->Find("Image_Selected/Text_Name");
    EXPECT_EQ(name->GetComponent<engine::ui::Text>()->text(), "一号");
    auto* content = side->Entry(11)->GetNode()->Find("Image_Selected/Text_Content");
    EXPECT_FALSE(content->ActiveSelf());
    // The pile prefix K goes in front of both pile strings, so 1+100 becomes K1+100. The length
    // 100 is taken from the answer as text and gets its unit here.
    EXPECT_EQ(content->GetComponent<engine::ui::Text>()->text(), "起：K1+100\n止：K1+200\n总长度：100米");
    // With rich text off, a tag inside a server text is shown as plain characters and cannot
    // change the look of the entry.
    EXPECT_FALSE(content->GetComponent<engine::ui::Text>()->m_RichText);
    EXPECT_FALSE(side->Toggle_FullScreen->GetNode()->ActiveSelf());
    // The minimap rides in the side panel.
    UI_Minimap* map = Find<BIMBridge2DUIPresent>()->PanelMinimap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetNode()->GetParent(), side->Location->GetNode());
    EXPECT_EQ(map->RunningTweens(), 2u);
}

// The list keeps one entry on at a time. A choice sends 10017 and a 2004 reply with the project
// id, and choosing the entry that is already on sends nothing.
TEST_F(PanelsFixture, ChoosingEntriesSendsOnceAndTurnsThePreviousOneOff)
{
    OpenPanels();
    UI_BIMBridge* side = Side();
    // Marks the end of the opening messages, so that Since returns just what the clicks below add.
    const size_t from = trace.size();
    side->Entry(12)->OnPointerClick(*std::make_unique<engine::ui::PointerEventData>());
    side->Entry(12)->OnPointerClick(*std::make_unique<engine::ui::PointerEventData>());
    EXPECT_EQ(Since(from), (std::vector<std::string> { "10017", "reply 2004#@12" }));
    // Setting an entry from code has the same effect as a click: the previous entry goes off and a
    // reply with the new id is sent.
    side->Entry(11)->SetIsOn(true);
    EXPECT_FALSE(side->Entry(12)->isOn());
    // 80 is the height of a closed entry. The open one is higher because its content text is shown
    // as well.
    EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(side->Entry(12)->GetNode())->sizeDelta().y, 80.0f);
    EXPECT_GT(engine::ui::RectTransform::Of(side->Entry(11)->GetNode())->sizeDelta().y, 80.0f);
    EXPECT_TRUE(side->Entry(11)->GetNode()->Find("Image_Selected/Text_Content")->ActiveSelf());
    EXPECT_EQ(Replies("2004"), (std::vector<std::string> { "2004#@12", "2004#@11" }));
    // Once chosen, a tap cannot leave the list without an entry.
    side->Entry(11)->OnPointerClick(*std::make_unique<engine::ui::PointerEventData>());
    EXPECT_TRUE(side->Entry(11)->isOn());
}

TEST_F(PanelsFixture, HostChoiceScrollsToTheEntry)
{
    OpenPanels();
    struct Row {
        int id;
        float value;
    };
    // The expected values fit 1 - index / (count - 1). With five entries, 11 has index 0 and gives
    // 1, 13 has index 2 and gives 1 - 2/4 = 0.5, and 15 has index 4 and gives 0.
    for (Row row : { Row { 11, 1.0f }, Row { 13, 0.5f }, Row { 15, 0.0f } }) {
        Send(QEventID::APIChangeBridgeLocation, row.id);
        EXPECT_FLOAT_EQ(Side()->Scrollbar_Location->value(), row.value) << row.id;
        EXPECT_TRUE(Side()->Entry(row.id)->isOn());
    }
    // The id 99 belongs to no entry, so the request ends in a logged error.
    Send(QEventID::APIChangeBridgeLocation, 99);
    EXPECT_TRUE(HasError("Can not find bridge location id. 99"));
}

TEST_F(PanelsFixture, DestroyedEntriesLeaveTheListAtOnce)
{
    const char* one = R"({"viewConfig":"view_bridge.json","assetName":["BIMBridge_BR01"],"loadingTime":1,
      "cameraConfig":{"cameraObjName":""},"uiData":{"arrayBridgeLocationData":[{"name":"SP1"}]}})";
    OpenPanels(one);
    // A rebuild in the same frame (a language change) counts only the live entries.
    Find<BIMBridge2DUIPresent>()->OnSystemLanguageChanged(LanguageId {});
    // No frame has run since the rebuild, so an old entry still hanging in the layout would make
    // this 2.
    EXPECT_EQ(Side()->LayoutGourp_Bridge->GetNode()->ChildCount(), 1u);
    Send(QEventID::APIChangeBridgeLocation, 11);
    // With one entry, index / (count - 1) would be 0 / 0. The list has to stand at its top value
    // instead.
    EXPECT_FLOAT_EQ(Side()->Scrollbar_Location->value(), 1.0f);
}

TEST_F(PanelsFixture, ProgressTerrainAndBackSendTheirEvents)
{
    OpenPanels();
    UI_BIMBridge* side = Side();
    // Two rebuilds before the click show that listeners do not pile up: the single click on the
    // progress button must still give a single reply.
    Find<BIMBridge2DUIPresent>()->OnSystemLanguageChanged(LanguageId {});
    Find<BIMBridge2DUIPresent>()->OnSystemLanguageChanged(LanguageId {});
    side->Button_Progress->onClick.Invoke();
    EXPECT_EQ(Replies("2003"), (std::vector<std::string> { "2003#@7" }));
    // The value sent is the reverse of the toggle: on sends 0 and off sends 1.
    side->Toggle_Terrain->SetIsOn(true);
    side->Toggle_Terrain->SetIsOn(false);
    side->Button_Back->onClick.Invoke();
    EXPECT_EQ(events, (std::vector<std::string> { "5002(0)", "5002(1)", "4001" }));
}

// Checks the label and the camera move that choosing an entry sets off. Both use the sub-project's
// location data from the configuration and its details from the scheme answer.
TEST_F(PanelsFixture, SummaryLabelRoundsAmountsMarksFinishedTypesAndDoublesTheDistanceInPortrait)
{
    OpenPanels();
    engine::Screen::Current().SetResolution(1080, 2160);
    engine::Screen::Current().SetOrientation(engine::ScreenOrientation::Portrait);
    Side()->Entry(11)->SetIsOn(true);
    // SP1 is configured with a distance of 30, and portrait doubles it to 60.
    EXPECT_NE(std::find(events.begin(), events.end(), "8005 60"), events.end());
    UI_BIMBridge3D* label = Find<BIMBridge3DUIPresent>()->Panel();
    ASSERT_NE(label, nullptr);
    // Three details were answered, but type 8 has a total of 0 and gets no item. The items left
    // are the piles, with 3 done of about 12.3, and the piers, with 6 of 6, so just the second
    // carries the finish mark.
    ASSERT_EQ(label->Items().size(), 2u);
    engine::Node* piles = label->Items()[0].Get();
    EXPECT_FALSE(piles->FindChild("Image_Finish")->ActiveSelf());
    EXPECT_TRUE(label->Items()[1]->FindChild("Image_Finish")->ActiveSelf());
    std::vector<std::string> rows;
    for (engine::Node* row : piles->FindChild("LayoutGroup_Content")->Children())
        rows.push_back(row->GetComponent<engine::ui::Text>()->text());
    // Amounts are rounded to three decimals and lose trailing zeros: 12.34567 becomes 12.346,
    // 9.34567 becomes 9.346 and 3 stays 3. The unit comes from the same detail and is repeated in
    // each row.
    EXPECT_EQ(rows, (std::vector<std::string> { "桩基\t：12.346\t根", "实际\t：3\t根", "剩余\t：9.346\t根" }));
    EXPECT_EQ(label->GetNode()->GetPosition(), glm::vec3(1, 2, 3));
    engine::Screen::Current().SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    Side()->Entry(12)->SetIsOn(true);
    // SP2 has a distance of 40, which landscape leaves as it is.
    EXPECT_EQ(events.back().substr(0, 7), "8005 40");
}

// ScrollValue is static, so no fixture is needed. A width of 0 must give 0 and not a division by
// zero, while 150 of 300 gives 0.5.
TEST(MinimapTest, ScrollValueOfAMapWithoutWidthIsZero)
{
    EXPECT_FLOAT_EQ(UI_Minimap::ScrollValue(150.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(UI_Minimap::ScrollValue(150.0f, 300.0f), 0.5f);
}

// The component's number is its own node name, the type comes from its parent and the sub-project
// from the node above that. A failure in the type or the sub-project is logged and posts no query.
TEST_F(PanelsFixture, PickingResolvesTypeAndSubProject)
{
    OpenPanels();
    struct Row {
        const char* path;
        std::string posted; // the request's type and number, or the logged error
    };
    // YZL_N_25 gives type 8 from the part before the first underscore, and ZJ gives type 1. Foo
    // fails on the type, while SPX has a readable type but no progress data.
    for (const Row& row : { Row { "SP1/YZL_N_25/B-9", "8 B-9" }, Row { "SP1/ZJ/ZJ-1", "1 ZJ-1" },
             Row { "SP1/Foo/B-9", "Can not parse unit type! Foo" },
             Row { "SPX/ZJ/ZJ-9", "Can not find bridge progress data! SPX" } }) {
        const size_t calls = http->calls.size();
        Tap(row.path);
        // A new call means that the pick was resolved, so posted is compared with the request.
        // Without one, posted is the error to look for.
        if (http->calls.size() > calls) {
            const nlohmann::ordered_json& body = http->calls.back().body;
            EXPECT_EQ(std::to_string(body["build_type"].get<int>()) + " " + body["build_number"].get<std::string>(),
                row.posted);
            // The request carries the bridge_project_id of SP1, not its BIM id.
            EXPECT_EQ(body["sub_unit_id"], 11);
        } else {
            EXPECT_TRUE(HasError(row.posted)) << row.path;
        }
        // The outline stays on the tapped component whatever the pick gave.
        EXPECT_EQ(Find<BIMBridgeInfoModule>()->LastUnitSelected()->GetName(),
            Model()->Find(std::string("Model/Bridges/") + row.path)->GetName());
    }
}

TEST_F(PanelsFixture, TheSameComponentTwiceKeepsItsOutlineAndPostsOnce)
{
    OpenPanels();
    Tap("SP1/ZJ/ZJ-1");
    ASSERT_TRUE(AnswerPost<QueryBridgeBimDetailSchemeResponse>("QueryBridgeBimDetailScheme",
        R"({"result":[{"bridge_component_state":2,"construction_time":"2024-03-05","rate_daily_progress_detail_scheme_num":1}]})"));
    Tap("SP1/ZJ/ZJ-1");
    EXPECT_EQ(http->Count("QueryBridgeBimDetailScheme"), 1u);
    // The request message goes out for each tap. The cached record is found behind it, so the
    // count of posts stays at one while this count reaches two.
    EXPECT_EQ(std::count(events.begin(), events.end(), "10006"), 2);
    engine::Node* pile = Unit("SP1/ZJ/ZJ-1");
    // A second outline component on the node would mean that the repeated tap added one instead of
    // keeping the first.
    EXPECT_EQ(pile->GetComponents<modelgen::PipeHighlightableObject>().size(), 1u);
    EXPECT_TRUE(Info()->GetNode()->ActiveSelf());
    EXPECT_EQ(InfoLines(), (std::vector<std::string> { "构件类型：桩基", "构件编号：ZJ-1", "施工时间：2024-03-05" }));
    Find<BIMBridgeInfoModule>()->UnHitUnit();
    EXPECT_FALSE(Info()->GetNode()->ActiveSelf());
}

TEST_F(PanelsFixture, InfoLinesFollowTheStateAndButtonsTheSchemeNumber)
{
    OpenPanels();
    struct Row {
        int state;
        int schemes;
        std::vector<std::string> third; // the state line, if any
        size_t buttons;
    };
    // State 2 shows the construction date, 1 and 0 show a status text, and 7 is no known state and
    // adds no line. One button is there in each row, and a scheme number above zero adds the
    // second, whether it is 1 or 2.
    for (const Row& row : { Row { 2, 1, { "施工时间：2024-03-05" }, 2 }, Row { 1, 0, { "完成状态：正在施工" }, 1 },
             Row { 0, 2, { "完成状态：未施工" }, 2 }, Row { 7, 0, {}, 1 } }) {
        // The finished record is sent straight to the panel, so no pick and no server answer take
        // part in this test.
        auto data = std::make_shared<UI_BridgeInfoData>();
        data->unitTransform = Unit("SP1/ZJ/ZJ-1");
        data->bridge_component_type = BridgeUnitType::ZJ;
        data->bridge_component_number = "ZJ-1";
        data->bridge_component_project_id_union = 11;
        data->result = std::make_shared<QueryBridgeBimDetailSchemeResult>();
        data->result->bridge_component_state = BridgeUnitState(row.state);
        data->result->construction_time = "2024-03-05";
        data->result->rate_daily_progress_detail_scheme_num = row.schemes;
        Send(QEventID::OnBridgeBimDetailSchemeLoaded, QBody(data));
        std::vector<std::string> lines { "构件类型：桩基", "构件编号：ZJ-1" };
        lines.insert(lines.end(), row.third.begin(), row.third.end());
        EXPECT_EQ(InfoLines(), lines) << row.state;
        EXPECT_EQ(Info()->FunctionCount(), row.buttons) << row.state;
    }
    // The panel still holds the record of the last row. Its type goes into the reply as the number
    // 1, not as the name ZJ.
    Info()->ShowBridgeUnitScheme();
    EXPECT_EQ(Replies("2009").back(),
        R"(2009#@{"bridge_component_project_id_union":11,"bridge_component_type":1,"bridge_component_number":"ZJ-1"})");
}

TEST_F(PanelsFixture, SteelCheckShowsTheBeamLinesAndCopyAndGoesBackToTimeline)
{
    OpenPanels();
    Side()->Entry(11)->SetIsOn(true);
    // Drops what opening and choosing the entry recorded, so that the next comparison sees just
    // the switches made by the check.
    cameraSwitches.clear();
    Check("SP1/YZL_N_25/B-9");
    BIMBridgeSteelPresent* steel = Steel();
    EXPECT_EQ(manager->FSMBIMBridge().CurState(), XFSMStateBIMBridge::Check);
    EXPECT_EQ(cameraSwitches, (std::vector<std::string> { "off" }));
    EXPECT_TRUE(checkCamera->ActiveSelf());
    EXPECT_FALSE(Side()->GetNode()->ActiveSelf());
    EXPECT_FALSE(Info()->GetNode()->ActiveSelf());
    // YZL_N_25 is read in three parts: YZL gives the beam type, N the position and 25 the length
    // in metres.
    EXPECT_EQ(steel->PanelCheckMode()->Lines(), (std::vector<std::string> { "梁片类型：预制梁", "梁片位置：内边梁", "梁片长度：25米" }));
    engine::Node* copy = steel->CloneModel();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetLayer(), 13);
    // The copy is made see-through with an alpha of 0.25.
    EXPECT_FLOAT_EQ(copy->GetComponent<engine::MeshRenderer>()->Materials()[0]->GetColor("_Color").w, 0.25f);
    // The steel model's name is the parent's name with _1 added, so YZL_N_25 asks for YZL_N_25_1.
    EXPECT_EQ(loader->started.back(), "YZL_N_25_1");
    EXPECT_FLOAT_EQ(steel->Orbit()->IdealYaw(), 0.0f);
    EXPECT_FLOAT_EQ(steel->Orbit()->IdealPitch(), 45.0f);

    steel->PanelCheckMode()->Toggle_HideModel->SetIsOn(true);
    EXPECT_FALSE(copy->ActiveSelf());
    // Going back undoes the entry into the check: the main camera comes on again, the check camera
    // goes off, the side panel returns and the lines are cleared.
    steel->PanelCheckMode()->Button_Back->onClick.Invoke();
    EXPECT_EQ(manager->FSMBIMBridge().CurState(), XFSMStateBIMBridge::Timeline);
    EXPECT_EQ(cameraSwitches.back(), "on");
    EXPECT_TRUE(Side()->GetNode()->ActiveSelf());
    EXPECT_FALSE(checkCamera->ActiveSelf());
    EXPECT_TRUE(steel->PanelCheckMode()->Lines().empty());
    // The copy is looked for only after a frame has run, when its removal must be complete.
    world.Step(0.1f);
    EXPECT_EQ(steel->CloneModel(), nullptr);
}

TEST_F(PanelsFixture, CheckLinesOfShortOrUnknownParentNames)
{
    EXPECT_TRUE(BIMBridgeSteelPresent::CheckLines("YZL_N", BridgeUnitType::YZL).empty());
    // An unknown position such as Q leaves an empty line in its place, so the length stays the
    // third line. A name with fewer than three parts, like YZL_N above, gives no lines at all.
    EXPECT_EQ(BIMBridgeSteelPresent::CheckLines("YZL_Q_25", BridgeUnitType::YZL),
        (std::vector<std::string> { "梁片类型：预制梁", "", "梁片长度：25米" }));
    OpenPanels();
    Check("SP1/YZL_N/B-9");
    EXPECT_TRUE(Steel()->PanelCheckMode()->Lines().empty());
    // Missing lines do not stop the steel model, whose name is still built from the whole parent
    // name.
    EXPECT_EQ(loader->started.back(), "YZL_N_1");
}

TEST_F(PanelsFixture, ACheckWithoutCheckCameraReturnsToTimelineOnTheNextFrame)
{
    // This has to happen before opening: the search for the check camera does not find an inactive
    // node.
    checkCamera->SetActive(false);
    OpenPanels();
    Check("SP1/YZL_N_25/B-9");
    EXPECT_TRUE(HasError("Check camera is null!"));
    // The check is entered first and left one frame later, so the state still reads Check here.
    EXPECT_EQ(manager->FSMBIMBridge().CurState(), XFSMStateBIMBridge::Check);
    // The main camera was never switched off, so the scene keeps its picture although the check
    // failed.
    EXPECT_TRUE(cameraSwitches.empty());
    world.Step(0.1f);
    EXPECT_EQ(manager->FSMBIMBridge().CurState(), XFSMStateBIMBridge::Timeline);
    EXPECT_TRUE(Side()->GetNode()->ActiveSelf());
}

TEST_F(PanelsFixture, ASteelModelNameThatIsNoPlainNameLoadsNothing)
{
    OpenPanels();
    Check("SP1/YZL N 25/B-9");
    EXPECT_TRUE(HasError("Steel model name is not a plain name! YZL N 25_1"));
    // Only the steel model is refused because of the blanks in its name. The copy of the component
    // is still made, and nothing is left waiting for a load.
    EXPECT_NE(Steel()->CloneModel(), nullptr);
    EXPECT_FALSE(Steel()->IsLoadingSteel());
    EXPECT_NE(loader->started.back(), "YZL N 25_1");
}

} // namespace

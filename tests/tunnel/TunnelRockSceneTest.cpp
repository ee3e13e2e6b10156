// The sample tunnel's rock band, chainage and lining marks, the rock info panel, the alteration
// markers and the tunnel's screen panel, as the host and a user see them.

#include "TunnelSceneFixture.h"

#include "tunnel/BIMTunnel2DUIPresent.h"
#include "tunnel/BIMTunnelRockAndLiningPresent.h"
#include "tunnel/BIMTunnelRockInfoPresent.h"
#include "tunnel/BIMTunnelRockLevelStateModule.h"
#include "tunnel/UI_RockLevel3D.h"

#include "app/GlobalSetting.h"
#include "app/XFSMStateData.h"

#include "framework/UIMgr.h"

#include "engine/render/RGBTexture2D.h"
#include "engine/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

// Records the state changes and full screen switches sent over the message centre, next to what
// the base fixture offers. Each test calls Open first, because the listeners are registered and
// the tunnel is requested there.
struct TunnelRockSceneTest : TunnelSceneTest {
    // The payload is kept with the state, so a test can check its type and value after the handler
    // has returned.
    struct StateChange {
        XFSMState state;
        QBody data;
    };
    std::vector<StateChange> changes;
    std::vector<int> fullScreen;

    // The listeners are registered before the command goes out, so events sent during opening are
    // recorded too; the full screen test depends on that. Waiting has two stages: first the reply
    // for sub-unit 31, then the parts of the scene the tests touch.
    void Open()
    {
        auto* centre = QMsgCenter::Instance();
        centre->RegisterEvent(int(QEventID::ChangeFSMState), OnEvent::Make(this, "4001", [this](int, QMsg* msg) {
            if (auto* change = msg->Body.As<XFSMStateData>())
                changes.push_back({ change->state, change->data });
        }));
        centre->RegisterEvent(int(QEventID::SwitchFullScreen), OnEvent::Make(this, "9036", [this](int, QMsg* msg) {
            if (const int* on = msg->Body.As<int>())
                fullScreen.push_back(*on);
        }));
        view->ExecuteCommand("3000#@1205");
        ASSERT_TRUE(StepUntil([&] { return Has("3000#@1205#@31"); })) << log.Dump();
        // The second lining label stands for both, as the sample has two. The info present must
        // also have finished initialising, and the screen panel must exist, before a test may use
        // them.
        ASSERT_TRUE(StepUntil([&] {
            auto* info = engine::World::Current()->FindComponent<BIMTunnelRockInfoPresent>();
            return Lining(1) && info && info->IsInitialized() && TunnelPanel();
        })) << log.Dump();
    }
    // Gives null as long as the pivot or the child at that index does not exist, so it can be
    // polled while the scene is still being built.
    engine::Node* Lining(size_t index) const
    {
        engine::Node* pivot = At("RockLiningPivot/LiningPivot/LiningPivot");
        return pivot && index < pivot->ChildCount() ? pivot->GetChild(index)->Find("LiningTxt") : nullptr;
    }
    // Looked up through the current world on each call and null without its present, so no pointer
    // has to be kept between tests.
    static UI_TunnelRockInfo* InfoPanel()
    {
        auto* present = engine::World::Current()->FindComponent<BIMTunnelRockInfoPresent>();
        return present ? present->Panel() : nullptr;
    }
    static UI_BIMTunnel* TunnelPanel()
    {
        auto* present = engine::World::Current()->FindComponent<BIMTunnel2DUIPresent>();
        return present ? present->Panel() : nullptr;
    }
    // The highlight is the label's first child, and its own active flag is what counts. A null
    // label reads as unlit.
    static bool Lit(engine::Node* label) { return label && label->GetChild(0)->ActiveSelf(); }
    // The whole text must match and the node must be active up to the root, so a text left behind
    // on a hidden node does not count as shown.
    static bool ShowsText(engine::Node* top, const std::string& text)
    {
        bool found = false;
        top->Walk([&](engine::Node& node) {
            if (auto* t = node.GetComponent<engine::ui::Text>())
                found |= node.ActiveInHierarchy() && t->text() == text;
        });
        return found;
    }
    // Matches on the first text found at or below the button. The walk does not stop at a match,
    // so with equal captions the last one visited is returned.
    static engine::ui::Button* ButtonWith(engine::Node* top, const std::string& caption)
    {
        engine::ui::Button* found = nullptr;
        top->Walk([&](engine::Node& node) {
            auto* button = node.GetComponent<engine::ui::Button>();
            auto* text = node.GetComponentInChildren<engine::ui::Text>();
            if (button && text && node.ActiveInHierarchy() && text->text() == caption)
                found = button;
        });
        return found;
    }
    // Press and release are separated by a frame, so that they arrive as two touch phases and not
    // within one update. Three more frames give the scene time to react to the release.
    bool Tap(float x, float y)
    {
        view->Touch(0, TouchPhase::Began, x, y);
        view->Step(1.0f / 30.0f);
        view->Touch(0, TouchPhase::Ended, x, y);
        for (int i = 0; i < 3; ++i)
            view->Step(1.0f / 30.0f);
        return true;
    }
};

// Compares in 8-bit steps with a tolerance of one and a half, which absorbs the rounding of a
// stored channel. Alpha is not compared.
bool Near(const engine::Color& a, int r, int g, int b)
{
    return std::fabs(a.x * 255 - r) < 1.5f && std::fabs(a.y * 255 - g) < 1.5f && std::fabs(a.z * 255 - b) < 1.5f;
}

} // namespace

// The sample runs from 12000 to 12500 at scale 4, so it is 2000 units long. Ten intervals of 50
// metres give eleven marks, 200 units apart.
TEST_F(TunnelRockSceneTest, TheSampleTunnelCarriesItsBandAndMarks)
{
    Open();
    engine::Node* marks = At("RockLiningPivot/RockLevelPivot/RockLevelPivot");
    ASSERT_NE(marks, nullptr);
    ASSERT_EQ(marks->ChildCount(), 11u);
    // A node's name is its index, an underscore and its label. Only the two ends carry the
    // kilometre here, since it stays at 12 all the way.
    const char* names[] = { "0_12+000", "1_+050", "2_+100", "3_+150", "4_+200", "5_+250", "6_+300", "7_+350", "8_+400",
        "9_+450", "10_12+500" };
    for (size_t i = 0; i < 11; ++i) {
        engine::Node* mark = marks->GetChild(i);
        EXPECT_EQ(mark->GetName(), names[i]);
        EXPECT_FLOAT_EQ(mark->GetLocalPosition().z, 200.0f * float(i));
        EXPECT_TRUE(mark->ActiveSelf());
    }
    EXPECT_EQ(marks->GetChild(3)->Find("RockPileTxt")->GetComponent<engine::ui::Text>()->text(), "+150");
    EXPECT_FALSE(At("RockLiningPivot/RockLevelPivot/Templet")->ActiveSelf());

    // Two lining marks: 12000-12150 ends at 600 with its label centred at 300, 600 wide in world
    // units; 12150-12500 ends at 2000.
    engine::Node* first = Lining(0);
    engine::Node* second = Lining(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The pivot stands at the end of its stretch and the label is moved back by half the length:
    // 600 - 300 = 300, and for the second 2000 - 700 = 1300, the middle of 600 to 2000.
    EXPECT_FLOAT_EQ(first->GetParent()->GetLocalPosition().z, 600.0f);
    EXPECT_FLOAT_EQ(first->GetLocalPosition().z, -300.0f);
    EXPECT_FLOAT_EQ(second->GetParent()->GetLocalPosition().z, 2000.0f);
    EXPECT_FLOAT_EQ(second->GetLocalPosition().z, -700.0f);
    // The rect is in the label's local units, so its width is multiplied by the world scale before
    // it is compared. The second stretch is 350 metres, times 4 is 1400.
    const float scale = first->GetLossyScale().x;
    EXPECT_NEAR(engine::ui::RectTransform::Of(first)->rect().width * scale, 600.0f, 0.01f);
    EXPECT_NEAR(engine::ui::RectTransform::Of(second)->rect().width * scale, 1400.0f, 0.01f);
    EXPECT_TRUE(ShowsText(second, "S-Va"));
    EXPECT_FALSE(Lit(first));

    // The band: IV (#EF6C00) over the first 600 columns, V (#C62828) after them.
    auto* band = At("RockLiningPivot/RockLevelColor/ColorTexture")->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(band, nullptr);
    auto texture = std::dynamic_pointer_cast<engine::RGBTexture2D>(band->GetMaterial()->GetTexture("_BaseMap"));
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->HasMipChain());
    // The expected channels are the hex pairs in decimal, EF being 239 and 6C being 108. The
    // border falls at 150 / 500 * 2000 = 600, so column 599 is the last of IV and column 600 the
    // first of V.
    EXPECT_TRUE(Near(texture->GetPixel(0, 0), 239, 108, 0));
    EXPECT_TRUE(Near(texture->GetPixel(599, 499), 239, 108, 0));
    EXPECT_TRUE(Near(texture->GetPixel(600, 0), 198, 40, 40));
    EXPECT_TRUE(Near(texture->GetPixel(1999, 0), 198, 40, 40));
    EXPECT_FLOAT_EQ(band->GetMaterial()->GetFloat("_QueueOffset"), 1.0f);
    EXPECT_EQ(band->GetMaterial()->GetColor("_Color"), engine::Colors::White);
}

// One panel serves both labels. Pressing the second while the panel is open must replace the
// content, move the anchor and take the highlight from the first.
TEST_F(TunnelRockSceneTest, TappedLiningMarksLightUpAndMoveTheInfoPanel)
{
    Open();
    engine::Node* a = Lining(0);
    engine::Node* b = Lining(1);
    UI_TunnelRockInfo* panel = InfoPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->GetNode()->ActiveSelf()) << "opened hidden";
    EXPECT_EQ(panel->GetNode()->GetParent()->GetChild(0), panel->GetNode()) << "beneath its layer's panels";

    a->GetComponent<engine::ui::Button>()->Press();
    // The press only starts the request; the panel appears in a later frame, so the test steps
    // until it does.
    ASSERT_TRUE(StepUntil([&] { return panel->GetNode()->ActiveSelf(); }, 30));
    EXPECT_TRUE(Lit(a));
    EXPECT_TRUE(ShowsText(panel->GetNode(), "Jointed sandstone"));

    b->GetComponent<engine::ui::Button>()->Press();
    // The result is not checked here, because the expectations below report each part of the
    // switch on its own.
    StepUntil([&] { return Lit(b); }, 30);
    EXPECT_FALSE(Lit(a));
    EXPECT_TRUE(Lit(b));
    EXPECT_EQ(panel->Data()->unitTransform.Get(), b);
    EXPECT_TRUE(ShowsText(panel->GetNode(), "Weathered shale"));
    EXPECT_FALSE(ShowsText(panel->GetNode(), "Jointed sandstone"));
    // Exactly one entry proves that the first label's text was replaced and not added to.
    EXPECT_EQ(panel->ContentCount(), 1u);
    EXPECT_EQ(panel->FunctionCount(), 1u);
    // Anchored at the label's right edge: half its width along its own x.
    EXPECT_FLOAT_EQ(panel->AnchorPosition().x, engine::ui::RectTransform::Of(b)->rect().width * 0.5f);

    engine::ui::Button* proposal = ButtonWith(panel->GetNode(), "技术方案推荐");
    ASSERT_NE(proposal, nullptr);
    proposal->Press();
    ASSERT_TRUE(StepUntil([&] {
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix. The prefix is six characters long, which is why the JSON is cut out from index
        // 6.
        return std::any_of(replies.begin(), replies.end(), [](const std::string& r) { return r.rfind("3012#@", 0) == 0; });
    }, 10));
    const std::string reply
        = *std::find_if(replies.begin(), replies.end(), [](const std::string& r) { return r.rfind("3012#@", 0) == 0; });
    // The ordered variant keeps the keys as they were written. The default JSON type sorts them,
    // and the check of their order would then say nothing about the reply.
    const auto json = nlohmann::ordered_json::parse(reply.substr(6));
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string> { "rock_id", "rock_pile_start", "rock_pile_end", "rock",
                        "rock_geological_condition", "tunnel_assist" }));
    // The reply describes the second stretch, the one selected last. Its piles are in metres,
    // without the scene's factor of 4.
    EXPECT_EQ(json["rock_id"], 2);
    EXPECT_EQ(json["rock_pile_start"], 12150.0);
    EXPECT_EQ(json["rock_pile_end"], 12500.0);
    EXPECT_EQ(json["rock"], "V");
    EXPECT_EQ(json["rock_geological_condition"], "Weathered shale");
    EXPECT_EQ(json["tunnel_assist"], "Pipe roof");

    // A tap on empty sky hides the panel and puts the highlight out.
    Tap(60, 60);
    ASSERT_TRUE(StepUntil([&] { return !panel->GetNode()->ActiveSelf(); }, 30)) << log.Dump();
    // Hiding the panel must also reset the label, or the mark would stay lit with no panel
    // belonging to it.
    EXPECT_FALSE(Lit(b));
}

// The requests are sent straight to the message centre, so the texts can be chosen freely and need
// not come from the sample. An empty condition adds no content entry, while the function button
// stays in both cases.
TEST_F(TunnelRockSceneTest, BackEndTextsAreShownPlainAndAnEmptyConditionLeavesTheButtonOnly)
{
    Open();
    UI_TunnelRockInfo* panel = InfoPanel();
    ASSERT_NE(panel, nullptr);
    for (const char* condition : { "", "<color=red>Faulted</color> zone" }) {
        SCOPED_TRACE(condition);
        auto request = std::make_shared<UI_TunnelRockInfoData>();
        // The panel is placed by a label, so the request carries one even though no label was
        // pressed.
        request->unitTransform = Lining(0);
        request->rockData.rock_geological_condition = condition;
        QMsgCenter::Instance()->SendEvent(int(QEventID::RequestTunnelRockInfo), request, 0);
        // From the second pass on the panel is already active, so visibility alone would be
        // satisfied at once by the previous request. The data pointer tells the two apart.
        ASSERT_TRUE(StepUntil([&] { return panel->GetNode()->ActiveSelf() && panel->Data() == request; }, 30));
        EXPECT_EQ(panel->FunctionCount(), 1u);
        EXPECT_EQ(panel->ContentCount(), condition[0] ? 1u : 0u);
        panel->GetNode()->Walk([&](engine::Node& node) {
            if (auto* text = node.GetComponent<engine::ui::Text>(); text && condition[0] && text->text() == condition) {
                // With rich text on, the tags would be taken as markup and disappear from the
                // display.
                EXPECT_FALSE(text->m_RichText);
            }
        });
    }
    // The proposal reply is JSON whatever the texts hold.
    auto quoted = std::make_shared<UI_TunnelRockInfoData>();
    quoted->unitTransform = Lining(0);
    // Pasted into JSON unescaped, this value would close its string and add a key named x. The
    // line break below would be illegal inside a string. Six keys and unchanged values show that
    // both were escaped.
    quoted->rockData.rock = "IV\", \"x\":\"";
    quoted->rockData.tunnel_assist = "a\nb";
    QMsgCenter::Instance()->SendEvent(int(QEventID::RequestTunnelRockInfo), quoted, 0);
    ASSERT_TRUE(StepUntil([&] { return panel->Data() == quoted; }, 30));
    ButtonWith(panel->GetNode(), "技术方案推荐")->Press();
    StepUntil([&] { return !replies.empty() && replies.back().rfind("3012#@", 0) == 0; }, 10);
    auto reply = std::find_if(replies.begin(), replies.end(), [](const std::string& r) { return r.rfind("3012#@", 0) == 0; });
    ASSERT_NE(reply, replies.end());
    // Exceptions are turned off, so a malformed reply gives a discarded value. The next check then
    // fails and prints the reply, where a throw would end the test without it.
    const auto json = nlohmann::ordered_json::parse(reply->substr(6), nullptr, false);
    ASSERT_TRUE(json.is_object()) << *reply;
    EXPECT_EQ(json.size(), 6u);
    EXPECT_EQ(json["rock"], "IV\", \"x\":\"");
    EXPECT_EQ(json["tunnel_assist"], "a\nb");

    // The lining labels are plain too.
    EXPECT_FALSE(Lining(0)->GetComponentInChildren<engine::ui::Text>()->m_RichText);

    // An answer that is no rock info record shows nothing.
    panel->Hide();
    log.Clear();
    QMsgCenter::Instance()->SendEvent(int(QEventID::OnTunnelRockInfoLoaded), std::string("x"), 0);
    EXPECT_FALSE(panel->GetNode()->ActiveSelf());
    EXPECT_TRUE(log.Has(engine::LogType::Error, "UI_TunnelRockInfoData is null!")) << log.Dump();
}

// The module is called directly with conditions made here, because the sample supplies nothing
// that yields markers. Positions are in metres from the unit's start: 12350 - 12000 = 350, without
// the factor of 4 used for the band.
TEST_F(TunnelRockSceneTest, AlterationMarkersStandAtTheirChainageWhateverTheScale)
{
    Open();
    engine::Node* root = At("TunnelProgressPivot/RockLevelRoot");
    ASSERT_NE(root, nullptr);
    // The BIM tunnel delivers rock and lining stretches there: no markers, no message.
    EXPECT_EQ(root->ChildCount(), 0u);
    EXPECT_EQ(UIMgr::GetPanel(UI_RockLevel3D::NAME), nullptr);
    EXPECT_FALSE(log.Has(engine::LogType::Error, "QueryTunnelRockAlterRecordResponse is null!"));

    auto* module = engine::World::Current()->FindComponent<BIMTunnelRockLevelStateModule>();
    ASSERT_NE(module, nullptr);
    auto records = std::make_shared<QueryTunnelRockAlterRecordResponse>();
    // Takes the chainage, the level before the change and the level after it, in that order.
    auto alter = [](const char* pile, const char* src, const char* dst) {
        TunnelRockLevelResult r;
        r.rock_alter_pile_start = pile;
        r.rock_alter_src = src;
        r.rock_alter_dst = dst;
        return r;
    };
    // The new level is shown if there is one, otherwise the old one, and a record with neither
    // gets no marker. Four records therefore give three markers, labelled IV, III and V.
    records->result = { alter("12+350", "III", "IV"), alter("12+360", "III", ""), alter("12+370", "", "V"),
        alter("12+380", "", "") };
    auto progress = std::make_shared<QueryTunnelSubUnitDurationProgressStatResponse>();
    // The start pile given here is the zero point from which the markers are measured.
    progress->result.resize(1);
    progress->result[0].sub_unit_pile_start = 12000;
    progress->result[0].sub_unit_pile_end = 12500;
    InternalConditionMap conditions;
    conditions.insert(InternalConditionType::MODEL_LOAD_SUCCESS,
        InternalConditionData(InternalConditionType::MODEL_LOAD_SUCCESS, true, engine::Handle<engine::Node>(Model()), true));
    conditions.insert(InternalConditionType::BIM_TUNNEL_PROGRESSSTATE,
        InternalConditionData(InternalConditionType::BIM_TUNNEL_PROGRESSSTATE, true, progress, true));
    conditions.insert(InternalConditionType::BIM_TUNNEL_ROCK_LEVEL,
        InternalConditionData(InternalConditionType::BIM_TUNNEL_ROCK_LEVEL, true, records, true));
    module->OnAllInternalConditionsFinished(conditions);
    // Markers turn up over later frames. Waiting for at least three and then requiring exactly
    // three also catches a marker made for the empty record.
    ASSERT_TRUE(StepUntil([&] { return root->ChildCount() >= 3; }, 120)) << log.Dump();
    ASSERT_EQ(root->ChildCount(), 3u);
    struct Expect {
        float z;
        const char* mileage;
        const char* level;
    };
    const Expect expected[] = { { 350, "12+350", "IV" }, { 360, "12+360", "III" }, { 370, "12+370", "V" } };
    for (size_t i = 0; i < 3; ++i) {
        engine::Node* marker = root->GetChild(i);
        EXPECT_NEAR(marker->GetLocalPosition().z, expected[i].z, 1e-3f);
        EXPECT_EQ(marker->Find("background/Mileage")->GetComponent<engine::ui::Text>()->text(), expected[i].mileage);
        EXPECT_EQ(marker->Find("RockNum")->GetComponent<engine::ui::Text>()->text(), expected[i].level);
        EXPECT_EQ(marker->GetComponent<UI_RockLevel3D>(), nullptr) << "a marker is no panel";
    }

    // An empty progress answer makes none.
    UIMgr::ClosePanel(UI_RockLevel3D::NAME);
    // The conditions hold a shared pointer to this same answer, so clearing it here changes what
    // the second call receives.
    progress->result.clear();
    module->OnAllInternalConditionsFinished(conditions);
    // The condition is never met, so this simply lets frames pass in which a panel could still
    // appear.
    StepUntil([] { return false; }, 10);
    EXPECT_EQ(UIMgr::GetPanel(UI_RockLevel3D::NAME), nullptr);
}

// The state change and the closing of the panel both happen within the press, so they are checked
// without stepping. Only the reply to the host needs further frames. The panel pointer is not used
// again after the press.
TEST_F(TunnelRockSceneTest, TheScreenPanelLeadsBackToTheGis)
{
    Open();
    UI_BIMTunnel* panel = TunnelPanel();
    ASSERT_NE(panel->Button_Back.Get(), nullptr);
    EXPECT_FALSE(panel->Toggle_FullScreen->GetNode()->ActiveSelf()) << "the toggle is hidden";
    EXPECT_TRUE(fullScreen.empty());
    // Drops what opening may have recorded, so index 0 is the change caused by the button.
    changes.clear();
    panel->Button_Back->Press();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].state, XFSMState::GIS);
    // Null if the payload has another type, so this has to hold before the value is read.
    ASSERT_NE(changes[0].data.As<bool>(), nullptr);
    EXPECT_TRUE(*changes[0].data.As<bool>());
    EXPECT_EQ(UIMgr::GetPanel(UI_BIMTunnel::NAME), nullptr);
    ASSERT_TRUE(StepUntil([&] { return Has("7#@1"); })) << log.Dump();
}

TEST_F(TunnelRockSceneTest, FullScreenOnOpeningSwitchesTheHiddenToggleOn)
{
    // Set before Open, because the panel takes the value while it opens. It is put back to 0 at
    // the end, as the setting is global and would reach the tests that follow. The checks in
    // between do not end the test, so the reset is still reached.
    app::GlobalSetting::bFullScreen() = 1;
    Open();
    UI_BIMTunnel* panel = TunnelPanel();
    EXPECT_TRUE(panel->Toggle_FullScreen->isOn());
    // A single entry: switching the toggle on reports the change once and not a second time.
    EXPECT_EQ(fullScreen, std::vector<int> { 1 });
    app::GlobalSetting::bFullScreen() = 0;
}

// The refresh is called by hand with data made here. It must fill the texts, list only the
// configured unit's sub-units and preselect the configured one, all without sending a state
// change.
TEST_F(TunnelRockSceneTest, ARefreshFillsTheTextsAndRebuildsTheSelector)
{
    Open();
    UI_BIMTunnel* panel = TunnelPanel();
    EXPECT_EQ(panel->Text_Pile->text(), "起止桩号:") << "the refresh never runs here";
    changes.clear();

    auto data = std::make_shared<UI_BIMTunnelData>();
    data->Config = std::make_shared<BIMTunnelConfig>();
    data->Config->UnitID = 1205;
    data->Config->SubUnitID = 33;
    data->Pdata = std::make_shared<TunnelBuildSummaryResult>();
    // Decimals are cut after the second and not rounded: .6789 is shown as .67, where rounding
    // would give .68. A shorter fraction such as .5 is not padded.
    data->Pdata->sub_unit_pile_start_string = "12+345.6789";
    data->Pdata->sub_unit_pile_end_string = "12+345.5";
    // The total length comes from these numbers and not from the strings above, whose difference
    // would be far smaller than 500.
    data->Pdata->sub_unit_pile_start = 12000;
    data->Pdata->sub_unit_pile_end = 12500;
    data->Progress = std::make_shared<TunnelSubUnitProgress>();
    data->SubUnitData = std::make_shared<TunnelSubInfoDict>();
    TunnelSubUnitMap subUnits;
    // The ids go in ascending order, so sub-unit 33 ends up at index 2 of the selector.
    for (auto [id, name] : { std::pair { 31, "Left" }, { 32, "Right" }, { 33, "Adit" } }) {
        QuerySubUnitResult record;
        record.sub_unit_id = id;
        record.unit_proj_id = 1205;
        record.sub_unit_name = name;
        subUnits.insert(id, record);
    }
    // Belongs to unit 1206 while the configuration names 1205, so it must not add a fourth option.
    QuerySubUnitResult other;
    other.sub_unit_id = 41;
    other.unit_proj_id = 1206;
    TunnelSubUnitMap otherUnit;
    otherUnit.insert(41, other);
    data->SubUnitData->insert(1205, subUnits);
    data->SubUnitData->insert(1206, otherUnit);

    // Refreshed twice on purpose: if the options were appended and not rebuilt, there would be
    // six.
    panel->RefreshData(data);
    panel->RefreshData(data);
    EXPECT_EQ(panel->Text_Pile->text(), "起止桩号:12+345.67-12+345.5");
    EXPECT_EQ(panel->Text_Length->text(), "总长度:500.00米");
    // No finished length has been set yet, so the number is left out and only the caption and the
    // unit remain.
    EXPECT_EQ(panel->Text_Remain->text(), "剩余长度:米");
    EXPECT_EQ(panel->Dropdown_Project->options().size(), 3u);
    EXPECT_EQ(panel->DropList().size(), 3u);
    EXPECT_EQ(panel->Dropdown_Project->value(), 2);
    EXPECT_EQ(panel->Dropdown_Project->captionText.Get(*panel->Dropdown_Project)->text(), "Adit");
    EXPECT_TRUE(changes.empty()) << "the initial selection sends nothing";

    data->Progress->daily_detail_pile_length = "120.5";
    panel->RefreshData(data);
    // The total of 500 less the finished 120.5.
    EXPECT_EQ(panel->Text_Remain->text(), "剩余长度:379.5米");

    // A changed selection, unlike the one made by the refresh, does send a state change. Its
    // payload joins the unit and the first sub-unit's id.
    panel->Dropdown_Project->SetValue(0);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].state, XFSMState::BIMTunnel);
    ASSERT_NE(changes[0].data.As<std::string>(), nullptr);
    EXPECT_EQ(*changes[0].data.As<std::string>(), "1205#@31");
}

// Takes the conditions the module has already received and hands them back with one entry
// exchanged, so each difference in the result is due to that entry.
TEST_F(TunnelRockSceneTest, AnotherConfigurationBuildsNothingAndAMissingPivotOnlyTheBand)
{
    Open();
    auto* module = engine::World::Current()->FindComponent<BIMTunnelRockAndLingModule>();
    auto* present = engine::World::Current()->FindComponent<BIMTunnelRockAndLiningPresent>();
    ASSERT_NE(module, nullptr);
    ASSERT_NE(present, nullptr);
    EXPECT_FLOAT_EQ(module->Scale(), 4.0f);
    EXPECT_EQ(module->SpiltPileNum(), 10);
    InternalConditionMap conditions;
    for (const char* name : { InternalConditionType::BIM_CONFIG_LOADED, InternalConditionType::BIM_TUNNEL_ROCK_LINING_DATA,
             InternalConditionType::BIM_TUNNEL_ROCK_LEVEL_COLOR, InternalConditionType::MODEL_LOAD_SUCCESS })
        if (const InternalConditionData* c = module->GetInternalCondition(name))
            conditions.insert(name, *c);
    // All four must be present, as the entries are fetched and dereferenced below.
    ASSERT_EQ(conditions.size(), 4u);

    // Comparing this with the texture after each call shows whether the band was built again.
    const auto texture = present->Texture();
    // The base type is put where the derived BIMTunnelConfig is needed. The call must give up
    // before drawing anything and leave the previous texture in place.
    InternalConditionMap prediction = conditions;
    prediction.get(std::string(InternalConditionType::BIM_CONFIG_LOADED))->data
        = std::make_shared<BIMTunnelBaseConfig>();
    log.Clear();
    module->OnAllInternalConditionsFinished(prediction);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "BIMTunnelConfig is null!")) << log.Dump();
    EXPECT_EQ(present->Texture(), texture) << "nothing drawn again";

    InternalConditionMap bare = conditions;
    // A node without a RockLiningPivot below it. The marks have no place to go, but the texture
    // does not depend on the pivot and is built anew.
    bare.get(std::string(InternalConditionType::MODEL_LOAD_SUCCESS))->data = engine::Handle<engine::Node>(At("Tunnel"));
    module->OnAllInternalConditionsFinished(bare);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "没有找到 RockLiningPivot 节点！")) << log.Dump();
    EXPECT_NE(present->Texture(), texture) << "the band texture is still built";
    EXPECT_EQ(CountNamed(Model(), "LiningPivot"), 2) << "the template's parent and one spawned pivot";

    // Disposing sets both piles and the scale to -1, while the interval count keeps its configured
    // 10.
    module->Dispose();
    EXPECT_FLOAT_EQ(module->StartPile(), -1.0f);
    EXPECT_FLOAT_EQ(module->EndPile(), -1.0f);
    EXPECT_FLOAT_EQ(module->Scale(), -1.0f);
    EXPECT_EQ(module->SpiltPileNum(), 10);
}

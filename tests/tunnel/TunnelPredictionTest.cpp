// The geological prediction scene against the sample back end: manager, view, bands, labels and
// warnings, and the pure rules behind them.

#include "TunnelSceneFixture.h"

#include "tunnel/BIMPredicGeogle3DUIPresent.h"
#include "tunnel/BIMPredictGeoglePredictPresent.h"
#include "tunnel/BIMTunnelManager.h"
#include "tunnel/TunnelPredictionManager.h"
#include "tunnel/TunnelPredictionView.h"
#include "tunnel/TunnelText.h"
#include "tunnel/UI_TunnelPredict3DUI.h"
#include "tunnel/UI_TunnelPrediction.h"
#include "tunnel/UI_TunnelPredictionWarn.h"

#include "framework/WaitingManagerData.h"

#include "framework/Keystone.h"
#include "framework/LocalizationManager.h"
#include "framework/UIMgr.h"

#include "modelgen/PipeHighlightableObject.h"

#include "services/camera/CameraControllerData.h"

#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <limits>

namespace {

// ---- rules ------------------------------------------------------------------------------------

TEST(TunnelPredictionRules, LabelWidthFollowsTheStretchLength)
{
    struct Case {
        float length, width;
    };
    // The expected widths level off at both ends: lengths 10 and 13 both give 90, while 35 and 40
    // both give the full 350 passed in. Between these ends, 20 gives 200.
    for (const Case& c : std::vector<Case> { { 20, 200 }, { 10, 90 }, { 13, 90 }, { 40, 350 }, { 35, 350 } })
        EXPECT_FLOAT_EQ(UI_TunnelPredict3DUI::LabelWidth(350.0f, c.length), c.width) << c.length;
}

TEST(TunnelPredictionRules, HashFormatDropsZerosAndNeverPrintsNonFiniteNumbers)
{
    struct Case {
        double value;
        const char* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The fraction is rounded to three digits, so 1.23456 reads "1.235", and a zero before the
    // point is dropped, so 0.5 reads ".5". Plain zero gives an empty text, the same as NaN and
    // both infinities.
    for (const Case& c : std::vector<Case> { { 0, "" }, { 20, "20" }, { 0.5, ".5" }, { 1.23456, "1.235" }, { -3, "-3" },
             { 15.25, "15.25" }, { std::nan(""), "" }, { inf, "" }, { -inf, "" } })
        EXPECT_EQ(tunneltext::FormatHash3(c.value), c.text) << c.value;
}

TEST(TunnelPredictionRules, ChainagesThatOverflowDoNotRead)
{
    // The capture has to exist before the chainages are read, because the last check looks for a
    // message logged during those calls.
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(tunnelpredict::ReadPile("1+100"), 1100.0f);
    // The part before the plus counts kilometres, so "1+100" is 1 * 1000 + 100 = 1100. Here 1e38 *
    // 1000 is beyond the float range, and the reader answers -1 instead of infinity. The double
    // version meets the same limit at 1e308.
    EXPECT_FLOAT_EQ(tunnelpredict::ReadPile("1e38+0"), -1.0f);
    EXPECT_DOUBLE_EQ(tunnelpredict::ReadPileDouble("1e308+0"), -1.0);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Piles Error! 1e38+0"));
}

TEST(TunnelPredictionRules, BandsCentreOnTheirStretchInThePredictionsDirection)
{
    // 100 m to 130 m at scale 2 in a sub-unit starting at 80 m (scaled 160): 60 units long.
    EXPECT_FLOAT_EQ(BIMPredictGeoglePredictPresent::BandCentre(200.0, 160.0, 60.0f, true), 70.0f);
    // The start lies 200 - 160 = 40 units into the sub-unit. Forward, half the length is added (40
    // + 30 = 70); backward, it is subtracted (40 - 30 = 10).
    EXPECT_FLOAT_EQ(BIMPredictGeoglePredictPresent::BandCentre(200.0, 160.0, 60.0f, false), 10.0f);
}

TEST(TunnelPredictionRules, ReadingKeepsTheFirstOfRepeatedIdsAndLevels)
{
    QueryPredicRockLevelColorResponse colors;
    // "V" comes first in red and third in blue; red must survive, so a later entry may not
    // overwrite an earlier one.
    colors.RockLevelColor = { { "V", "#FF0000" }, { "IV", "#00FF00" }, { "V", "#0000FF" } };
    EXPECT_EQ(BIMPredictGeoglePredictModule::ReadColors(colors).at("V"), "#FF0000");

    QueryTunnelGeologyPredictListResponse list;
    list.result.resize(2);
    // Both results carry id 900 but different sub-units, and both situations of the first carry id
    // 7 but different levels. The surviving values 31 and "V" therefore show which entry was kept.
    list.result[0].predict_id = 900;
    list.result[0].predict_sub_unit_id_un = 31;
    list.result[0].predict_situations.resize(2);
    list.result[0].predict_situations[0].predict_situation_id = 7;
    list.result[0].predict_situations[0].predict_situation_rock_dst = "V";
    list.result[0].predict_situations[1].predict_situation_id = 7;
    list.result[0].predict_situations[1].predict_situation_rock_dst = "II";
    list.result[1].predict_id = 900;
    list.result[1].predict_sub_unit_id_un = 32;
    GeologyPredictDict table = tunnelpredict::ReadPredictions(list);
    // Stops the test here if the table has the wrong size, before the lookups below dereference
    // their results.
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table.get(900)->Sub_Tunnel_ID, 31);
    ASSERT_EQ(table.get(900)->situationDic.size(), 1u);
    EXPECT_EQ(table.get(900)->situationDic.get(7)->predict_situation_rock_dst, "V");
}

// Builds a prediction whose situations are numbered from 1 in the order of the given stretches.
// The length text is "20" for each of them, whatever the chainages say, and only situation 1 has a
// hazard, so tests can count on exactly one hazard for a non-empty list.
GeologyPredictData Prediction(const std::string& start, const std::string& end,
    std::vector<std::pair<std::string, std::string>> stretches)
{
    GeologyPredictData data;
    data.Start_Pile = start;
    data.End_Plie = end;
    int id = 1;
    for (const auto& [from, to] : stretches) {
        QueryGeologyPredictList situation;
        situation.predict_situation_id = id;
        situation.predict_situation_start = from;
        situation.predict_situation_end = to;
        situation.predict_situation_length = "20";
        situation.predict_situation_rock_dst = "V";
        situation.predict_situation_rock_src = "IV";
        situation.predict_situation_disasters = id == 1 ? "涌水" : "";
        // The id was already copied into the situation above, so the key and the stored id agree;
        // the increment only affects the next stretch.
        data.situationDic.insert(id++, situation);
    }
    return data;
}

TEST(TunnelPredictionRules, LabelsSitAtTheMiddleOfThePartWithinTheSubUnit)
{
    UI_TunnelPredict3DUIata data;
    data.Data = std::make_shared<GeologyPredictData>(Prediction("1+100", "1+150", { { "1+100", "1+120" } }));
    // The sub-unit's ends are given in scaled units, while the prediction's chainages are in
    // metres: 1+100 is 1100 m and becomes 2200 at scale 2.
    data.TunnelStartPile = 2000.0;
    data.TunnelEndPile = 3000.0;
    data.TunnelScale = 2.0f;
    auto display = UI_TunnelPredict3DUI::BuildPredict3DUI(data);
    ASSERT_TRUE(display);
    ASSERT_EQ(display->RockLevelTipsList.size(), 1u);
    const auto& tip = display->RockLevelTipsList[0];
    // Lengh is the scaled length, 20 m * 2 = 40, while OrignalTxt keeps the 20 metres that the
    // label prints.
    EXPECT_FLOAT_EQ(tip.Lengh, 40.0f);
    EXPECT_FLOAT_EQ(tip.OrignalTxt, 20.0f);
    // Half the scaled length plus the distance from the sub-unit's start: 20 + 200 = 220.
    EXPECT_FLOAT_EQ(tip.Pos, 0.5f * 40.0f + (2200.0f - 2000.0f));
    EXPECT_EQ(tunneltext::FormatHash3(tip.OrignalTxt), "20");
    EXPECT_FLOAT_EQ(display->RockLevelList[0].PileStart, 2200.0f);
    EXPECT_FLOAT_EQ(display->RockLevelList[0].Lengh, 40.0f);
    ASSERT_EQ(display->RockDisasterTipsList.size(), 1u);
    EXPECT_EQ(display->RockDisasterTipsList[0]->content, "涌水");

    // Past the sub-unit's end only the part within it counts.
    data.TunnelEndPile = 2210.0;
    // The stretch runs from 2200 to 2240, but the sub-unit now ends at 2210. That leaves 10 units,
    // whose middle is 5 + 200 = 205.
    EXPECT_FLOAT_EQ(UI_TunnelPredict3DUI::BuildPredict3DUI(data)->RockLevelTipsList[0].Pos, 0.5f * 10.0f + 200.0f);
}

TEST(TunnelPredictionRules, AnUnreadableChainageGivesNoInfiniteLength)
{
    engine::LogCapture log;
    UI_TunnelPredict3DUIata data;
    // The start chainage overflows a float, so a reader that let infinity through would spoil the
    // length and the position derived from it.
    data.Data = std::make_shared<GeologyPredictData>(Prediction("1+100", "1+150", { { "1e38+0", "1+120" } }));
    data.TunnelScale = 2.0f;
    auto display = UI_TunnelPredict3DUI::BuildPredict3DUI(data);
    ASSERT_TRUE(display);
    const auto& tip = display->RockLevelTipsList[0];
    EXPECT_TRUE(std::isfinite(tip.OrignalTxt) && std::isfinite(tip.Lengh) && std::isfinite(tip.Pos));
    // The printed label is checked as well as the numbers, since it is the text that the user
    // would see.
    EXPECT_EQ(UI_TunnelPredict3DUI::LabelText("V", tunneltext::FormatHash3(tip.OrignalTxt)).find("inf"),
        std::string::npos);
}

} // namespace

// ---- the scene --------------------------------------------------------------------------------

struct TunnelPredictionTest : TunnelSceneTest {
    // These lists and the counter are filled by the handlers registered in SetUp. Tests that
    // repeat an action clear the list first, so that an earlier message cannot satisfy a later
    // wait.
    std::vector<std::shared_ptr<TunnelPredictionConfig>> opened;
    std::vector<std::shared_ptr<CameraAnimationData>> flights;
    std::vector<std::shared_ptr<WaitingManagerData>> reports;
    int closes = 0;

    void SetUp() override
    {
        TunnelSceneTest::SetUp();
        // A fatal assertion inside the base SetUp only returns from that function, so the failure
        // has to be tested here before the message centre is used.
        if (HasFatalFailure())
            return;
        auto* centre = QMsgCenter::Instance();
        centre->RegisterEvent(QEventID::OpenTunnelPredictionView, OnEvent::Make(this, "16002", [this](int, QMsg* msg) {
            opened.push_back(msg->Body.Share<TunnelPredictionConfig>());
        }));
        centre->RegisterEvent(QEventID::CloseTunnelPredictionView,
            OnEvent::Make(this, "16003", [this](int, QMsg*) { ++closes; }));
        centre->RegisterEvent(QEventIDCamera::MoveCameraToPositionDirectly, OnEvent::Make(this, "8005", [this](int, QMsg* msg) {
            flights.push_back(msg->Body.Share<CameraAnimationData>());
        }));
        centre->RegisterEvent(QEventID::OnInitAnotherManager, OnEvent::Make(this, "4004", [this](int, QMsg* msg) {
            // Stores a copy of the report, so a test compares the values as they were when the
            // message arrived. A body of another type is ignored.
            if (auto* data = msg->Body.As<WaitingManagerData>())
                reports.push_back(std::make_shared<WaitingManagerData>(*data));
        }));
    }

    TunnelPredictionManager* Manager() const
    {
        // Gives null when id 16000 has no manager or one of another type; the test of the host
        // texts asserts this before relying on it.
        return dynamic_cast<TunnelPredictionManager*>(Keystone::Instance()->GetManager(16000));
    }
    template <class T> T* Find() const { return engine::World::Current()->FindComponent<T>(true); }
    // Opens the scene through the host command and waits for both the reply and the built
    // prediction tunnel, since either alone may leave the scene half ready. The awaited reply is
    // fixed to unit 1205 and sub-unit 31, so another text only succeeds if it leads to that same
    // reply.
    bool Open(const std::string& text = "8000#@1205#@31")
    {
        view->ExecuteCommand(text);
        return StepUntil([&] { return Has("8000#@1205#@31") && Find<BIMPredictGeoglePredictPresent>()
                                   && Find<BIMPredictGeoglePredictPresent>()->PredictTunnel(); });
    }
    engine::Node* Anchor(int subUnit) const { return At("GeogeolgyPiovt/" + std::to_string(subUnit)); }
    // Takes a snapshot of the bands that still exist, in the present's own order. The pointers are
    // plain ones, so call this again after a change of prediction instead of keeping the earlier
    // list.
    std::vector<engine::Node*> Bands() const
    {
        std::vector<engine::Node*> bands;
        if (auto* present = Find<BIMPredictGeoglePredictPresent>())
            for (const auto& band : present->Bands())
                if (band)
                    bands.push_back(band.Get());
        return bands;
    }
    static bool Outlined(engine::Node* band)
    {
        // A missing band or a missing component counts as not outlined, so tests can pass a node
        // without checking it first.
        auto* outline = band ? band->GetComponent<modelgen::PipeHighlightableObject>() : nullptr;
        return outline && outline->IsEnabled();
    }
    // Opening texts go to the manager directly; the opened configurations are collected.
    std::shared_ptr<TunnelPredictionConfig> OpenAt(const std::string& text)
    {
        opened.clear();
        QMsgCenter::Instance()->SendEvent(QEventID::InitTunnelPrediction, QBody(text), 0);
        // For a text that must not open anything, this wait runs to its limit of 120 and the
        // method then returns null.
        StepUntil([&] { return !opened.empty(); }, 120);
        return opened.empty() ? nullptr : opened.back();
    }
};

TEST_F(TunnelPredictionTest, HostTextsResolveTheSubUnitAndTheTunnelFaceFlag)
{
    ASSERT_TRUE(Manager());
    struct Case {
        std::string text;
        bool opens;
        int subUnit;
        bool face;
    };
    // A unit alone resolves to sub-unit 31, and only a flag of exactly 1 sets the tunnel face: 2
    // still opens, but with the flag off. A flag that is not a number refuses the opening
    // altogether.
    for (const Case& c : std::vector<Case> { { "1205", true, 31, false }, { "1205#@31#@1", true, 31, true },
             { "1205#@31#@2", true, 31, false }, { "1205#@32", true, 32, false }, { "1205#@31#@x", false, 0, false } }) {
        std::shared_ptr<TunnelPredictionConfig> config = OpenAt(c.text);
        ASSERT_EQ(bool(config), c.opens) << c.text;
        if (!config)
            continue;
        EXPECT_EQ(config->UnitID, 1205) << c.text;
        EXPECT_EQ(config->SubUnitID, c.subUnit) << c.text;
        EXPECT_EQ(config->IsEnterTunnelFace, c.face) << c.text;
        EXPECT_FLOAT_EQ(config->TunnelScale, 4.0f) << c.text;
    }
}

TEST_F(TunnelPredictionTest, AUnitOfNoLengthOpensAtScaleOne)
{
    TagDataArray tags;
    for (const auto& [index, tag] : Manager()->Resolver().TagAllConfigDict())
        tags.push_back(tag);
    // Copying the dictionary still shares its entries, so the tag and its project data are copied
    // too before they are changed. Otherwise the edit would reach into the data that the resolver
    // holds.
    auto dict = std::make_shared<TagDataDict>(*Manager()->Resolver().TagConfigDict());
    auto flat = std::make_shared<TagData>(*dict->at("TN01"));
    auto unit = std::make_shared<QueryUnitUnionResult>(*flat->projectData);
    // Equal ends make the length zero, which cannot serve as a divisor for the scale; the manager
    // is expected to log an error and fall back to 1.
    unit->pile_end = unit->pile_start;
    flat->projectData = unit;
    (*dict)["TN01"] = flat;
    // The changed dictionary has to reach the manager before the opening below, which computes the
    // scale from it.
    QMsgCenter::Instance()->SendEvent(QEventID::SetTagConfigToBIM, QBody(dict), 0);
    std::shared_ptr<TunnelPredictionConfig> config = OpenAt("1205");
    ASSERT_TRUE(config);
    EXPECT_FLOAT_EQ(config->TunnelScale, 1.0f);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Tunnel unit project length is 0, set tunnel scale to 1! TN01"));
}

TEST_F(TunnelPredictionTest, ResetBeforeAnyOpeningClosesNothing)
{
    QMsgCenter::Instance()->SendEvent(QEventID::ResetTunnelPrediction, QBody(), 0);
    // No step is needed before this check if the close is sent during the call; the second half of
    // the test shows that a reset after an opening does close, and does so once.
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(Manager()->IsInit());
    ASSERT_TRUE(Open());
    view->ExecuteCommand("3000#@1205");
    EXPECT_TRUE(StepUntil([&] { return closes == 1 && !Manager()->IsInit(); }));
}

TEST_F(TunnelPredictionTest, AFailedColourFileStillReportsTheManager)
{
    // Cuts the back end's address at the last "/api" to get the server root, under which the
    // configuration files are served.
    const std::string server = backend.Url().substr(0, backend.Url().rfind("/api"));
    struct Case {
        std::string root;
        std::string file;
        int status;
        bool success;
    };
    // An empty root, a body that is not JSON and a 404 all report failure. A well-formed file with
    // an empty colour list still reports success, even though BIMTunnelManager::ReadRockColorFile
    // rejects the same text.
    for (const Case& c : std::vector<Case> { { "", "", 200, false }, { server + "/files/", "not json", 200, false },
             { server + "/files/", "", 404, false }, { server + "/files/", R"({"RockLevelColor":[]})", 200, true } }) {
        // Without this, the report from the previous case would end the wait at once and be judged
        // against the wrong expectation.
        reports.clear();
        backend.SetFile("config_predict_tunnel_rocklevel_color.json", c.file, c.status);
        QMsgCenter::Instance()->SendEvent(QEventID::InitManagerConfig, QBody(c.root), 0);
        // Other managers may report through the same event, so only reports sent by 16000 count.
        // The assertion also guarantees that the search below finds one to dereference.
        ASSERT_TRUE(StepUntil([&] {
            return std::any_of(reports.begin(), reports.end(), [](auto& r) { return r->senderMgrID == 16000; });
        }, 120)) << c.file;
        auto mine = *std::find_if(reports.begin(), reports.end(), [](auto& r) { return r->senderMgrID == 16000; });
        EXPECT_EQ(mine->bSuccess, c.success) << c.file;
        EXPECT_EQ(mine->receiverMgrID, -1);
    }
}

TEST_F(TunnelPredictionTest, OpensWithBandsLabelsAndTipsAndReplies)
{
    ASSERT_TRUE(Open()) << log.Dump();
    EXPECT_TRUE(Has("7#@8"));
    std::vector<engine::Node*> bands = Bands();
    ASSERT_EQ(bands.size(), 4u);
    std::vector<std::string> names;
    for (engine::Node* band : bands)
        names.push_back(band->GetName());
    // Each situation has two bands, upper then lower, and both bear the situation's id as their
    // name. Taps read the id back from that name.
    EXPECT_EQ(names, (std::vector<std::string> { "7", "7", "9", "9" }));
    // Situation 7: 12+120 to 12+135 at scale 4 in a forward sub-unit starting at 12+000.
    engine::Node* upper = bands[0];
    // The start is 120 m * 4 = 480 units into the sub-unit, and the 15 m length gives 60 units, of
    // which half is added to reach the centre at 510.
    EXPECT_FLOAT_EQ(upper->GetLocalPosition().z, 480.0f + 30.0f);
    EXPECT_FLOAT_EQ(upper->GetLocalPosition().y, 0.05f);
    EXPECT_FLOAT_EQ(bands[1]->GetLocalPosition().y, -0.05f);
    // The length lies along z, so the z scale is the full 60 units, while x and y stay at a fixed
    // 1.05.
    EXPECT_EQ(upper->GetLocalScale(), glm::vec3(1.05f, 1.05f, 60.0f));
    auto* renderer = upper->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->GetMaterial());
    const engine::Color v = renderer->GetMaterial()->GetColor("_Color_Add");
    EXPECT_NEAR(v.x, 0xC6 / 255.0f, 1e-3f);
    // Only the alpha separates the halves here: 0.45 for the upper band and 0.6 for the lower one.
    EXPECT_FLOAT_EQ(v.w, 0.45f);
    EXPECT_FLOAT_EQ(bands[1]->GetComponent<engine::MeshRenderer>()->GetMaterial()->GetColor("_Color_Add").w, 0.6f);
    EXPECT_EQ(renderer->GetMaterial()->GetRenderQueue(), 3000);
    EXPECT_TRUE(upper->GetComponent<engine::MeshCollider>());
    EXPECT_TRUE(upper->ActiveInHierarchy());
    // The anchor template ends hidden, its copy shows.
    EXPECT_FALSE(At("GeoglyPredict")->ActiveSelf());
    engine::Node* anchor = Anchor(31);
    ASSERT_TRUE(anchor);
    EXPECT_TRUE(anchor->ActiveInHierarchy());
    EXPECT_EQ(anchor->Find("GeoglyPredictRockLevelLine/PredictRockUp")->ChildCount(), 4u);
    EXPECT_EQ(anchor->Find("GeoglyPredictRockLevel/PredictRockUp")->ChildCount(), 2u);
    ASSERT_EQ(anchor->Find("GeoglyPredictDisaster")->ChildCount(), 1u) << "situation 9 has no hazard";
    auto* labels = UIMgr::GetPanel<UI_TunnelPredict3DUI>();
    ASSERT_TRUE(labels);
    ASSERT_EQ(labels->RockLevelInfos().size(), 4u);
    EXPECT_EQ(labels->RockLevelInfos()[0].RockLevelTxt->text(), "V级\n15米");
    EXPECT_EQ(labels->RockLevelInfos()[1].RockLevelTxt->text(), "IV级\n15米");
    // Back-end texts are shown as they are, never as markup.
    EXPECT_FALSE(labels->RockLevelInfos()[0].RockLevelTxt->m_RichText);
    engine::Node* start = anchor->Find("Info/StartPile/StartPileText");
    EXPECT_EQ(start->GetChild(0)->GetComponent<engine::ui::Text>()->text(), "12+120");
    // The pile markers stand 45 units outside the prediction: 480 - 45 = 435 at the start and, for
    // the end at 150 m * 4 = 600, 600 + 45 = 645.
    EXPECT_FLOAT_EQ(start->GetLocalPosition().z, 480.0f - 45.0f);
    EXPECT_FLOAT_EQ(anchor->Find("Info/EndPile/EndPileText")->GetLocalPosition().z, 600.0f + 45.0f);

    // The detail button names the opened sub-unit.
    auto* panel = UIMgr::GetPanel<UI_TunnelPrediction>();
    ASSERT_TRUE(panel && panel->Button_Detail);
    // The button is invoked directly, and the reply must carry the sub-unit, 31, not the unit.
    panel->Button_Detail->onClick.Invoke();
    EXPECT_TRUE(Has("8004#@31"));

    // A language change rewrites the units.
    LocalizationManager::Instance()->SetSystemLanguage(LanguageId::English);
    // Read straight after the change without a step, so the labels have to be rewritten while the
    // language is being set.
    EXPECT_EQ(labels->RockLevelInfos()[0].RockLevelTxt->text(), "V class\n15 m");
}

TEST_F(TunnelPredictionTest, TapsAndHostCommandsOutlineAndMoveTheCamera)
{
    ASSERT_TRUE(Open()) << log.Dump();
    auto* present = Find<BIMPredictGeoglePredictPresent>();
    std::vector<engine::Node*> bands = Bands();
    ASSERT_EQ(bands.size(), 4u);
    // Feeds the present a hit that holds only a node, which tests its reaction without depending
    // on the camera or on a ray meeting the collider.
    auto tap = [&](engine::Node* node) {
        engine::RaycastHit hit;
        hit.node = node;
        present->OnTapHit(hit);
    };
    replies.clear();
    tap(bands[2]);
    // Tapping one band of situation 9 outlines both of its bands, and the reply names the
    // situation once.
    EXPECT_TRUE(Outlined(bands[2]) && Outlined(bands[3]));
    EXPECT_FALSE(Outlined(bands[0]));
    EXPECT_TRUE(Has("8003#@9"));
    // Names that are not decimal ids count for nothing.
    replies.clear();
    // The names cover plain text, a trailing letter, a leading space and a hexadecimal prefix. A
    // lenient number parser would accept the last three in part, so the whole name has to consist
    // of digits.
    for (const char* name : { "CZS_upper", "9x", " 9", "0x9" }) {
        bands[0]->SetName(name);
        tap(bands[0]);
    }
    // The proper name is put back before the host selects situation 7 below, because bands are
    // identified by it.
    bands[0]->SetName("7");
    EXPECT_TRUE(replies.empty());
    EXPECT_TRUE(Outlined(bands[2]));
    present->OnTapMissed();
    EXPECT_FALSE(Outlined(bands[2]));
    // A missed tap clears the outline and replies with the bare command, without an id.
    EXPECT_TRUE(Has("8003"));

    view->ExecuteCommand("8003#@7");
    ASSERT_TRUE(StepUntil([&] { return !flights.empty(); }, 30));
    EXPECT_TRUE(Outlined(bands[0]) && Outlined(bands[1]));
    // Selecting from the host also moves the camera, and the target is the upper band of the
    // situation.
    EXPECT_EQ(flights.back()->position, bands[0]->GetPosition());
    EXPECT_EQ(flights.back()->rotation, glm::vec3(30.0f, -90.0f, 0.0f));
    EXPECT_FLOAT_EQ(flights.back()->distance, 300.0f);
    EXPECT_FALSE(flights.back()->bSaveData);

    replies.clear();
    view->ExecuteCommand("8002#@900");
    view->ExecuteCommand("8002#@777");
    StepUntil([&] { return Has("8002#@777"); }, 30);
    // Exactly one reply is expected from the two commands: 900, the prediction already shown, adds
    // none, while the unknown 777 is echoed and logged and leaves the four bands in place.
    EXPECT_EQ(replies, (std::vector<std::string> { "8002#@777" }));
    EXPECT_TRUE(log.Has(engine::LogType::Error, "ChangePredictionPile Current PredictData do not contains this gp_id :777"));
    EXPECT_EQ(Bands().size(), 4u);

    // Hidden by the host, the bands of another prediction come hidden.
    view->ExecuteCommand("8005#@0");
    view->ExecuteCommand("8002#@901");
    ASSERT_TRUE(StepUntil([&] { return Has("8002#@901"); }, 30));
    // The list is fetched anew because the change of prediction builds other bands; prediction 901
    // has one situation, hence two.
    std::vector<engine::Node*> next = Bands();
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[0]->GetName(), "11");
    // The visibility chosen by the host has to outlive the bands it was set on, so new bands start
    // hidden until 8005 shows them again.
    for (engine::Node* band : next)
        EXPECT_FALSE(band->ActiveSelf());
    view->ExecuteCommand("8005#@1");
    StepUntil([&] { return next[0]->ActiveSelf(); }, 10);
    EXPECT_TRUE(next[0]->ActiveSelf());
}

TEST_F(TunnelPredictionTest, AnUnreadableSituationChainageMakesNoBand)
{
    ASSERT_TRUE(Open()) << log.Dump();
    auto prediction = std::make_shared<GeologyPredictData>(Prediction("12+100", "12+200", { { "12+100", "12+110" }, { "bad", "12+130" } }));
    // The helper leaves the sub-unit unset, so it is filled in here to match the one that is open.
    prediction->Sub_Tunnel_ID = 31;
    QMsgCenter::Instance()->SendEvent(QEventID::PresentChangePredcitonPile, QBody(prediction), 0);
    std::vector<engine::Node*> bands = Bands();
    // Situation 1 yields its two bands and situation 2, whose start cannot be read, yields none;
    // one bad entry does not cost the others theirs. The bands are read without a step, so the
    // event must be handled during the send.
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0]->GetName(), "1");
    EXPECT_TRUE(log.Has(engine::LogType::Error, "OutLinePredict situation chainage is invalid :2"));
}

TEST_F(TunnelPredictionTest, HazardTipsOpenTheWarningUntilTheNextTouch)
{
    ASSERT_TRUE(Open()) << log.Dump();
    engine::Node* icon = Anchor(31)->Find("GeoglyPredictDisaster")->GetChild(0)->Find("Panel/Icorn");
    ASSERT_TRUE(icon);
    auto* warn = UIMgr::GetPanel<UI_TunnelPredictionWarn>();
    ASSERT_TRUE(warn);
    icon->GetComponent<engine::ui::Button>()->onClick.Invoke();
    ASSERT_TRUE(warn->GetNode()->ActiveSelf());
    ASSERT_EQ(warn->ContentCount(), 1u);
    EXPECT_TRUE(warn->IsDetected);
    auto data = std::dynamic_pointer_cast<UI_TunnelPredictionWarnData>(warn->Data());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->content, "涌水");
    EXPECT_EQ(data->predict_situation_id, 7);
    int plain = 0;
    // Counts only texts that match the hazard exactly and have rich text off, so the expected
    // total of 1 also fails if the content appears twice or as markup.
    for (engine::ui::Text* text : warn->GetNode()->GetComponentsInChildren<engine::ui::Text>(true))
        plain += text->text() == "涌水" && !text->m_RichText;
    EXPECT_EQ(plain, 1);
    // One frame passes without a touch to show that the warning stays open by itself and that the
    // touch below is what closes it.
    view->Step(1.0f / 30.0f);
    EXPECT_TRUE(warn->GetNode()->ActiveSelf());
    view->Touch(0, ::TouchPhase::Began, 100, 100);
    StepUntil([&] { return !warn->GetNode()->ActiveSelf(); }, 10);
    EXPECT_FALSE(warn->GetNode()->ActiveSelf());
    EXPECT_FALSE(warn->IsDetected);
    // Ends the touch begun above, so that no finger is left down when the test finishes.
    view->Touch(0, ::TouchPhase::Ended, 100, 100);
}

TEST_F(TunnelPredictionTest, ShowingTheLabelsSwitchesTheAnchorThenOnlyTheTips)
{
    ASSERT_TRUE(Open()) << log.Dump();
    engine::Node* anchor = Anchor(31);
    view->ExecuteCommand("8006#@0");
    StepUntil([&] { return !anchor->ActiveSelf(); }, 10);
    EXPECT_FALSE(anchor->ActiveSelf());
    // A value that cannot be read must not keep the valid command after it from showing the
    // anchor.
    view->ExecuteCommand("8006#@x");
    view->ExecuteCommand("8006#@1");
    StepUntil([&] { return anchor->ActiveSelf(); }, 10);
    EXPECT_TRUE(anchor->ActiveSelf());

    // After a change of prediction only the hazard tips switch; the earlier anchor stays.
    view->ExecuteCommand("8002#@901");
    ASSERT_TRUE(StepUntil([&] { return Has("8002#@901"); }, 30));
    engine::Node* other = Anchor(32);
    ASSERT_TRUE(other && other->ActiveSelf());
    // The earlier anchor is emptied but not hidden: its labels are gone and its start marker is
    // back at zero, yet the node stays active.
    EXPECT_EQ(anchor->Find("GeoglyPredictRockLevel/PredictRockUp")->ChildCount(), 0u);
    EXPECT_TRUE(anchor->ActiveSelf());
    EXPECT_FLOAT_EQ(anchor->Find("Info/StartPile/StartPileText")->GetLocalPosition().z, 0.0f);
    // From here on the same command reaches only the hazard tips of the current anchor, so the
    // tips go dark while the anchor itself remains active.
    view->ExecuteCommand("8006#@0");
    engine::Node* tips = other->Find("GeoglyPredictDisaster");
    StepUntil([&] { return !tips->ActiveSelf(); }, 10);
    EXPECT_FALSE(tips->ActiveSelf());
    EXPECT_TRUE(other->ActiveSelf());
}

TEST_F(TunnelPredictionTest, AFailedViewConfigurationClosesThePanelWithoutReply)
{
    ASSERT_TRUE(Open()) << log.Dump();
    // The view closed, then opened again with a configuration naming a missing view file.
    auto broken = std::make_shared<TunnelPredictionConfig>(*opened.back());
    broken->viewConfig = "missing_view.json";
    Manager()->Config(broken);
    QMsgCenter::Instance()->SendEvent(QEventID::CloseTunnelPredictionView, QBody(), 0);
    // The reply of the first, successful opening has to be dropped, or the final check would find
    // it.
    replies.clear();
    QMsgCenter::Instance()->SendEvent(QEventID::OpenTunnelPredictionView, QBody(broken), 0);
    ASSERT_TRUE(StepUntil([&] { return Has("10001#@Tunnel config QViewModuleConfig is null!"); })) << log.Dump();
    // The result is ignored on purpose: the wait gives a wrongly sent reply time to arrive before
    // the next line checks that there is none.
    StepUntil([&] { return Has("8000#@1205#@31"); }, 90);
    EXPECT_FALSE(Has("8000#@1205#@31"));
}

TEST_F(TunnelPredictionTest, WithoutAPredictionListOnlyTheTunnelIsBuilt)
{
    backend.SetFault(sample::BackendFault::Status500, "QueryTunnelGeologyPredictList");
    // Open is not used here because it also waits for the prediction tunnel, which this test
    // expects never to be built.
    view->ExecuteCommand("8000#@1205#@31");
    ASSERT_TRUE(StepUntil([&] { return Has("8000#@1205#@31"); })) << log.Dump();
    // The reply alone does not show that the loading has run its course, so the test also waits
    // for this trace entry before checking that nodes are absent.
    ASSERT_TRUE(StepUntil([&] { return std::count(trace.begin(), trace.end(), "11046") > 0; }));
    EXPECT_EQ(Model()->Find("PredicatTunnel"), nullptr);
    EXPECT_EQ(Anchor(31)->Find("GeoglyPredictRockLevel/PredictRockUp")->ChildCount(), 0u);
}

TEST(TunnelPredictionRules, AColourFileWithoutColoursIsNotPassedOn)
{
    engine::LogCapture log;
    // Text that parses but holds no colours and text that does not parse both give a false result,
    // with different log messages to tell them apart.
    EXPECT_FALSE(BIMTunnelManager::ReadRockColorFile(R"({"RockLevelColor":[]})"));
    EXPECT_TRUE(log.Has(engine::LogType::Error, "QueryPredicRockLevelColorResponse Count is 0"));
    EXPECT_FALSE(BIMTunnelManager::ReadRockColorFile("no json"));
    EXPECT_TRUE(log.Has(engine::LogType::Error, "QueryPredicRockLevelColorResponse  response is null!"));
    EXPECT_TRUE(BIMTunnelManager::ReadRockColorFile(R"({"RockLevelColor":[{"rockLevel":"V","color":"#FF0000"}]})"));
}

TEST(TunnelPredictionRules, PivotPathsWithATrailingSlashFindTheirNode)
{
    engine::World world;
    engine::Node* anchor = world.CreateNode("31");
    engine::Node* level = world.CreateNode("GeoglyPredictRockLevel", anchor);
    engine::Node* up = world.CreateNode("PredictRockUp", level);
    // Paths are accepted with or without a slash at the end and lead to the same node.
    EXPECT_EQ(anchor->Find("GeoglyPredictRockLevel/PredictRockUp/"), up);
    EXPECT_EQ(anchor->Find("GeoglyPredictRockLevel/PredictRockUp"), up);
    // The trailing slash must not make a missing last part resolve to its parent; the answer is
    // null.
    EXPECT_EQ(anchor->Find("GeoglyPredictRockLevel/PredictRockDown/"), nullptr);
}

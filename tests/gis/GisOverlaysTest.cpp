// Tunnel strips, geology warnings and site cameras on the opened GIS view, over the packed
// sample's terrain (path "TN01-L": 11 points from x -1000 to 1000 at y 90, z -30).
#include "GisViewFixture.h"

#include "gis/GISExceptionPresent.h"
#include "gis/GISTunnelProgressPresent.h"
#include "gis/GISVideoPresent.h"
#include "gis/GisOverlaySupport.h"
#include "gis/UI_Exception.h"
#include "gis/UI_GISTunnelProgress3D.h"
#include "gis/UI_Video3D.h"

#include "app/GlobalUtility.h"
#include "app/CommandText.h"
#include "app/PostUrlResponses.h"

#include "framework/JsonRecord.h"

#include "services/camera/CameraControllerData.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>

using namespace gistest;

namespace {

// Module names here must match the strings passed to Present<T>(), since that is how the fixture
// finds each overlay again.
const std::string kOverlayViewConfig = R"({"arrayViewModuleConfig":[{"view":"GisView",
  "arrayViewModulePlatformData":[{"arrayPlatform":[11],"arrayViewModuleData":[
    {"module":"StaticTerrainModule","present":"StaticTerrainPresent"},
    {"module":"GISTunnelProgressModule","present":"GISTunnelProgressPresent"},
    {"module":"GISExceptionModule","present":"GISExceptionPresent"},
    {"module":"GISVideoModule","present":"GISVideoPresent"}]}]}]})";

// Opens the GIS view with its overlays and records the messages they send. Tests feed data in
// through events, then check the drawn nodes, the log and these records.
struct Overlays : GisViewFixture {
    std::vector<std::string> replies;
    std::vector<std::shared_ptr<CameraAnimationData>> flights;
    std::vector<std::shared_ptr<QueryTunnelDailyRecordDetailProcessRecentResult>> enters;
    int requests9019 = 0, requests9025 = 0, requests9030 = 0;

    void SetUp() override
    {
        // The base set-up must run first, because the next statement writes into config.
        GisViewFixture::SetUp();
        // Only III and V have a colour. Level II is left out, and the white-paint test depends on
        // that gap.
        config->dictRockLevelColor = std::make_shared<std::unordered_map<std::string, std::string>>(
            std::unordered_map<std::string, std::string> { { "III", "#00FF00" }, { "V", "#FF0000" } });
        auto* centre = QMsgCenter::Instance();
        // Each reply becomes one comparable string: the command number alone when the payload
        // holds no string, as in "1010", otherwise the number, "#@" and the text, as in
        // "1012#@{...}".
        centre->RegisterEvent(QEventID::SendCommand, OnEvent::Make(this, "reply", [this](int, QMsg* msg) {
            auto* reply = msg->Body.As<APICommandData>();
            const std::string* text = reply ? reply->data.As<std::string>() : nullptr;
            replies.push_back(std::to_string(int(reply->command)) + (text ? "#@" + *text : std::string()));
        }));
        // The shared body is stored, not a raw pointer, so a test can still read the flight after
        // the message itself is gone.
        centre->RegisterEvent(QEventIDCamera::MoveCameraToPositionZoom, OnEvent::Make(this, "8004", [this](int, QMsg* msg) {
            flights.push_back(msg->Body.Share<CameraAnimationData>());
        }));
        centre->RegisterEvent(QEventID::APIEnterToBimTunnel, OnEvent::Make(this, "9084", [this](int, QMsg* msg) {
            enters.push_back(msg->Body.Share<QueryTunnelDailyRecordDetailProcessRecentResult>());
        }));
        // The three request handlers just count. They send no data back, so a test decides when,
        // and with what, a request is answered.
        centre->RegisterEvent(QEventID::RequestGisTunnelProgress,
            OnEvent::Make(this, "9019", [this](int, QMsg*) { ++requests9019; }));
        centre->RegisterEvent(QEventID::RequestGisException,
            OnEvent::Make(this, "9025", [this](int, QMsg*) { ++requests9025; }));
        centre->RegisterEvent(QEventID::RequestGisVideo, OnEvent::Make(this, "9030", [this](int, QMsg*) { ++requests9030; }));
    }

    // Gives null while the module does not exist yet or when its present has another type.
    // OpenOverlays relies on this to poll during loading.
    template <class T> T* Present(const std::string& module)
    {
        QViewModuleBase* m = view->GetViewModule(module);
        return m ? dynamic_cast<T*>(m->ViewModulePresent()) : nullptr;
    }
    GISTunnelProgressPresent* Strips() { return Present<GISTunnelProgressPresent>("GISTunnelProgressModule"); }
    GISExceptionPresent* Warnings() { return Present<GISExceptionPresent>("GISExceptionModule"); }
    GISVideoPresent* Cameras() { return Present<GISVideoPresent>("GISVideoModule"); }

    // Drives the start by hand: InitGIS triggers the config request, the test answers it through
    // the fake HTTP call, the scene is reported loaded, and Pump runs until all three presents are
    // initialised. Settings in config that matter at start must be changed before this call.
    void OpenOverlays()
    {
        Send(QEventID::InitGIS, QBody(true));
        FakeHttp::Call* call = http->Find("config_view_gis.json");
        ASSERT_NE(call, nullptr);
        // The handler is copied before it runs, so it stays valid even if the call record is moved
        // or removed while it executes.
        auto ok = call->ok;
        ok(QBody(kOverlayViewConfig));
        SceneLoaded();
        ASSERT_TRUE(Pump([&] {
            return Strips() && Strips()->bInit() && Warnings() && Warnings()->bInit() && Cameras() && Cameras()->bInit();
        })) << log.Dump();
        // Drops replies sent while opening, so tests count from zero.
        replies.clear();
    }

    // The fixed ids come back in the marker tap test, which expects 1205 and 31 in the enter
    // message. Project type 3 decides which child icon the face marker shows.
    static GISTunnelProgressData Entry(float start, float end, float face, std::string tag = "TN01-L")
    {
        GISTunnelProgressData entry;
        entry.progressData.sub_unit_id = 31;
        entry.progressData.unit_proj_id_union = 1205;
        entry.progressData.sub_unit_tag = tag;
        entry.progressData.sub_unit_pile_start = start;
        entry.progressData.sub_unit_pile_end = end;
        entry.progressData.process_pile = face;
        entry.progressData.unit_proj_type = 3;
        return entry;
    }
    // Builds the rock list as given, without checking it, so tests can pass gaps, short lists and
    // empty stretches. The name "Left" matters: it begins the missing-colour error, "Left100II".
    static QueryTunnelRockAndLiningWithSubUnitResult Rock(
        float start, float end, std::vector<std::tuple<float, float, std::string>> segments)
    {
        QueryTunnelRockAndLiningWithSubUnitResult rock;
        rock.sub_unit_tag = "TN01-L";
        rock.sub_unit_name = "Left";
        rock.sub_unit_pile_start = start;
        rock.sub_unit_pile_end = end;
        for (auto& [s, e, level] : segments) {
            QueryTunnelRockAndLiningWithSubUnitData data;
            data.rock_pile_start = s;
            data.rock_pile_end = e;
            data.rock = level;
            rock.rock_list.push_back(data);
        }
        return rock;
    }
    // Sending again replaces the strips of the previous send, so the same tag can be used
    // repeatedly across sends, though not twice within one.
    void SendStrips(std::vector<GISTunnelProgressData> entries)
    {
        auto body = std::make_shared<GISTunnelProgressConfig>();
        body->arrayData = std::move(entries);
        Send(QEventID::OnGisTunnelProgressLoaded, body);
    }
    // Null means no strip was drawn for the tag. The pointer is good only until the next redraw,
    // which builds a new strip, so fetch it again after each send or flag change.
    UI_GISTunnelProgress3D* Strip(const std::string& tag = "TN01-L")
    {
        auto* handle = Strips()->DictPanel3D().get(tag);
        return handle ? handle->Get() : nullptr;
    }
    // Checks the whole parent chain, so a part under a hidden parent counts as hidden. A missing
    // component also gives false.
    static bool Shown(engine::Component* c) { return c && c->GetNode()->ActiveInHierarchy(); }
    // A missing text gives "?", which makes the comparison fail with a readable value instead of
    // crashing the run.
    static std::string TextOf(engine::ui::Text* t) { return t ? t->text() : "?"; }
};

bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-3f; }

} // namespace

// ---- strips --------------------------------------------------------------------------------

TEST_F(Overlays, StripsStartAndAskForTheirDataOnce)
{
    OpenOverlays();
    EXPECT_EQ(requests9019, 1);
    // The value is a pair of bits. Switching progress off leaves 2, so progress is 1 and rock is
    // 2, and both are on at start.
    EXPECT_EQ(Strips()->FunctionControl(), 3);
    EXPECT_TRUE(Strips()->DictPanel3D().empty());
}

// Expected result for one face position. When both parts are drawn the cut point belongs to each,
// so their point counts add up to 12 for the 11 path points.
struct FaceCase {
    float face;
    bool finishedShown, remainingShown;
    std::string finishedText, remainingText;
    size_t finishedPoints, remainingPoints;
};

TEST_F(Overlays, TheFaceCutsThePathAndLabelsBothParts)
{
    OpenOverlays();
    // Eleven points make ten steps, so 0-250 gives 25 per step. Face 100 is point 4: points 0 to 4
    // are finished (5) and 4 to 10 remain (7). Faces at either end leave one part hidden. 250.0001
    // is a distinct float just past the end, and it must act as 250.
    const std::vector<FaceCase> cases = {
        { 0.0f, false, true, "", "剩余250米", 0, 11 },
        { 250.0f, true, false, "开挖250米", "", 11, 0 },
        { 100.0f, true, true, "开挖100米", "剩余150米", 5, 7 },
        { 250.0001f, true, false, "开挖250米", "", 11, 0 },
    };
    for (const FaceCase& c : cases) {
        SendStrips({ Entry(0, 250, c.face) });
        UI_GISTunnelProgress3D* strip = Strip();
        ASSERT_NE(strip, nullptr) << c.face << log.Dump();
        EXPECT_EQ(Shown(strip->LineRenderer_Finished.Get()), c.finishedShown) << c.face;
        EXPECT_EQ(Shown(strip->LineRenderer_NotFinished.Get()), c.remainingShown) << c.face;
        EXPECT_EQ(Shown(strip->LengthFinished.Get()), c.finishedShown) << c.face;
        EXPECT_EQ(Shown(strip->LengthNotFinished.Get()), c.remainingShown) << c.face;
        // Text and points are compared only for a visible part. The empty strings and zeros in the
        // table for hidden parts are therefore not checked.
        if (c.finishedShown) {
            EXPECT_EQ(TextOf(strip->Text_LengthFinished.Get()), c.finishedText);
            EXPECT_EQ(strip->LineRenderer_Finished->positions.size(), c.finishedPoints) << c.face;
        }
        if (c.remainingShown) {
            EXPECT_EQ(TextOf(strip->Text_LengthNotFinished.Get()), c.remainingText);
            EXPECT_EQ(strip->LineRenderer_NotFinished->positions.size(), c.remainingPoints) << c.face;
        }
        EXPECT_TRUE(Shown(strip->Button_Forefront.Get()));
        EXPECT_FALSE(Shown(strip->Image_CurrentPile.Get()));
    }
    // face 100 on 0-250: point 4 (x -200), labels at chainage 50 (point 2) and 175 (point 7)
    SendStrips({ Entry(0, 250, 100) });
    UI_GISTunnelProgress3D* strip = Strip();
    EXPECT_TRUE(Near(strip->LineRenderer_Finished->positions.back(), { -200, 90, -30 }));
    EXPECT_TRUE(Near(strip->LineRenderer_NotFinished->positions.front(), { -200, 90, -30 }));
    // Each length label sits at the middle of its part: (0 + 100) / 2 = 50 and (100 + 250) / 2 =
    // 175. At 25 per step these are points 2 and 7, so x is -600 and 400.
    EXPECT_TRUE(Near(strip->LengthFinished->GetNode()->GetPosition(), { -600, 90, -30 }));
    EXPECT_TRUE(Near(strip->LengthNotFinished->GetNode()->GetPosition(), { 400, 90, -30 }));
    EXPECT_TRUE(Near(strip->Button_Forefront->GetNode()->GetPosition(), { -200, 90, -30 }));
    EXPECT_TRUE(strip->Tweener().IsPlaying());
}

// Together with the 250.0001 case above, this pins the tolerance between 0.0001 and 0.01. A face
// beyond it also loses its entry in the stored data, not just its strip.
TEST_F(Overlays, AFaceBeyondTheToleranceIsDropped)
{
    OpenOverlays();
    SendStrips({ Entry(0, 250, 250.01f) });
    EXPECT_EQ(Strip(), nullptr);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Tunnel frontest face process_pile is out of range! TN01-L->250.01"));
    EXPECT_TRUE(Strips()->Data()->arrayData.empty());
}

TEST_F(Overlays, UnknownTagsPathNamesAndRepeatsDrawNoSecondStrip)
{
    OpenOverlays();
    // The first entry draws and the second repeats its tag. The last two would reach a child or
    // the parent if tags were resolved as node paths, so they check that a tag is matched as a
    // plain name.
    SendStrips({ Entry(0, 250, 10), Entry(0, 250, 20), Entry(0, 250, 5, "TN01-L/0"), Entry(0, 250, 5, "..") });
    EXPECT_EQ(Strips()->DictPanel3D().size(), 1u);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Project is exists! TN01-L"));
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Transform is not found! TN01-L/0"));
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Transform is not found! .."));
    // Two of the four entries stay in the data although one strip is drawn, so the data size must
    // not be taken as the number of strips.
    EXPECT_EQ(Strips()->Data()->arrayData.size(), 2u);
}

TEST_F(Overlays, AStripWithoutAChainageStepIsDropped)
{
    OpenOverlays();
    // Equal start and end give 0 / 10 = 0 per step, which leaves nothing to divide a chainage by.
    // The strip is refused even though the face lies within its range.
    SendStrips({ Entry(100, 100, 100) });
    EXPECT_EQ(Strip(), nullptr);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Tunnel path is invalid! TN01-L")) << log.Dump();
}

// The runs are inclusive first and last texture columns, one pair per painted stretch. They stay
// empty for a list that must be rejected.
struct RockCase {
    std::vector<std::tuple<float, float, std::string>> segments;
    std::string error; // empty: no error
    std::vector<std::pair<int, int>> runs;
};

TEST_F(Overlays, RockListsAreCheckedAndPaintedInColumns)
{
    OpenOverlays();
    const std::string prefix = "QueryTunnelRockSummaryData is error! ";
    // In the first case 100 / 250 of 1024 columns is 409.6: V ends at column 408 and III starts at
    // 409, while the empty stretch at 250 adds no run. A gap or an early end is an error that
    // reports the last end reached, 100 or 240. An end past the tunnel, 300, is accepted and cut
    // at column 1023.
    const std::vector<RockCase> cases = {
        { { { 0, 100, "V" }, { 100, 250, "III" }, { 250, 250, "V" } }, "", { { 0, 408 }, { 409, 1023 } } },
        { { { 0, 100, "V" }, { 120, 250, "III" } }, prefix + "Pile is not continuous : TN01-L : 100", {} },
        { { { 0, 100, "V" }, { 100, 240, "III" } }, prefix + "Pile is not end with project end pile : TN01-L : 240", {} },
        { { { 0, 300, "V" } }, "", { { 0, 1023 } } },
    };
    for (const RockCase& c : cases) {
        log.Clear();
        // Face 0 keeps the whole line in the remaining part, the part that carries rock colours,
        // so the runs cover the full width.
        GISTunnelProgressData entry = Entry(0, 250, 0);
        entry.rockData = Rock(0, 250, c.segments);
        SendStrips({ entry });
        UI_GISTunnelProgress3D* strip = Strip();
        // A faulty rock list must not cost the strip itself: it is still drawn, just without
        // texture and labels.
        ASSERT_NE(strip, nullptr);
        if (!c.error.empty()) {
            EXPECT_TRUE(log.Has(engine::LogType::Error, c.error)) << log.Dump();
            EXPECT_EQ(strip->RockLevelTexture(), nullptr);
            EXPECT_TRUE(strip->RockLevelTextObjs().empty());
            continue;
        }
        auto texture = strip->RockLevelTexture();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->Width(), 1024);
        EXPECT_EQ(texture->Height(), 1);
        // Clamping keeps the colour of one end of the line from wrapping round to the other end.
        EXPECT_TRUE(texture->IsClamped());
        std::string labels;
        for (const auto& l : strip->RockLevelTextObjs())
            labels += l->GetComponent<engine::ui::Text>()->text() + "|";
        EXPECT_EQ(strip->RockLevelTextObjs().size(), c.runs.size()) << labels;
        // V is red, III green
        EXPECT_EQ(texture->GetPixel(c.runs[0].second, 0), engine::Color(1, 0, 0, 1));
        if (c.runs.size() > 1) {
            EXPECT_EQ(texture->GetPixel(c.runs[1].first, 0), engine::Color(0, 1, 0, 1));
            EXPECT_EQ(texture->GetPixel(c.runs[1].second, 0), engine::Color(0, 1, 0, 1));
        }
        // RockColumns is also tested directly. The empty stretch is removed beforehand, since the
        // expected runs have no pair for it.
        auto list = Rock(0, 250, c.segments).rock_list;
        std::erase_if(list, [](const auto& s) { return s.rock_pile_start == s.rock_pile_end; });
        auto runs = UI_GISTunnelProgress3D::RockColumns(list, 0, 250, 1024);
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i)
            EXPECT_EQ(std::pair(runs[i].first, runs[i].last), c.runs[i]);
    }
}

TEST_F(Overlays, RockLevelsWithoutColourPaintWhiteAndLabelEachStretch)
{
    OpenOverlays();
    GISTunnelProgressData entry = Entry(0, 250, 100);
    entry.rockData = Rock(0, 250, { { 0, 100, "V" }, { 100, 250, "II" } });
    SendStrips({ entry });
    UI_GISTunnelProgress3D* strip = Strip();
    ASSERT_NE(strip, nullptr);
    // The message joins the tunnel name, the start of the stretch and the level: Left, 100, II.
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Can not find target rock level color! Left100II")) << log.Dump();
    EXPECT_EQ(strip->RockLevelTexture()->GetPixel(500, 0), engine::Color(1, 1, 1, 1));
    // V lies wholly behind the face at 100, so only the stretch ahead gets a label, with length
    // 250 - 100 = 150.
    ASSERT_EQ(strip->RockLevelTextObjs().size(), 1u);
    auto* label = strip->RockLevelTextObjs()[0]->GetComponent<engine::ui::Text>();
    EXPECT_EQ(label->text(), "II\n150米");
    EXPECT_FALSE(Shown(strip->Text_RockLevel.Get()));
}

TEST_F(Overlays, NoRockDataWarnsAndDrawsPlain)
{
    OpenOverlays();
    // Entry leaves rockData unset. That is a warning, not an error, and the strip is still drawn.
    SendStrips({ Entry(0, 250, 100) });
    EXPECT_TRUE(log.Has(engine::LogType::Warning, "Rock level data is null! Use default lineRenderer instand."));
    EXPECT_EQ(Strip()->RockLevelTexture(), nullptr);
}

TEST_F(Overlays, AFullyExcavatedStripHasNoRockColours)
{
    OpenOverlays();
    GISTunnelProgressData entry = Entry(0, 250, 250);
    // The rock list is valid here. Colours are missing because the face has reached the end and no
    // remaining part is left to paint.
    entry.rockData = Rock(0, 250, { { 0, 250, "V" } });
    SendStrips({ entry });
    EXPECT_EQ(Strip()->RockLevelTexture(), nullptr);
    EXPECT_FALSE(Shown(Strip()->LineRenderer_NotFinished.Get()));
}

TEST_F(Overlays, FlagsRedrawOnlyOnChangeAndAutoTrackRestores)
{
    OpenOverlays();
    GISTunnelProgressData entry = Entry(0, 250, 100);
    entry.rockData = Rock(0, 250, { { 0, 100, "V" }, { 100, 250, "III" } });
    SendStrips({ entry });
    UI_GISTunnelProgress3D* first = Strip();
    Send(QEventID::ShowGisTunnelProgress, QBody(0));
    UI_GISTunnelProgress3D* second = Strip();
    // Clearing the progress bit changes 3 to 2, and the change rebuilds the strip as a new object.
    EXPECT_NE(first, second);
    Send(QEventID::ShowGisTunnelProgress, QBody(0));
    EXPECT_EQ(Strip(), second); // unchanged: no redraw
    EXPECT_EQ(Strips()->FunctionControl(), 2);
    // rock only: whole line coloured, no face marker or length labels
    EXPECT_FALSE(Shown(second->Button_Forefront.Get()));
    EXPECT_FALSE(Shown(second->LengthNotFinished.Get()));
    EXPECT_NE(second->RockLevelTexture(), nullptr);
    // With progress off the face at 100 no longer cuts the path, so the remaining line takes all
    // 11 points.
    EXPECT_EQ(second->LineRenderer_NotFinished->positions.size(), 11u);

    // The labels of the existing strip are hidden in place. The setting must also outlast a
    // rebuild, which the next flag change forces.
    Send(QEventID::ShowGisTunnelRockText, QBody(0));
    for (const auto& label : second->RockLevelTextObjs())
        EXPECT_FALSE(label->ActiveInHierarchy());
    Send(QEventID::ShowGisTunnelProgress, QBody(1));
    for (const auto& label : Strip()->RockLevelTextObjs())
        EXPECT_FALSE(label->ActiveInHierarchy());

    // Auto track sets the bits to 0 for its duration and puts the earlier value back at the end.
    // The strip object stays in the dictionary meanwhile, with its parts hidden.
    Send(QEventID::CameraAutoTrackStart);
    EXPECT_EQ(Strips()->FunctionControl(), 0);
    ASSERT_NE(Strip(), nullptr); // kept, drawing nothing
    EXPECT_FALSE(Shown(Strip()->LineRenderer_Finished.Get()));
    EXPECT_FALSE(Shown(Strip()->Button_Forefront.Get()));
    Send(QEventID::CameraAutoTrackEnd);
    EXPECT_EQ(Strips()->FunctionControl(), 3);
    EXPECT_TRUE(Shown(Strip()->LineRenderer_Finished.Get()));

    // With both bits already off, auto track has nothing to change, so it must not redraw. At its
    // end it must restore 0, not the start value 3.
    Send(QEventID::ShowGisTunnelProgress, QBody(0));
    Send(QEventID::ShowGisTunnelRock, QBody(0));
    UI_GISTunnelProgress3D* none = Strip();
    Send(QEventID::CameraAutoTrackStart);
    EXPECT_EQ(Strip(), none); // bit set 0: nothing changes
    Send(QEventID::CameraAutoTrackEnd);
    EXPECT_EQ(Strips()->FunctionControl(), 0);
}

TEST_F(Overlays, RatioTwoDoublesWidthsScalesAndTheBob)
{
    // Set before opening, so the presents start with this ratio. The expected values are twice 10,
    // 18 and 1.5.
    config->gisTunnelScaleRatio = 2.0f;
    OpenOverlays();
    SendStrips({ Entry(0, 250, 100) });
    UI_GISTunnelProgress3D* strip = Strip();
    EXPECT_FLOAT_EQ(strip->offsetPosY, 20.0f);
    EXPECT_FLOAT_EQ(strip->LineRenderer_Finished->startWidth, 36.0f);
    EXPECT_FLOAT_EQ(strip->LengthFinished->GetNode()->GetLocalScale().x, 3.0f);
    EXPECT_FLOAT_EQ(strip->Button_Forefront->GetNode()->GetLocalScale().x, 3.0f);
}

TEST_F(Overlays, TheFaceMarkerTapEntersTheTunnel)
{
    OpenOverlays();
    SendStrips({ Entry(0, 250, 100) });
    Strip()->Button_Forefront->onClick.Invoke();
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_EQ(enters[0]->unit_proj_id_union, 1205);
    EXPECT_EQ(enters[0]->sub_unit_id, 31);
    engine::Node* marker = Strip()->Button_Forefront->GetNode();
    // Type 3 shows child 0 of the marker and type 4 shows child 1, so the order of the marker's
    // children matters.
    EXPECT_TRUE(marker->GetChild(0)->ActiveInHierarchy());
    EXPECT_FALSE(marker->GetChild(1)->ActiveInHierarchy());
    GISTunnelProgressData other = Entry(0, 250, 100);
    other.progressData.unit_proj_type = 4;
    SendStrips({ other });
    marker = Strip()->Button_Forefront->GetNode();
    EXPECT_FALSE(marker->GetChild(0)->ActiveInHierarchy());
    EXPECT_TRUE(marker->GetChild(1)->ActiveInHierarchy());
}

// ---- warnings ------------------------------------------------------------------------------

namespace {

// The tunnel runs 0-1000 here, unlike the 0-250 strips. The record is placed at the middle of from
// and to.
QueryTunnelGeologyPredictSituationInfoResult Warning(int id, float from, float to, std::string tag = "TN01-L")
{
    QueryTunnelGeologyPredictSituationInfoResult record;
    record.sub_unit.sub_unit_id = 31;
    record.sub_unit.sub_unit_tag = tag;
    record.sub_unit.sub_unit_pile_start = 0;
    record.sub_unit.sub_unit_pile_end = 1000;
    record.predict_situation.predict_situation_id = id;
    record.predict_situation.predict_situation_start_float = from;
    record.predict_situation.predict_situation_end_float = to;
    return record;
}

std::shared_ptr<QueryTunnelGeologyPredictSituationInfoResponse> Answer(
    std::vector<QueryTunnelGeologyPredictSituationInfoResult> records)
{
    auto answer = std::make_shared<QueryTunnelGeologyPredictSituationInfoResponse>();
    answer->result = std::move(records);
    return answer;
}

} // namespace

TEST_F(Overlays, WarningsLieBetweenPathPointsAndAFailureEndsThePass)
{
    OpenOverlays();
    // Without the flag the view opens without asking for warnings. Switching it on sends the
    // request.
    EXPECT_EQ(requests9025, 0); // off by default
    Send(QEventID::ShowGisException, QBody(1));
    EXPECT_EQ(requests9025, 1);
    // The second 7 is a repeat. Warning 8 has its middle at 1200, past the end, which stops the
    // pass. Warning 9 has a valid middle at 150 but comes after it, so it gets a record and no
    // marker.
    Send(QEventID::OnGisExceptionLoaded,
        Answer({ Warning(7, 400, 600), Warning(7, 0, 10), Warning(8, 1100, 1300), Warning(9, 100, 200) }));
    const auto& dict = Warnings()->DictExceptionLocationData();
    ASSERT_EQ(dict.size(), 3u);
    const BIMExceptionLocationData* placed = dict.get(7);
    // The step here is length over point count, 1000 / 11 = 90.9, not over ten gaps as for strips.
    // The middle, 500, is then 5.5 steps: halfway between children 5 and 6, so x is 100.
    ASSERT_NE(placed->panel.Get(), nullptr);
    // children 5 (x 0) and 6 (x 200) at 0.5
    EXPECT_TRUE(Near(placed->panel->GetNode()->GetPosition(), { 100, 90, -30 })) << placed->panel->GetNode()->GetPosition().x;
    EXPECT_TRUE(Near(placed->rotation, { 30, 0, 0 }));
    EXPECT_FLOAT_EQ(placed->distance, 400.0f);
    EXPECT_EQ(dict.get(8)->panel.Get(), nullptr);
    EXPECT_EQ(dict.get(9)->panel.Get(), nullptr); // after the failure
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Gis exception is exists! 7"));
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Pile out of range."));
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Pile data is error!"));
    // The loaded reply goes out once per answer, even when the pass stops early.
    EXPECT_EQ(replies, std::vector<std::string> { "1010" });
    EXPECT_TRUE(placed->panel->Tweener().IsPlaying());

    log.Clear();
    // The middle is exactly the tunnel end: 1000 / 90.9 is 11, one past the last child, 10. So the
    // end chainage itself cannot be placed.
    Send(QEventID::OnGisExceptionLoaded, Answer({ Warning(5, 900, 1100) }));
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Pile data is error!"));
    EXPECT_EQ(replies, (std::vector<std::string> { "1010", "1010" }));
}

TEST_F(Overlays, OutOfIntChainagesAndChildlessPathsAreOutOfRange)
{
    OpenOverlays();
    engine::Node* empty = world.CreateNode("Empty");
    // Starts at 0 so that -1 proves the call wrote it. With no children the step is 0 / 0, which
    // is NaN, and comparisons with NaN are false, so the range check has to cope with that.
    int index = 0;
    app::GlobalUtility::GetPilePosition(empty, 0.0f, 0.0f / float(empty->ChildCount()), index, 0.0f);
    EXPECT_EQ(index, -1);
    Send(QEventID::ShowGisException, QBody(1));
    // The step index for 1e30 does not fit an int, and C++ leaves such a conversion undefined. The
    // range must be judged while the value is still a float.
    Send(QEventID::OnGisExceptionLoaded, Answer({ Warning(1, 1e30f, 1e30f) }));
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Pile out of range."));
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Pile data is error!"));
    EXPECT_EQ(Warnings()->DictExceptionLocationData().get(1)->panel.Get(), nullptr);
}

TEST_F(Overlays, AddedWarningsPlaceOneMarkerAndFlightsUseTheMarker)
{
    OpenOverlays();
    // Text that does not parse must leave the dictionary unchanged.
    Send(QEventID::AddGisException, QBody(std::string("{not json")));
    EXPECT_TRUE(Warnings()->DictExceptionLocationData().empty());
    Send(QEventID::AddGisException, QBody(CommandText::Dump(WriteJsonRecord(Warning(3, 400, 600)))));
    ASSERT_EQ(Warnings()->DictExceptionLocationData().size(), 1u);
    EXPECT_EQ(Warnings()->DictExceptionLocationData().get(3)->panel.Get(), nullptr); // off: no marker
    Send(QEventID::MoveCameraToGisException, QBody(3));
    ASSERT_EQ(flights.size(), 1u);
    // A record without a marker still produces a flight, and its position is the origin.
    EXPECT_TRUE(Near(flights[0]->position, glm::vec3(0.0f)));

    Send(QEventID::ShowGisException, QBody(1));
    Send(QEventID::OnGisExceptionLoaded, Answer({ Warning(7, 400, 600) }));
    UI_Exception* first = Warnings()->DictExceptionLocationData().get(7)->panel.Get();
    Send(QEventID::AddGisException, QBody(CommandText::Dump(WriteJsonRecord(Warning(4, 0, 100)))));
    // Records 7 and 4 remain. Record 3, added earlier, is gone, so a loaded answer replaces the
    // dictionary while an added warning extends it.
    EXPECT_EQ(Warnings()->DictExceptionLocationData().size(), 2u);
    // Adding a warning must not rebuild markers already placed, so the pointer for 7 is unchanged.
    EXPECT_EQ(Warnings()->DictExceptionLocationData().get(7)->panel.Get(), first);
    EXPECT_NE(Warnings()->DictExceptionLocationData().get(4)->panel.Get(), nullptr);

    Send(QEventID::MoveCameraToGisException, QBody(7));
    ASSERT_EQ(flights.size(), 2u);
    EXPECT_TRUE(Near(flights[1]->position, { 100, 90, -30 }));
    EXPECT_TRUE(Near(flights[1]->rotation, { 30, 0, 0 }));
    EXPECT_FLOAT_EQ(flights[1]->distance, 400.0f);
    EXPECT_FALSE(flights[1]->bSaveData);
    EXPECT_FLOAT_EQ(flights[1]->time, 0.5f);
    Send(QEventID::MoveCameraToGisException, QBody(99));
    EXPECT_TRUE(log.Has(engine::LogType::Error, "BIMExceptionLocationData is not found! 99"));
    // An unknown id is logged and starts no flight.
    EXPECT_EQ(flights.size(), 2u);

    replies.clear();
    first->Button_Exception->onClick.Invoke();
    ASSERT_EQ(replies.size(), 1u);
    // The whole record is compared as text, so field order, empty fields and the "0.0" float
    // format are all part of what the receiver sees.
    EXPECT_EQ(replies[0],
        "1012#@{\"sub_unit\":{\"sub_unit_id\":31,\"sub_unit_tag\":\"TN01-L\",\"sub_unit_pile_prefix\":\"\","
        "\"sub_unit_pile_start\":0.0,\"sub_unit_pile_end\":1000.0},\"predict_situation\":{\"predict_situation_id\":7,"
        "\"predict_situation_predict_id_un\":0,\"predict_situation_result\":\"\",\"predict_situation_advice\":\"\","
        "\"predict_situation_rock_dst\":\"\",\"predict_situation_rock_src\":\"\",\"predict_situation_warn_length\":0.0,"
        "\"predict_situation_disasters\":\"\",\"predict_situation_start\":\"\",\"predict_situation_end\":\"\","
        "\"predict_situation_length\":\"\",\"predict_situation_warn_switch\":\"\",\"predict_situation_start_float\":400.0,"
        "\"predict_situation_end_float\":600.0}}");

    Send(QEventID::ShowGisException, QBody(0));
    // Switching warnings off drops the records too, not just their markers.
    EXPECT_TRUE(Warnings()->DictExceptionLocationData().empty());
}

TEST_F(Overlays, ScaleRatioZeroIsFixedOnceForWarningsAndGivesZeroSizeCameras)
{
    config->gisTunnelScaleRatio = 0.0f;
    OpenOverlays();
    // Count rather than Has, so a second message from another present would fail the test.
    EXPECT_EQ(log.Count(engine::LogType::Error, "Gis tunnel scale ratio can not be 0! Fixed to 1."), 1u);
    // This pointer shares ownership with config but points at its camera list. No copy is made, so
    // the write below changes config itself.
    auto locations = std::shared_ptr<std::vector<VideoLocationData>>(config, &config->arrayVideoData);
    QueryYsyVideoListResult camera;
    camera.video_id = 1;
    camera.video_tag_bim = "CAM01";
    (*locations)[0].result = camera;
    Send(QEventID::OnGisVideoLoaded, locations);
    ASSERT_EQ(Cameras()->ShownLocations().size(), 1u);
    auto* marker = Cameras()->ShownLocations()[0]->panel.Get();
    ASSERT_NE(marker, nullptr);
    // Cameras use the raw ratio, so 0 gives scale 0. The correction to 1 does not reach them.
    EXPECT_FLOAT_EQ(marker->GetNode()->GetLocalScale().x, 0.0f);
}

// ---- cameras -------------------------------------------------------------------------------

TEST_F(Overlays, CamerasShowUnaskedSwitchAndReplyWithTheirRecord)
{
    OpenOverlays();
    EXPECT_EQ(requests9030, 1); // on by default
    // A copy this time, so the results and the extra camera do not end up in config.
    auto locations = std::make_shared<std::vector<VideoLocationData>>(config->arrayVideoData);
    QueryYsyVideoListResult first;
    first.video_id = 1;
    first.camera = "Tunnel portal";
    first.video_tag_bim = "CAM01";
    // Same id with a different tag: the repeat must be found by video_id, not by tag.
    QueryYsyVideoListResult repeat = first;
    repeat.video_tag_bim = "CAM02";
    (*locations)[0].result = first;
    (*locations)[1].result = repeat;
    // No camera place carries the tag CAM09, so this entry has a record but cannot get a marker.
    VideoLocationData stray;
    stray.name = "CAM09";
    QueryYsyVideoListResult unplaced;
    unplaced.video_id = 9;
    unplaced.video_tag_bim = "CAM09";
    stray.result = unplaced;
    locations->push_back(stray);
    Send(QEventID::OnGisVideoLoaded, locations);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Gis video is exists! 1"));
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Can not find camera tag CAM09"));
    auto shown = Cameras()->ShownLocations();
    ASSERT_EQ(shown.size(), 2u);
    auto* marker = dynamic_cast<UI_Video3D*>(shown[0]->panel.Get());
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(Near(marker->GetNode()->GetPosition(), { 110, 0, 70 }));
    // A shown location may lack a marker, so code that walks this list must check the panel first.
    EXPECT_EQ(shown[1]->panel.Get(), nullptr);

    marker->Button_Video->onClick.Invoke();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0],
        "1022#@{\"video_id\":1,\"camera\":\"Tunnel portal\",\"video_rtmp\":\"\",\"video_rtsp\":\"\",\"video_http\":\"\","
        "\"video_ezopen\":\"\",\"camera_pic\":\"\",\"camera_dev_serial\":\"\",\"camera_channel\":\"\",\"camera_control\":0,"
        "\"organ_id_union\":0,\"token_id_union\":0,\"camera_order\":0,\"camera_status\":0,\"video_tag_bim\":\"CAM01\","
        "\"account_id_union\":0,\"camera_submit_time\":\"\",\"url\":\"\",\"organ_id\":0,\"organ\":\"\",\"organ_pid\":0,"
        "\"organ_type\":0}");

    // Flights are looked up by video_id, and the target is the marker's position.
    Send(QEventID::MoveCameraToGisVideo, QBody(1));
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_TRUE(Near(flights[0]->position, { 110, 0, 70 }));
    EXPECT_FLOAT_EQ(flights[0]->distance, 80.0f);
    Send(QEventID::MoveCameraToGisVideo, QBody(99));
    EXPECT_TRUE(log.Has(engine::LogType::Error, "VideoLocationData is not found! 99"));

    Send(QEventID::ShowGisVideo, QBody(0));
    EXPECT_TRUE(Cameras()->ShownLocations().empty());
    // The condition is never met, so Pump runs to its limit and gives removed nodes time to go
    // before the scene is searched.
    Pump([] { return false; }, 2);
    for (engine::Node* node : world.RootNodes())
        EXPECT_NE(node->GetName(), "UI_Video3D(Clone)");
    // Switching cameras on again asks for fresh data, as the old list was cleared.
    Send(QEventID::ShowGisVideo, QBody(1));
    EXPECT_EQ(requests9030, 2);
}

// Inspection markers on the bridge model: grouping at the pile points, show and hide with the
// request in flight, the tap's reply, and the lookups that find nothing.

#include "BridgeFixture.h"

#include "bridge/BIMInspectionPresent.h"
#include "bridge/UI_Inspection3D.h"

#include "services/http/XHttpRequest.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace bridgetest {
namespace {

using Group = BIMInspectionPresent::InspectionGroup;

const char* kInspectionView = R"({"arrayViewModuleConfig":[{"view":"BIMBridgeView","arrayViewModulePlatformData":[
  {"arrayPlatform":[11],"arrayViewModuleData":[{"module":"BIMInspectionModule","present":"BIMInspectionPresent"}]}]}]})";

// SP1: three pile points, quality first in its safety list at 1+100; SP2: one point; a tunnel and
// a structure that make nothing.
const char* kAnswer = R"({"result":[
  {"unit_id":1,"scenic_flag":"SP1","project_unit_type":2,"pile_start":"1+000","pile_end":"1+100",
   "safety_inspections":[
     {"inspection_id":"S1","inspection_pile":"1+025","inspection_topic":"t1","inspection_date":"2024-03-02","inspection_type":0},
     {"inspection_id":"S2","inspection_pile":"1+130","inspection_topic":"t2","inspection_date":"2024-03-05","inspection_type":0},
     {"inspection_id":"S3","inspection_pile":"0+980","inspection_topic":"t3","inspection_date":"2024-03-09","inspection_type":0},
     {"inspection_id":"Q1","inspection_pile":"1+100","inspection_topic":"q1","inspection_date":"2024-03-11","inspection_type":1}],
   "quality_inspections":[
     {"inspection_id":"Q2","inspection_pile":"1+050","inspection_topic":"q2","inspection_date":"2024-03-12","inspection_type":1}]},
  {"unit_id":2,"scenic_flag":"SP2","project_unit_type":2,"pile_start":"1+100","pile_end":"1+160",
   "safety_inspections":[{"inspection_id":"S4","inspection_pile":"1+130","inspection_type":0}],"quality_inspections":[]},
  {"unit_id":3,"scenic_flag":"SP1","project_unit_type":3,"pile_start":"1+000","pile_end":"1+100",
   "safety_inspections":[{"inspection_id":"T1","inspection_pile":"1+050","inspection_type":0}]},
  {"unit_id":4,"scenic_flag":"SP1","project_unit_type":9,"pile_start":"1+000","pile_end":"1+100",
   "safety_inspections":[{"inspection_id":"T2","inspection_pile":"1+050","inspection_type":0}]}]})";

// A request that never touches the network. StartRequest reports success without sending, and
// OnTransferOver does nothing, so an answer can come only from the test through the recorded call.
// The object serves as an identity that StopRequest can compare.
class HeldRequest : public Trellis::Runtime::XHttpRequest {
public:
    using XHttpRequest::XHttpRequest;
    bool StartRequest() override { return true; }
    void OnTransferOver() override { }
    bool IsRequestSuccess() override { return true; }
};

// Requests the test can stop: a stopped one can no longer be found, counted or answered.
class StoppingHttp : public FakeHttp {
public:
    // The base class records the url, body and callbacks, and the call it has just appended is the
    // last one, hence calls.size() - 1. The returned request holds no callbacks of its own.
    // Keeping it in posted also keeps it alive, so a later request can't reuse its address and be
    // mistaken for it.
    Request Post(const std::string& url, const nlohmann::ordered_json& body, SuccessAction ok, FailedAction failed,
        bool toJson) override
    {
        FakeHttp::Post(url, body, std::move(ok), std::move(failed), toJson);
        auto request = std::make_shared<HeldRequest>(url, nullptr, nullptr);
        posted.emplace_back(request, calls.size() - 1);
        return request;
    }
    // Stopping overwrites the recorded url instead of erasing the entry, because the indexes in
    // posted must keep pointing at the same calls. Lookups by url then miss it. The url check also
    // makes a second stop of the same request count nothing, so stops is the number of distinct
    // requests stopped.
    void StopRequest(const Request& request) override
    {
        for (const auto& [r, index] : posted)
            if (r == request && calls[index].url != "stopped") {
                calls[index].url = "stopped";
                ++stops;
            }
    }
    std::vector<std::pair<Request, size_t>> posted;
};

struct InspectionTest : BridgeFixture {
    StoppingHttp* posts = nullptr;
    std::vector<std::string> replies;
    bool withQualityButton = true;

    void SetUp() override
    {
        // The base fixture must run first, since world, loader and http are used below. Afterwards
        // both the current client and the fixture's http pointer are switched to the stoppable
        // one. Were only one switched, the code under test would post to one object while the
        // helpers counted and answered on another.
        BridgeFixture::SetUp();
        posts = world.CreateNode("Posts")->AddComponent<StoppingHttp>();
        posts->trace = &trace;
        IXHttpClient::SetCurrent(posts);
        http = posts;
        loader->prefabs["BIMBridge_BR01"] = [this](engine::World& w) {
            engine::Node* top = BuildModel(w);
            engine::Node* sp1 = top->Find("Model/Bridges/SP1");
            engine::Node* points = w.CreateNode("PilePoint", sp1);
            // Child order carries meaning: the first point stands for pile_start and the last for
            // pile_end. With SP1 running from 1+000 to 1+100, x = -50 is 1000, x = -30 is 1050 and
            // x = -10 is 1100.
            for (float x : { -50.0f, -30.0f, -10.0f })
                w.CreateNode("P", points)->SetPosition({ x, 13, 0 });
            w.CreateNode("P", w.CreateNode("PilePoint", top->Find("Model/Bridges/SP2")))->SetPosition({ 30, 13, 0 });
            return top;
        };
        // The lambda runs when a marker is loaded, not here, so a test can still clear
        // withQualityButton after SetUp and get markers without that button.
        loader->prefabs[UI_Inspection3D::NAME] = [this](engine::World& w) {
            engine::Node* marker = w.CreateNode("UI_Inspection3D(Clone)");
            engine::Node* line = w.CreateNode("Image_Line", marker);
            line->AddComponent<engine::ui::Image>();
            w.CreateNode("Button_Safety", line)->AddComponent<engine::ui::Button>();
            if (withQualityButton)
                w.CreateNode("Button_Quality", line)->AddComponent<engine::ui::Button>();
            return marker;
        };
        // Flattens each outgoing command to its number, then "#@" and the text if the body holds a
        // string. A tap therefore reads as 9#@{...}, and a command without text is the bare
        // number.
        QMsgCenter::Instance()->RegisterEvent(QEventID::SendCommand, OnEvent::Make(this, "replies", [this](int, QMsg* msg) {
            auto* reply = msg->Body.As<APICommandData>();
            const std::string* text = reply ? reply->data.As<std::string>() : nullptr;
            replies.push_back(std::to_string(int(reply->command)) + (text ? "#@" + *text : std::string()));
        }));
    }

    // Plays the opening in the order the scene expects: the model id, the two configuration
    // answers, the scene change, then the pending loads. On return the model stands and no marker
    // has been asked for. It returns void because the ASSERT macros need that, and a failed one
    // leaves this helper only.
    void OpenScene()
    {
        Send(QEventID::InitBIMBridge, std::string("BR01"));
        ASSERT_TRUE(AnswerGet("BR01.json", kConfig));
        ASSERT_TRUE(AnswerGet("view_bridge.json", kInspectionView));
        Send(QEventID::OnChangeSceneSuccess, QBody(SceneType::BIMBridge));
        Finish();
    }
    BIMInspectionPresent* Present() const { return view->GetNode()->GetComponentInChildren<BIMInspectionPresent>(true); }
    void Show(int value) { Send(QEventID::ShowInspection, QBody(value)); }
    // Counts by url, so a stopped request, whose url was overwritten, drops out of the total.
    size_t Asks() const { return http->Count("?op=QueryInspectionRectificationUnit"); }
    bool Answer(const char* json = kAnswer)
    {
        return AnswerPost<QueryInspectionRectificationUnitResponse>("QueryInspectionRectificationUnit", json);
    }
    // Describes each live marker as its type and inspection ids in list order, for example
    // "Safety:S1,S3,". Handles whose marker is already destroyed are skipped, so the result can be
    // shorter than the list itself.
    std::vector<std::string> MarkerIds() const
    {
        std::vector<std::string> ids;
        for (const auto& marker : Present()->ListInspection3D())
            if (UI_Inspection3D* m = marker.Get()) {
                std::string id = std::string(ToString(m->Type())) + ":";
                for (const auto& i : m->Inspections())
                    id += i.inspection_id + ",";
                ids.push_back(id);
            }
        return ids;
    }
};

QueryInspectionRectificationUnitData At(const char* id, const char* pile)
{
    QueryInspectionRectificationUnitData data;
    data.inspection_id = id;
    data.inspection_pile = pile;
    return data;
}

// Writes each group as the whole-number x of its point followed by its ids, so "0:a,c," is the
// point at x = 0 holding a and c. The test points have whole x values, so the cast loses nothing.
std::vector<std::string> Ids(const BIMInspectionPresent::InspectionGroups& groups)
{
    std::vector<std::string> out;
    for (const Group& g : groups) {
        std::string s = std::to_string(int(g.position.x)) + ":";
        for (const auto& i : g.inspections)
            s += i.inspection_id + ",";
        out.push_back(s);
    }
    return out;
}

// Three points over 1000 to 1100 lie 50 apart, so each one reaches 25 to both sides, limits
// included. Inspection a at 1025 is exactly 25 from 1000 and from 1050 and joins both. c at 980 is
// 20 before the first point and joins it, although it lies outside the range, while b at 1130 is
// 30 past the last and joins none. A single point has no spacing and takes what lies within the
// range itself: a and d at 1100, but not c or b.
TEST(InspectionGroupingTest, InspectionsJoinThePilePointsWithinHalfASpacing)
{
    const std::vector<QueryInspectionRectificationUnitData> inspections
        = { At("a", "1+025"), At("b", "1+130"), At("c", "0+980"), At("d", "1+100") };
    const std::vector<glm::vec3> three = { { 0, 0, 0 }, { 1, 0, 0 }, { 2, 0, 0 } };
    struct Case {
        const char* name;
        float start, end;
        std::vector<glm::vec3> points;
        std::vector<std::string> groups;
    };
    const std::vector<Case> cases = {
        { "forward", 1000, 1100, three, { "0:a,c,", "1:a,", "2:d," } },
        // The first child stands for pile_start, now the far end.
        { "reversed", 1100, 1000, three, { "0:d,", "1:a,", "2:a,c," } },
        { "one point takes the range", 1000, 1100, { { 5, 0, 0 } }, { "5:a,d," } },
        { "one point, reversed range", 1100, 1000, { { 5, 0, 0 } }, { "5:a,d," } },
        { "no point", 1000, 1100, {}, {} },
        // Points at one place keep a group each.
        { "coinciding points", 1000, 1100, { { 7, 0, 0 }, { 7, 0, 0 }, { 7, 0, 0 } }, { "7:a,c,", "7:a,", "7:d," } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ids(BIMInspectionPresent::GroupByPilePoint(inspections, c.start, c.end, c.points)), c.groups) << c.name;
}

// Only units of type 2 count, so units 3 and 4 add nothing although they name SP1. Q2 at 1+050
// reaches just the middle of SP1's three points, and points without inspections get no marker,
// which leaves one quality marker. Q1 sits in the safety list and so makes a safety marker despite
// its own type of 1.
TEST_F(InspectionTest, AnAnswerBecomesOneMarkerPerGroupOfBridgeUnitsOnly)
{
    OpenScene();
    Show(1);
    ASSERT_TRUE(Answer());
    EXPECT_EQ(loader->pending.size(), 5u); // SP1: 3 safety, 1 quality; SP2: 1 safety
    Finish();
    EXPECT_EQ(MarkerIds(), (std::vector<std::string> { "Safety:S1,S3,", "Safety:S1,", "Safety:Q1,", "Quality:Q2,",
                               "Safety:S4," }));
    UI_Inspection3D* first = Present()->ListInspection3D().front().Get();
    EXPECT_EQ(first->GetNode()->GetPosition(), glm::vec3(-50, 13, 0));
    // Only the type's button shows.
    EXPECT_TRUE(first->GetNode()->Find("Image_Line/Button_Safety")->ActiveSelf());
    EXPECT_FALSE(first->GetNode()->Find("Image_Line/Button_Quality")->ActiveSelf());
    EXPECT_EQ(first->Button_Inspection.Get(), first->GetNode()->Find("Image_Line/Button_Safety")->GetComponent<engine::ui::Button>());
}

TEST_F(InspectionTest, ATapSendsTheGroupWithItsFirstInspectionsType)
{
    OpenScene();
    Show(1);
    ASSERT_TRUE(Answer());
    Finish();
    // Drops whatever was sent while the scene opened, so that the indexes below refer to the two
    // taps.
    replies.clear();
    const auto& markers = Present()->ListInspection3D();
    markers[0].Get()->Button_Inspection.Get()->onClick.Invoke();
    markers[2].Get()->Button_Inspection.Get()->onClick.Invoke(); // a safety marker led by a quality inspection
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0],
        R"(9#@{"type":0,"arrayInspectionData":[)"
        R"({"inspection_id":"S1","inspection_pile":"1+025","inspection_topic":"t1","inspection_date":"2024-03-02","inspection_type":0},)"
        R"({"inspection_id":"S3","inspection_pile":"0+980","inspection_topic":"t3","inspection_date":"2024-03-09","inspection_type":0}]})");
    // rfind with position 0 can match only at the start, which makes this a prefix test. The type
    // sent is 1, taken from Q1, although the marker itself is a safety marker.
    EXPECT_EQ(replies[1].rfind(R"(9#@{"type":1,"arrayInspectionData":[{"inspection_id":"Q1")", 0), 0u) << replies[1];
}

// A show that comes before the model is remembered and sent once the scene has finished loading.
// Repeating it while that request is in flight sends no second one.
TEST_F(InspectionTest, ShowAsksOnceAndWaitsForTheScene)
{
    Send(QEventID::InitBIMBridge, std::string("BR01"));
    ASSERT_TRUE(AnswerGet("BR01.json", kConfig));
    ASSERT_TRUE(AnswerGet("view_bridge.json", kInspectionView));
    Show(0); // hidden already: nothing
    Show(1); // before the model: waits
    EXPECT_EQ(Asks(), 0u);
    Send(QEventID::OnChangeSceneSuccess, QBody(SceneType::BIMBridge));
    Finish();
    EXPECT_EQ(Asks(), 1u);
    Show(1);
    EXPECT_EQ(Asks(), 1u);
    ASSERT_TRUE(Answer());
    Finish();
    EXPECT_EQ(Present()->ListInspection3D().size(), 5u);
}

TEST_F(InspectionTest, HidingRemovesTheMarkersAndALateAnswerMakesNone)
{
    OpenScene();
    Show(1);
    ASSERT_TRUE(Answer());
    Finish();
    // The handles are copied first because hiding empties the present's list. The world step then
    // lets the destruction take effect, after which each handle yields null.
    std::vector<engine::Handle<UI_Inspection3D>> shown = Present()->ListInspection3D();
    Show(0);
    world.Step(0.02f);
    EXPECT_TRUE(Present()->ListInspection3D().empty());
    for (const auto& marker : shown)
        EXPECT_EQ(marker.Get(), nullptr);
    // An answer after hiding makes nothing.
    Show(1);
    Show(0);
    // Answer still finds the request, so hiding alone doesn't stop it. The reply arrives and has
    // to be ignored because the markers are hidden by then.
    ASSERT_TRUE(Answer());
    EXPECT_TRUE(loader->pending.empty());
    // Loads pending when hidden are cancelled.
    Show(1);
    ASSERT_TRUE(Answer());
    EXPECT_EQ(loader->pending.size(), 5u);
    Show(0);
    EXPECT_TRUE(loader->pending.empty());
}

// Two requests are posted here, and the second show stops the first. The one answer therefore
// reaches only the live request and gives 5 markers, where answering both could give 10.
TEST_F(InspectionTest, ShowHideShowInFlightGivesEachMarkerOnce)
{
    OpenScene();
    Show(1);
    Show(0);
    Show(1);
    EXPECT_EQ(Asks(), 1u); // the first request was stopped when the second went out
    EXPECT_EQ(http->stops, 1);
    ASSERT_TRUE(Answer());
    Finish();
    EXPECT_EQ(Present()->ListInspection3D().size(), 5u);
}

TEST_F(InspectionTest, AMarkerWithoutItsButtonStaysWithoutTapAction)
{
    withQualityButton = false;
    OpenScene();
    Show(1);
    ASSERT_TRUE(Answer());
    Finish();
    EXPECT_TRUE(HasError("Can not find inspection button! Button_Quality"));
    EXPECT_EQ(Present()->ListInspection3D().size(), 5u);
    // Index 3 is the quality marker, after SP1's three safety markers. It stays in the list with a
    // null button, so a caller has to check Button_Inspection before using it.
    EXPECT_EQ(Present()->ListInspection3D()[3].Get()->Button_Inspection.Get(), nullptr);
}

// Each unit fails at a different point, and the logged text tells which. An empty flag is reported
// by unit id. SP9 has no node, and flags with ".." or an empty path segment are refused as not
// found. SP1/ZJ does lead to a node, but that node has no PilePoint child.
TEST_F(InspectionTest, UnitsThatAreNotFoundBelowTheBridgesMakeNoMarker)
{
    OpenScene();
    Show(1);
    ASSERT_TRUE(Answer(R"({"result":[
      {"unit_id":5,"scenic_flag":"","project_unit_type":2,"pile_start":"1+000","pile_end":"1+100"},
      {"unit_id":6,"scenic_flag":"SP9","project_unit_type":2,"pile_start":"1+000","pile_end":"1+100"},
      {"unit_id":7,"scenic_flag":"SP1/../SP1","project_unit_type":2,"pile_start":"1+000","pile_end":"1+100"},
      {"unit_id":8,"scenic_flag":"SP1//ZJ","project_unit_type":2,"pile_start":"1+000","pile_end":"1+100"},
      {"unit_id":9,"scenic_flag":"SP1/ZJ","project_unit_type":2,"pile_start":"1+000","pile_end":"1+100"}]})"));
    EXPECT_TRUE(HasError("Inspection bridge scenic_flag is null or empty! 5"));
    EXPECT_TRUE(HasError("Bridge is not found! SP9"));
    EXPECT_TRUE(HasError("Bridge is not found! SP1/../SP1"));
    EXPECT_TRUE(HasError("Bridge is not found! SP1//ZJ"));
    EXPECT_TRUE(HasError("PilePoint is not found! SP1/ZJ"));
    EXPECT_TRUE(loader->pending.empty());
}

TEST_F(InspectionTest, AModelWithoutBridgesMakesNoMarker)
{
    // Replaces the prefab set in SetUp, which works because the model is loaded only in OpenScene.
    // This model has no Bridges node, so both bridge units of the answer fail the lookup.
    loader->prefabs["BIMBridge_BR01"] = [](engine::World& w) {
        engine::Node* top = w.CreateNode("BIMBridge_BR01(Clone)");
        w.CreateNode("Terrains", w.CreateNode("Model", top));
        return top;
    };
    OpenScene();
    Show(1);
    ASSERT_TRUE(Answer());
    EXPECT_TRUE(HasError("Bridge is not found! SP1"));
    EXPECT_TRUE(HasError("Bridge is not found! SP2"));
    EXPECT_TRUE(loader->pending.empty());
}

TEST_F(InspectionTest, ClosingTheSceneRemovesTheMarkers)
{
    OpenScene();
    Show(1);
    ASSERT_TRUE(Answer());
    Finish();
    // Taken before the reset so that the marker's fate can still be checked once the scene is
    // closed.
    engine::Handle<UI_Inspection3D> marker = Present()->ListInspection3D().front();
    Send(QEventID::ResetBIMBridge);
    world.Step(0.02f);
    EXPECT_EQ(marker.Get(), nullptr);
}

} // namespace
} // namespace bridgetest

/*
 * Sends host command texts such as "1006#@ 2 " to the running application through Host and checks
 * what comes out: events heard by the recorder, errors in the log and replies to the host.
 * Describe turns each event body into text, so the large table can state its expectations as plain
 * strings. All rows of that table run against one application, so the recorder and the log are
 * emptied before each row. The remaining cases look at handler registration, the frame rate and
 * sounds, where the result is a state or a reply and not an event.
 */
#include "AppFixture.h"

#include "services/camera/CameraControllerData.h"
#include "app/CommandText.h"
#include "app/QuerySimStructureData.h"
#include "app/XFSMStateData.h"

#include "framework/AudioManager.h"
#include "framework/LanguageId.h"

#include "engine/Application.h"
#include "engine/Screen.h"

#include <set>
#include <sstream>

namespace {

// The event bodies the table sends, as comparable texts.
std::string Describe(const QBody& body)
{
    // Tries one type after another; As gives a null pointer when the body holds something else.
    // State records describe their inner data by calling this function again, so "4001
    // state:GIS/bool:true" is a bool inside a state record inside event 4001. A type that is not
    // listed gives "unknown", which no row expects, so a new body type needs a branch here.
    std::ostringstream out;
    // Keeps an absent body apart from an empty text: command 2 sends "none", command 6000 without
    // an argument sends "text:".
    if (!body.HasValue())
        return "none";
    if (auto* s = body.As<std::string>())
        return "text:" + *s;
    if (auto* i = body.As<int>())
        return "int:" + std::to_string(*i);
    // Uses the application's own number format, which writes 1 and 0.25, where std::to_string
    // would write 1.000000 and 0.250000.
    if (auto* f = body.As<float>())
        return "float:" + *CommandText::FormatArgument(QBody(*f));
    if (auto* b = body.As<bool>())
        return std::string("bool:") + (*b ? "true" : "false");
    if (auto* l = body.As<LanguageId>())
        return "language:" + std::to_string(int(*l));
    if (auto* o = body.As<engine::ScreenOrientation>())
        return "orientation:" + std::to_string(int(*o));
    // The main state is printed by name, while the bridge, structure and simulation states below
    // are printed as numbers, as in "bridge:1/none".
    if (auto* s = body.As<XFSMStateData>())
        return "state:" + std::string(ToString(s->state)) + "/" + Describe(s->data);
    if (auto* s = body.As<XFSMStateDataBIMBridge>())
        return "bridge:" + std::to_string(int(s->state)) + "/" + Describe(s->data);
    if (auto* s = body.As<XFSMStateDataBIMStructure>())
        return "structure:" + std::to_string(int(s->state)) + "/" + Describe(s->data);
    if (auto* s = body.As<XFSMStateDataSim>())
        return "sim:" + std::to_string(int(s->state)) + "/" + Describe(s->data);
    if (auto* c = body.As<CameraEnabledData>())
        return std::string("camera:") + (c->enabled ? "on" : "off") + "/" + c->cameraObjName;
    if (auto* r = body.As<ScreenResolutionData>()) {
        // The scale is always printed, so a command that leaves it out still shows its default:
        // "10100#@1080#@1920" ends in "@1".
        out << "resolution:" << r->width << "x" << r->height << "@" << *CommandText::FormatArgument(QBody(r->scale));
        return out.str();
    }
    if (auto* q = body.As<QuerySimStructureData>()) {
        // Shows only the tag, the id and the type. A field missing from the JSON appears as its
        // default: with just the tag "R-1" the text is "R-1/0/0".
        out << "structure-record:" << q->unit_project_tag << "/" << q->unit_project_id << "/" << int(q->type);
        return out.str();
    }
    return "unknown";
}

// Every event number a host command leads to.
const std::vector<int> kEventIds = { 2000, 4000, 4001, 4005, 5002, 5003, 6000, 8002, 8006, 8016, 9005, 9006, 9014,
    9016, 9017, 9018, 9024, 9027, 9028, 9029, 9032, 9046, 9050, 9051, 9052, 9055, 9067, 9068, 9069, 9070, 9083, 9085,
    9086, 9087, 9088, 9089, 9092, 9093, 9094, 9095, 9096, 10001, 10004, 10018, 10026, 10027, 10028, 10029, 10030,
    11015, 11016, 11043, 11044, 11045, 11047, 11048, 11049, 11050, 14001, 17001, 17012, 18001, 19001, 19004, 19010,
    19013, 19017, 19018, 19019, 19020, 19021, 19022, 19023, 19024, 19036, 19037, 19038, 19039, 19041, 19054, 19055,
    19057, 19058, 19059, 19060, 19061, 19069, 19070, 19071 };

// One host message and its whole visible effect. When events and error are both empty, the row
// states that nothing is sent and nothing is logged as an error.
struct Row {
    // The command number, then its arguments, each led by "#@".
    std::string message;
    // "id body" of each event sent, in order; empty when nothing is sent.
    std::vector<std::string> events;
    // The error logged, or "".
    std::string error;
};

class HostCommandTableTest : public AppFixture {
protected:
    void SetUp() override
    {
        // Must come first, because the recorder used on the next line belongs to the base fixture.
        AppFixture::SetUp();
        // Only these ids are heard. A row whose event id is not in the list would find nothing
        // sent, however the command behaves.
        recorder->Listen(kEventIds);
    }
    // Joins id and body in the order of arrival, for example "9014 int:2".
    std::vector<std::string> Sent() const
    {
        std::vector<std::string> out;
        for (const auto& h : recorder->heard)
            out.push_back(std::to_string(h.id) + " " + Describe(h.body));
        return out;
    }
};

// Checks the path from host text to event for valid, missing and malformed arguments. A row that
// expects an error also expects an empty event list, so a command that fails must stop before it
// sends.
TEST_F(HostCommandTableTest, EveryCommandBecomesItsEventOrItsError)
{
    // Commands differ in how they read arguments. 1000 takes a missing or empty one as true, 0 as
    // false and 7 as true. The state commands pass on everything after the first separator, so
    // "3000#@12#@5" carries "12#@5". Integers may have spaces around them but no fraction: " 2 "
    // gives 2 and "1.5" is refused. 10104 takes names in exact case or the number 3, but no lists.
    // 2, 8, 1105 and 2006 ignore their argument. A bad number in 10100 or 10200 sends nothing and
    // logs no error.
    const std::vector<Row> rows = {
        // application states
        { "1000", { "4001 state:GIS/bool:true" }, "" },
        { "1000#@", { "4001 state:GIS/bool:true" }, "" },
        { "1000#@0", { "4001 state:GIS/bool:false" }, "" },
        { "1000#@7", { "4001 state:GIS/bool:true" }, "" },
        { "1000#@abc", {}, "InitializeGIS can not parse to int abc" },
        { "2", { "4001 state:Empty/none" }, "" },
        { "2#@whatever", { "4001 state:Empty/none" }, "" },
        { "3000", {}, "Data is null!" },
        { "3000#@12#@5", { "4001 state:BIMTunnel/text:12#@5" }, "" },
        { "4000", {}, "Data is null!" },
        { "4000#@T1", { "4001 state:BIMBeam/text:T1" }, "" },
        { "2000", {}, "dataStr is null!" },
        { "2000#@B1", { "4001 state:BIMBridge/text:B1" }, "" },
        { "7000", {}, "dataStr is null!" },
        { "7000#@S1", { "4001 state:BIMStructure/text:S1" }, "" },
        { "6000", { "4001 state:TrafficAssurance/text:" }, "" },
        { "8000#@P1", { "4001 state:TunnelPrediction/text:P1" }, "" },
        { "9000#@{}", { "4001 state:Organization/text:{}" }, "" },
        { "11000#@12", { "4001 state:Sim/text:12" }, "" },
        { "13000#@{}#@3", { "4001 state:SimTunnel/text:{}#@3" }, "" },
        // system and shell
        { "0#@http://x", { "4000 text:http://x" }, "" },
        { "3", {}, "Data is null!" },
        { "3#@{\"user_id\":1}", { "6000 text:{\"user_id\":1}" }, "" },
        { "4", {}, "Data is null!" },
        { "4#@zh", {}, "Can not parse to int! zh" },
        { "4#@40", { "2000 language:40" }, "" },
        { "10300#@1#@1", { "18001 text:1#@1" }, "" },
        { "8#@ignored", { "8006 none" }, "" },
        { "1002#@1", { "8016 camera:on/" }, "" },
        { "1002#@0", { "8016 camera:off/" }, "" },
        { "1002#@x", {}, "SetCameraControlEnabled can not parse to int. x" },
        // screen and frame rate
        { "10100", {}, "Data is null!" },
        { "10100#@1080", {}, "Resolution data length must be greater than 2!" },
        { "10100#@1080#@1920", { "8002 resolution:1080x1920@1" }, "" },
        { "10100#@1080#@1920#@0.5", { "8002 resolution:1080x1920@0.5" }, "" },
        { "10100#@1080#@abc", {}, "" },
        { "10104#@LandscapeLeft", { "4005 orientation:3" }, "" },
        { "10104#@3", { "4005 orientation:3" }, "" },
        { "10104#@Landscape", { "4005 orientation:3" }, "" },
        { "10104#@Portrait", { "4005 orientation:1" }, "" },
        { "10104#@landscapeleft", {}, "Can not parse ScreenOrientation! landscapeleft" },
        { "10104#@9", {}, "Can not parse ScreenOrientation! 9" },
        { "10104#@Portrait,LandscapeLeft", {}, "Can not parse ScreenOrientation! Portrait,LandscapeLeft" },
        { "10200#@x", {}, "" },
        // GIS overview and camera auto-track
        { "1001#@T-01", { "9005 text:T-01" }, "" },
        { "1006#@ 2 ", { "9014 int:2" }, "" },
        { "1006#@-1", { "9014 int:-1" }, "" },
        { "1006#@1.5", {}, "ShowGisLocation3D can not parse to int. 1.5" },
        { "1013#@q", {}, "Parse int error!q" },
        { "1021#@", {}, "Parse int error!" },
        { "1301#@0.25", { "9086 float:0.25" }, "" },
        { "1301#@1", { "9086 float:1" }, "" },
        { "1301#@nan", {}, "APISetCameraAutoTrackProgress can not parse to float. nan" },
        { "1304#@x", {}, "APISetCameraAutoTrackPathIndex can not parse to int. x" },
        { "1305#@2.5", { "9089 float:2.5" }, "" },
        { "9001#@{}", { "14001 text:{}" }, "" },
        // background music
        { "1400#@http://a/b.mp3", { "9092 text:http://a/b.mp3" }, "" },
        { "1401#@1", { "9093 int:1" }, "" },
        { "1402#@0.5", { "9094 float:0.5" }, "" },
        { "1403#@y", {}, "APISetBGMVolume can not parse to int. y" },
        { "1404#@0", { "9096 int:0" }, "" },
        // bridge and structure
        { "2001#@1", { "5002 int:1" }, "" },
        { "2005#@0", { "5003 int:0" }, "" },
        { "2006#@anything", { "10001 bridge:1/none" }, "" },
        { "2007", { "10001 bridge:3/none" }, "" },
        { "2100", { "10001 bridge:2/none" }, "" },
        { "2013#@z", {}, "APIRequestBridgeBimScheme can not parse to int. z" },
        { "2102#@w", {}, "APISetTimelinEnd can not parse to int. w" },
        { "2102#@20240101", { "10027 int:20240101" }, "" },
        { "7002#@k", {}, "APIChangeBIMStructureLocation can not parse to int. k" },
        { "7100", { "17001 structure:2/none" }, "" },
        // tunnel and prediction
        { "3001#@2", { "11043 text:2" }, "" },
        { "3002#@1", { "11045 text:1" }, "" },
        { "8003#@7", { "11015 text:7" }, "" },
        // layout editor
        { "1105#@ignored", { "9050 none" }, "" },
        { "1101#@3", { "9055 text:3" }, "" },
        { "1202#@1", { "9070 text:1" }, "" },
        // simulation
        { "11001", {}, "APISimAddStructure data is null!" },
        { "11001#@{\"unit_project_tag\":\"R-1\"}", { "19013 structure-record:R-1/0/0" }, "" },
        { "11001#@{\"unit_project_tag\":", {}, "APISimAddStructure can not parse to QuerySimStructureData. {\"unit_project_tag\":" },
        { "11001#@[1]", {}, "APISimAddStructure can not parse to QuerySimStructureData. [1]" },
        { "11002", { "19018 none" }, "" },
        { "11002#@{\"unit_project_id\":4,\"type\":2}", { "19018 structure-record:/4/2" }, "" },
        { "11003", {}, "APISimEditStructureDetail dataStr is null!" },
        { "11004#@AddPath", { "19001 sim:2/none" }, "" },
        { "11004#@2", { "19001 sim:2/none" }, "" },
        { "11004#@addpath", {}, "APISimChangeState can not parse to XFSMStateSim. addpath" },
        { "11100", {}, "APISimRefreshTunnelProgress dataStr is null!" },
        { "11201#@u", {}, "APISimShowBuilding can not parse to int. u" },
        { "11303", { "19060 text:" }, "" },
        { "11006#@x", { "19038 none" }, "" },
        { "13002#@{}", { "19070 text:{}" }, "" },
        // declared and not handled
        { "5", {}, "" },
        { "8001#@x", {}, "" },
        { "10102", {}, "" },
    };
    for (const Row& row : rows) {
        // Adds the message to any failure in the loop, since all rows share the same checks.
        SCOPED_TRACE(row.message);
        // Without these two clears a row would also see the events and errors of the rows before
        // it. The application itself is not reset, so its state carries over from row to row.
        recorder->heard.clear();
        log.Clear();
        Host(row.message);
        EXPECT_EQ(Sent(), row.events);
        // An empty error demands that no error at all was logged; a filled one demands that this
        // text is among the errors.
        if (row.error.empty())
            EXPECT_EQ(ErrorCount(), 0u) << log.Dump();
        else
            EXPECT_TRUE(HasError(row.error)) << log.Dump();
    }
}

// At most one handler per command and a sum of 108 together mean that 108 different commands are
// handled and the other 48 of 156 are not. Declaring a command or registering a handler changes
// these numbers.
TEST_F(HostCommandTableTest, EachOf108CommandsHasExactlyOneHandler)
{
    EXPECT_EQ(AllAPICommands().size(), 156u);
    size_t handled = 0;
    for (APICommand command : AllAPICommands()) {
        size_t count = api->HandlerCount(command);
        // Checked per command, because two handlers on one command and none on another would leave
        // the sum unchanged.
        EXPECT_LE(count, 1u) << ToString(command);
        handled += count;
    }
    EXPECT_EQ(handled, 108u);
    EXPECT_EQ(api->CommandCount(), 108u);
    // Names some of the commands without a handler, so that moving a handler from one command to
    // another is noticed although the totals stay equal.
    for (APICommand unhandled : { APICommand::ShowLoadingUI, APICommand::BuildingCanclePlacement,
             APICommand::ShowTruckInfoParam, APICommand::ShowTunnelSchemeData, APICommand::RefreshPredictionData,
             APICommand::DestroyS3D, APICommand::ScenicAllReady, APICommand::OnRequestFailed })
        EXPECT_EQ(api->HandlerCount(unhandled), 0u) << ToString(unhandled);
    // A handler's name need not match its command. The spelling has to stay exact, as the same
    // name opens the error texts in the table above, for example for "2102#@w".
    EXPECT_EQ(api->HandlerNames(APICommand::APISetTimelineEnd), std::vector<std::string> { "APISetTimelinEnd" });
    EXPECT_EQ(api->HandlerNames(APICommand::ChangePrediction), std::vector<std::string> { "ChangePredictionStatue" });
    EXPECT_EQ(api->HandlerNames(APICommand::OpenDefaultAlertDialog), std::vector<std::string> { "CallDefaultAlertDialog" });
}

TEST_F(HostCommandTableTest, SecondListenerWithTheSameNameIsRefused)
{
    // Same owner and same name as the handler already registered, so this one is refused with an
    // error and the count stays at 1. The listener further down differs in both and is accepted.
    api->RegisterCommandListener(APICommand::PlaySound, { api, "PlaySound", [](const std::string&) {} });
    EXPECT_TRUE(HasError("OnReceivedCommand is already exists!"));
    EXPECT_EQ(api->HandlerCount(APICommand::PlaySound), 1u);
    int heard = 0;
    // The listener refers to the local counter, so command 11 must not be sent after this test
    // body ends.
    api->RegisterCommandListener(APICommand::PlaySound, { this, "Other", [&](const std::string&) { ++heard; } });
    Host("11#@1");
    EXPECT_EQ(heard, 1);
}

TEST_F(HostCommandTableTest, TargetFrameRateZeroMeansNoCapAndNegativeIsRefused)
{
    auto& app = engine::Application::Current();
    // Starts from 60 so that the refused -1 can be seen to leave the old value in place. 0 is
    // accepted and stored as it is.
    app.targetFrameRate = 60;
    Host("10101#@-1");
    EXPECT_TRUE(HasError("FPS must be greater or equal than 0"));
    EXPECT_EQ(app.targetFrameRate, 60);
    Host("10101#@0");
    EXPECT_EQ(app.targetFrameRate, 0);
    Host("10101#@45");
    EXPECT_EQ(app.targetFrameRate, 45);
}

// Exposes clip storage so a test can give the manager a clip without a package.
class ClipAudioManager : public AudioManager {
public:
    // Stores silence of the given length under the clip's name, so that a sound can be created
    // from it without an audio file.
    void Give(const std::string& name, float seconds) { StoreClip(name, engine::AudioClip::Silence(name, seconds)); }
};

TEST_F(HostCommandTableTest, CreateSoundRepliesWithTheNewSoundsId)
{
    auto* audio = world.CreateNode("AudioManager")->AddComponent<ClipAudioManager>();
    // The clip is given to this manager alone, so the test stops if another one is the instance.
    ASSERT_EQ(AudioManager::Instance(), audio);
    audio->Give("bell", 2.0f);
    // Four commands give three replies. The first loops and gets id 1. The second has a loop flag
    // that is no number, so it logs an error, sends no reply and uses up no id. The third has no
    // flag, gets id 2 and does not loop. The fourth names an unknown clip and is answered with -1.
    Host("10#@bell#@1");
    Host("10#@bell#@x");
    Host("10#@bell");
    Host("10#@missing");
    EXPECT_EQ(replies, (std::vector<std::string> { "10#@1", "10#@2", "10#@-1" }));
    EXPECT_TRUE(HasError("CreateSound can not parse to int x"));
    // Stops here on a null source, because the following lines dereference it.
    ASSERT_NE(audio->Source(1), nullptr);
    EXPECT_TRUE(audio->Source(1)->loop);
    EXPECT_FALSE(audio->Source(2)->loop);
    // 12 pauses sound 1 and 11 sets it going again, so the order of these two commands matters.
    Host("12#@1");
    EXPECT_TRUE(audio->Source(1)->isPaused());
    Host("11#@1");
    EXPECT_TRUE(audio->Source(1)->isPlaying());
    // Removes sound 2 only; its id then finds no source. Sound 1 is still there for command 14
    // below, which takes no argument and empties the manager.
    Host("13#@2");
    EXPECT_EQ(audio->Source(2), nullptr);
    Host("11#@x");
    EXPECT_TRUE(HasError("PlaySound can not parse to int. x"));
    Host("14");
    EXPECT_EQ(audio->SoundCount(), 0u);
}

} // namespace

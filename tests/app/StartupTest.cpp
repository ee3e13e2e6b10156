// Start-up from the host's point of view: the view against the sample back end that also serves
// the sample server folder, or against the loopback asset server with injected faults.

#include "../services/TestSupport.h"

#include "app/AppStatusBar.h"
#include "app/BIMConfig.h"
#include "app/BaseFunctionManager.h"
#include "app/InternalConditionType.h"
#include "host/DomainClasses.h"
#include "sim/SimView.h"
#include "app/RequestManager.h"
#include "app/ScenicView.h"
#include "app/SystemManager.h"
#include "app/UserManager.h"
#include "assetserver/LoopbackAssetServer.h"
#include "sample/backend/SampleBackend.h"

#include "framework/Keystone.h"
#include "framework/QMsgCenter.h"
#include "framework/QViewConfig.h"
#include "framework/UIManager.h"

#include "engine/ui/CanvasScaler.h"

#include "services/http/XHttpManager.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/net/WebTransport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

using engine::LogType;
using Trellis::Runtime::XHttpManager;

namespace {

// Generated on first use and kept for the whole run. Each test builds a new back end and a new
// view, and the two need the private and public halves of the same pair.
const sample::KeyPair& Keys()
{
    static const sample::KeyPair keys = sample::GenerateKeyPair(1024);
    return keys;
}

// Command 3 with the user record as JSON. With config_gis empty, later user data of this kind goes
// to manager 19000, not to 9000. The authority 1010 is taken apart in the rights test.
const char* kUser
    = R"(3#@{"userid":"U","platform":2,"organ_id":1,"organ_node":5,"config_gis":"","account_id":7,"authority":"1010"})";

// Gives each test a fresh view and two servers to choose from; the address in command 0 decides
// which one the view uses. The back end records the operations it receives, while the loopback
// server counts requests for single files and can make them fail.
struct StartupTest : ::testing::Test {
    sample::SampleBackend backend { CV_SAMPLE_BACKEND_FIXTURES, Keys().privatePem, CV_SAMPLE_SERVER };
    assetserver::LoopbackAssetServer assets { std::filesystem::path(CV_SAMPLE_SERVER).parent_path() };
    testsupport::TempDir data;
    engine::LogCapture log;
    std::unique_ptr<ScenicView> view;
    std::vector<std::string> replies;

    void SetUp() override
    {
        ASSERT_TRUE(backend.IsRunning());
        ASSERT_TRUE(assets.Start());
        RegisterDomainClasses();
        ScenicViewSettings settings;
        settings.persistentDataPath = data.Path().string();
        // Must match the private key given to the back end, which could not read the token
        // otherwise.
        settings.rsaPublicKey = Keys().publicPem;
        settings.resourcesPath = CV_SAMPLE_SOURCE;
        view = std::make_unique<ScenicView>(settings);
        view->SetReplyOutlet([this](const std::string& text) { replies.push_back(text); });
    }
    void TearDown() override
    {
        // The view is destroyed before slow answers are released, so none of them can reach it.
        view.reset();
        backend.ReleaseSlow();
    }
    bool Has(const std::string& reply) const
    {
        // Compares the whole text: "7" does not match "7#@0".
        return std::find(replies.begin(), replies.end(), reply) != replies.end();
    }
    // Tests the condition before each frame, so one that already holds costs no frame, and once
    // more at the end for the result. The wait gives real network answers time to arrive, while
    // the engine's clock moves by a fixed 1/30 s; the default of 600 frames is 20 s of engine
    // time.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600)
    {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            view->WaitForActivity(10);
            view->Step(1.0f / 30.0f);
        }
        return done();
    }
    // Looks at everything received since the list was last cleared. A test that waits for a reply
    // to come a second time must clear the list first, or the old one ends the wait at once.
    bool StepUntilReply(const std::string& reply)
    {
        return StepUntil([&] { return Has(reply); });
    }
    // Frames for answers that could still come in after a condition holds.
    void Settle(int frames = 30)
    {
        // The condition never holds, so all the frames are run.
        StepUntil([] { return false; }, frames);
    }
    // Command 0 with the app version, the user data before reply 1, and the whole sequence.
    void StartUp(const std::string& server)
    {
        // Reply 0 is the view's question for its server; command 0 is the answer to it.
        ASSERT_TRUE(StepUntilReply("0"));
        view->ExecuteCommand("0#@" + server + "#@1.0.0");
        view->ExecuteCommand(kUser);
        // A failed ASSERT leaves only this method, not the test that called it.
        ASSERT_TRUE(StepUntilReply("2")) << log.Dump();
    }
};

} // namespace

TEST_F(StartupTest, RepliesComeInOrderAndTheBackEndAcceptsTheToken)
{
    ASSERT_TRUE(StepUntilReply("0"));
    view->ExecuteCommand("0#@" + backend.Url() + "#@1.0.0");
    ASSERT_TRUE(StepUntilReply("1")) << log.Dump();
    view->ExecuteCommand(kUser);
    ASSERT_TRUE(StepUntilReply("2")) << log.Dump();
    // Gives a repeated or surplus reply time to arrive; the exact comparison below would then
    // fail.
    Settle();
    EXPECT_EQ(replies, (std::vector<std::string> { "0", "1", "7#@0", "6", "2" })) << log.Dump();
    // Here 1.0.0 leads to the assets version Default, which becomes the last folder of the
    // address; the configuration folder lies beneath it.
    EXPECT_EQ(SystemManager::URL_PREFIX_ASSETS, backend.Url() + "/ScenicAssets/Default");
    EXPECT_EQ(SystemManager::URL_PREFIX_CONFIG, backend.Url() + "/ScenicAssets/Default/Config/");
    EXPECT_TRUE(log.Has(LogType::Info, "All other managers have been loaded!"));
    EXPECT_FALSE(log.Has(LogType::Error, "XResourceManager is null!"));

    auto url = RequestManager::Instance()->GetUrl(PostUrl::QueryUnitUnion);
    ASSERT_TRUE(url);
    bool done = false;
    // Both outcomes set the flag, so the wait ends either way. Whether the token was good is
    // judged from what the back end recorded.
    XHttpManager::Instance()->Post(
        *url, nlohmann::ordered_json::object(), [&](const QBody&) { done = true; }, [&] { done = true; }, true);
    ASSERT_TRUE(StepUntil([&] { return done; }));
    auto received = backend.Received();
    // A size of one also shows that the start-up sent no operation of its own.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0].accepted);
    // Searching backwards from position 0 makes this a prefix test; the value after dev= is left
    // open.
    EXPECT_EQ(received[0].tokenText.rfind("userid=U&platform=2&dev=", 0), 0u) << received[0].tokenText;
}

TEST_F(StartupTest, UserDataBeforeReadyStillEndsInOrderAndASecondOneResetsNothing)
{
    StartUp(backend.Url());
    Settle();
    EXPECT_EQ(replies, (std::vector<std::string> { "0", "1", "7#@0", "6", "2" })) << log.Dump();
    replies.clear();
    view->ExecuteCommand(kUser);
    Settle();
    // The front element is read only if the expectation fails, that is, when the list is not
    // empty.
    EXPECT_TRUE(replies.empty()) << replies.front();
    // Proves that the second record was taken in, although the host got no reply.
    EXPECT_TRUE(log.Has(LogType::Warning, "Header has been replaced! userid"));
}

TEST_F(StartupTest, ASecondServerAnswerRepeatsTheSequenceOnce)
{
    StartUp(backend.Url());
    Settle();
    replies.clear();
    // Only the server is named again. The user data from the first start-up still holds, so
    // replies 6 and 2 follow without a new command 3.
    view->ExecuteCommand("0#@" + backend.Url() + "#@1.0.0");
    ASSERT_TRUE(StepUntilReply("2")) << log.Dump();
    Settle();
    EXPECT_EQ(replies, (std::vector<std::string> { "1", "7#@0", "6", "2" })) << log.Dump();
}

TEST_F(StartupTest, AnswerWithoutVersionRequestsNoVersionFile)
{
    ASSERT_TRUE(StepUntilReply("0"));
    // The text ends with the address, so there is no version field and the version file is not
    // asked for.
    view->ExecuteCommand("0#@" + assets.Url("") + "");
    view->ExecuteCommand(kUser);
    ASSERT_TRUE(StepUntilReply("1")) << log.Dump();
    EXPECT_EQ(assets.RequestCount("config_version.json"), 0);
    EXPECT_EQ(SystemManager::URL_PREFIX_ASSETS, assets.Url("") + "/ScenicAssets/Default");

    log.Clear();
    // The closing #@ gives a version field that is present but empty. That is enough to request
    // the file once; the empty version then yields Default without a lookup, hence no warning.
    view->ExecuteCommand("0#@" + assets.Url("") + "#@");
    ASSERT_TRUE(StepUntil([&] { return assets.RequestCount("config_version.json") == 1; }));
    Settle();
    EXPECT_TRUE(log.Has(LogType::Info, "Set assets version : Default"));
    EXPECT_FALSE(log.Has(LogType::Warning, "Can not find app version! ")) << log.Dump();
}

TEST_F(StartupTest, EmptyServerAnswerIsLoggedAndWaits)
{
    ASSERT_TRUE(StepUntilReply("0"));
    view->ExecuteCommand("0");
    view->ExecuteCommand("0##@1.0.0");
    Settle(5);
    EXPECT_TRUE(log.Has(LogType::Error, "Receive server dataStr is null or empty! ")) << log.Dump();
    // Neither command names a server, so the view stays at its first question: no reply 1, and no
    // second 0.
    EXPECT_EQ(replies, std::vector<std::string> { "0" });
}

// One row of the fault table: the file that cannot be fetched, the message the host must get, and
// whether start-up goes on in spite of it.
struct StartupFault {
    const char* file;
    const char* reply;
    bool stillReady; // replies 6 and 2 still follow
};

class StartupFaultTest : public StartupTest, public ::testing::WithParamInterface<StartupFault> { };

TEST_P(StartupFaultTest, FailedDownloadIsToldToTheHost)
{
    // Set before command 0, since that command starts the downloads.
    assets.SetFault(GetParam().file, assetserver::Fault::NotFound);
    ASSERT_TRUE(StepUntilReply("0"));
    view->ExecuteCommand("0#@" + assets.Url("") + "#@1.0.0");
    view->ExecuteCommand(kUser);
    ASSERT_TRUE(StepUntilReply(GetParam().reply)) << log.Dump();
    if (GetParam().stillReady) {
        EXPECT_TRUE(StepUntilReply("2")) << log.Dump();
    } else {
        // An absence can only be checked after waiting; a reply sent by mistake would show up in
        // these frames.
        Settle();
        EXPECT_FALSE(Has("1"));
        EXPECT_FALSE(Has("6"));
    }
}

// Without the system configuration or the resource manager, start-up stops before reply 1. A
// missing Localization.csv is different: its loader reports a failed result instead of none, so
// the sequence still reaches 2.
INSTANTIATE_TEST_SUITE_P(Files, StartupFaultTest,
    ::testing::Values(StartupFault { "config_system.json", "10001#@System config load failed", false },
        StartupFault { "Android", "10001#@Initialize XResourceManager failed.", false },
        StartupFault { "Localization.csv", "10001#@Load localization config failed!", true }));

TEST_F(StartupTest, FailedBackEndRequestSendsItsStateInDecimal)
{
    StartUp(backend.Url());
    // Set only after start-up, so the fault meets this one request.
    backend.SetFault(sample::BackendFault::State5);
    bool failed = false;
    XHttpManager::Instance()->Post(
        *RequestManager::Instance()->GetUrl(PostUrl::QueryTunnelRock), nlohmann::ordered_json::object(), nullptr,
        [&] { failed = true; }, true);
    ASSERT_TRUE(StepUntil([&] { return failed; }));
    // The state from the answer follows 10000 as a plain number, here 5.
    EXPECT_TRUE(Has("10000#@5")) << log.Dump();
}

struct VersionCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const char* json;
    const char* appVersion;
    const char* expected;
    // Found at either warning or error level, so a row does not say which.
    const char* logged; // "" for none
};

class AssetsVersionTest : public StartupTest, public ::testing::WithParamInterface<VersionCase> { };

TEST_P(AssetsVersionTest, ChoosesTheFirstUsableEntry)
{
    auto* system = dynamic_cast<SystemManager*>(Keystone::Instance()->GetManager(4000));
    ASSERT_NE(system, nullptr);
    VersionConfig config;
    ASSERT_TRUE(ParseJsonRecord(GetParam().json, config));
    // The parsed table is handed straight to the manager, so this test needs neither a server nor
    // a stepped frame.
    system->LoadedVersionConfig(config);
    EXPECT_EQ(system->GetAssetsVersion(engine::RuntimePlatform::Android, GetParam().appVersion), GetParam().expected);
    if (*GetParam().logged) {
        EXPECT_TRUE(log.Has(LogType::Warning, GetParam().logged) || log.Has(LogType::Error, GetParam().logged))
            << log.Dump();
    }
}

// Platform 11 is Android, the one asked for. With two entries for app version 2, A comes before B
// and wins. In the other rows the lookup gives nothing usable and falls back to Default. The name
// ../x is refused because, placed after ScenicAssets/ in the address, it would lead out of that
// folder.
INSTANTIATE_TEST_SUITE_P(Table, AssetsVersionTest,
    ::testing::Values(VersionCase { "EmptyAppVersion", R"({"arrayPlatformVersionData":[]})", "", "Default", "" },
        VersionCase { "FirstOfDuplicates",
            R"({"arrayPlatformVersionData":[{"platform":11,"arrayVersionData":[{"appVersion":"2","assetsVersion":"A"},{"appVersion":"2","assetsVersion":"B"}]}]})",
            "2", "A", "" },
        VersionCase { "MissingPlatform",
            R"({"arrayPlatformVersionData":[{"platform":8,"arrayVersionData":[{"appVersion":"2","assetsVersion":"A"}]}]})",
            "2", "Default", "Can not find platform! Android" },
        VersionCase { "MissingAppVersion",
            R"({"arrayPlatformVersionData":[{"platform":11,"arrayVersionData":[{"appVersion":"2","assetsVersion":"A"}]}]})",
            "3", "Default", "Can not find app version! 3" },
        VersionCase { "EmptyAssetsVersion",
            R"({"arrayPlatformVersionData":[{"platform":11,"arrayVersionData":[{"appVersion":"2","assetsVersion":""}]}]})",
            "2", "Default", "Assets version is null or empty! 2" },
        VersionCase { "NotAPlainName",
            R"({"arrayPlatformVersionData":[{"platform":11,"arrayVersionData":[{"appVersion":"2","assetsVersion":"../x"}]}]})",
            "2", "Default", "Assets version is not a plain name! ../x" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, RenderingEntryIsClampedAndWrittenBack)
{
    auto* system = dynamic_cast<SystemManager*>(Keystone::Instance()->GetManager(4000));
    auto& application = engine::Application::Current();
    struct Case {
        // The vertical sync count is held within 0 to 2, so 5 becomes 2 and -1 becomes 0. A frame
        // rate of 0 or -1 becomes 30, while 60 is kept.
        int vSync, frameRate, appliedVSync, appliedFrameRate;
    } cases[] = { { 5, 60, 2, 60 }, { -1, 0, 0, 30 }, { 1, -1, 1, 30 } };
    for (const auto& c : cases) {
        SystemConfig config;
        // Each entry is platform, frame rate, vertical sync count. The one for platform 8 comes
        // first with a rate of 99, so taking the first entry without comparing platforms would
        // show.
        config.renderingConfig.arrayRenderingPlatformData = { { 8, 99, 2 }, { 11, c.frameRate, c.vSync } };
        system->Config(config);
        system->ApplyRenderingConfig();
        EXPECT_EQ(application.vSyncCount, c.appliedVSync);
        EXPECT_EQ(application.targetFrameRate, c.appliedFrameRate);
        // Index 1 is the Android entry; the corrected count is stored in the configuration as well
        // as applied.
        EXPECT_EQ(system->Config()->renderingConfig.arrayRenderingPlatformData[1].vSyncCount, c.appliedVSync);
    }
    // A value that no case above produces, so any write by the next call would be noticed.
    application.targetFrameRate = 12;
    system->Config(SystemConfig {});
    system->ApplyRenderingConfig();
    EXPECT_EQ(application.targetFrameRate, 12) << "no entry for the platform leaves it";
}

TEST_F(StartupTest, EveryOperationHasItsAddressOnTheCurrentServer)
{
    ASSERT_TRUE(StepUntilReply("0"));
    auto* requests = RequestManager::Instance();
    ASSERT_NE(requests, nullptr);
    // Before a server and user data are known no operation has an address: the result is empty and
    // the operation's name is logged.
    EXPECT_FALSE(requests->GetUrl(PostUrl::QueryTunnelRock));
    EXPECT_TRUE(log.Has(LogType::Error, "未注册该地址：QueryTunnelRock"));
    // User data before the server: the addresses follow the server once it is named.
    view->ExecuteCommand(kUser);
    view->ExecuteCommand("0#@" + backend.Url());
    ASSERT_TRUE(StepUntilReply("2")) << log.Dump();
    std::set<std::string> seen;
    for (int i = 0; i < kPostUrlCount; ++i) {
        auto member = PostUrl(i);
        auto url = requests->GetUrl(member);
        ASSERT_TRUE(url) << i;
        EXPECT_EQ(*url, backend.Url() + "?op=" + std::string(ToString(member)));
        // Each address also needs a response type registered with the HTTP manager, or its answers
        // could not be read.
        EXPECT_NE(XHttpManager::Instance()->ProtocalType(*url), nullptr) << *url;
        seen.insert(*url);
    }
    // The set drops duplicates, so 40 means that no two operations share an address. Adding an
    // operation means raising this number.
    EXPECT_EQ(seen.size(), 40u);
    EXPECT_EQ(ToString(PostUrl::QueryStructureBimDetailScheme), "QueryStructureBimDetailScheme");
    EXPECT_FALSE(log.Has(LogType::Error, "Can not get protocal response type! "));
    const auto& headers = XHttpManager::Instance()->Headers();
    std::vector<std::string> keys;
    for (const auto& [key, value] : headers)
        keys.push_back(key);
    // The headers keep this order, and the token text seen by the back end begins with the same
    // names in the same order.
    EXPECT_EQ(keys, (std::vector<std::string> { "userid", "platform", "dev" }));
    // The record holds platform as a number; the header carries it as text.
    EXPECT_EQ(*headers.get(std::string("platform")), "2");
}

TEST_F(StartupTest, RightsCountFromTheRightEnd)
{
    ASSERT_TRUE(StepUntilReply("0"));
    auto* user = dynamic_cast<UserManager*>(Keystone::Instance()->GetManager(6000));
    ASSERT_NE(user, nullptr);
    // Read from the right, 1010 is 0, 1, 0, 1. Beam is the first place, as the case "1" below
    // shows, and Tunnel the third, so both are refused; GIS and Bridge lie on the ones.
    view->ExecuteCommand(kUser); // "1010"
    EXPECT_EQ(user->Authority(), "1010");
    EXPECT_TRUE(user->CheckRight(UserRights::GIS, "no"));
    EXPECT_TRUE(user->CheckRight(UserRights::Bridge, "no"));
    EXPECT_FALSE(user->CheckRight(UserRights::Tunnel, "无隧道权限"));
    // The text passed to a refused check is sent to the host as a 10001 message.
    EXPECT_TRUE(Has("10001#@无隧道权限"));
    struct Case {
        const char* authority;
        // "1" fills only the first place, and places beyond the length are refused. "12" grants
        // nothing, not even for the 1 in its second place: a digit other than 0 and 1 voids the
        // whole string.
        bool gis, tunnel, bridge, beam;
    } cases[] = { { "1", false, false, false, true }, { "12", false, false, false, false },
        { "", false, false, false, false } };
    for (const auto& c : cases) {
        view->ExecuteCommand(std::string(R"(3#@{"userid":"U","authority":")") + c.authority + "\"}");
        EXPECT_EQ(user->CheckRight(UserRights::GIS, "x"), c.gis) << c.authority;
        EXPECT_EQ(user->CheckRight(UserRights::Tunnel, "x"), c.tunnel) << c.authority;
        EXPECT_EQ(user->CheckRight(UserRights::Bridge, "x"), c.bridge) << c.authority;
        EXPECT_EQ(user->CheckRight(UserRights::Beam, "x"), c.beam) << c.authority;
    }
    view->ExecuteCommand("3#@not json");
    EXPECT_TRUE(log.Has(LogType::Error, "UserData is null!")) << log.Dump();
    // Text that does not parse also fails the condition that waits for user data.
    EXPECT_TRUE(log.Has(LogType::Error, "Failed to finish internal condition! SET_USER_DATA"));
}

TEST_F(StartupTest, OnlyTheViewsOwnManagerAnswersItsViewConfiguration)
{
    ASSERT_TRUE(StepUntilReply("0"));
    // Set directly instead of through command 0, so the view configurations come from the loopback
    // server without a full start-up.
    SystemManager::URL_PREFIX_CONFIG = assets.Url("/ScenicAssets/Default/Config/");
    auto* tunnel = dynamic_cast<BaseFunctionManager*>(Keystone::Instance()->GetManager(11000));
    auto* bridge = dynamic_cast<BaseFunctionManager*>(Keystone::Instance()->GetManager(10000));
    ASSERT_NE(tunnel, nullptr);
    auto config = std::make_shared<BIMConfig>();
    // Any file that exists and parses will do; the test looks only at whether a record arrives.
    config->viewConfig = "config_system.json";
    tunnel->Config(config);
    auto other = std::make_shared<BIMConfig>();
    // Would be requested only if the bridge manager reacted to a request meant for 11000, which
    // makes the count below a check on it.
    other->viewConfig = "missing.json";
    bridge->Config(other);
    std::vector<std::pair<int, bool>> answers; // sender, with a record
    QMsgCenter::Instance()->RegisterEvent(
        QEventID::OnReceivedViewConfig, OnEvent::Make(this, "answers", [&](int, QMsg* msg) {
            answers.push_back({ msg->ManagerID, msg->Body.As<QViewConfig>() != nullptr });
        }));
    QMsgCenter::Instance()->SendEvent(QEventID::RequestViewConfig, QBody(), 11000);
    ASSERT_TRUE(StepUntil([&] { return !answers.empty(); }));
    Settle(10);
    EXPECT_EQ(answers, (std::vector<std::pair<int, bool>> { { 11000, true } }));
    EXPECT_EQ(assets.RequestCount("missing.json"), 0);

    // A failed download is answered without a record, so the view need not wait for ever.
    answers.clear();
    assets.SetFault("config_system.json", assetserver::Fault::NotFound);
    QMsgCenter::Instance()->SendEvent(QEventID::RequestViewConfig, QBody(), 11000);
    ASSERT_TRUE(StepUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, (std::vector<std::pair<int, bool>> { { 11000, false } }));
    EXPECT_TRUE(log.Has(LogType::Error, "Download view module config failed !"));

    // No scene configuration: logged, nothing asked.
    log.Clear();
    auto* beam = dynamic_cast<BaseFunctionManager*>(Keystone::Instance()->GetManager(12000));
    beam->Config(nullptr);
    QMsgCenter::Instance()->SendEvent(QEventID::RequestViewConfig, QBody(), 12000);
    // Checked without a step: the error is logged while the event is being sent.
    EXPECT_TRUE(log.Has(LogType::Error, "BIMConfig is null!")) << log.Dump();
    // The tunnel manager shares this object, so clearing the name here changes what it finds at
    // the next request.
    config->viewConfig.clear();
    QMsgCenter::Instance()->SendEvent(QEventID::RequestViewConfig, QBody(), 11000);
    EXPECT_TRUE(log.Has(LogType::Error, "ViewModule config name is null or empty! BIMTunnelManager"));
}

TEST(SharedRecords, ConfigurationDefaultsAndTheRunTimeUnitRecord)
{
    BIMConfig config;
    ASSERT_TRUE(ParseJsonRecord(
        R"({"viewConfig":"V","projectData":{"unit_name":"x"},"minimapData":{"mapPosition":{"x":1,"y":2}}})", config));
    EXPECT_EQ(config.tagScaleRatio, 1.0f);
    EXPECT_FALSE(config.assetName);
    // projectData exists only at run time: it is skipped on reading, although the JSON has it, and
    // left out on writing. A field absent from the JSON keeps its default, such as the ratio of 1.
    EXPECT_FALSE(config.projectData);
    EXPECT_EQ(config.minimapData.mapPosition.y, 2.0f);
    EXPECT_FALSE(WriteJsonRecord(config).contains("projectData"));
    QueryUnitUnionResult unit;
    ASSERT_TRUE(ParseJsonRecord(R"({"scene_type":3,"sub_unit_list":[{"sub_proj_span":"1-2"}]})", unit));
    // Enumerations travel as numbers; 3 is BIMTunnel.
    EXPECT_EQ(unit.scene_type, SceneType::BIMTunnel);
    EXPECT_EQ(unit.sub_unit_list.at(0).sub_proj_span, "1-2");
}

TEST(SharedRecords, FiftyThreeConditionNamesWithTwoOldValues)
{
    EXPECT_EQ(InternalConditionType::All.size(), 53u);
    std::set<std::string_view> unique(InternalConditionType::All.begin(), InternalConditionType::All.end());
    // Conditions are looked up by their text, so two constants with the same text would be taken
    // for one condition.
    EXPECT_EQ(unique.size(), 53u);
    // For this constant and the next the text differs from the name. Compare through the
    // constants, not through text typed by hand.
    EXPECT_STREQ(InternalConditionType::BIM_TUNNEL_PREDICTION_DATA, "TUNNEL_PREDICTION_DATA");
    EXPECT_STREQ(InternalConditionType::BIM_STRUCTURE_PROGRESS_DATA, "BIM_STURECTURE_PROGRESS_DATA");
    EXPECT_STREQ(InternalConditionType::SET_USER_DATA, "SET_USER_DATA");
}

TEST_F(StartupTest, TurningTheDeviceSwitchesTheUIResolutionAndTellsTheViewsOnce)
{
    ASSERT_TRUE(StepUntilReply("0"));
    int told = 0;
    QMsgCenter::Instance()->RegisterEvent(QEventID::ChangeScreenOrientationInternalEvent,
        OnEvent::Make(this, "orientation", [&](int, QMsg*) { ++told; }));
    auto* scaler = UIManager::Instance()->Scaler();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->referenceResolution, glm::vec2(1920, 1080));
    view->ExecuteCommand("10104#@Portrait");
    // The views are told, and the resolution swapped, inside the command itself, before any frame.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(scaler->referenceResolution, glm::vec2(1080, 1920));
    view->ExecuteCommand("10104#@PortraitUpsideDown");
    view->Step(1.0f / 30.0f);
    // Turning from one portrait position to the other is reported as well, though the resolution
    // stays. The step before the check would reveal a second report for the same turn.
    EXPECT_EQ(told, 2);
    EXPECT_EQ(scaler->referenceResolution, glm::vec2(1080, 1920));
    view->ExecuteCommand("10104#@LandscapeLeft");
    view->Step(1.0f / 30.0f);
    EXPECT_EQ(told, 3);
    EXPECT_EQ(scaler->referenceResolution, glm::vec2(1920, 1080));
}

TEST_F(StartupTest, LaterUserDataIsHandedToTheGisOrTheSimulationManager)
{
    StartUp(backend.Url());
    std::vector<std::pair<int, int>> reports; // sender, receiver
    // Registered after start-up has ended, so the handshakes of the start-up are not in the list.
    QMsgCenter::Instance()->RegisterEvent(
        QEventID::OnInitAnotherManager, OnEvent::Make(this, "reports", [&](int, QMsg* msg) {
            if (auto* data = msg->Body.As<WaitingManagerData>())
                reports.push_back({ data->senderMgrID, data->receiverMgrID });
        }));
    // A non-empty config_gis sends the report to 9000; the empty one in the next command sends it
    // to 19000, which then reports to 4000 itself.
    view->ExecuteCommand(R"(3#@{"userid":"V","config_gis":"GIS.json"})");
    view->ExecuteCommand(R"(3#@{"userid":"W","config_gis":""})");
    // The simulation manager reports from inside the request manager's dispatch, so it is heard
    // first by a listener registered after both.
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>> { { 13000, 9000 }, { 19000, 4000 }, { 13000, 19000 } }));
    EXPECT_EQ(RequestManager::Instance()->CurrentUserData().userid, "W");
}

TEST(AppStatusBarTest, SetsThePlatformBarOnAndroidOnly)
{
    engine::World world;
    engine::Node* node = world.CreateNode("Bar");
    // The node stays inactive while the fields are set, so the bar applies these values and not
    // its defaults when it is activated.
    node->SetActive(false);
    auto* bar = node->AddComponent<AppStatusBar>();
    bar->statusBar = true;
    bar->states = AppStatusBarStates::Hidden;
    node->SetActive(true);
    EXPECT_FALSE(PlatformStatusBar::Current().dimmed);
    EXPECT_EQ(PlatformStatusBar::Current().state, AppStatusBarStates::Hidden);

    engine::SetCurrentPlatform(engine::RuntimePlatform::IPhonePlayer);
    // This bar is active from the start and has default settings; had it been applied, Hidden
    // would have been replaced.
    world.CreateNode("Other")->AddComponent<AppStatusBar>();
    EXPECT_EQ(PlatformStatusBar::Current().state, AppStatusBarStates::Hidden) << "untouched off Android";
}

TEST_F(StartupTest, TheSimulationAnswersAfterItsLoadingTimeAndReloadsTheDocumentItSaved)
{
    StartUp(backend.Url());
    Settle();
    // Counts over the whole life of the back end, so the second round below waits for 2, not 1.
    auto received = [&](const std::string& op) {
        auto all = backend.Received();
        return size_t(std::count_if(all.begin(), all.end(), [&](const auto& r) { return r.op == op; }));
    };
    // Gives the first reply that starts with 11007#@, or an empty text while there is none.
    auto saved = [&] {
        auto it = std::find_if(
            replies.begin(), replies.end(), [](const std::string& r) { return r.rfind("11007#@", 0) == 0; });
        return it == replies.end() ? std::string() : *it;
    };
    view->ExecuteCommand("11000#@12");
    int frames = 0;
    // The comma expression adds one for each check that finds no reply and then yields false, so
    // the counter equals the frames stepped.
    ASSERT_TRUE(StepUntil([&] { return Has("11000") || (++frames, false); })) << log.Dump();
    EXPECT_GE(frames, 30); // the sample's loading time is 1 s, at 30 frames a second
    ASSERT_TRUE(StepUntil([&] { return received("QueryNavigationSimBimConfigList") == 1; })) << log.Dump();
    // Sixty frames are two seconds of engine time for the models to load after the answer.
    Settle(60);
    // The back end holds no saved document yet, so the scene is built from the template, and this
    // line is logged.
    const std::string fromTemplate = "No QueryNavigationSimBimConfigListResult responsed, Create new template : "
        + backend.Url() + "/ScenicAssets/Default/Config/config_sim_scene_template.json";
    EXPECT_TRUE(log.Has(LogType::Info, fromTemplate)) << log.Dump();
    // The three sample models and the exception marker model loaded.
    engine::Node* views = Keystone::Instance()->RootView();
    auto* simView = views ? views->GetComponent<SimView>() : nullptr;
    ASSERT_NE(simView, nullptr);
    for (const char* name : { InternalConditionType::TERRAIN_MODEL_LOAD_SUCCESS,
             InternalConditionType::COLLIDER_OBJECT_LOADED, InternalConditionType::SIM_TEMPLATE_PATH_LOADED,
             InternalConditionType::GIS_BUILDING_EXCEPTION_UI, InternalConditionType::SIM_SCENE_DATA_LOADED }) {
        const InternalConditionData* condition = simView->GetInternalCondition(name);
        ASSERT_NE(condition, nullptr) << name;
        EXPECT_TRUE(condition->status) << name << log.Dump();
    }
    view->ExecuteCommand("11007");
    ASSERT_TRUE(StepUntil([&] { return received("UploadNavigationSimBimConfig") == 1; })) << log.Dump();
    const std::string first = saved();
    ASSERT_NE(first, "");
    Settle();
    // Without this, saved() would find the first document again and the last comparison would
    // prove nothing.
    replies.clear();
    // The reset reopens the simulation, which now finds the stored document.
    view->ExecuteCommand("11008");
    ASSERT_TRUE(StepUntil([&] { return received("QueryNavigationSimBimConfigList") == 2; })) << log.Dump();
    Settle(60);
    // Still one in total: the reopened simulation used the stored document, not the template.
    EXPECT_EQ(log.Count(LogType::Info, fromTemplate), 1u) << log.Dump();
    view->ExecuteCommand("11007");
    ASSERT_TRUE(StepUntil([&] { return received("UploadNavigationSimBimConfig") == 2; })) << log.Dump();
    // Saving, loading and saving again must give the same text, so nothing is lost or changed on
    // the way.
    EXPECT_EQ(saved(), first);
}

// The GIS manager's start-up road inside the whole view, against the sample back end that also
// serves the sample server folder, with the real HTTP client on stepped frames.

#include "host/DomainClasses.h"

#include "app/InternalConditionType.h"
#include "app/ScenicView.h"
#include "sample/backend/SampleBackend.h"

#include "framework/QMsg.h"
#include "framework/Keystone.h"
#include "framework/QMsgCenter.h"
#include "framework/QNodalBehaviour.h"
#include "framework/WaitingManagerData.h"

#include "engine/Log.h"

#include "../services/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using engine::LogType;

namespace {

// The pair is generated on the first call and kept for the whole run, as making RSA keys is slow.
// The back end gets the private half and the view the public half, so both must come from this one
// pair.
const sample::KeyPair& Keys()
{
    static const sample::KeyPair keys = sample::GenerateKeyPair(1024);
    return keys;
}

// Host command 3 with the user record as its JSON argument. The config_gis entry names the GIS
// configuration to load, and the authority value 1010 is the text the first test looks for in the
// log.
const char* kUser = R"(3#@{"userid":"U","platform":2,"organ_id":1,"organ_node":5,)"
                    R"("config_gis":"config_gis_demo.json","account_id":7,"authority":"1010"})";

// Members are destroyed in reverse order, so the back end, the data folder and the log capture,
// declared before the view, outlive it.
struct GisStartup : ::testing::Test {
    sample::SampleBackend backend { CV_SAMPLE_BACKEND_FIXTURES, Keys().privatePem, CV_SAMPLE_SERVER };
    testsupport::TempDir data;
    engine::LogCapture log;
    std::unique_ptr<ScenicView> view;
    std::vector<std::string> replies;
    std::vector<std::string> events; // the GIS manager's reports and distributions, in order

    void SetUp() override
    {
        ASSERT_TRUE(backend.IsRunning());
        RegisterDomainClasses();
        ScenicViewSettings settings;
        settings.persistentDataPath = data.Path().string();
        settings.rsaPublicKey = Keys().publicPem;
        settings.resourcesPath = CV_SAMPLE_SOURCE;
        view = std::make_unique<ScenicView>(settings);
        // The outlet is set before the first step, so the opening reply "0" that StartUp waits for
        // is not lost. Replies are kept in order, which the check of 1307 against 6 relies on.
        view->SetReplyOutlet([this](const std::string& text) { replies.push_back(text); });
        QMsgCenter* centre = QMsgCenter::Instance();
        centre->RegisterEvent(QEventID::OnInitAnotherManager, OnEvent::Make(this, "4004", [this](int, QMsg* msg) {
            auto* report = msg->Body.As<WaitingManagerData>();
            // Reports from other managers arrive under the same event and are dropped. A
            // successful report from 9000 to 4000 is kept as "4004 true 4000".
            if (report && report->senderMgrID == 9000)
                events.push_back(std::string("4004 ") + (report->bSuccess ? "true " : "false ")
                    + std::to_string(report->receiverMgrID));
        }));
        // The name is captured by value because the loop variable is gone when the event arrives;
        // the pointer stays valid since it points to a string literal.
        for (auto [id, name] : { std::pair { QEventID::SetTagConfigToBIM, "9009" },
                 std::pair { QEventID::SetAllTagDataToBIM, "9012" }, std::pair { QEventID::SetSubUnitInfo, "9013" },
                 std::pair { QEventID::SetBridgeUnitStateConfig, "10031" },
                 std::pair { QEventID::SetStructureUnitStateConfig, "17014" } })
            centre->RegisterEvent(id, OnEvent::Make(this, name, [this, name](int, QMsg*) { events.push_back(name); }));
    }
    void TearDown() override
    {
        // The view goes first, so an answer still held back is released when no view is left to
        // handle it. The release also covers a test that stopped before its own ReleaseSlow.
        view.reset();
        backend.ReleaseSlow();
    }
    size_t Count(const std::vector<std::string>& lines, const std::string& line) const
    {
        return size_t(std::count(lines.begin(), lines.end(), line));
    }
    // The condition is tested before each frame and once more at the end, so one that already
    // holds costs no frame. The default 600 frames make 20 seconds of view time; running out
    // returns false and leaves the failure to the caller.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600)
    {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            view->WaitForActivity(10);
            view->Step(1.0f / 30.0f);
        }
        return done();
    }
    // Frames for answers that could still come in after a condition holds.
    void Settle(int frames = 30)
    {
        // The condition never holds, so exactly the given number of frames run. The default 30 are
        // one second of view time.
        StepUntil([] { return false; }, frames);
    }
    void StartUp()
    {
        // The commands wait for the view's reply "0". The back end's address goes in before the
        // user, whose data starts the requests to it.
        ASSERT_TRUE(StepUntil([&] { return Count(replies, "0") > 0; }));
        view->ExecuteCommand("0#@" + backend.Url() + "#@1.0.0");
        view->ExecuteCommand(kUser);
    }
};

size_t IndexOf(const std::vector<std::string>& lines, const std::string& line)
{
    // Gives the position of the first match, or the size of the list when there is none: in a list
    // of two lines an absent one gives 2.
    return size_t(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

} // namespace

TEST_F(GisStartup, TheRoadEndsInItsReportThenTheTagsAndTheHostHearsTheConfigurationFirst)
{
    // The sub-unit answer is held until the rock level colours are in, so the merge is the road's
    // last condition (a later colour file would send the report after the tags).
    backend.SetSlowMilliseconds(60000);
    // Only this request is slowed, and it is set before StartUp because the requests begin there.
    backend.SetFault(sample::BackendFault::Slow, "QueryTunnelSubUnit");
    StartUp();
    auto coloursIn = [] {
        // The manager and its condition are looked up anew each frame, since either may not exist
        // yet; a null counts as "not yet" and the stepping goes on.
        auto* gis = dynamic_cast<QNodalBehaviour*>(Keystone::Instance()->FindManager(9000));
        const InternalConditionData* colours
            = gis ? gis->GetInternalCondition(InternalConditionType::BIM_TUNNEL_ROCK_LEVEL_COLOR) : nullptr;
        return colours && colours->status;
    };
    ASSERT_TRUE(StepUntil(coloursIn)) << log.Dump();
    EXPECT_EQ(Count(events, "9009"), 0u) << "the tags wait for the held sub-unit answer";
    backend.ReleaseSlow();
    ASSERT_TRUE(StepUntil([&] { return Count(events, "9013") > 0 && Count(replies, "2") > 0; })) << log.Dump();
    // The extra frames give a repeated report or distribution time to arrive, so the exact
    // comparison below would catch it.
    Settle();
    // The report goes out inside the merge, before the tags; the colour files in any order.
    std::vector<std::string> road;
    // The two colour events depend on which file is answered first, so they are taken out of the
    // ordered comparison and counted on their own.
    std::copy_if(events.begin(), events.end(), std::back_inserter(road),
        [](const std::string& e) { return e != "10031" && e != "17014"; });
    EXPECT_EQ(road, (std::vector<std::string> { "4004 true 4000", "9009", "9012", "9013" })) << log.Dump();
    EXPECT_EQ(Count(events, "10031"), 1u);
    EXPECT_EQ(Count(events, "17014"), 1u);
    // Reply 1307 carries data after its number, so it is matched by its beginning; rfind with
    // position 0 tests the start of the text alone.
    auto config
        = std::find_if(replies.begin(), replies.end(), [](const std::string& r) { return r.rfind("1307#@", 0) == 0; });
    ASSERT_NE(config, replies.end());
    EXPECT_LT(size_t(config - replies.begin()), IndexOf(replies, "6")) << "reply 1307 before reply 6";
    EXPECT_FALSE(log.Has(LogType::Error, "1010")) << "user data is never logged";
}

TEST_F(GisStartup, AUnitListAnsweredWithStateTwoIsToldOnceAndReportedOnce)
{
    backend.SetFault(sample::BackendFault::State2, "QueryUnitUnion");
    StartUp();
    // The wait ends at the first failed report, and the frames after it would reveal a second one.
    // The absence of 9009 shows that no tags are distributed after a failure.
    ASSERT_TRUE(StepUntil([&] { return Count(events, "4004 false 4000") > 0; })) << log.Dump();
    Settle();
    EXPECT_EQ(Count(replies, "10000#@2"), 1u) << ::testing::PrintToString(replies);
    EXPECT_EQ(Count(events, "4004 false 4000"), 1u) << log.Dump();
    EXPECT_EQ(Count(events, "4004 true 4000"), 0u);
    EXPECT_EQ(Count(events, "9009"), 0u);
    EXPECT_TRUE(log.Has(LogType::Error, "Failed to finish internal condition! QUERY_ALL_UNIT_PROJECT_INFO"))
        << log.Dump();
}

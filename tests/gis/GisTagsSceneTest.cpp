// The unit tags and the full-screen switch inside the whole view, against the sample back end and
// asset server: the tags appear over the GIS terrain, a tap on a tag opens its scene, and the
// full-screen event is answered only while the GIS is open.

#include "host/DomainClasses.h"

#include "gis/UI_Location3D.h"
#include "gis/UI_LocationPlus.h"

#include "app/GlobalSetting.h"
#include "app/ScenicView.h"
#include "app/SystemManager.h"
#include "sample/backend/SampleBackend.h"

#include "framework/Keystone.h"
#include "framework/QMsgCenter.h"
#include "framework/UIMgr.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/Camera.h"

#include "../services/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

const sample::KeyPair& Keys()
{
    static const sample::KeyPair keys = sample::GenerateKeyPair(1024);
    return keys;
}

// Differs from the start-up test's user in the platform number, 11 instead of 2; the GIS
// configuration is the same.
const char* kUser = R"(3#@{"userid":"U","platform":11,"organ_id":1,"organ_node":5,)"
                    R"("config_gis":"config_gis_demo.json","account_id":7,"authority":"1010"})";

// Runs the whole view as a host would, through commands, touches and stepped frames. Most checks
// read the replies or the live tag panel; OpenGis must come first in a test, since the panel
// exists only while the GIS is open.
struct GisTagsScene : ::testing::Test {
    sample::SampleBackend backend { CV_SAMPLE_BACKEND_FIXTURES, Keys().privatePem, CV_SAMPLE_SERVER };
    testsupport::TempDir data;
    engine::LogCapture log;
    std::unique_ptr<ScenicView> view;
    std::vector<std::string> replies;

    void SetUp() override
    {
        ASSERT_TRUE(backend.IsRunning());
        RegisterDomainClasses();
        ScenicViewSettings settings;
        settings.persistentDataPath = data.Path().string();
        settings.rsaPublicKey = Keys().publicPem;
        settings.resourcesPath = CV_SAMPLE_SOURCE;
        view = std::make_unique<ScenicView>(settings);
        view->SetReplyOutlet([this](const std::string& text) { replies.push_back(text); });
    }
    void TearDown() override
    {
        view.reset();
        backend.ReleaseSlow();
    }
    // Compares whole replies, so "7" does not match "7#@3".
    bool Has(const std::string& reply) const
    {
        return std::find(replies.begin(), replies.end(), reply) != replies.end();
    }
    // The limit of 900 frames makes 30 seconds of view time, more than the start-up tests allow,
    // as opening the GIS also loads its scene and tags.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 900)
    {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            view->WaitForActivity(10);
            view->Step(1.0f / 30.0f);
        }
        return done();
    }
    void Frames(int n) { StepUntil([] { return false; }, n); }
    // The panel is looked up on each call instead of being stored, so closing the GIS shows as
    // null and no old pointer is used.
    UI_LocationPlus* Panel() const { return UIMgr::GetPanel<UI_LocationPlus>(); }
    // Counts 0 while there is no panel, which lets OpenGis wait on it from before the panel opens.
    size_t TagCount() const { return Panel() ? Panel()->Location3DObjects().size() : 0; }
    XFSMState AppState() const
    {
        auto* system = dynamic_cast<SystemManager*>(Keystone::Instance()->FindManager(4000));
        // Start is also the answer while manager 4000 cannot be found, so the tests wait for a
        // different state.
        return system ? system->FSMSystem().CurState() : XFSMState::Start;
    }
    // Each command waits for the reply that shows the view is ready for it: "0" before the address
    // and the user, "2" before the 1000 that opens the GIS.
    void OpenGis()
    {
        ASSERT_TRUE(StepUntil([&] { return Has("0"); }));
        view->ExecuteCommand("0#@" + backend.Url() + "#@1.0.0");
        view->ExecuteCommand(kUser);
        ASSERT_TRUE(StepUntil([&] { return Has("2"); })) << log.Dump();
        view->ExecuteCommand("1000");
        // The sample data gives five tags. The wait asks for exactly that number, so a change to
        // the sample units has to be followed here.
        ASSERT_TRUE(StepUntil([&] { return Has("1000") && TagCount() == 5; })) << log.Dump();
        Frames(4);
    }
    // Screen centre of a tag's button.
    glm::vec2 ButtonPoint(const std::string& unitTag) const
    {
        auto* tag = Panel()->LocationTag(unitTag)->GetComponent<UI_Location3D>();
        glm::vec3 corners[4];
        // Corners 0 and 2 lie diagonally opposite, so half their sum is the middle: (0, 0) and (4,
        // 2) give (2, 1).
        engine::ui::RectTransform::Of(tag->Button_ChangeScene->GetNode())->GetWorldCorners(corners);
        const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
        // The conversion to two components drops the depth and leaves the screen position that
        // Touch takes.
        return glm::vec2(engine::Camera::Main(engine::CurrentWorld())->WorldToScreenPoint(centre));
    }
};

} // namespace

TEST_F(GisTagsScene, TheTagsShowOverTheTerrainAndATapOpensTheTunnel)
{
    OpenGis();
    UI_LocationPlus* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->LocationTag("RD01")->ActiveSelf()) << "the road is not to be shown";
    auto* tn01 = panel->LocationTag("TN01")->GetComponent<UI_Location3D>();
    // ActiveInHierarchy also needs every parent to be active, so it proves more than the tag's own
    // ActiveSelf would.
    EXPECT_TRUE(tn01->Button_ChangeScene->GetNode()->ActiveInHierarchy()) << "in view";
    EXPECT_GT(panel->LastScaleRatio(), 0.0f) << "the roaming camera scales the tags";
    // The message centre logs this warning when an event finds no listener, so its absence means
    // 9015 was not sent before something listened for it.
    EXPECT_FALSE(log.Has(engine::LogType::Warning, "Send event 9015 failed!"));

    // The point is worked out once and used for both touches, so the finger does not move and the
    // pair counts as a tap and not a drag.
    const glm::vec2 point = ButtonPoint("TN01");
    view->Touch(0, TouchPhase::Began, point.x, point.y);
    // A frame between the two touches lets the press be handled before the release arrives.
    Frames(1);
    view->Touch(0, TouchPhase::Ended, point.x, point.y);
    ASSERT_TRUE(StepUntil([&] { return AppState() == XFSMState::BIMTunnel; }, 60)) << log.Dump();
    // The reply may follow the change of state by some frames, so it gets a wait of its own with
    // the full limit.
    EXPECT_TRUE(StepUntil([&] { return Has("7#@3"); })) << ::testing::PrintToString(replies);
}

TEST_F(GisTagsScene, HostCommand1006HidesAndShowsEveryTag)
{
    OpenGis();
    // No frame is stepped between the command and the checks, so hiding and showing must take
    // effect within ExecuteCommand itself.
    view->ExecuteCommand("1006#@0");
    for (const auto& obj : Panel()->Location3DObjects())
        EXPECT_FALSE(obj->ActiveSelf());
    view->ExecuteCommand("1006#@1");
    for (const auto& obj : Panel()->Location3DObjects())
        EXPECT_TRUE(obj->ActiveSelf());
}

TEST_F(GisTagsScene, FullScreenIsAnsweredOnlyWhileTheGisIsOpen)
{
    OpenGis();
    QMsgCenter::Instance()->SendEvent(QEventID::SwitchFullScreen, QBody(1), 0);
    // Sending 0 as well shows that both values are answered, and it leaves the flag at 0. The last
    // check depends on that: a 1 there could only come from the event sent after closing.
    QMsgCenter::Instance()->SendEvent(QEventID::SwitchFullScreen, QBody(0), 0);
    EXPECT_EQ(std::count(replies.begin(), replies.end(), "10103#@1"), 1);
    EXPECT_EQ(std::count(replies.begin(), replies.end(), "10103#@0"), 1);
    view->ExecuteCommand("2");
    ASSERT_TRUE(StepUntil([&] { return AppState() == XFSMState::Empty; }));
    // Two more frames after the state change let the closing finish before the panel is looked up.
    Frames(2);
    EXPECT_EQ(Panel(), nullptr);
    QMsgCenter::Instance()->SendEvent(QEventID::SwitchFullScreen, QBody(1), 0);
    // The one reply counted is the earlier one from the open GIS; an answer to the last event
    // would make it two.
    EXPECT_EQ(std::count(replies.begin(), replies.end(), "10103#@1"), 1) << "no listener once the GIS closed";
    EXPECT_EQ(app::GlobalSetting::bFullScreen(), 0);
}

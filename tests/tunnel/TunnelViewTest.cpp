// The tunnel view against a stand-in manager: what it sends in which order, when reply 3000 goes
// out, and how a failed opening or a reset ends it. Loads finish when the test says so.

#include "../app/PanelFixture.h"

#include "tunnel/BIMTunnelView.h"
#include "tunnel/TunnelClasses.h"

#include "app/APICommandData.h"
#include "app/SceneType.h"
#include "app/UI_Loading.h"

#include "framework/QMsgCenter.h"
#include "framework/QViewConfig.h"

#include <gtest/gtest.h>

namespace {

struct TunnelViewTest : paneltest::PanelFixture {
    BIMTunnelView* view = nullptr;
    std::vector<std::string> trace;

    void SetUp() override
    {
        // The base set-up comes first, because root is used right after it.
        paneltest::PanelFixture::SetUp();
        RegisterTunnelClasses();
        root->CreateManager<TestManager<11000>>();
        view = root->CreateView<BIMTunnelView>();
        ASSERT_NE(view, nullptr);
        auto* centre = QMsgCenter::Instance();
        // 9043 and 7001 are left out, since the tests send those themselves.
        for (int id : { 9042, 7005, 11002, 11021, 11024, 11028, 11030, 11032, 11036, 11038, 11054, 8001 })
            centre->RegisterEvent(id, OnEvent::Make(this, std::to_string(id), [this](int key, QMsg*) {
                trace.push_back(std::to_string(key));
            }));
        centre->RegisterEvent(QEventID::SendCommand, OnEvent::Make(this, "5000", [this](int, QMsg* msg) {
            auto* reply = msg->Body.As<APICommandData>();
            const std::string* text = reply ? reply->data.As<std::string>() : nullptr;
            // A reply is noted as the host would read it, for example "3000#@1205#@31"; without a
            // text only the command number is kept.
            trace.push_back(std::to_string(int(reply->command)) + (text ? "#@" + *text : std::string()));
        }));
    }
    // The default sender is the view's own manager; tests pass 7000 or 9000 to speak as another
    // one.
    void Send(int id, QBody body = {}, int sender = 11000)
    {
        QMsgCenter::Instance()->SendEvent(id, std::move(body), sender);
    }
    void Open()
    {
        auto config = std::make_shared<BIMTunnelConfig>();
        config->assetName = std::vector<std::string> { "tunnel_demo" };
        // One second, which PanelTimesOut exceeds with its 4 * 0.5 = 2 seconds.
        config->loadingTime = 1.0f;
        config->UnitID = 1205;
        config->SubUnitID = 31;
        config->projectData = std::make_shared<QueryUnitUnionResult>();
        config->projectData->unit_id = 1205;
        config->projectData->unit_name = "Hill Tunnel";
        Send(11006, config);
        Finish(); // the loading panel
    }
    void Configure() { Send(9043, std::make_shared<QViewConfig>()); }
    void SceneLoaded(SceneType type = SceneType::BIMTunnel) { Send(7001, QBody(type), 7000); }
    // Makes the model loadable. Tests that leave this out get a failed load once Finish runs.
    void ModelKnown() { loader->prefabs["tunnel_demo"] = [](engine::World& w) { return w.CreateNode("tunnel_demo"); }; }
    void PanelTimesOut()
    {
        for (int i = 0; i < 4; ++i)
            Step(0.5f);
    }
    bool Replied(const std::string& text) const { return std::find(trace.begin(), trace.end(), text) != trace.end(); }
};

} // namespace

// Sends events too early, from the wrong manager and for the wrong scene, and checks that only the
// right one moves the opening on.
TEST_F(TunnelViewTest, OpensInOrderAndIgnoresOtherScenesAndManagers)
{
    Open();
    EXPECT_EQ(trace, (std::vector<std::string> { "9042" }));
    // The same message that Configure sends, but from 9000 instead of 11000.
    Send(9043, std::make_shared<QViewConfig>(), 9000);
    SceneLoaded();
    EXPECT_EQ(trace.size(), 1u) << "9043 of another manager and a scene before the request change nothing";
    Configure();
    EXPECT_EQ(trace, (std::vector<std::string> { "9042", "7005", "11002", "11021", "11024", "11028", "11030", "11032",
                         "11036", "11038", "11054" }));
    trace.clear();
    SceneLoaded(SceneType::TunnelPrediction);
    EXPECT_TRUE(trace.empty());
    SceneLoaded();
    EXPECT_EQ(trace, (std::vector<std::string> { "8001" }));
    // Finish has not been called since the scene came in, so the model is still loading.
    EXPECT_TRUE(view->IsModelLoading());
}

// Leaving the loading panel early hides it at once, but reply 3000 still waits for the model.
TEST_F(TunnelViewTest, BackBeforeTheModelRepliesOnceTheModelIsIn)
{
    ModelKnown();
    Open();
    Configure();
    SceneLoaded();
    auto* panel = UIMgr::GetPanel<UI_Loading>();
    ASSERT_NE(panel, nullptr);
    panel->Button_Back->onClick.Invoke();
    EXPECT_FALSE(panel->GetNode()->ActiveSelf());
    EXPECT_FALSE(Replied("3000#@1205#@31"));
    Finish();
    EXPECT_TRUE(Replied("3000#@1205#@31"));
    PanelTimesOut();
    // The panel's time runs out after the reply has gone out and must not send it a second time.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "3000#@1205#@31"), 1);
}

TEST_F(TunnelViewTest, AFailedOpeningClosesThePanelAndTellsTheHostInstead)
{
    // Each case breaks the opening at a different stage: before the requests, at the model and at
    // the scene.
    struct Case {
        const char* name;
        std::function<void(TunnelViewTest&)> fail;
        const char* reply; // none: the scene manager has told the host
    };
    // The second case fails because ModelKnown is never called in this test.
    const Case cases[] = {
        { "no view configuration", [](TunnelViewTest& t) { t.Send(9043); }, "10001#@Tunnel config QViewModuleConfig is null!" },
        { "model missing", [](TunnelViewTest& t) { t.Configure(); t.SceneLoaded(); t.Finish(); },
            "10001#@Load tunnel model failed! tunnel_demo" },
        { "scene failed", [](TunnelViewTest& t) { t.Configure(); t.Send(7002, QBody(SceneType::BIMTunnel), 7000); }, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        Open();
        c.fail(*this);
        auto* panel = UIMgr::GetPanel<UI_Loading>();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->GetNode()->ActiveSelf());
        // Without an expected text only the closed panel and the absence of reply 3000 are
        // checked.
        if (c.reply) {
            EXPECT_TRUE(Replied(c.reply)) << ::testing::PrintToString(trace);
        }
        PanelTimesOut();
        EXPECT_FALSE(Replied("3000#@1205#@31"));
        // The same view serves all cases, so it is reset before the next one opens.
        Send(11007);
    }
}

TEST_F(TunnelViewTest, AResetCancelsTheModelLoadAndDropsTheReply)
{
    ModelKnown();
    Open();
    Configure();
    SceneLoaded();
    // Exactly one load is waiting, the model's; Open has already finished the panel's.
    ASSERT_EQ(loader->pending.size(), 1u);
    Send(11007);
    // The reset has to withdraw the request itself, otherwise the old model could still arrive
    // during a later opening.
    EXPECT_TRUE(loader->pending.empty());
    EXPECT_FALSE(view->IsModelLoading());
    PanelTimesOut();
    EXPECT_FALSE(Replied("3000#@1205#@31"));
    // A new opening loads afresh.
    Open();
    Configure();
    SceneLoaded();
    EXPECT_EQ(loader->pending.size(), 1u);
}

// The GIS progress summary panel and the full-screen switch: the panel's listeners, its opening
// from the flag, and the module that alone answers 9036.

#include "../app/PanelFixture.h"

#include "gis/GISProgressUIModule.h"
#include "gis/GISProgressUIPresent.h"
#include "gis/GisClasses.h"
#include "gis/UI_GISProgress.h"

#include "app/APICommandData.h"
#include "app/GlobalSetting.h"
#include "app/InternalConditionType.h"

#include "framework/QMsgCenter.h"

#include "engine/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each listener set up here adds one line to trace, and the tests compare the whole vector, so a
// missing, extra or reordered message fails them. The module and its present stay null until Open
// has run.
struct GisProgressTest : paneltest::PanelFixture {
    std::vector<std::string> trace;
    GISProgressUIModule* module = nullptr;
    GISProgressUIPresent* present = nullptr;

    void SetUp() override
    {
        paneltest::PanelFixture::SetUp();
        RegisterGisClasses();
        loader->prefabs["UI_GISProgress"]
            = [](engine::World& w) { return paneltest::BuildSamplePrefab(w, "UI_GISProgress"); };
        // The id 9000 must match the one Open passes to SetViewModulePresent, since the panel is
        // opened on behalf of that manager.
        root->CreateManager<TestManager<9000>>();
        auto* centre = QMsgCenter::Instance();
        auto number = [this](const char* name) {
            return OnEvent::Make(this, name, [this, name](int, QMsg* msg) {
                // As gives null when the body holds no int, and the line is then the bare name. A
                // 5002 carrying 0 becomes "5002 0", while a 9007 without a number becomes "9007".
                const int* value = msg->Body.As<int>();
                trace.push_back(std::string(name) + (value ? " " + std::to_string(*value) : std::string()));
            });
        };
        centre->RegisterEvent(QEventID::ShowTerrain, number("5002"));
        centre->RegisterEvent(QEventID::LoadGISProgress, number("9007"));
        // Writes a command for the host in the form used by the whole-view tests: command 10103
        // with the int 1 becomes "10103#@1". Data that is not an int shows as "?".
        centre->RegisterEvent(QEventID::SendCommand, OnEvent::Make(this, "5000", [this](int, QMsg* msg) {
            auto* reply = msg->Body.As<APICommandData>();
            const int* value = reply ? reply->data.As<int>() : nullptr;
            trace.push_back(std::to_string(int(reply->command)) + "#@" + (value ? std::to_string(*value) : "?"));
        }));
    }
    // The flag is global and outlives the fixture. Left at 1, it would make the next test's panel
    // open switched on and put an unexpected 10103 in its trace.
    void TearDown() override { app::GlobalSetting::bFullScreen() = 0; }

    void Send(QEventID id, QBody body = {}) { QMsgCenter::Instance()->SendEvent(id, std::move(body), 0); }
    // The module and its present as the GIS view makes them, up to the open panel.
    UI_GISProgress* Open()
    {
        engine::Node* node = world.CreateNode("GISProgressUIModule");
        module = node->AddComponent<GISProgressUIModule>();
        module->SetViewModulePresent(9000, engine::ClassRegistry::Instance().Find("GISProgressUIPresent"));
        present = dynamic_cast<GISProgressUIPresent*>(module->ViewModulePresent());
        EXPECT_NE(present, nullptr);
        module->InitViewModule();
        // The condition is reported by hand with an empty body, so the present goes on to open its
        // panel without a configuration being loaded. The panel is read after Finish, once the
        // opening is complete.
        present->OnViewInternalConditionFinished(InternalConditionType::BIM_CONFIG_LOADED, true, QBody());
        Finish();
        return present->Panel();
    }
};

TEST_F(GisProgressTest, OpensWithTheCardAreaTheTemplatesAndTheFullScreenSwitchHidden)
{
    UI_GISProgress* panel = Open();
    ASSERT_NE(panel, nullptr) << log.Dump();
    EXPECT_EQ(panel->GetNode()->GetParent(), Manager()->LayerRoot(UILevel::PopUI));
    EXPECT_FALSE(panel->Progress->GetNode()->ActiveSelf());
    EXPECT_FALSE(panel->Toggle_FullScreen->GetNode()->ActiveSelf());
    EXPECT_FALSE(panel->Image_Progress->GetNode()->ActiveSelf());
    // The two templates stay in the panel as hidden children of their areas, so they must not be
    // mistaken for cards: the layout itself starts with no children.
    EXPECT_EQ(panel->Image_Progress->GetNode()->GetParent(), panel->Progress->GetNode());
    EXPECT_FALSE(panel->Item_Detail->GetNode()->ActiveSelf());
    EXPECT_EQ(panel->Item_Detail->GetNode()->GetParent(), panel->ScrollView_Detail->GetNode());
    EXPECT_EQ(panel->LayoutGourp_Progress->GetNode()->ChildCount(), 0u);
    EXPECT_TRUE(trace.empty()) << "the flag is 0, so the switch stays off";
}

TEST_F(GisProgressTest, TheTerrainSwitchHidesTheTerrainWhenOn)
{
    UI_GISProgress* panel = Open();
    ASSERT_NE(panel, nullptr);
    // The number sent is the reverse of the switch, because it says whether the terrain shows: on
    // sends 0 and off sends 1.
    panel->Toggle_Terrain->SetIsOn(true);
    panel->Toggle_Terrain->SetIsOn(false);
    EXPECT_EQ(trace, (std::vector<std::string> { "5002 0", "5002 1" }));
}

TEST_F(GisProgressTest, TheProgressSwitchShowsAnEmptyCardAreaAndTheHideButtonTurnsItOff)
{
    UI_GISProgress* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->Toggle_Progress->SetIsOn(true);
    EXPECT_EQ(trace, (std::vector<std::string> { "9007" }));
    EXPECT_TRUE(panel->Progress->GetNode()->ActiveSelf());
    EXPECT_EQ(panel->LayoutGourp_Progress->GetNode()->ChildCount(), 0u);
    // Switching on creates no cards here, so one is added by hand to give the clearing something
    // to remove.
    world.CreateNode("Card", panel->LayoutGourp_Progress->GetNode());
    panel->Button_HidePanel->Press();
    // The button works through the switch, so the switch and the card area cannot disagree after
    // it is pressed.
    EXPECT_FALSE(panel->Toggle_Progress->isOn());
    EXPECT_FALSE(panel->Progress->GetNode()->ActiveSelf());
    // The count is taken after a step so that a destruction put off to the end of the frame has
    // happened. The single trace line then shows that switching off sends no second 9007.
    Step();
    EXPECT_EQ(panel->LayoutGourp_Progress->GetNode()->ChildCount(), 0u) << "the cards are destroyed";
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(GisProgressTest, OpeningWithTheFlagOnSwitchesOnAndTellsTheHost)
{
    // The flag has to be set before Open, because the panel takes its starting state from it while
    // opening.
    app::GlobalSetting::bFullScreen() = 1;
    UI_GISProgress* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->Toggle_FullScreen->isOn());
    EXPECT_EQ(trace, (std::vector<std::string> { "10103#@1" }));
    panel->Toggle_FullScreen->SetIsOn(false);
    // Switching off by hand goes the same way as the event: the flag is stored and the host gets
    // one more reply, here with 0.
    EXPECT_EQ(app::GlobalSetting::bFullScreen(), 0);
    EXPECT_EQ(trace, (std::vector<std::string> { "10103#@1", "10103#@0" }));
}

TEST_F(GisProgressTest, Every9036WhileOpenIsStoredAndAnswered)
{
    ASSERT_NE(Open(), nullptr);
    Send(QEventID::SwitchFullScreen, QBody(1));
    // The same value is sent twice on purpose. A check for "unchanged" in the module would leave
    // one reply instead of two.
    Send(QEventID::SwitchFullScreen, QBody(1));
    EXPECT_EQ(app::GlobalSetting::bFullScreen(), 1);
    EXPECT_EQ(trace, (std::vector<std::string> { "10103#@1", "10103#@1" }));
}

TEST_F(GisProgressTest, AnotherScenesSwitchWhileTheGisIsClosedChangesNothing)
{
    Send(QEventID::SwitchFullScreen, QBody(1));
    EXPECT_TRUE(log.Has(engine::LogType::Warning, "Send event 9036 failed!")) << "never opened: no listener";
    ASSERT_NE(Open(), nullptr);
    // Disposing has to take away both the panel and the 9036 listener. A listener left behind
    // would set the flag to 1 and add a 10103 line to trace.
    module->DisposeViewModule(); // as the view resets its modules
    EXPECT_EQ(UIMgr::GetPanel<UI_GISProgress>(), nullptr);
    Send(QEventID::SwitchFullScreen, QBody(1));
    EXPECT_EQ(app::GlobalSetting::bFullScreen(), 0);
    EXPECT_TRUE(trace.empty());
}

} // namespace

/*
 * Opens the loading panel through the real resource path, from a package on the test server to a
 * node under the UI root, and closes it again. The fixture brings the resource manager up first,
 * and the test then pumps the world until the open callback delivers the panel.
 */
#include "../services/TestSupport.h"

#include "app/PanelClasses.h"
#include "app/UI_Loading.h"
#include "framework/UIMgr.h"
#include "services/ServicesClasses.h"
#include "services/XResourceManager.h"
#include "services/bridge/XResourceLoaderBridge.h"

#include "engine/Log.h"
#include "engine/ui/UIResources.h"

#include <gtest/gtest.h>

using namespace Trellis::Runtime;

namespace {

class PanelLoadTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        services::RegisterServicesClasses();
        RegisterPanelClasses();
        engine::ui::UIResources::SetFolder(testsupport::SampleSource().string());
        XResourceLoaderBridge::Install();
        services::HostPlatform::Of(world).processorCount = 8;
        facade = XResourceManager::Initialize(
            Root(), [this] { ++initialized; }, nullptr, false);
        // Initialization finishes over several frames, and opening a panel before that would have
        // no ready loader behind it.
        ASSERT_TRUE(testsupport::Pump(world, [this] { return initialized > 0; }));
    }
    engine::LogCapture log;
    XResourceManager* facade = nullptr;
    int initialized = 0;
};

} // namespace

TEST_F(PanelLoadTest, LoadingPanelOpensFromItsPackageOnTheToastLayer)
{
    auto data = std::make_shared<UI_LoadingData>();
    data->content = "T-01";
    IPanel* loaded = nullptr;
    UIMgr::OpenPanel(UI_Loading::NAME, data, UILevel::Toast, [&](IPanel* p) { loaded = p; });
    ASSERT_TRUE(testsupport::Pump(world, [&] { return loaded != nullptr; })) << log.Dump();
    auto* panel = UIMgr::GetPanel<UI_Loading>();
    ASSERT_EQ(panel, loaded);
    EXPECT_EQ(world.Find("UIRoot/Toast/UI_Loading"), panel->GetNode());
    EXPECT_EQ(panel->Text_Content->text(), "T-01");
    // The test never sets the time, so 2 is the value the data has by default.
    EXPECT_EQ(data->time, 2.0f);
    EXPECT_EQ(log.CountType(engine::LogType::Error), 0u) << log.Dump();

    UIMgr::ClosePanel(UI_Loading::NAME);
    // The node leaves the tree with a frame, not within ClosePanel.
    world.Step(0.02f);
    EXPECT_EQ(world.Find("UIRoot/Toast/UI_Loading"), nullptr);
}

// A touch over a panel is UI's: the touch camera leaves it alone; beside the panel it turns.

#include "../camera/CameraFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIClasses.h"

namespace {

struct PanelOverCamera : CameraFixture {
    TBGisRoaming* tb = nullptr;
    void SetUp() override
    {
        CameraFixture::SetUp();
        engine::ui::RegisterUIClasses();
        tb = cameraNode->AddComponent<TBGisRoaming>();
        tb->smoothMotion = false;
        tb->smoothPanning = false;
        tb->allowPanning = false;
        tb->enableRatateWithFinger0 = true;
        // a panel over the left half of the 1920 x 1080 screen
        engine::Node* root = world.CreateNode("UIRoot");
        engine::ui::RectTransform::Ensure(root);
        root->AddComponent<engine::ui::Canvas>();
        root->AddComponent<engine::ui::GraphicRaycaster>();
        engine::Node* panel = world.CreateNode("Panel", root);
        auto* rt = engine::ui::RectTransform::Ensure(panel);
        rt->SetAnchorMin({ 0, 0 });
        rt->SetAnchorMax({ 0.5f, 1 });
        rt->SetSizeDelta({ 0, 0 });
        panel->AddComponent<engine::ui::Image>();
        Step();
    }
};

TEST_F(PanelOverCamera, ADragOverThePanelTurnsNoCamera)
{
    float before = tb->IdealYaw();
    Drag({ 0 }, { 400, 500 }, { 10, 0 });
    EXPECT_FLOAT_EQ(tb->IdealYaw(), before);
    Drag({ 0 }, { 1400, 500 }, { 10, 0 });
    EXPECT_FLOAT_EQ(tb->IdealYaw() - before, 1.0f);
}

} // namespace

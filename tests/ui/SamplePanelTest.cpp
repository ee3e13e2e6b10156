// The sample panel from its prefab (Chinese text, button, toggle group, slider, drop-down and a
// 200-row scroll list) over a 3D frame with a world-space label, written as a PNG.

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GLContext.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIResources.h"
#include "engine/Instantiate.h"
#include "services/ServicesClasses.h"

#include <gtest/gtest.h>

#include <string>

namespace uitest {

using namespace engine;
using namespace engine::ui;

// Fixture with its own world instead of the shared UI one. Both tests build the panel from the
// prefab, but just the drawing test adds the 3D scene, as it alone needs a GL context.
class SamplePanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        services::RegisterServicesClasses();
        UIResources::SetFolder(CV_UI_SAMPLE); // the application's built-in UI resources
        // The drawing test relies on this size: its pixel lookup uses rows of 1280 pixels, and it
        // flips y with 720.
        Screen::Of(world).SetResolution(1280, 720);
    }

    Node* AddBox(const std::string& name, glm::vec3 position, glm::vec3 scale, Color color)
    {
        Node* node = world.CreateNode(name);
        node->SetPosition(position);
        node->SetLocalScale(scale);
        // The cube has an edge of one unit, so the scale is the box's size in world units.
        node->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateCube(1.0f);
        auto material = Material::Create("Pipeline/Lit");
        material->SetColor("_Color", color);
        node->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        return node;
    }

    // The 3D frame: ground, a tunnel block and a world-space label above it.
    void BuildScene()
    {
        Node* cam = world.CreateNode("Main Camera");
        cam->SetTag("MainCamera");
        cam->SetPosition({ 0, 4, -12 });
        cam->SetEulerAngles({ 15, 0, 0 });
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = { 0.45f, 0.6f, 0.8f, 1 };
        Node* light = world.CreateNode("Light");
        light->SetEulerAngles({ 50, -30, 0 });
        light->AddComponent<Light>();
        AddBox("Ground", { 0, -0.5f, 0 }, { 40, 1, 40 }, { 0.35f, 0.5f, 0.3f, 1 });
        AddBox("Tunnel", { -12.5f, 1, 4 }, { 3, 2, 6 }, { 0.6f, 0.58f, 0.55f, 1 });

        Node* label = world.CreateNode("UI_Location3D");
        label->SetPosition({ -12.5f, 3.2f, 4 });
        // One canvas unit becomes a hundredth of a world unit, so the 360 x 90 board measures 3.6
        // x 0.9 in the scene.
        label->SetLocalScale(glm::vec3(0.01f));
        RectTransform::Ensure(label)->SetSizeDelta({ 360, 90 });
        Canvas* c = label->AddComponent<Canvas>();
        c->renderMode = RenderMode::WorldSpace;
        label->AddComponent<GraphicRaycaster>();
        // The board is an image on the canvas node itself and the text is its child, so the
        // writing is drawn over it.
        label->AddComponent<Image>()->SetColor({ 0.1f, 0.2f, 0.45f, 0.85f });
        Node* textNode = world.CreateNode("Text_Title", label);
        // Filling the board lets the centred alignment below work on the whole 360 x 90 area.
        RectTransform::Ensure(textNode)->Stretch();
        Text* t = textNode->AddComponent<Text>();
        t->SetFontSize(40);
        t->SetAlignment(TextAnchor::MiddleCenter);
        t->SetText("一号隧道 进度 <color=#7CFC00>75%</color>");
        // Kept so that the drawing test can read how often this canvas was rebuilt.
        worldLabel = c;
    }

    // Creates the screen canvas, puts the prefab under it and clones the template row 200 times.
    // It returns void because the fatal assertions need a function without a result.
    void BuildPanel()
    {
        root = world.CreateNode("UIRoot");
        RectTransform::Ensure(root);
        screen = root->AddComponent<Canvas>();
        CanvasScaler* scaler = root->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
        // Equal to the screen resolution set in SetUp, so the scale is 1 and a canvas unit is a
        // pixel. The drag distances and pixel positions in the tests count on that.
        scaler->referenceResolution = { 1280, 720 };
        root->AddComponent<GraphicRaycaster>();
        panel = UIResources::Instantiate(world, "UI_Sample", root);
        ASSERT_TRUE(panel);
        RectTransform::Of(panel)->SetAnchoredPosition({ 120, 0 }); // the scene shows on the left
        Node* templ = panel->Find("ScrollView_List/Viewport/Content/Row_Template");
        ASSERT_TRUE(templ);
        for (int i = 1; i <= 200; ++i) {
            // The clones go under the template's own parent, the scroll content, whose layout
            // stacks them in creation order.
            Node* row = Instantiate(*templ, templ->GetParent(), false);
            row->SetName("Row" + std::to_string(i));
            row->FindChild("Text_Content")
                ->GetComponent<Text>()
                ->SetText("第" + std::to_string(i) + "行  掌子面 K12+" + std::to_string(300 + i) + "  已完成");
            // The template takes no place in the list, as the expected content height counts 200
            // rows and not 201, so each clone has to be switched on.
            row->SetActive(true);
        }
    }

    // A fixed step makes the result independent of the machine's speed.
    void Frame() { world.Step(1.0f / 60.0f); }

    // The pointers below refer to objects inside this world and are not deleted by the fixture.
    World world;
    Camera* camera = nullptr;
    Canvas* worldLabel = nullptr;
    Node* root = nullptr;
    Canvas* screen = nullptr;
    Node* panel = nullptr;
};

TEST_F(SamplePanelTest, BuildsFromItsPrefabWithWorkingControls)
{
    // Capturing starts before the panel is built, so errors logged while the prefab loads are
    // counted too.
    LogCapture log;
    BuildPanel();
    Frame();
    EXPECT_EQ(log.CountType(LogType::Error), 0u) << log.Dump();
    // 200 rows of 40 px, 4 px apart, 6 px padding above and below
    RectTransform* content = RectTransform::Of(panel->Find("ScrollView_List/Viewport/Content"));
    // 8000 + 796 + 12 = 8808. The frame above has to run first so that the layout has sized the
    // content.
    EXPECT_FLOAT_EQ(content->rect().height, 200 * 40 + 199 * 4 + 12);
    Toggle* day = panel->Find("ToggleGroup_Mode/Toggle_Day")->GetComponent<Toggle>();
    Toggle* week = panel->Find("ToggleGroup_Mode/Toggle_Week")->GetComponent<Toggle>();
    EXPECT_TRUE(day->isOn());
    week->SetIsOn(true);
    // Switching one toggle on switches the other off through their group, without waiting for a
    // frame.
    EXPECT_FALSE(day->isOn());
    EXPECT_FLOAT_EQ(panel->Find("Slider_Progress")->GetComponent<Slider>()->value(), 0.6f);
    EXPECT_EQ(panel->Find("Dropdown_Project/Label")->GetComponent<Text>()->text(), "一号隧道");
    // a drag on the list scrolls it
    ScrollRect* list = panel->Find("ScrollView_List")->GetComponent<ScrollRect>();
    // 1 is the top of the list, and scrolling down lowers the value.
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1.0f);
    glm::vec3 corners[4];
    RectTransform::Of(list->GetNode())->GetWorldCorners(corners);
    // Corners 0 and 2 lie on a diagonal, so their average is the middle of the list.
    glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    EventSystem& events = EventSystem::Of(world);
    // The press gets a frame of its own before the pointer moves, so the drag has a starting
    // point.
    events.SetPointer(0, centre, true);
    Frame();
    for (int i = 1; i <= 10; ++i) {
        // The pointer climbs 30 px per frame, 300 px in all. Each position needs its own frame to
        // be seen as movement.
        events.SetPointer(0, centre + glm::vec2(0, 30.0f * float(i)), true);
        Frame();
    }
    events.ReleasePointer(0);
    Frame();
    EXPECT_LT(list->verticalNormalizedPosition(), 1.0f);
    // The content follows the pointer upwards. The bound is below the 300 px dragged, which leaves
    // room for a part of the drag that does not scroll.
    EXPECT_GT(content->anchoredPosition().y, 200.0f);
}

TEST_F(SamplePanelTest, DrawsOverTheSceneWithAWorldLabel)
{
    // Without a context nothing can be rendered, so the test is skipped with the reason instead of
    // failing.
    if (!GLContext::Get())
        GTEST_SKIP() << "no GL context: " << GLContext::LastError();
    BuildScene();
    BuildPanel();
    for (int i = 0; i < 3; ++i)
        Frame();
    Renderer& renderer = world.Service<Renderer>();
    std::string path = std::string(CV_UI_OUTPUT) + "/ui_sample_panel.png";
    ASSERT_TRUE(renderer.CaptureScreen(path));
    std::vector<uint8_t> px = renderer.ScreenTarget()->ReadPixels();
    auto at = [&](int x, int y) { // from the top-left, as in the file
        // Four bytes per pixel, row after row: (500, 560) starts at (560 x 1280 + 500) x 4 =
        // 2869200. The coordinates are not checked, so they must stay within 1280 x 720.
        size_t i = (size_t(y) * 1280 + size_t(x)) * 4;
        return glm::ivec3(px[i], px[i + 1], px[i + 2]);
    };
    // the panel's dark body covers the middle; the sky shows above it
    glm::ivec3 body = at(500, 560);
    EXPECT_LT(body.x + body.y + body.z, 150);
    glm::ivec3 sky = at(640, 20);
    // The camera clears to a blue of 0.8, about 204 of 255, which leaves a wide margin.
    EXPECT_GT(sky.z, 150);
    // the world label's blue board is drawn where the camera sees it
    glm::vec3 p = camera->WorldToScreenPoint({ -12.5f, 3.2f, 4 });
    int board = 0, writing = 0;
    // The window is 101 x 25 = 2525 pixels around the label's centre, so the board must fill
    // roughly two fifths of it.
    for (int y = -12; y <= 12; ++y)
        for (int x = -50; x <= 50; ++x) {
            glm::ivec3 c = at(int(p.x) + x, 720 - int(p.y) + y);
            // The sky also has more blue than red, so the upper limit on blue is what keeps it
            // from being counted as board.
            board += c.z > c.x + 40 && c.z < 200; // the dark blue board
            // The green percentage has a red of 0x7C = 124 and is not counted, just the white part
            // of the title.
            writing += c.x > 200 && c.y > 200; // white writing on it
        }
    EXPECT_GT(board, 1000);
    EXPECT_GT(writing, 50);
    // Several frames were drawn, yet a label that does not change is built once.
    EXPECT_EQ(worldLabel->RebuildCount(), 1u);
}

} // namespace uitest

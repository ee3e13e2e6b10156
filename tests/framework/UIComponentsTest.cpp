/*
 * Tests the framework's UI components on real nodes in a test world, calling their pointer
 * handlers directly with hand-made event data. EventTriggerListener turns those calls and the
 * passing frames into callbacks, and world.Step advances the time that its long press depends on.
 * The remaining tests cover Hide, the vertex colours written by UIGradient, and the way
 * CustomSlider switches the roaming controller off for the length of a press.
 */
#include "FrameworkFixture.h"

#include "framework/CustomSlider.h"
#include "framework/EventTriggerListener.h"
#include "framework/FrameworkUIClasses.h"
#include "framework/Hide.h"
#include "framework/UIGradient.h"

#include "engine/ClassRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

#include <gtest/gtest.h>

namespace {

struct ListenerTest : FrameworkFixture {
    void SetUp() override
    {
        FrameworkFixture::SetUp();
        // Done in set-up so that the classes are registered before a test adds one of these
        // components to a node.
        RegisterFrameworkUIClasses();
    }
};

} // namespace

TEST_F(ListenerTest, LongPressFiresOnlyAfterMoreThanHalfASecondAndOncePerPress)
{
    engine::Node* node = world.CreateNode("Button_Hold");
    EventTriggerListener* listener = EventTriggerListener::Get(node);
    // A second Get returns the listener already on the node, so callbacks set through either
    // pointer reach the same object.
    EXPECT_EQ(EventTriggerListener::Get(node), listener);
    int press = 0, longPress = 0, down = 0, up = 0;
    // Adds 1 only when the callback receives the node that was pressed, so the count checks the
    // argument as well.
    listener->onPress = [&](engine::Node* n) { press += n == node; };
    listener->onLongPress = [&](engine::Node*) { ++longPress; };
    listener->onDown = [&](engine::Node*) { ++down; };
    listener->onUp = [&](engine::Node*) { ++up; };
    engine::ui::PointerEventData e;
    listener->OnPointerDown(e);
    // 0.25 is exact in binary, so two steps add up to exactly 0.5. That makes it possible to test
    // that the limit itself is not yet enough.
    world.Step(0.25f);
    world.Step(0.25f);
    EXPECT_EQ(longPress, 0) << "exactly 0.5 s is not a long press";
    world.Step(0.25f);
    EXPECT_EQ(longPress, 1);
    world.Step(0.25f);
    EXPECT_EQ(longPress, 1);
    EXPECT_EQ(press, 4) << "every frame of the press, also after the long press";
    listener->OnPointerUp(e);
    world.Step(0.25f);
    EXPECT_EQ(press, 4);
    listener->OnPointerDown(e);
    // Three steps reach 0.75 s, past the limit again. This press is not released, which is why up
    // stays at 1 while down is 2.
    for (int i = 0; i < 3; ++i)
        world.Step(0.25f);
    EXPECT_EQ(longPress, 2) << "a new press re-arms it";
    EXPECT_EQ(down, 2);
    EXPECT_EQ(up, 1);
}

TEST_F(ListenerTest, DragCallbacksGetTheMovementAndUnsetCallbacksAreSkipped)
{
    engine::Node* node = world.CreateNode("Handle");
    EventTriggerListener* listener = EventTriggerListener::Get(node);
    glm::vec2 moved { 0.0f };
    listener->onDrag = [&](engine::Node*, const glm::vec2& d) { moved += d; };
    engine::ui::PointerEventData e;
    // Two drags of (3, -2) add up to (6, -4). Only onDrag is set, so the begin, end and click
    // calls also prove that empty callbacks are skipped.
    e.delta = { 3, -2 };
    listener->OnBeginDrag(e);
    listener->OnDrag(e);
    listener->OnDrag(e);
    listener->OnEndDrag(e);
    listener->OnPointerClick(e);
    EXPECT_EQ(moved, glm::vec2(6, -4));
    EXPECT_EQ(EventTriggerListener::Get(nullptr), nullptr);
}

TEST_F(ListenerTest, HideDeactivatesItsNodeWhenCreated)
{
    engine::Node* node = world.CreateNode("Template");
    // No world step follows: adding the component is enough to deactivate the node.
    node->AddComponent<Hide>();
    EXPECT_FALSE(node->ActiveSelf());
}

struct GradientRow {
    GradientType type;
    std::vector<glm::vec2> positions;
    std::vector<uint8_t> red; // expected red channel per vertex (source white 255 -> target 0)
};

TEST_F(ListenerTest, GradientInterpolatesAcrossTheBoundsAndFlatAxesUseZero)
{
    // The expected values follow from each vertex's place in the bounds, x and y from 0 to 1.
    // Horizontal uses x, Vertical y, SlashTopLeft (x + 1 - y) / 2 and SlashTopRight (x + y) / 2,
    // and red is 255 times one minus that. For SlashTopLeft, the corner (10, 0) gives 1 and red 0,
    // while (0, 0) gives one half and red 128. An axis without extent counts as 0, which avoids
    // dividing by zero: the second flat vertex under SlashTopRight gives (1 + 0) / 2, again 128.
    const std::vector<glm::vec2> square { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } };
    const std::vector<glm::vec2> flat { { 0, 5 }, { 10, 5 } }; // zero height
    const std::vector<glm::vec2> thin { { 3, 0 }, { 3, 10 } }; // zero width
    const GradientRow rows[] = {
        { GradientType::Horizontal, square, { 255, 255, 0, 0 } },
        { GradientType::Vertical, square, { 255, 0, 0, 255 } },
        { GradientType::SlashTopLeft, square, { 128, 255, 128, 0 } },
        { GradientType::SlashTopRight, square, { 255, 128, 0, 128 } },
        { GradientType::Vertical, flat, { 255, 255 } },
        { GradientType::SlashTopRight, flat, { 255, 128 } },
        { GradientType::Horizontal, thin, { 255, 255 } },
        { GradientType::SlashTopLeft, thin, { 128, 255 } },
    };
    engine::Node* node = world.CreateNode("Image_Bar");
    auto* gradient = node->AddComponent<UIGradient>();
    for (const GradientRow& row : rows) {
        gradient->m_GradientType = row.type;
        engine::ui::VertexHelper vh;
        for (const glm::vec2& p : row.positions)
            vh.AddVert({ p, 0.0f }, engine::ui::Color32 {}, { 0, 0 });
        gradient->ModifyMesh(vh);
        std::vector<uint8_t> red;
        for (const auto& v : vh.Vertices()) {
            red.push_back(v.color.r);
            EXPECT_EQ(v.color.a, 255);
        }
        EXPECT_EQ(red.size(), row.red.size());
        // Half of 255 is 127.5, so a difference of one is allowed for rounding.
        for (size_t i = 0; i < red.size(); ++i)
            EXPECT_NEAR(red[i], row.red[i], 1) << "row " << int(row.type) << " vertex " << i;
    }
    // An empty mesh has no bounds to interpolate over, and the call must leave it empty.
    engine::ui::VertexHelper empty;
    gradient->ModifyMesh(empty);
    EXPECT_EQ(empty.currentVertCount(), 0u);
}

namespace {
// Stands in for the GIS roaming controller, which the slider knows by its registered name.
class RoamingStandIn : public engine::Component { };
} // namespace

TEST_F(ListenerTest, CustomSliderHoldsTheRoamingCameraWhilePressedAndDoesNotJump)
{
    // Registered before the component is added, under the name by which the slider finds the
    // controller.
    engine::ClassRegistry::Instance().Register<RoamingStandIn, engine::Component>("TBGisRoaming");
    engine::Node* eye = world.CreateNode("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    auto* roaming = eye->AddComponent<RoamingStandIn>();
    engine::Node* node = world.CreateNode("Slider_Time");
    node->AddComponent<engine::ui::RectTransform>();
    auto* slider = node->AddComponent<CustomSlider>();
    slider->SetValue(0.25f);
    engine::ui::PointerEventData e;
    // The pointer position is given explicitly so that a slider which took its value from the
    // pointer on press could move away from 0.25.
    e.position = { 1000, 1000 };
    slider->OnPointerDown(e);
    EXPECT_FALSE(roaming->IsEnabled());
    EXPECT_FLOAT_EQ(slider->value(), 0.25f) << "a press does not move the value";
    slider->OnPointerUp(e);
    // Releasing the pointer must enable the controller again, otherwise the camera would stay
    // blocked after the first use of the slider.
    EXPECT_TRUE(roaming->IsEnabled());
}

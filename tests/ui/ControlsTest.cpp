// Controls on the selectable base: toggles and groups, slider, scroll bar, drop-down, input field,
// and the scroll view's position after drags (clamped, elastic, inertia).

#include "UIFixture.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITween.h"

#include <string>
#include <vector>

namespace uitest {

// Drives the controls with simulated presses, drags and typed text, then compares their state,
// their visuals and the notifications they sent. The tests build node trees by hand under
// canvasNode and tie a control to its parts by node path or by a direct Set. SliderTest and
// ScrollTest add a prepared control to the shared fixture, while toggle groups and scroll drags
// run from parameter tables. Listeners append to vectors, so a test can check the number and order
// of notifications as well as the final value. Screen y grows upwards, and AddRect and AddImage
// place a rect's lower-left corner relative to its parent's.
class ControlsTest : public UIFixture {
protected:
    // The 40 x 40 px background takes the presses and is the target graphic; the 5 px offset
    // centres the 30 x 30 px checkmark in it, and that is the graphic whose alpha shows the state.
    // A null group leaves the toggle on its own.
    Toggle* AddToggle(const std::string& name, glm::vec2 pos, ToggleGroup* group, bool on)
    {
        Image* bg = AddImage(name, canvasNode, pos, { 40, 40 });
        Image* check = AddImage("Checkmark", bg->GetNode(), { 5, 5 }, { 30, 30 });
        Toggle* t = bg->GetNode()->AddComponent<Toggle>();
        t->SetTargetGraphic(bg);
        t->graphic.Set(*t, check);
        // The starting state is set silently and before the toggle joins its group, so the group
        // receives a toggle that already holds its state and no listener hears of the setup.
        t->SetIsOnWithoutNotify(on);
        t->SetGroup(group);
        return t;
    }
};

// Each case starts from three toggles with number 0 on. "SeveralTaps" runs 1 (on, 0 goes off), 2
// (on, 1 goes off), 2 again (off, since switching off is allowed), which leaves all three off.
struct ToggleGroupCase {
    const char* name;
    bool allowSwitchOff;
    std::vector<int> taps; // toggle index tapped, in order
    // One entry per toggle: the test indexes it for all three, so a shorter list would be read
    // past its end.
    std::vector<bool> expected;
};

class ToggleGroupTable : public ControlsTest, public ::testing::WithParamInterface<ToggleGroupCase> {};

TEST_P(ToggleGroupTable, TapsLeaveAtMostOneOn)
{
    const ToggleGroupCase& c = GetParam();
    ToggleGroup* group = world.CreateNode("Group")->AddComponent<ToggleGroup>();
    group->SetAllowSwitchOff(c.allowSwitchOff);
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i)
        toggles.push_back(AddToggle("Toggle" + std::to_string(i), { 50.0f + 60.0f * float(i), 50 }, group, i == 0));
    Frame();
    // Toggle i spans x from 50 + 60i to 90 + 60i, so each tap lands 10 px inside its left and
    // lower edges. For i = 2 that is x = 180 in 170 to 210.
    for (int i : c.taps)
        Tap({ 60.0f + 60.0f * float(i), 60 });
    for (size_t i = 0; i < toggles.size(); ++i)
        EXPECT_EQ(toggles[i]->isOn(), c.expected[i]) << "toggle " << i;
}

INSTANTIATE_TEST_SUITE_P(Groups, ToggleGroupTable,
    ::testing::Values(ToggleGroupCase { "SwitchesToTheTapped", false, { 2 }, { false, false, true } },
        ToggleGroupCase { "TheLastOnStaysOn", false, { 0 }, { true, false, false } },
        ToggleGroupCase { "SwitchOffAllowed", true, { 0 }, { false, false, false } },
        ToggleGroupCase { "SeveralTaps", true, { 1, 2, 2 }, { false, false, false } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, ToggleNotifiesChangesAndShowsItsCheckmark)
{
    Toggle* t = AddToggle("Toggle", { 50, 50 }, nullptr, false);
    std::vector<bool> seen;
    t->onValueChanged.AddListener([&seen](bool on) { seen.push_back(on); });
    Tap({ 60, 60 });
    Tap({ 60, 60 });
    // The silent setter must still update the checkmark, yet leave no third entry in seen. The
    // alpha is read with no frame in between, so the visual has to follow the setter at once.
    t->SetIsOnWithoutNotify(true);
    EXPECT_EQ(seen, (std::vector<bool> { true, false }));
    EXPECT_FLOAT_EQ(t->graphic.Get(*t)->Tint().w, 1.0f);
    t->SetIsOn(false);
    EXPECT_FLOAT_EQ(t->graphic.Get(*t)->Tint().w, 0.0f);
}

class SliderTest : public ControlsTest {
protected:
    // The fill and handle areas stretch over the whole 200 px track with no inset, so screen x
    // from 100 to 300 maps straight to 0 to 1. The handle is 20 px wide and is placed by its
    // anchors. The closing frame lays the tree out before a test presses on it.
    void SetUp() override
    {
        ControlsTest::SetUp();
        Node* root = AddRect("Slider", canvasNode, { 100, 100 }, { 200, 20 });
        root->AddComponent<Image>(); // the background takes the presses
        Node* fillArea = world.CreateNode("Fill Area", root);
        RectTransform::Ensure(fillArea)->Stretch();
        Node* fill = world.CreateNode("Fill", fillArea);
        RectTransform::Ensure(fill)->Stretch();
        fill->AddComponent<Image>();
        Node* area = world.CreateNode("Handle Slide Area", root);
        RectTransform::Ensure(area)->Stretch();
        Node* handle = world.CreateNode("Handle", area);
        RectTransform* hr = RectTransform::Ensure(handle);
        hr->SetSizeDelta({ 20, 0 });
        handle->AddComponent<Image>();
        slider = root->AddComponent<Slider>();
        slider->fillRect.SetPath("Fill Area/Fill");
        slider->handleRect.SetPath("Handle Slide Area/Handle");
        // Subscribed after the parts are linked, so values holds what the tests cause and not what
        // building the slider may do.
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
        Frame();
    }
    Slider* slider = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, APressOnTheTrackSetsTheValueAndDragsMoveIt)
{
    // The track starts at x = 100 and is 200 px wide: (150 - 100) / 200 = 0.25, and the move to
    // 250 gives 0.75. The press sets the value by itself, without waiting for a drag.
    Press({ 150, 110 });
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    Move({ 250, 110 });
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    Release();
    // Exactly two entries: the release repeats no notification for a value that is already set.
    EXPECT_EQ(values, (std::vector<float> { 0.25f, 0.75f }));
    // The value is carried by anchors, so the fill ends, and the handle sits, at the same 0.75 of
    // the area.
    EXPECT_EQ(slider->fillRect.Get(*slider)->anchorMax().x, 0.75f);
    EXPECT_EQ(slider->handleRect.Get(*slider)->anchorMin().x, 0.75f);
}

TEST_F(SliderTest, WholeNumbersAndRangeClamp)
{
    // The minimum stays at 0, so the range is 0 to 10. With whole numbers on, 3.6 rounds to 4
    // rather than being cut to 3, and 99 clamps to 10, which is 1 when normalised.
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    slider->SetValue(99);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
}

TEST_F(SliderTest, ValueTweenReachesItsEnd)
{
    UITween::Value(slider, 1.0f, 0.5f);
    // The 40 frames have to cover the tween's 0.5 s, so this count depends on the fixture's frame
    // time.
    for (int i = 0; i < 40; ++i)
        Frame();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    // More than two notifications prove that the slider passed through values in between instead
    // of jumping to the end.
    EXPECT_GT(values.size(), 2u);
}

TEST_F(ControlsTest, ScrollbarStepsAndHandleSize)
{
    Node* root = AddRect("Scrollbar", canvasNode, { 100, 100 }, { 200, 20 });
    root->AddComponent<Image>();
    Node* area = world.CreateNode("Sliding Area", root);
    RectTransform::Ensure(area)->Stretch();
    Node* handle = world.CreateNode("Handle", area);
    RectTransform::Ensure(handle)->Stretch();
    handle->AddComponent<Image>();
    Scrollbar* bar = root->AddComponent<Scrollbar>();
    bar->handleRect.SetPath("Sliding Area/Handle");
    bar->SetSize(0.25f);
    // Five steps make four intervals, so the bar can rest at 0, 0.25, 0.5, 0.75 and 1, and 0.3
    // snaps to 0.25.
    bar->SetNumberOfSteps(5);
    bar->SetValue(0.3f);
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    // The handle covers a quarter of the track, which leaves 0.75 of it for travel: the start is
    // value * (1 - size) = 0.1875 and the end is 0.4375. On screen that is x = 137.5 to 187.5.
    EXPECT_FLOAT_EQ(RectTransform::Of(handle)->anchorMin().x, 0.25f * 0.75f);
    EXPECT_FLOAT_EQ(RectTransform::Of(handle)->anchorMax().x, 0.25f * 0.75f + 0.25f);
    Frame();
    Tap({ 290, 110 }); // the track right of the handle: one step on
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    // At value 0.5 the handle starts at 0.5 * 0.75 = 0.375 of the track, and half its size, 0.125,
    // leads to its centre at x = 200. The pointer ends at 300, beyond the 275 that the centre can
    // reach, so the value must clamp to 1.
    Drag({ 100 + 200 * (0.375f + 0.125f), 110 }, { 300, 110 }); // the handle to the far end
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    // Long lists keep a step per entry: the eleventh of twelve is reachable.
    bar->SetNumberOfSteps(12);
    EXPECT_EQ(bar->numberOfSteps(), 12);
    // Twelve steps make eleven intervals. The value given is about 0.919, or 10.11 intervals,
    // which must snap back to 10 / 11. A negative count is stored as 0.
    bar->SetValue(10.0f / 11.0f + 0.01f);
    EXPECT_FLOAT_EQ(bar->value(), 10.0f / 11.0f);
    bar->SetNumberOfSteps(-1);
    EXPECT_EQ(bar->numberOfSteps(), 0);
}

TEST_F(ControlsTest, DropdownOpensListsAndPicksAnOption)
{
    Node* root = AddRect("Dropdown", canvasNode, { 100, 400 }, { 160, 30 });
    root->AddComponent<Image>();
    Node* label = AddRect("Label", root, { 0, 0 }, { 160, 30 });
    label->AddComponent<Text>();
    // The offset of -90 hangs the 90 px list right under the dropdown, at screen y from 310 to
    // 400.
    Node* templ = AddRect("Template", root, { 0, -90 }, { 160, 90 });
    templ->AddComponent<Image>();
    Node* content = world.CreateNode("Content", templ);
    // Content and item are both pinned to the top edge of their parent with the pivot at the top,
    // so copies of the 30 px item stack downwards from the list's top.
    RectTransform* crt = RectTransform::Ensure(content);
    crt->SetAnchorMin({ 0, 1 });
    crt->SetAnchorMax({ 1, 1 });
    crt->SetPivot({ 0.5f, 1 });
    crt->SetSizeDelta({ 0, 30 });
    Node* item = world.CreateNode("Item", content);
    RectTransform* irt = RectTransform::Ensure(item);
    irt->SetAnchorMin({ 0, 1 });
    irt->SetAnchorMax({ 1, 1 });
    irt->SetPivot({ 0.5f, 1 });
    irt->SetSizeDelta({ 0, 30 });
    Image* itemBg = item->AddComponent<Image>();
    item->AddComponent<Toggle>()->SetTargetGraphic(itemBg);
    Node* itemLabel = world.CreateNode("Item Label", item);
    RectTransform::Ensure(itemLabel)->Stretch();
    itemLabel->AddComponent<Text>();
    Dropdown* dd = root->AddComponent<Dropdown>();
    dd->m_Template.SetPath("Template");
    dd->captionText.SetPath("Label");
    // This path starts at the template, while the two above start at the dropdown's own node.
    dd->itemText = "Content/Item/Item Label";
    dd->AddOptions(std::vector<std::string> { "一号隧道", "二号隧道", "三号隧道" });
    std::vector<int> picked;
    dd->onValueChanged.AddListener([&picked](int v) { picked.push_back(v); });
    Frame();
    // After a frame the template itself is hidden; it serves as the pattern for the items, and the
    // caption already shows option 0.
    EXPECT_FALSE(templ->ActiveSelf());
    EXPECT_EQ(label->GetComponent<Text>()->text(), "一号隧道");
    Tap({ 150, 415 });
    ASSERT_TRUE(dd->IsExpanded());
    std::vector<Toggle*> items = dd->Items();
    // The assertion stops the test here if the list is wrong, because the next lines index into
    // items.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0]->isOn());
    EXPECT_EQ(items[1]->GetNode()->FindChild("Item Label")->GetComponent<Text>()->text(), "二号隧道");
    Tap({ 150, 400 - 45 }); // the second item: 30 to 60 px below the list's top
    // A single entry shows that neither adding the options nor opening the list counted as a pick.
    EXPECT_EQ(picked, (std::vector<int> { 1 }));
    EXPECT_EQ(label->GetComponent<Text>()->text(), "二号隧道");
    EXPECT_FALSE(dd->IsExpanded());
    // a press beside an open list closes it without a pick
    Tap({ 150, 415 });
    ASSERT_TRUE(dd->IsExpanded());
    Tap({ 700, 50 });
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(picked.size(), 1u);
}

TEST_F(ControlsTest, InputFieldShowsAPasswordAsAsterisksAndKeepsItsLimits)
{
    Node* root = AddRect("InputField", canvasNode, { 100, 100 }, { 200, 30 });
    root->AddComponent<Image>();
    Node* textNode = AddRect("Text", root, { 0, 0 }, { 200, 30 });
    Text* text = textNode->AddComponent<Text>();
    Node* placeholderNode = AddRect("Placeholder", root, { 0, 0 }, { 200, 30 });
    Text* placeholder = placeholderNode->AddComponent<Text>();
    InputField* field = root->AddComponent<InputField>();
    field->textComponent.SetPath("Text");
    field->placeholder.SetPath("Placeholder");
    field->SetContentType(ContentType::Password);
    field->SetCharacterLimit(6);
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&ended](const std::string& s) { ended.push_back(s); });
    Frame();
    EXPECT_TRUE(placeholder->IsEnabled());
    // Text that arrives before the field has focus is dropped; the tap below gives it focus.
    field->ProcessText("ignored");
    EXPECT_EQ(field->text(), "");
    Tap({ 150, 110 });
    ASSERT_TRUE(field->isFocused());
    // Ten characters against a limit of 6: two Chinese characters, abc and the first digit fit.
    // The limit counts characters, not UTF-8 bytes, for the two Chinese ones alone take six bytes.
    // The display gets one asterisk per character.
    field->ProcessText("密码abc12345");
    EXPECT_EQ(field->text(), "密码abc1");
    EXPECT_EQ(text->text(), "******");
    EXPECT_FALSE(placeholder->IsEnabled());
    // Control characters act in order: the backspace removes the 1, then the newline ends the
    // edit, which drops the focus and sends the final text once.
    field->ProcessText("\b\n");
    EXPECT_EQ(field->text(), "密码abc");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string> { "密码abc" }));
}

TEST_F(ControlsTest, TypedMarkupShowsAsTyped)
{
    Node* root = AddRect("InputField", canvasNode, { 100, 100 }, { 200, 30 });
    Text* text = AddRect("Text", root, { 0, 0 }, { 200, 30 })->AddComponent<Text>();
    InputField* field = root->AddComponent<InputField>();
    field->textComponent.SetPath("Text");
    field->SetText("<size=200>大</size>");
    EXPECT_EQ(text->text(), "<size=200>大</size>");
    // The field turns rich text off on its text component; otherwise the size tag would be taken
    // as formatting and vanish from the display.
    EXPECT_FALSE(text->m_RichText);
}

TEST_F(ControlsTest, IntegerFieldRefusesOtherCharacters)
{
    Node* root = AddRect("InputField", canvasNode, { 100, 100 }, { 200, 30 });
    root->AddComponent<Image>();
    InputField* field = root->AddComponent<InputField>();
    field->SetContentType(ContentType::IntegerNumber);
    // Focus is given by code here, with no tap, since ProcessText ignores an unfocused field.
    field->ActivateInputField();
    // The leading minus is accepted, the letter is dropped, and the second minus is dropped
    // because it is not at the start.
    field->ProcessText("-1a2-3");
    EXPECT_EQ(field->text(), "-123");
}

// A 100 x 100 viewport over a column of rows 30 px high, at (100, 100) on the screen.
class ScrollTest : public ControlsTest {
protected:
    // The content is pinned to the viewport's top and starts with no height; the fitter then grows
    // it to the sum of the rows, so 10 rows give 300 px. The closing frame runs this layout, and
    // without it there would be no scroll range yet.
    void Build(int rows, MovementType movement, bool inertia)
    {
        Node* view = AddRect("ScrollView", canvasNode, { 100, 100 }, { 100, 100 });
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        Node* content = world.CreateNode("Content", view);
        RectTransform* crt = RectTransform::Ensure(content);
        crt->SetAnchorMin({ 0, 1 });
        crt->SetAnchorMax({ 1, 1 });
        crt->SetPivot({ 0.5f, 1 });
        crt->SetSizeDelta({ 0, 0 });
        auto* group = content->AddComponent<VerticalLayoutGroup>();
        group->childForceExpandHeight = false;
        content->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
        for (int i = 0; i < rows; ++i)
            AddImage("Row" + std::to_string(i), content, { 0, 0 }, { 100, 30 })
                ->GetNode()
                ->AddComponent<LayoutElement>()
                ->m_PreferredHeight = 30;
        scroll = view->AddComponent<ScrollRect>();
        scroll->content.SetPath("Content");
        scroll->horizontal = false;
        scroll->movementType = movement;
        scroll->inertia = inertia;
        Frame();
    }
    // How far the content has moved up from its top position: 0 shows the first row, and the far
    // end is rows * 30 - 100.
    float Y() const { return scroll->GetContent()->anchoredPosition().y; }
    ScrollRect* scroll = nullptr;
};

struct ScrollCase {
    const char* name;
    MovementType movement;
    float dragUp; // pixels, upwards
    float expectedWhileHeld; // the drag starts where the pointer has left the 10 px threshold
    float expectedAfter; // after release and settling, no inertia
};

class ScrollDragTable : public ScrollTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollDragTable, ContentPositionAfterADrag)
{
    const ScrollCase& c = GetParam();
    Build(10, c.movement, false); // 300 px of rows: 200 px can scroll
    Press({ 150, 120 });
    // Ten equal moves decide where the drag begins. With 80 px each move is 8 px, so the threshold
    // is passed at 16 and 64 px count; with 300 px the first move of 30 passes it and 270 px
    // count.
    for (int i = 1; i <= 10; ++i)
        Move({ 150, 120 + c.dragUp * float(i) / 10.0f });
    EXPECT_NEAR(Y(), c.expectedWhileHeld, 0.5f);
    Release();
    // Gives the elastic case time to spring back to 200; the others must stay where they were let
    // go.
    for (int i = 0; i < 120; ++i)
        Frame();
    EXPECT_NEAR(Y(), c.expectedAfter, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Drags, ScrollDragTable,
    ::testing::Values(ScrollCase { "ClampedWithin", MovementType::Clamped, 80, 80 - 16, 80 - 16 },
        ScrollCase { "ClampedPastTheEnd", MovementType::Clamped, 300, 200, 200 },
        ScrollCase { "UnrestrictedPastTheEnd", MovementType::Unrestricted, 300, 300 - 30, 300 - 30 },
        // 70 px past the end are pulled back to a rubber-band 27.8 px, then spring back
        ScrollCase { "ElasticPulledBack", MovementType::Elastic, 300, 200 + 100 * (1 - 1 / (70 * 0.55f / 100 + 1)), 200 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollTest, InertiaGlidesOnAfterReleaseAndStopsAtTheEnd)
{
    Build(40, MovementType::Clamped, true); // 1,200 px of rows
    Press({ 150, 120 });
    // Small steps spread over several frames give the view a speed to carry on with after the
    // release.
    for (int i = 1; i <= 5; ++i)
        Move({ 150, 120 + 10.0f * float(i) });
    float released = Y();
    Release();
    Frame();
    Frame();
    EXPECT_GT(Y(), released + 5.0f);
    EXPECT_GT(scroll->velocity().y, 0.0f);
    for (int i = 0; i < 600; ++i)
        Frame();
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0.0f);
    // The limit is 1,200 px of rows less the 100 px viewport. The check is an upper bound, so it
    // also holds when the glide fades out before the end.
    EXPECT_LE(Y(), 1100.0f + 0.01f);
}

TEST_F(ScrollTest, NormalizedPositionAndScrollbarFollowTheContent)
{
    Build(10, MovementType::Clamped, false);
    Node* barNode = AddRect("Scrollbar", canvasNode, { 200, 100 }, { 20, 100 });
    Node* handle = world.CreateNode("Handle", barNode);
    RectTransform::Ensure(handle)->Stretch();
    handle->AddComponent<Image>();
    Scrollbar* bar = barNode->AddComponent<Scrollbar>();
    bar->handleRect.SetPath("Handle");
    // Bottom to top puts value 1 at the upper end, which matches the view's normalised position,
    // where 1 is the top and 0 the bottom.
    bar->SetDirection(ScrollbarDirection::BottomToTop);
    scroll->verticalScrollbar.Set(*scroll, bar);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f); // at the top
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(Y(), 200.0f, 0.01f);
    Frame();
    // The handle shows the visible share of the content: 100 px of 300.
    EXPECT_NEAR(bar->size(), 1.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(bar->value(), 0.0f, 1e-4f);
    // Half of the 200 px range is 100, and the content moves within the call, with no frame run.
    bar->SetValue(0.5f); // the bar drives the view
    EXPECT_NEAR(Y(), 100.0f, 0.01f);
}

} // namespace uitest

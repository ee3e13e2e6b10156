// Pointer routing: hits in reverse draw order, ray-cast targets, groups and masks, enter/exit,
// press/click/drag, selection, world canvases through the scene camera, and the touch filter.

#include "UIFixture.h"

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Sprite.h"

#include <string>
#include <vector>

namespace uitest {

// Sends simulated taps, drags and injected touches at small UI trees and checks which node
// receives them. Buttons count clicks through a reference to a local counter, and Recorder writes
// the events of its node into a shared log so that their order can be compared. Screen canvases
// are tested first; WorldCanvasTest adds a main camera and canvases placed in the scene, whose
// hits pass through that camera. The later tests also ask Input whether a point or a finger is
// over UI, which must agree with what the buttons receive.
class EventTest : public UIFixture {
protected:
    Button* AddButton(const std::string& name, Node* parent, glm::vec2 pos, glm::vec2 size, int& clicks)
    {
        Image* image = AddImage(name, parent, pos, size);
        Button* b = image->GetNode()->AddComponent<Button>();
        b->SetTargetGraphic(image);
        b->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
};

// Records every event it receives as text.
class Recorder : public EventTrigger {
public:
    // Must be set before the first event arrives, since Put writes through it without a null
    // check. The caller owns the vector.
    std::vector<std::string>* log = nullptr;
    void Put(const std::string& s) { log->push_back(GetNode()->GetName() + ":" + s); }
    void OnPointerEnter(PointerEventData&) override { Put("enter"); }
    void OnPointerExit(PointerEventData&) override { Put("exit"); }
    void OnPointerDown(PointerEventData&) override { Put("down"); }
    void OnPointerUp(PointerEventData&) override { Put("up"); }
    void OnPointerClick(PointerEventData&) override { Put("click"); }
    void OnBeginDrag(PointerEventData&) override { Put("begin"); }
    // Logs just the horizontal movement, cut to a whole number, so a delta of 20 reads "drag 20"
    // and a purely vertical drag reads "drag 0".
    void OnDrag(PointerEventData& e) override { Put("drag " + std::to_string(int(e.delta.x))); }
    void OnEndDrag(PointerEventData&) override { Put("end"); }
    void OnSelect(BaseEventData&) override { Put("select"); }
    void OnUpdateSelected(BaseEventData&) override { Put("update"); }
};

TEST_F(EventTest, TapClicksTheButton)
{
    int clicks = 0;
    AddButton("Button", canvasNode, { 100, 100 }, { 80, 40 }, clicks);
    Tap({ 120, 110 });
    EXPECT_EQ(clicks, 1);
    Tap({ 300, 300 });
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventTest, TheLaterSiblingIsHitFirst)
{
    int below = 0, above = 0;
    AddButton("Below", canvasNode, { 100, 100 }, { 80, 40 }, below);
    AddButton("Above", canvasNode, { 140, 100 }, { 80, 40 }, above);
    // The rects span x from 100 to 180 and from 140 to 220, so x = 150 is in both, and the later
    // sibling, drawn on top, takes the tap. At 110 there is just the lower one.
    Tap({ 150, 110 }); // where both overlap
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Tap({ 110, 110 });
    EXPECT_EQ(below, 1);
}

struct PassCase {
    const char* name;
    int blocker; // 0 not a ray-cast target, 1 canvas group not blocking, 2 blocking image
    bool reachesBelow;
};

class PassThroughTable : public EventTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassThroughTable, ACoverOnTopLetsPointersThroughOrNot)
{
    int clicks = 0;
    AddButton("Button", canvasNode, { 100, 100 }, { 80, 40 }, clicks);
    // Added after the button and larger than it, so it lies on top at the tapped point. In the
    // third case it is left as it is, and a plain image with no handler still stops the pointer.
    Image* cover = AddImage("Cover", canvasNode, { 0, 0 }, { 400, 400 });
    if (GetParam().blocker == 0)
        cover->raycastTarget = false;
    if (GetParam().blocker == 1)
        cover->GetNode()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap({ 120, 110 });
    EXPECT_EQ(clicks, GetParam().reachesBelow ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Covers, PassThroughTable,
    ::testing::Values(PassCase { "NotARaycastTarget", 0, true }, PassCase { "GroupNotBlocking", 1, true },
        PassCase { "Blocking", 2, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventTest, AMaskHidesWhatLiesOutsideItFromPointers)
{
    int clicks = 0;
    Node* view = AddRect("View", canvasNode, { 100, 100 }, { 100, 100 });
    view->AddComponent<RectMask2D>();
    // The button spans y from 180 to 240 on the screen and the mask ends at 200. The tap at 190 is
    // inside both; the one at 230 is inside the button but outside the mask, so it must not count.
    AddButton("Row", view, { 0, 80 }, { 100, 60 }, clicks); // its top 40 px lie outside the mask
    Tap({ 150, 190 });
    EXPECT_EQ(clicks, 1);
    Tap({ 150, 230 });
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventTest, DisabledButtonsAndGroupsThatForbidInteractionDoNotClick)
{
    int clicks = 0;
    Button* b = AddButton("Button", canvasNode, { 100, 100 }, { 80, 40 }, clicks);
    b->SetInteractable(false);
    Tap({ 120, 110 });
    EXPECT_EQ(clicks, 0);
    // The button's own flag is restored first, so the canvas group alone is what blocks the second
    // tap. The group on an ancestor is enough to make the button report Disabled.
    b->SetInteractable(true);
    canvasNode->AddComponent<CanvasGroup>()->interactable = false;
    Tap({ 120, 110 });
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Disabled);
}

TEST_F(EventTest, ListenersAreAddedRemovedAndDroppedWithTheirOwner)
{
    int a = 0, b = 0, c = 0;
    Button* button = AddButton("Button", canvasNode, { 100, 100 }, { 80, 40 }, a);
    // Three kinds of listener now hang on one event: the helper's own, one that can be removed by
    // its id, and one bound to an owner node.
    int idB = button->onClick.AddListener([&b] { ++b; });
    Node* owner = world.CreateNode("Owner");
    button->onClick.AddListener(*owner, [&c] { ++c; });
    // Fires the click by code, without a pointer or a hit test.
    button->Press();
    EXPECT_EQ((std::vector<int> { a, b, c }), (std::vector<int> { 1, 1, 1 }));
    EXPECT_TRUE(button->onClick.RemoveListener(idB));
    // Destroying the owner drops its listener without a call to remove it. Only the helper's
    // listener is left for the next press, hence 2, 1, 1.
    world.DestroyImmediate(owner);
    button->Press();
    EXPECT_EQ((std::vector<int> { a, b, c }), (std::vector<int> { 2, 1, 1 }));
    button->onClick.RemoveAllListeners();
    button->Press();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
}

TEST_F(EventTest, EventsArriveInOrderWithMovementDeltas)
{
    std::vector<std::string> log;
    Image* image = AddImage("Pad", canvasNode, { 100, 100 }, { 200, 200 });
    Recorder* r = image->GetNode()->AddComponent<Recorder>();
    r->log = &log;
    Press({ 150, 150 });
    Move({ 170, 150 }); // beyond the 10 px threshold
    Move({ 175, 150 });
    Release();
    // The press gives down, select, enter and update; the first move gives begin, drag and update;
    // the second gives drag and update; the release gives up, click, end, exit and update. The
    // selected node gets its update last in each of these groups, even after the release, since it
    // stays selected. The first drag reports the full 20 px, with the threshold not taken off. The
    // click still arrives because the pad is the target of both the press and the drag.
    std::vector<std::string> expected { "Pad:down", "Pad:select", "Pad:enter", "Pad:update", "Pad:begin",
        "Pad:drag 20", "Pad:update", "Pad:drag 5", "Pad:update", "Pad:up", "Pad:click", "Pad:end", "Pad:exit",
        "Pad:update" };
    EXPECT_EQ(log, expected);
}

TEST_F(EventTest, ADragThatAScrollerTakesCancelsTheClick)
{
    std::vector<std::string> log;
    Image* pad = AddImage("Pad", canvasNode, { 100, 100 }, { 200, 200 });
    // The log is not compared here, but the recorder needs one to write to when the drag reaches
    // it.
    pad->GetNode()->AddComponent<Recorder>()->log = &log; // takes drags
    int clicks = 0;
    AddButton("Button", pad->GetNode(), { 10, 10 }, { 80, 40 }, clicks);
    Drag({ 120, 120 }, { 120, 180 });
    EXPECT_EQ(clicks, 0);
    // A cancelled click concerns that one press; a fresh tap on the same button works again.
    Tap({ 120, 120 });
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventTest, AlphaHitTestSkipsTransparentPixels)
{
    int clicks = 0;
    Button* b = AddButton("Button", canvasNode, { 0, 0 }, { 100, 100 }, clicks);
    // One opaque pixel on the left and one clear pixel on the right, stretched over 100 px: x = 25
    // reads the first, with alpha 1 above the 0.5 threshold, and x = 75 reads the second, with
    // alpha 0.
    auto texture = std::make_shared<Texture2D>(2, 1, Colors::White);
    texture->SetPixel(1, 0, Colors::Clear);
    Image* image = b->GetNode()->GetComponent<Image>();
    image->SetSprite(Sprite::Create("Half", texture));
    image->alphaHitTestMinimumThreshold = 0.5f;
    Tap({ 25, 50 });
    EXPECT_EQ(clicks, 1);
    Tap({ 75, 50 });
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventTest, InjectedTouchesReachTheUIAndTheFilterAnswersOverUI)
{
    int clicks = 0;
    AddButton("Button", canvasNode, { 100, 100 }, { 80, 40 }, clicks);
    // Puts the canvas through a frame before the filter is asked about points on it.
    Frame();
    InputInjector inject(world);
    Input& input = Input::Of(world);
    EXPECT_TRUE(input.IsOverUI({ 120, 110 }));
    EXPECT_FALSE(input.IsOverUI({ 500, 500 }));
    // An injected touch takes effect in the next frame, so each one is followed by a Frame before
    // anything is checked. The id 3 names the same finger for the event system and for the
    // release.
    inject.TouchDown(3, { 120, 110 });
    Frame();
    EXPECT_TRUE(Events().IsPointerOverGameObject(3));
    // Stops the test when no finger was registered, as the next line reads the first one.
    ASSERT_EQ(input.Fingers().size(), 1u);
    EXPECT_TRUE(input.Fingers()[0].beganOverUI); // the camera's gestures leave it alone
    inject.TouchUp(3, { 120, 110 });
    Frame();
    EXPECT_EQ(clicks, 1);
    // Once the finger is lifted it is no longer over anything, although the button is still there.
    EXPECT_FALSE(Events().IsPointerOverGameObject(3));
}

// A world canvas 10 units in front of a 800 x 600 main camera, facing it.
class WorldCanvasTest : public EventTest {
protected:
    // The camera keeps its default place at the origin, and its 800 x 600 px size puts the middle
    // of the view at (400, 300).
    void SetUp() override
    {
        EventTest::SetUp();
        Node* cam = world.CreateNode("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        camera->SetPixelSize(800, 600);
    }
    // The canvas gets its own raycaster, through which pointers find its graphics. The caller adds
    // the content, and may change the scale afterwards.
    Canvas* AddWorldCanvas(const std::string& name, glm::vec3 position)
    {
        Node* n = world.CreateNode(name);
        RectTransform* rt = n->AddComponent<RectTransform>();
        rt->SetSizeDelta({ 200, 100 });
        n->SetPosition(position);
        n->SetLocalScale(glm::vec3(0.01f)); // 2 x 1 units
        Canvas* c = n->AddComponent<Canvas>();
        c->renderMode = RenderMode::WorldSpace;
        n->AddComponent<GraphicRaycaster>();
        return c;
    }
    Camera* camera = nullptr;
};

TEST_F(WorldCanvasTest, AWorldButtonIsHitThroughTheSceneCamera)
{
    int clicks = 0;
    Canvas* c = AddWorldCanvas("Label", { 0, 0, 10 });
    Node* node = world.CreateNode("Button", c->GetNode());
    RectTransform::Ensure(node)->Stretch();
    Image* image = node->AddComponent<Image>();
    node->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
    (void)image;
    // The point is projected through the camera instead of being written as a number, so the tap
    // follows the same mapping as the hit test.
    glm::vec2 centre = RectTransformUtility::WorldToScreenPoint(camera, { 0, 0, 10 });
    EXPECT_NEAR(centre.x, 400, 0.5f);
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    // The canvas is 2 units wide and centred on x = 0, so it ends at 1 and a point at 1.5 misses
    // it.
    glm::vec2 outside = RectTransformUtility::WorldToScreenPoint(camera, { 1.5f, 0, 10 });
    Tap(outside);
    EXPECT_EQ(clicks, 1);
    // The same screen point now looks along x = 5, well clear of the label, so the hit has to
    // follow the camera's current position.
    camera->GetNode()->SetPosition({ 5, 0, 0 }); // the label leaves the middle of the screen
    Tap(centre);
    EXPECT_EQ(clicks, 1);
}

// A tap on a world-space marker's button is over UI for the camera's tap filter, so the camera
// does not also pick what stands behind it.
TEST_F(WorldCanvasTest, AWorldButtonCountsAsUIForTheCameraTapFilter)
{
    int clicks = 0;
    Canvas* c = AddWorldCanvas("Marker", { 0, 0, 10 });
    Node* node = world.CreateNode("Button", c->GetNode());
    RectTransform::Ensure(node)->Stretch();
    node->AddComponent<Image>();
    node->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
    // Lets the new canvas go through a frame before the filter is queried.
    Frame();
    Input& input = Input::Of(world);
    glm::vec2 centre = RectTransformUtility::WorldToScreenPoint(camera, { 0, 0, 10 });
    EXPECT_TRUE(input.IsOverUI(centre));
    EXPECT_FALSE(input.IsOverUI(RectTransformUtility::WorldToScreenPoint(camera, { 1.5f, 0, 10 })));
    InputInjector inject(world);
    inject.TouchDown(1, centre);
    Frame();
    ASSERT_EQ(input.Fingers().size(), 1u);
    // The flag is recorded when the touch begins, and the button still gets its click from the
    // same touch.
    EXPECT_TRUE(input.Fingers()[0].beganOverUI);
    inject.TouchUp(1, centre);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WorldCanvasTest, TheNearerWorldCanvasWinsAndScreenCanvasesComeFirst)
{
    int nearClicks = 0, farClicks = 0, screenClicks = 0;
    for (auto [name, z, counter] : { std::tuple { "Far", 20.0f, &farClicks }, std::tuple { "Near", 10.0f, &nearClicks } }) {
        Canvas* c = AddWorldCanvas(name, { 0, 0, z });
        // The far canvas is twice as distant and gets twice the scale, 0.02, so both cover the
        // same part of the screen and the tap at its middle meets both.
        c->GetNode()->SetLocalScale(glm::vec3(0.01f * z / 10.0f)); // same size on screen
        Node* node = world.CreateNode("Button", c->GetNode());
        RectTransform::Ensure(node)->Stretch();
        node->AddComponent<Image>();
        // The pointer is captured by value because the loop variable ends with each pass, while
        // the counter it points to lives until the end of the test.
        node->AddComponent<Button>()->onClick.AddListener([counter] { ++*counter; });
    }
    Tap({ 400, 300 });
    EXPECT_EQ(nearClicks, 1);
    EXPECT_EQ(farClicks, 0);
    // Spans x from 350 to 450 and y from 250 to 350, so it covers the tapped middle of the screen.
    // The near canvas must stay at one click.
    AddButton("Screen", canvasNode, { 350, 250 }, { 100, 100 }, screenClicks);
    Tap({ 400, 300 });
    EXPECT_EQ(screenClicks, 1);
    EXPECT_EQ(nearClicks, 1);
}

TEST_F(EventTest, ScreenPointsMapToTheRectPlane)
{
    Node* n = AddRect("Box", canvasNode, { 100, 50 }, { 40, 40 });
    canvas->UpdateCanvas(); // a screen canvas takes its place on the screen at its updates
    glm::vec2 local;
    // Asserted rather than expected, since local has no meaningful value when the conversion
    // fails. The null camera fits a screen canvas. The result counts from the rect's lower-left
    // corner: 110 - 100 = 10 and 70 - 50 = 20.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*RectTransform::Of(n), { 110, 70 }, nullptr, local));
    EXPECT_EQ(local, glm::vec2(10, 20));
    // The rect ends at x = 140 and y = 90, so the two points lie 1 px inside and 1 px outside its
    // right edge.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*RectTransform::Of(n), { 139, 89 }, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*RectTransform::Of(n), { 141, 89 }, nullptr));
}

} // namespace uitest

/*
 * Tests edge scrolling, the operator panel over a building and the widget that changes a number by
 * dragging. For the first two, PresentFixture passes hand-made records to Refresh, and the
 * record's Status picks the behaviour: MOVE sets up scrolling, while ROTATION and RECOVERY give
 * the building its own copy of the panel. The copy is reached through the building's Operator3DUI
 * handle, and its buttons are then pressed directly. DragFixture needs none of this and holds only
 * the widget with its text child.
 */
#include "PlacementFixture.h"

#include "layout_editor/DragChange.h"
#include "layout_editor/SimBuildingPlacementPresent.h"
#include "layout_editor/UI_BuildingPlacement3D.h"

#include "services/camera/TBGisRoaming.h"

#include "engine/Screen.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

using namespace placementtest;

namespace {

using Record = GISBuildingPlacementPresent::BIMBuildingPlacementData;

// The placement present on a 1000 x 800 screen at 96 dots per inch with a roaming controller;
// the main camera looks straight down, so up is +z and right is +x on the ground.
struct PresentFixture : PlacementFixture {
    // Its IdealPosition is the target that edge scrolling shifts; Move puts the controller into
    // the record.
    TBGisRoaming* roaming = nullptr;
    void SetUp() override
    {
        PlacementFixture::SetUp();
        // With 96 dots per inch a configured edge distance of 50 is also 50 pixels. Tests that
        // change the value call Move afterwards.
        engine::Screen::Of(world).SetResolution(1000, 800);
        engine::Screen::Of(world).SetDpi(96.0f);
        roaming = world.CreateNode("Roaming")->AddComponent<TBGisRoaming>();
        Step(); // the controller starts at its node
        // Starting from the origin lets a test compare the target's position directly with the
        // expected shift.
        roaming->IdealPosition(glm::vec3(0.0f));
    }
    // The record carries no building, only the speed, the edge distance and the controller that
    // scrolling works with.
    std::shared_ptr<Record> Move(float speed = 10.0f, float edge = 50.0f)
    {
        auto record = std::make_shared<Record>();
        record->Status = Status::MOVE;
        record->ScreenMoveSpeed = speed;
        record->ScreenEdgeDistance = edge;
        record->TBGisRoaming = roaming;
        present->Refresh(QBody(record));
        return record;
    }
    // A building root named 17 with a 10 x 6 x 10 box, set down (ROTATION) or restored.
    std::shared_ptr<CurOperateBuilding> Building(float buttonGroupScale = 1.0f, float speed = 1.5f)
    {
        auto b = std::make_shared<CurOperateBuilding>();
        b->BuildingID = 17;
        b->BuildType = 101;
        b->Build_BIM_Tag = "HouseA";
        b->PlaceAreaName = "AreaA";
        // The root's name is the building ID as text and has to agree with BuildingID above.
        b->CursorOnBuilding = world.CreateNode("17");
        // Centre and full size, so the extents are 5, 3 and 5 and the box stands on y = 0.
        b->BuildingBounds = engine::Bounds({ 0, 3, 0 }, { 10, 6, 10 });
        // Degrees turned per frame while a turn button is held, not an angle; Show copies it into
        // the record.
        b->BuildingRotation = speed;
        b->UIParam = std::make_shared<UIGroupParam>();
        b->UIParam->button_group_scale = buttonGroupScale;
        return b;
    }
    // R selects the record type, because each present reacts only to its own nested type even
    // where the fields have the same names.
    template <class R = Record>
    void Show(QViewModulePresentBase& to, const std::shared_ptr<CurOperateBuilding>& b, Status status)
    {
        auto record = std::make_shared<R>();
        record->BuildingData = b;
        record->Status = status;
        record->Rotation = b->BuildingRotation;
        to.Refresh(QBody(record));
    }
    // Null as long as no panel copy has been made for the building.
    static UI_BuildingPlacement3D* PanelOf(const CurOperateBuilding& b)
    {
        engine::Node* copy = b.Operator3DUI.Get();
        return copy ? copy->GetComponent<UI_BuildingPlacement3D>() : nullptr;
    }
};

struct EdgeCase {
    const char* name;
    glm::vec2 pointer;
    glm::vec3 direction; // zero: no scroll
};

class EdgeScrolling : public PresentFixture, public ::testing::WithParamInterface<EdgeCase> { };

} // namespace

TEST_P(EdgeScrolling, MovesTheTargetAlongTheBandsDirectionAtTheConfiguredSpeed)
{
    Move(10.0f, 50.0f);
    ASSERT_FLOAT_EQ(present->ScreenEdgeSize(), 50.0f);
    present->ScrollAtEdges(GetParam().pointer, 0.5f);
    // Speed 10 for half a second gives 5 units on each axis. A corner is not normalised: top and
    // left together give (-5, 0, 5).
    const glm::vec3 expected = GetParam().direction * 10.0f * 0.5f;
    EXPECT_NEAR(glm::distance(roaming->IdealPosition(), expected), 0.0f, 1e-4f);
}

// The pointer's y counts from the bottom: on 800 pixels with a band of 50, 790 is in the top band
// and 10 in the bottom one.
INSTANTIATE_TEST_SUITE_P(Table, EdgeScrolling,
    ::testing::Values(EdgeCase { "TopAndLeft", { 10, 790 }, { -1, 0, 1 } },
        EdgeCase { "TopAndRight", { 990, 790 }, { 1, 0, 1 } }, EdgeCase { "BottomAndLeft", { 10, 10 }, { -1, 0, -1 } },
        EdgeCase { "TopOnly", { 500, 790 }, { 0, 0, 1 } }, EdgeCase { "LeftOnly", { 10, 400 }, { -1, 0, 0 } },
        EdgeCase { "RightOnly", { 990, 400 }, { 1, 0, 0 } }, EdgeCase { "NoBand", { 500, 400 }, { 0, 0, 0 } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PresentFixture, BandWidthFollowsTheScreensDotsPerInch)
{
    engine::Screen::Of(world).SetDpi(192.0f);
    Move(10.0f, 50.0f);
    // 50 * 192 / 96 = 100 pixels, so x = 99 is inside the left band and x = 101 outside.
    EXPECT_FLOAT_EQ(present->ScreenEdgeSize(), 100.0f);
    present->ScrollAtEdges({ 99, 400 }, 1.0f);
    EXPECT_TRUE(present->MoveLeft());
    present->ScrollAtEdges({ 101, 400 }, 1.0f);
    EXPECT_FALSE(present->MoveLeft());

    // Without a known density the band has no width, so even a pointer one pixel from the corner
    // scrolls nothing.
    engine::Screen::Of(world).SetDpiUnknown();
    Move(10.0f, 50.0f);
    EXPECT_FLOAT_EQ(present->ScreenEdgeSize(), 0.0f);
    const glm::vec3 before = roaming->IdealPosition();
    present->ScrollAtEdges({ 1, 1 }, 1.0f);
    EXPECT_EQ(roaming->IdealPosition(), before);
}

TEST_F(PresentFixture, ALongFrameCountsAtMostOneSecond)
{
    Move(10.0f, 50.0f);
    // Three seconds at speed 10 would be 30 units; the time is cut to one second, which leaves 10.
    present->ScrollAtEdges({ 500, 790 }, 3.0f);
    EXPECT_NEAR(roaming->IdealPosition().z, 10.0f, 1e-4f);
}

TEST_F(PresentFixture, ScrollsEachFrameOnlyWhileTheLastRefreshWasMove)
{
    Move(10.0f, 50.0f);
    // The finger stays down in the top band to the end of the test, so it is the ROTATION refresh,
    // not a missing pointer, that stops the scrolling.
    inject->TouchDown(0, { 500, 795 });
    Step();
    const float afterMove = roaming->IdealPosition().z;
    EXPECT_GT(afterMove, 0.0f);
    Show(*present, Building(), Status::ROTATION);
    Step(3);
    EXPECT_EQ(roaming->IdealPosition().z, afterMove);
}

TEST_F(PresentFixture, ButtonGroupScaleZeroKeepsTheFactorAndTwoDoublesTheCloseGroup)
{
    // About 7.68, half the diagonal of the box. The close group's scale is r * factor / 3, so
    // about 2.56 with factor 1 and 5.12 with factor 2.
    const float r = glm::length(glm::vec3(5, 3, 5));
    for (auto [configured, factor] : { std::pair { 0.0f, 1.0f }, std::pair { 2.0f, 2.0f } }) {
        auto b = Building(configured);
        Show(*present, b, Status::ROTATION);
        UI_BuildingPlacement3D* panel = PanelOf(*b);
        ASSERT_NE(panel, nullptr);
        EXPECT_FLOAT_EQ(panel->BtnStatueScale(), factor);
        EXPECT_NEAR(panel->ButtonBtnGroup.Get()->GetNode()->GetLocalScale().x, r * factor / 3.0f, 1e-4f);
        // The turn group takes the smaller of the x and z extents.
        EXPECT_NEAR(panel->RotationBtnGroup.Get()->GetNode()->GetLocalScale().x, 5.0f, 1e-4f);
        // Over the building by its height, turn buttons hit only where they are opaque.
        EXPECT_NEAR(panel->ButtonBtnGroup.Get()->GetNode()->GetPosition().y, 6.0f, 1e-4f);
        EXPECT_FLOAT_EQ(panel->Left_Rotation.Get()->GetNode()->GetComponent<engine::ui::Image>()->alphaHitTestMinimumThreshold, 0.01f);
    }
}

TEST_F(PresentFixture, HoldingTheRightButtonTurnsEveryFrameUntilTheFingerLiftsAlsoAfterSlidingOff)
{
    auto b = Building(1.0f, 1.5f);
    Show(*present, b, Status::ROTATION);
    UI_BuildingPlacement3D* panel = PanelOf(*b);
    ASSERT_NE(panel, nullptr);
    engine::ui::EventTrigger* right = panel->Right_Rotation.Get();
    engine::ui::PointerEventData e;
    engine::Node* root = b->CursorOnBuilding.Get();
    // A quaternion and its negative are the same rotation, hence the absolute value. The limit
    // allows about 0.16 degrees, far less than one frame's turn of 1.5.
    auto yawIs = [&](float degrees) {
        const glm::quat expected = engine::EulerToQuat({ 0, degrees, 0 });
        return std::abs(glm::dot(root->GetRotation(), expected)) > 1.0f - 1e-6f;
    };
    right->OnPointerDown(e);
    Step(2);
    // Two frames of 1.5 degrees; the right button turns towards negative yaw.
    EXPECT_TRUE(yawIs(-3.0f));
    // Leaving the button does not end the turn, so two more frames bring it to -6; only the
    // pointer going up stops it.
    right->OnPointerExit(e);
    Step(2);
    EXPECT_TRUE(yawIs(-6.0f));
    EXPECT_TRUE(panel->IsRotation());
    right->OnPointerUp(e);
    Step(2);
    EXPECT_TRUE(yawIs(-6.0f));
    EXPECT_FALSE(panel->IsRotation());
}

TEST_F(PresentFixture, TheCloseButtonSendsTheRootsIdAsARemoval)
{
    auto b = Building();
    Show(*present, b, Status::ROTATION);
    UI_BuildingPlacement3D* panel = PanelOf(*b);
    ASSERT_NE(panel, nullptr);
    panel->Close.Get()->Press();
    // The trace line holds the event number, the building ID and "back", which stands for IsAdd
    // being false.
    ASSERT_EQ(Count("9054 17 back"), 1);
    // Trace and bodies grow together, so the last body belongs to the event just counted as long
    // as nothing is sent in between.
    auto info = bodies.back().Share<BuildingPlacementInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->BuildingID, 17);
    EXPECT_FALSE(info->IsAdd);
    EXPECT_EQ(info->PlacementAreaName, "AreaA");
    EXPECT_EQ(info->OriginalName, "HouseA");
}

TEST_F(PresentFixture, UnwiredPanelNoLongerTurnsOrCloses)
{
    auto b = Building();
    Show(*present, b, Status::ROTATION);
    UI_BuildingPlacement3D* panel = PanelOf(*b);
    // Reset leaves the nodes in place, so the buttons can still be pressed; it takes away their
    // effect and shrinks the close group to nothing.
    panel->Reset();
    engine::ui::PointerEventData e;
    panel->Left_Rotation.Get()->OnPointerDown(e);
    panel->Close.Get()->Press();
    EXPECT_FALSE(panel->IsRotation());
    EXPECT_EQ(Count("9054 17 back"), 0);
    EXPECT_EQ(panel->ButtonBtnGroup.Get()->GetNode()->GetLocalScale(), glm::vec3(0.0f));
}

TEST_F(PresentFixture, RecoveryMakesAHiddenCopyAndSetDownAShownOne)
{
    auto restored = Building();
    Show(*present, restored, Status::RECOVERY);
    ASSERT_NE(restored->Operator3DUI.Get(), nullptr);
    EXPECT_FALSE(restored->Operator3DUI.Get()->ActiveSelf());
    // The copy hangs under the building's root and so moves and turns with it.
    EXPECT_EQ(restored->Operator3DUI.Get()->GetParent(), restored->CursorOnBuilding.Get());

    auto placed = Building();
    Show(*present, placed, Status::ROTATION);
    ASSERT_NE(placed->Operator3DUI.Get(), nullptr);
    EXPECT_TRUE(placed->Operator3DUI.Get()->ActiveSelf());
    // The template stays hidden.
    ASSERT_NE(present->UIPlane(), nullptr);
    EXPECT_FALSE(present->UIPlane()->GetNode()->ActiveSelf());
}

TEST_F(PresentFixture, SimVariantAcceptsOnlyItsOwnRecordAndLeavesCopiesHidden)
{
    // This present is created without a module, so the test starts it itself and waits for its
    // callback.
    auto* sim = world.CreateNode("SimPresent")->AddComponent<SimBuildingPlacementPresent>();
    bool ready = false;
    sim->InitViewModulePresent([&](QBody) { ready = true; });
    Finish();
    ASSERT_TRUE(ready);
    auto b = Building();
    // The default record type is the other present's, so it is ignored and no copy appears.
    Show(*sim, b, Status::ROTATION);
    EXPECT_EQ(b->Operator3DUI.Get(), nullptr);
    Show<SimBuildingPlacementPresent::BIMBuildingPlacementData>(*sim, b, Status::ROTATION);
    ASSERT_NE(b->Operator3DUI.Get(), nullptr);
    // Here ROTATION leaves the copy hidden, while the base present shows it for the same status.
    EXPECT_FALSE(b->Operator3DUI.Get()->ActiveSelf());
}

namespace {

// One drag: the text before it, the movement applied and the text expected after it.
struct DragCase {
    const char* name;
    DamageAttributes mode;
    const char* text;
    float movement;
    const char* expected;
};

struct DragFixture : PlacementFixture {
    DragChange* widget = nullptr;
    engine::ui::Text* value = nullptr;
    void SetUp() override
    {
        PlacementFixture::SetUp();
        engine::Node* node = world.CreateNode("Drag");
        node->AddComponent<engine::ui::RectTransform>();
        // The text child is made before the widget is added and stepped, so it is already there
        // when the widget starts.
        engine::Node* child = world.CreateNode("Value", node);
        child->AddComponent<engine::ui::RectTransform>();
        value = child->AddComponent<engine::ui::Text>();
        widget = node->AddComponent<DragChange>();
        Step();
    }
};

class DragChanges : public DragFixture, public ::testing::WithParamInterface<DragCase> { };

} // namespace

TEST_P(DragChanges, DraggingChangesTheNumberByMode)
{
    const DragCase& c = GetParam();
    widget->DamageAttributes = c.mode;
    value->SetText(c.text);
    // The value to fall back on: "abc" cannot be read as a number, so 7 is kept and a movement of
    // 1 gives "8". Numeric text takes its place.
    widget->m_TempValue = 7.0f;
    engine::ui::PointerEventData e;
    widget->OnPointerDown(e);
    widget->ApplyMovement(c.movement);
    EXPECT_EQ(value->text(), c.expected);
}

// Rot keeps angles above 0 and up to 360: 359 + 3 = 362 becomes 2, and 1 - 1 = 0 becomes 360. Sca
// stays above zero: 0.01 - 1 comes out as 0.015.
INSTANTIATE_TEST_SUITE_P(Table, DragChanges,
    ::testing::Values(DragCase { "RotWrapsPast360", DamageAttributes::Rot, "359", 3, "2" },
        DragCase { "RotZeroBecomes360", DamageAttributes::Rot, "1", -1, "360" },
        DragCase { "ScaNeverReachesZero", DamageAttributes::Sca, "0.01", -1, "0.015" },
        DragCase { "ScaAdds", DamageAttributes::Sca, "1.5", 0.5f, "2" },
        DragCase { "ForbiddenLeavesTheText", DamageAttributes::Forbidden, "5", 2, "5" },
        DragCase { "NoMovementLeavesTheText", DamageAttributes::Rot, "5", 0, "5" },
        DragCase { "NonNumericTextKeepsTheValue", DamageAttributes::Rot, "abc", 1, "8" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragFixture, PointerMovementDrivesTheWidgetWithTheCursorHiddenAndConfined)
{
    widget->DamageAttributes = DamageAttributes::Rot;
    value->SetText("10");
    // Moved and stepped before the press, so that the drag measures from x = 100.
    inject->MouseMove({ 100, 100 });
    Step();
    engine::ui::PointerEventData e;
    widget->OnPointerDown(e);
    EXPECT_FALSE(engine::Cursor::Of(world).Visible());
    EXPECT_EQ(engine::Cursor::Of(world).LockState(), engine::CursorLockMode::Confined);
    // Four pixels to the right add 4 to the 10 in the text.
    inject->MouseMove({ 104, 100 });
    Step();
    EXPECT_EQ(value->text(), "14");
    widget->OnPointerUp(e);
    EXPECT_TRUE(engine::Cursor::Of(world).Visible());
    EXPECT_EQ(engine::Cursor::Of(world).LockState(), engine::CursorLockMode::None);
    // Another six pixels after the release must leave the text alone.
    inject->MouseMove({ 110, 100 });
    Step();
    EXPECT_EQ(value->text(), "14");
}

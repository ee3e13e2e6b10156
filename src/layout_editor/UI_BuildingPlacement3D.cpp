/*
 * Lays the operator controls of one building out around its bounding box, turns the building while
 * a turn button is held, and reports a tap on the close button as an event. Initialized stores the
 * shared data record, from which the layout, the turning and the cancel event read, then wires the
 * buttons. A press sets m_IsRotation and m_RotationSpeed, Update applies them frame by frame, and
 * the release clears the flag. Reset unwires the controls and shrinks both groups to nothing until
 * Initialized lays them out again.
 */
#include "UI_BuildingPlacement3D.h"

#include "BuildingPlacementRecords.h"
#include "GISBuildingPlacementModule.h"

#include "framework/ClassExtention.h"
#include "framework/Keystone.h"
#include "framework/XCommonUtility.h"

#include "engine/ClassFields.h"
#include "engine/ClassRegistry.h"
#include "engine/ui/Image.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

constexpr glm::vec3 kUp { 0.0f, 1.0f, 0.0f };

// The billboard comes with the GIS classes; without them the group keeps its pose.
void AddBillboard(engine::Node& node, bool pivotY)
{
    const engine::ClassInfo* billboard = engine::ClassRegistry::Instance().Find("BillboardPlus");
    if (!billboard)
        return;
    // IsA also accepts a class derived from the billboard, so a node that already carries such a
    // component does not get a second one.
    for (engine::Component* c : node.GetComponents<engine::Component>())
        if (const engine::ClassInfo* info = engine::ClassRegistry::Instance().Find(std::type_index(typeid(*c)));
            info && info->IsA(*billboard))
            return;
    engine::Component* added = XCommonUtility::GetOrAddComponent(node, *billboard);
    if (added && pivotY)
        engine::ClassFields::Instance().Read(*billboard, *added, nlohmann::json { { "PivotAxis", 1 } }, "BillboardPlus");
}

// Touches on pixels of the button's image with an alpha below 0.01 do not count as hits, so the
// transparent surround of the drawn shape does not react.
void AlphaHitTest(engine::ui::EventTrigger* trigger)
{
    if (trigger)
        if (auto* image = trigger->GetNode()->GetComponent<engine::ui::Image>())
            image->alphaHitTestMinimumThreshold = 0.01f;
}

} // namespace

void UI_BuildingPlacement3D::ClearUIComponents()
{
    ButtonBtnGroup.Reset();
    RotationBtnGroup.Reset();
    Close.Reset();
    Left_Rotation.Reset();
    Right_Rotation.Reset();
}

void UI_BuildingPlacement3D::OnInit(std::shared_ptr<IUIData>)
{
    engine::Node* node = GetNode();
    node->SetParent(nullptr, false);
    node->SetLocalScale(glm::vec3(1.0f));
}

void UI_BuildingPlacement3D::ParseUIParamConfig(const UIGroupParam* param)
{
    if (!param)
        return;
    // A configured 0 counts as not set and leaves the factor as it was, 1 by default; a factor can
    // therefore not be set to 0 from here.
    auto keep = [](float& factor, float configured) {
        if (configured != 0.0f)
            factor = configured;
    };
    keep(m_BtnHightScale, param->button_group_height_scale);
    keep(m_RotatDistanceScale, param->rotation_button_distance_scale);
    keep(m_BtnStatueScale, param->button_group_scale);
    keep(m_RotateStatueScale, param->rotation_button_scale);
}

void UI_BuildingPlacement3D::Initialized(std::shared_ptr<UI_BuildingPlacement3DData> data)
{
    m_UIData = std::move(data);
    if (!m_UIData)
        return;
    ParseUIParamConfig(m_UIData->UIParam.get());
    const engine::Bounds& b = m_UIData->Bounds;
    // r is half the diagonal of the box and m the smaller of its two horizontal half sides.
    // Extents of (3, 4, 12) give r = 13 and m = 3, so with factors of 1 the button group gets
    // scale 13 / 3 and the turn group scale 3.
    const float r = glm::length(b.extents);
    const float m = b.extents.x <= b.extents.z ? b.extents.x : b.extents.z;
    engine::Node* root = m_UIData->Building.Get();
    const glm::vec3 rootPosition = root ? root->GetPosition() : glm::vec3(0.0f);
    const glm::vec3 rootUp = root ? root->Up() : kUp;
    // Tilts the groups with the building, so on a sloped root they stand along its up axis;
    // without a root they are placed upright at the world origin.
    const glm::quat upright = engine::FromToRotation(kUp, rootUp);
    if (engine::ui::RectTransform* group = ButtonBtnGroup.Get()) {
        engine::Node* n = group->GetNode();
        // The offset is the full box height, measured from the root's position and not from the
        // box centre: extents.y = 4 puts the group 8 units up at a factor of 1.
        n->SetPosition(rootPosition + rootUp * b.Size().y * m_BtnHightScale);
        n->SetRotation(upright);
        n->SetLocalScale(glm::vec3(r * m_BtnStatueScale / 3.0f));
    }
    if (engine::ui::RectTransform* group = RotationBtnGroup.Get()) {
        engine::Node* n = group->GetNode();
        n->SetPosition(rootPosition);
        n->SetRotation(upright);
        n->SetLocalScale(glm::vec3(m * m_RotateStatueScale));
    }
    AlphaHitTest(Left_Rotation.Get());
    AlphaHitTest(Right_Rotation.Get());
    if (engine::ui::RectTransform* group = ButtonBtnGroup.Get())
        AddBillboard(*group->GetNode(), false);
    if (engine::ui::RectTransform* group = RotationBtnGroup.Get())
        AddBillboard(*group->GetNode(), true);
    AddEventListener();
}

void UI_BuildingPlacement3D::AddEventListener()
{
    if (engine::ui::Button* close = Close.Get()) {
        // Without this removal a second Initialized on the same copy would make one tap send the
        // cancel event twice.
        close->onClick.RemoveListeners(*this);
        close->onClick.AddListener(*this, [this] { PlaceBuildingCancel(); });
    }
    using Type = engine::ui::EventTriggerType;
    auto wire = [this](engine::ui::EventTrigger* trigger, void (UI_BuildingPlacement3D::*turn)(), int& down, int& up,
                    int& exit) {
        if (!trigger)
            return;
        // Empties the whole entry list, so entries added elsewhere go too, and a second wiring
        // does not stack listeners.
        trigger->triggers.clear();
        down = trigger->Callback(Type::PointerDown).AddListener(*this, [this, turn](engine::ui::BaseEventData&) {
            (this->*turn)();
        });
        up = trigger->Callback(Type::PointerUp).AddListener(*this, [this](engine::ui::BaseEventData&) { StopTurning(); });
        // Sliding off a held button keeps it turning.
        exit = trigger->Callback(Type::PointerExit).AddListener(*this, [](engine::ui::BaseEventData&) { });
    };
    wire(Left_Rotation.Get(), &UI_BuildingPlacement3D::TurnLeft, m_LeftEntryPointerDown, m_LeftEntryPointerUp,
        m_LeftEntryPointerExit);
    wire(Right_Rotation.Get(), &UI_BuildingPlacement3D::TurnRight, m_RightEntryPointerDown, m_RightEntryPointerUp,
        m_RightEntryPointerExit);
}

void UI_BuildingPlacement3D::UnRegisterUIEvent()
{
    if (engine::ui::Button* close = Close.Get())
        close->onClick.RemoveListeners(*this);
    using Type = engine::ui::EventTriggerType;
    for (engine::ui::EventTrigger* trigger : { Left_Rotation.Get(), Right_Rotation.Get() })
        if (trigger)
            std::erase_if(trigger->triggers, [](const engine::ui::EventTrigger::Entry& e) {
                return e.eventID == Type::PointerDown || e.eventID == Type::PointerUp;
            });
    m_LeftEntryPointerDown = m_LeftEntryPointerUp = m_RightEntryPointerDown = m_RightEntryPointerUp = 0;
}

// The speed is read from the data at the press, so a change made while the button is held counts
// from the next press. TurnRight uses the same speed with the opposite sign.
void UI_BuildingPlacement3D::TurnLeft()
{
    m_IsRotation = true;
    m_RotationSpeed = m_UIData ? m_UIData->RotationSpeed : 0.0f;
}

void UI_BuildingPlacement3D::TurnRight()
{
    m_IsRotation = true;
    m_RotationSpeed = m_UIData ? -m_UIData->RotationSpeed : 0.0f;
}

void UI_BuildingPlacement3D::Update()
{
    if (!m_IsRotation || !m_UIData)
        return;
    // The speed is in degrees per call: 2 turns the building by 120 degrees in 60 frames.
    // Multiplying on the right turns it about its own up axis, which keeps the tilt of a sloped
    // building.
    if (engine::Node* root = m_UIData->Building.Get())
        root->SetRotation(root->GetRotation() * glm::angleAxis(glm::radians(m_RotationSpeed), kUp));
}

void UI_BuildingPlacement3D::PlaceBuildingCancel()
{
    if (!m_UIData)
        return;
    engine::Node* root = m_UIData->Building.Get();
    int id = 0;
    // The id is read back from the root's name, so a root renamed to something else stops the
    // cancel here, before the event is sent.
    if (!root || !GISBuildingPlacementModule::ParseBuildingId(root->GetName(), id)) {
        engine::LogError("UI_BuildingPlacement3D: the building's name is not its id");
        return;
    }
    Keystone* keystone = Keystone::Instance();
    if (ClassExtention::IsNull<Keystone>(keystone))
        return;
    keystone->SendEvent(QEventID::CanclePlaceBuilding,
        QBody(std::make_shared<BuildingPlacementInfo>(id, root, m_UIData->PlacementAreaName, m_UIData->OriginalName,
            m_UIData->BuildingType, false)));
}

void UI_BuildingPlacement3D::Reset()
{
    UnRegisterUIEvent();
    ResetUIPostion();
}

void UI_BuildingPlacement3D::ResetUIPostion()
{
    for (engine::ui::RectTransform* group : { ButtonBtnGroup.Get(), RotationBtnGroup.Get() })
        if (group) {
            // Zero scale hides the group without deactivating it; Initialized writes its position,
            // rotation and scale anew.
            group->GetNode()->SetLocalScale(glm::vec3(0.0f));
            group->GetNode()->SetPosition(glm::vec3(0.0f));
        }
    for (engine::ui::EventTrigger* trigger : { Left_Rotation.Get(), Right_Rotation.Get() })
        if (trigger)
            trigger->GetNode()->SetLocalPosition(glm::vec3(0.0f));
}

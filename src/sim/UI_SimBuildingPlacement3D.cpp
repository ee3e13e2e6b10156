/*
 * Places a building's menu from the building's bounds and turns its buttons into events sent
 * through the root. Initialized takes the data, reads the optional scales, positions the groups
 * and wires the controls; the actions then work from the stored data. ShowMenu is separate and
 * just switches whole groups on or off, as the building's states ask. Turning is the one action
 * that changes the model directly instead of sending an event.
 */
#include "UI_SimBuildingPlacement3D.h"

#include "XFSMSimTempBuilding.h"

#include "app/XFSMStateData.h"

#include "gis/BillboardPlus.h"

#include "framework/ClassExtention.h"
#include "framework/EventTriggerListener.h"
#include "framework/Keystone.h"
#include "framework/QEventID.h"

#include "engine/World.h"

#include <glm/glm.hpp>

namespace {

constexpr glm::vec3 kUp { 0.0f, 1.0f, 0.0f };

template <class C> engine::Node* NodeOf(const engine::Handle<C>& handle)
{
    C* component = handle.Get();
    return component ? component->GetNode() : nullptr;
}

void SetShown(engine::Node* group, bool shown)
{
    if (group)
        group->SetActive(shown);
}

// Without a root the event is dropped.
void SendThroughRoot(QEventID id, QBody body)
{
    Keystone* keystone = Keystone::Instance();
    if (!ClassExtention::IsNull<Keystone>(keystone))
        keystone->SendEvent(id, std::move(body));
}

} // namespace

void UI_SimBuildingPlacement3D::ClearUIComponents()
{
    ButtonBtnGroup.Reset();
    RotationBtnGroup.Reset();
    Confirm.Reset();
    Close.Reset();
    Left_Rotation.Reset();
    Right_Rotation.Reset();
    AnimOpreationGroup.Reset();
    Button_AnimFinish.Reset();
}

void UI_SimBuildingPlacement3D::OnInit(std::shared_ptr<IUIData>)
{
    engine::Node* node = GetNode();
    node->SetParent(nullptr, false);
    // Unit scale keeps the panel itself from multiplying the group scales that Initialized derives
    // from the building's bounds.
    node->SetLocalScale(glm::vec3(1.0f));
}

void UI_SimBuildingPlacement3D::OnClose()
{
    if (engine::ui::Button* close = Close.Get())
        close->onClick.RemoveListeners(*this);
    if (engine::ui::Button* confirm = Confirm.Get())
        confirm->onClick.RemoveListeners(*this);
}

// A zero field means "not given" and keeps the current value, so a partly filled record overrides
// just what it names.
void UI_SimBuildingPlacement3D::ParseUIParamConfig(const UIGroupParam* param)
{
    if (!param)
        return;
    if (param->button_group_height_scale != 0.0f) {
        m_BtnHeightScale = param->button_group_height_scale;
        // The animation group stays a quarter higher than the confirm group, as in the defaults 4
        // and 5: a scale of 2 gives 2 and 2.5.
        m_BtnAnimHeightScale = 1.25f * param->button_group_height_scale;
    }
    if (param->rotation_button_distance_scale != 0.0f)
        m_RotatDistanceScale = param->rotation_button_distance_scale;
    if (param->button_group_scale != 0.0f)
        m_BtnStatueScale = param->button_group_scale;
    if (param->rotation_button_scale != 0.0f)
        m_RotateStatueScale = param->rotation_button_scale;
}

// May run again on the same copy: listeners are removed before being added and billboards are
// added just once. Null data clears the stored data and skips layout and wiring, after which
// cancel, confirm and turning do nothing.
void UI_SimBuildingPlacement3D::Initialized(std::shared_ptr<UI_SimBuildingPlacement3DData> data)
{
    m_UIData = std::move(data);
    if (!m_UIData)
        return;
    ParseUIParamConfig(m_UIData->UIParam.get());
    const engine::Bounds& b = m_UIData->Bounds;
    const glm::vec3 e = b.extents;
    // The confirm group grows with the length of the extents, the turn group with the smaller
    // horizontal one. With the default scales, extents (2, 1, 2) and a Size().y of 2, r is 3 and m
    // is 2: the confirm group sits 8 above the model's position at scale 3, the turn group at the
    // position itself at scale 8, and the animation group 10 above.
    const float r = glm::length(e);
    const float m = e.x <= e.z ? e.x : e.z;
    engine::Node* model = m_UIData->Building.Get();
    const glm::vec3 position = model ? model->GetPosition() : glm::vec3(0.0f);
    const glm::vec3 up = model ? model->Up() : kUp;
    // Turns world up onto the model's own up, so that the groups follow a tilted building; the
    // offsets above it run along the same axis.
    const glm::quat upright = engine::FromToRotation(kUp, up);
    const float height = b.Size().y;
    if (engine::ui::RectTransform* rect = ButtonBtnGroup.Get()) {
        engine::Node* group = rect->GetNode();
        rect->SetWorldPosition(position + up * height * m_BtnHeightScale);
        group->SetRotation(upright);
        group->SetLocalScale(glm::vec3(r * m_BtnStatueScale));
    }
    if (engine::ui::RectTransform* rect = RotationBtnGroup.Get()) {
        engine::Node* group = rect->GetNode();
        rect->SetWorldPosition(position);
        group->SetRotation(upright);
        group->SetLocalScale(glm::vec3(m * m_RotateStatueScale));
    }
    for (engine::ui::Image* image : { Left_Rotation.Get(), Right_Rotation.Get() })
        if (image)
            image->alphaHitTestMinimumThreshold = 0.01f;
    for (engine::Node* group : { NodeOf(ButtonBtnGroup), NodeOf(RotationBtnGroup), NodeOf(AnimOpreationGroup) })
        if (group && !group->GetComponent<BillboardPlus>())
            group->AddComponent<BillboardPlus>();
    // A rect placed before its first layout would be laid back onto its anchors.
    if (engine::ui::RectTransform* rect = AnimOpreationGroup.Get())
        rect->SetWorldPosition(position + up * height * m_BtnAnimHeightScale);

    if (engine::ui::Button* close = Close.Get()) {
        // Removing first keeps one click to one action after a repeated call.
        close->onClick.RemoveListeners(*this);
        close->onClick.AddListener(*this, [this] { PlaceBuildingCancel(); });
    }
    if (engine::ui::Button* confirm = Confirm.Get()) {
        confirm->onClick.RemoveListeners(*this);
        confirm->onClick.AddListener(*this, [this] { PlaceBuildingConfirm(); });
    }
    if (engine::ui::Button* finish = Button_AnimFinish.Get()) {
        finish->onClick.RemoveListeners(*this);
        finish->onClick.AddListener(*this, [this] { AnimationFinished(); });
    }
    engine::Handle<UI_SimBuildingPlacement3D> self(this);
    // Assigning onPress replaces the earlier handler, so nothing has to be removed here. The
    // listener sits on the image's node and therefore reaches the menu through a handle. The
    // init-capture is needed because C++17 doesn't let a lambda capture a structured binding by
    // name.
    for (auto [image, left] : { std::pair { Left_Rotation.Get(), true }, std::pair { Right_Rotation.Get(), false } })
        if (EventTriggerListener* listener = EventTriggerListener::Get(image ? image->GetNode() : nullptr))
            listener->onPress = [self, left = left](engine::Node*) {
                if (UI_SimBuildingPlacement3D* menu = self.Get())
                    menu->Rotate(left);
            };
}

// Takes an int, so a value outside the enum can arrive; it returns before any group is touched and
// the menu keeps its present look. Idle and Hide switch all three groups off.
void UI_SimBuildingPlacement3D::ShowMenu(int state)
{
    bool buttons = false, rotation = false, anim = false;
    switch (XFSMStateSimTempBuilding(state)) {
    case XFSMStateSimTempBuilding::Idle:
    case XFSMStateSimTempBuilding::Hide:
        break;
    case XFSMStateSimTempBuilding::Edit:
        buttons = rotation = true;
        break;
    case XFSMStateSimTempBuilding::Anim:
        anim = true;
        break;
    default:
        return;
    }
    SetShown(NodeOf(ButtonBtnGroup), buttons);
    SetShown(NodeOf(RotationBtnGroup), rotation);
    SetShown(NodeOf(AnimOpreationGroup), anim);
}

void UI_SimBuildingPlacement3D::PlaceBuildingCancel()
{
    if (!m_UIData)
        return;
    // Sends the record for removal first, and only then asks the simulation to go back to Roaming.
    SendThroughRoot(QEventID::SimRemovePlacingBuilding, QBody(m_UIData->BuildingData));
    SendThroughRoot(QEventID::ChangeFSMStateSim, QBody(XFSMStateDataSim::Allocate(XFSMStateSim::Roaming, QBody())));
}

void UI_SimBuildingPlacement3D::PlaceBuildingConfirm()
{
    if (!m_UIData)
        return;
    // Only requests the upload; the menu and the building's state are not changed here.
    SendThroughRoot(QEventID::UploadNavigationSimBuilding, QBody(m_UIData->BuildingData));
}

void UI_SimBuildingPlacement3D::AnimationFinished()
{
    // Makes the same request as StateSimTempBuildingAnim after its last step, so the button can
    // end the steps early. Without data it still sends, with an empty body.
    SendThroughRoot(QEventID::ChangeFSMStateSimTempBuilding,
        QBody(XFSMStateDataSimTempBuilding::Allocate(
            XFSMStateSimTempBuilding::Idle, m_UIData ? QBody(m_UIData->BuildingData) : QBody())));
}

void UI_SimBuildingPlacement3D::Rotate(bool left)
{
    if (!m_UIData)
        return;
    engine::Node* model = m_UIData->Building.Get();
    if (!model)
        return;
    // Despite its name the field holds this frame's turn in degrees: 90 degrees per second over a
    // 0.02 s frame gives 1.8, or -1.8 for the right button.
    m_RotationSpeed = m_UIData->RotationSpeed * model->GetWorld().Time().DeltaTime() * (left ? 1.0f : -1.0f);
    // Multiplying on the right turns the model about its own up axis, so a tilted building keeps
    // its tilt.
    model->SetRotation(model->GetRotation() * glm::angleAxis(glm::radians(m_RotationSpeed), kUp));
}

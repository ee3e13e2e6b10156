/*
 * Turns tool bar input into events and shows the controls that fit the current mode. The bar
 * doesn't change its menu when a mode toggle is pressed: the toggle sends ChangeFSMStateSim, and
 * the handler registered for that same event updates the menu, so a change sent from elsewhere has
 * the same effect. The callbacks hold a handle to the panel and do nothing once it is gone.
 */
#include "UI_BuildingOptions.h"

#include "framework/QEventID.h"
#include "framework/QMsg.h"

#include "engine/Node.h"

namespace {

template <class T> void SetShown(const engine::Handle<T>& widget, bool shown)
{
    if (T* control = widget.Get())
        control->GetNode()->SetActive(shown);
}

} // namespace

void UI_BuildingOptions::ClearUIComponents()
{
    m_UIData.reset();
    for (auto* toggle : { &Toggle_Roaming, &Toggle_AddPath, &Toggle_EditPath, &Toggle_AddStructure,
             &Toggle_AddPointStart, &Toggle_AddPointEnd, &Toggle_Pitch })
        toggle->Reset();
    for (auto* button : { &Button_AddRange, &Button_ReduceRange, &Button_Delete, &Button_Undo })
        button->Reset();
    Image_PlaneHeight.Reset();
    Scrollbar_PlaneHeight.Reset();
}

void UI_BuildingOptions::BindModeToggle(engine::ui::Toggle* toggle, XFSMStateSim state)
{
    if (!toggle)
        return;
    engine::Handle<UI_BuildingOptions> self(this);
    // Just the switch to on sends; otherwise leaving one mode toggle for another could send the
    // mode being left as well.
    toggle->onValueChanged.AddListener([self, state](bool on) {
        if (UI_BuildingOptions* panel = self.Get(); panel && on)
            panel->SendEvent(QEventID::ChangeFSMStateSim, QBody(XFSMStateDataSim::Allocate(state, QBody())));
    });
}

void UI_BuildingOptions::BindDirectionToggle(engine::ui::Toggle* toggle, int direction)
{
    if (!toggle)
        return;
    engine::Handle<UI_BuildingOptions> self(this);
    toggle->onValueChanged.AddListener([self, direction](bool on) {
        if (UI_BuildingOptions* panel = self.Get(); panel && on)
            panel->SendEvent(QEventID::APISimPathPointOperationDirection, QBody(direction));
    });
}

// The body is captured when the button is bound, so each click sends that same value.
void UI_BuildingOptions::BindButton(engine::ui::Button* button, QEventID id, QBody body)
{
    if (!button)
        return;
    engine::Handle<UI_BuildingOptions> self(this);
    button->onClick.AddListener([self, id, body] {
        if (UI_BuildingOptions* panel = self.Get())
            panel->SendEvent(id, body);
    });
}

void UI_BuildingOptions::OnInit(std::shared_ptr<IUIData>)
{
    BindModeToggle(Toggle_Roaming.Get(), XFSMStateSim::Roaming);
    BindModeToggle(Toggle_AddPath.Get(), XFSMStateSim::AddPath);
    BindModeToggle(Toggle_EditPath.Get(), XFSMStateSim::EditPath);
    BindModeToggle(Toggle_AddStructure.Get(), XFSMStateSim::AddBuilding);
    BindDirectionToggle(Toggle_AddPointStart.Get(), 0);
    BindDirectionToggle(Toggle_AddPointEnd.Get(), 1);
    if (engine::ui::Toggle* pitch = Toggle_Pitch.Get()) {
        engine::Handle<UI_BuildingOptions> self(this);
        // Unlike the mode toggles, this one reports both on and off.
        pitch->onValueChanged.AddListener([self](bool on) {
            if (UI_BuildingOptions* panel = self.Get())
                panel->SendEvent(QEventID::SimPitchCamera, QBody(on));
        });
    }
    BindButton(Button_AddRange.Get(), QEventID::SimAddMaxRangeOffset, QBody(1));
    BindButton(Button_ReduceRange.Get(), QEventID::SimAddMaxRangeOffset, QBody(-1));
    BindButton(Button_Delete.Get(), QEventID::SimRemovePoints, QBody());
    BindButton(Button_Undo.Get(), QEventID::APISimRemoveLastPoint, QBody());

    // Comes after the direction toggles are bound, so that a change to on reaches the listener and
    // sends direction 1.
    if (engine::ui::Toggle* end = Toggle_AddPointEnd.Get())
        end->SetIsOn(true);
    ShowEditMenu(XFSMStateSim::Roaming);
    // ShowEditMenu doesn't touch these three controls, so later mode changes leave them hidden.
    SetShown(Toggle_Pitch, false);
    SetShown(Button_AddRange, false);
    SetShown(Button_ReduceRange, false);
}

void UI_BuildingOptions::RegisterUIEvent()
{
    RegisterEvent<&UI_BuildingOptions::ChangeFSMStateSim>(QEventID::ChangeFSMStateSim);
}

void UI_BuildingOptions::ChangeFSMStateSim(int, QMsg* msg)
{
    // A message without a mode record leaves the menu as it is.
    if (const auto* data = msg ? msg->Body.As<XFSMStateDataSim>() : nullptr)
        ShowEditMenu(data->state);
}

void UI_BuildingOptions::ShowEditMenu(XFSMStateSim state)
{
    // Idle keeps the controls of the mode before it: going from AddPath to Idle leaves both
    // direction toggles and undo on screen. For any other mode each control is set anew, so
    // EditPath shows delete and hides those three.
    if (state != XFSMStateSim::Idle) {
        const bool addPath = state == XFSMStateSim::AddPath;
        SetShown(Toggle_AddPointStart, addPath);
        SetShown(Toggle_AddPointEnd, addPath);
        SetShown(Button_Undo, addPath);
        SetShown(Button_Delete, state == XFSMStateSim::EditPath);
    }
    SetShown(Image_PlaneHeight, false);
}

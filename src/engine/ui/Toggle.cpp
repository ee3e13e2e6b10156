/*
 * Implements on/off controls and the group that makes them exclusive. A state change goes through
 * Toggle::Set, which consults the registered group, updates the graphic and then notifies; the
 * group switches the others off by calling Set on them. m_GroupRef names the chosen group, while
 * m_Registered records the one actually joined, which happens only while the toggle is active and
 * enabled.
 */
#include "Toggle.h"

#include <algorithm>

namespace engine::ui {

ToggleGroup* Toggle::group() const
{
    return m_GroupRef.Get(*this);
}

void Toggle::SetGroup(ToggleGroup* g)
{
    // Leaves the group actually joined, which the reference may no longer name. An inactive toggle
    // only stores the new reference and joins in OnEnable.
    if (ToggleGroup* old = m_Registered.Get())
        old->UnregisterToggle(this);
    m_Registered.Reset();
    if (g)
        m_GroupRef.Set(*this, g);
    else
        m_GroupRef.Clear();
    if (g && IsActiveAndEnabled()) {
        g->RegisterToggle(this);
        m_Registered = Handle<ToggleGroup>(g);
        if (m_IsOn)
            g->NotifyToggleOn(this);
    }
}

void Toggle::Awake()
{
    Selectable::Awake();
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    if (ToggleGroup* g = group()) {
        g->RegisterToggle(this);
        m_Registered = Handle<ToggleGroup>(g);
        // Joining while on switches the others off silently, as enabling is not a user change.
        if (m_IsOn && g->IsActiveAndEnabled())
            g->NotifyToggleOn(this, false);
    }
    ShowGraphic();
}

void Toggle::OnDisable()
{
    if (ToggleGroup* g = m_Registered.Get())
        g->UnregisterToggle(this);
    m_Registered.Reset();
    Selectable::OnDisable();
}

void Toggle::OnDestroy()
{
    if (ToggleGroup* g = m_Registered.Get())
        g->UnregisterToggle(this);
    m_Registered.Reset();
}

void Toggle::SetIsOn(bool on)
{
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on)
{
    Set(on, false);
}

void Toggle::Set(bool on, bool notify)
{
    bool before = m_IsOn;
    if (before == on)
        return;
    // Stored before asking the group: AnyTogglesOn must see the new state, and toggles switched
    // off by NotifyToggleOn need to find this one on, or the last-toggle rule would turn them back
    // on.
    m_IsOn = on;
    ToggleGroup* g = m_Registered.Get();
    if (g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // the last toggle of a group that forbids switching all off stays on
        if (m_IsOn || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            m_IsOn = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    ShowGraphic();
    // A refused switch-off has restored m_IsOn, so it does not notify. On a successful switch-on,
    // the other toggles' listeners run before this one's.
    if (notify && m_IsOn != before)
        onValueChanged.Invoke(m_IsOn);
}

void Toggle::ShowGraphic()
{
    if (Graphic* g = graphic.Get(*this)) {
        Color tint = g->Tint();
        tint.w = m_IsOn ? 1.0f : 0.0f;
        g->SetTint(tint);
    }
}

void Toggle::OnPointerClick(PointerEventData& e)
{
    (void)e;
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    SetIsOn(!m_IsOn);
}

void ToggleGroup::RegisterToggle(Toggle* toggle)
{
    for (const auto& h : m_Toggles)
        if (h.Key() == toggle)
            return;
    m_Toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle)
{
    // Also sweeps out handles that have become empty.
    std::erase_if(m_Toggles, [toggle](const Handle<Toggle>& h) { return h.Key() == toggle || !h; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback)
{
    // Works on a copy, since listeners may register or unregister toggles during the loop.
    std::vector<Handle<Toggle>> toggles = m_Toggles;
    for (const auto& h : toggles)
        if (Toggle* t = h.Get(); t && t != toggle && t->isOn())
            t->Set(false, sendCallback);
}

bool ToggleGroup::AnyTogglesOn() const
{
    for (const auto& h : m_Toggles)
        if (Toggle* t = h.Get(); t && t->isOn())
            return true;
    return false;
}

// Active here means switched on; whether the component is enabled is not checked.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> out;
    for (const auto& h : m_Toggles)
        if (Toggle* t = h.Get(); t && t->isOn())
            out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback)
{
    bool allow = m_AllowSwitchOff;
    // Lifted for the loop, otherwise Set would turn the last toggle back on. The previous setting
    // is restored afterwards.
    m_AllowSwitchOff = true;
    std::vector<Handle<Toggle>> toggles = m_Toggles;
    for (const auto& h : toggles)
        if (Toggle* t = h.Get())
            t->Set(false, sendCallback);
    m_AllowSwitchOff = allow;
}

void ToggleGroup::EnsureValidState()
{
    std::vector<Toggle*> on = ActiveToggles();
    if (!m_AllowSwitchOff && on.empty()) {
        for (const auto& h : m_Toggles)
            if (Toggle* t = h.Get(); t && t->IsActiveAndEnabled()) {
                t->SetIsOn(true);
                return;
            }
        return;
    }
    // Keeps the first in registration order: with A, B and C on, B and C go off. Nothing happens
    // when the list is empty.
    for (size_t i = 1; i < on.size(); ++i)
        on[i]->SetIsOn(false);
}

void ToggleGroup::Start()
{
    EnsureValidState();
}

} // namespace engine::ui

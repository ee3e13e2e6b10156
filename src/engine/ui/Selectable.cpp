/*
 * Folds the interactable, pressed, selected and hovered flags into one state and tints the target
 * graphic for it. Event handlers change a flag and then call RefreshState, which calls
 * DoStateTransition only when the resulting state differs from the one last shown.
 */
#include "Selectable.h"

#include "CanvasGroup.h"
#include "EventSystem.h"

#include "engine/World.h"

namespace engine::ui {

void Selectable::SetInteractable(bool on)
{
    if (m_Interactable == on)
        return;
    m_Interactable = on;
    RefreshState();
}

bool Selectable::IsInteractable() const
{
    return m_Interactable && GetNode() && CanvasGroup::Interactable(GetNode());
}

// The order of the tests is the priority: a pressed control that is also hovered shows as pressed,
// and hovering a selected one does not change its look.
SelectionState Selectable::currentSelectionState() const
{
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (m_Pressed)
        return SelectionState::Pressed;
    if (m_Selected)
        return SelectionState::Selected;
    if (m_Hovered)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select()
{
    EventSystem::Of(GetWorld()).SetSelectedGameObject(GetNode());
}

void Selectable::Awake()
{
    m_LastInteractable = IsInteractable();
}

void Selectable::OnEnable()
{
    RefreshState();
}

// Pointer flags are dropped, but the selected flag stays. Clearing m_Shown0 makes the refresh in
// OnEnable apply its state even if it equals the last one shown.
void Selectable::OnDisable()
{
    m_Pressed = m_Hovered = false;
    DoStateTransition(SelectionState::Normal);
    m_Shown0 = false;
}

// A canvas group above can change without any call to this object, so the combined result is
// polled.
void Selectable::Update()
{
    bool interactable = IsInteractable();
    if (interactable != m_LastInteractable)
        RefreshState();
}

void Selectable::RefreshState()
{
    m_LastInteractable = IsInteractable();
    SelectionState state = currentSelectionState();
    // Because of this test, edited colors show up only at the next change of state.
    if (m_Shown0 && state == m_Shown)
        return;
    m_Shown = state;
    m_Shown0 = true;
    DoStateTransition(state);
}

void Selectable::DoStateTransition(SelectionState state)
{
    if (transition != Transition::ColorTint)
        return;
    Graphic* g = GetTargetGraphic();
    if (!g)
        return;
    Color c = colors.normalColor;
    switch (state) {
    case SelectionState::Highlighted:
        c = colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        c = colors.pressedColor;
        break;
    case SelectionState::Selected:
        c = colors.selectedColor;
        break;
    case SelectionState::Disabled:
        c = colors.disabledColor;
        break;
    default:
        break;
    }
    g->SetTint(c * colors.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData& e)
{
    (void)e;
    if (IsInteractable())
        Select();
    // Set even when not interactable; Disabled takes precedence in the shown state. If the control
    // becomes interactable while still held, it shows as pressed.
    m_Pressed = true;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData& e)
{
    (void)e;
    m_Pressed = false;
    RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData& e)
{
    (void)e;
    m_Hovered = true;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEventData& e)
{
    (void)e;
    m_Hovered = false;
    RefreshState();
}

void Selectable::OnSelect(BaseEventData& e)
{
    (void)e;
    m_Selected = true;
    RefreshState();
}

void Selectable::OnDeselect(BaseEventData& e)
{
    (void)e;
    m_Selected = false;
    RefreshState();
}

} // namespace engine::ui

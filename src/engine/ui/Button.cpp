/*
 * A pointer click takes the same guarded path as a call to Press.
 */
#include "Button.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData& e)
{
    (void)e;
    Press();
}

void Button::Press()
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    onClick.Invoke();
}

} // namespace engine::ui

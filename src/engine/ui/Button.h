#pragma once
// A control that runs its click listeners when clicked while interactable.

#include "Selectable.h"
#include "UIEvent.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    using ButtonClickedEvent = UIEvent<>;
    ButtonClickedEvent onClick;

    void OnPointerClick(PointerEventData& e) override;
    // A click from code (ignored when not interactable or inactive).
    void Press();
};

} // namespace engine::ui

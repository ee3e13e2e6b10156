#pragma once
// A slider whose press switches off the GIS roaming camera controller of the main camera until
// the release, so dragging the slider does not move the camera. A press does not jump the value to
// the pressed point; drags still move it.

#include "engine/ui/Slider.h"

class CustomSlider : public engine::ui::Slider {
public:
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;

private:
    // The roaming controller on the main camera's node, found by its registered class name.
    engine::Component* RoamingController() const;
};

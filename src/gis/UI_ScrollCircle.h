#pragma once
// A joystick-style screen control: its knob (the scroll view's content) stays within a circle and
// every drag moves the main camera one step in the knob's direction, scaled by the zoom.

#include "engine/Object.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
class Camera;
}

class UI_ScrollCircle : public engine::ui::ScrollRect {
public:
    float mRadius = 0.0f;
    float m_CameraSensitivity = 0.5f;
    float m_TouchScale = 1.0f;

    void OnDrag(engine::ui::PointerEventData& e) override;
    engine::Camera* MainCamera() const { return m_MainCamera.Get(); }

protected:
    void Start() override;

private:
    engine::Handle<engine::Camera> m_MainCamera;
};

#pragma once
// A widget on a control of a prepared panel that changes the number shown by its child "Value"
// while the pointer is held and dragged sideways: a turn in degrees (kept in (0, 360]) or a scale
// (kept above 0). The cursor is hidden and held in the window while dragging.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Text.h"

enum class DamageAttributes { Rot = 0, Sca = 1, Forbidden = 2 };

class DragChange : public engine::Component, public engine::ui::IPointerDownHandler, public engine::ui::IPointerUpHandler {
public:
    float sensitivityRot = 1.0f;
    float sensitivitySca = 1.0f;
    engine::Handle<engine::ui::Text> m_TextValue;
    float m_TempValue = 0.0f;
    bool allowChange = false;
    float intensity = 1.0f;
    ::DamageAttributes DamageAttributes = ::DamageAttributes::Rot;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    // One frame's horizontal pointer movement a.
    void ApplyMovement(float a);

protected:
    void Start() override;
    void Update() override;
};

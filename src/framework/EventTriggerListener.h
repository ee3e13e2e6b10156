#pragma once
// Turns a node's pointer and selection events into plain callbacks, with press-and-hold (onPress
// every frame of a press) and a long press (once per press, after more than 0.5 s). The handlers
// replace the event trigger's own entry dispatch.

#include "engine/ui/EventTrigger.h"

#include <glm/glm.hpp>

#include <functional>

class EventTriggerListener : public engine::ui::EventTrigger {
public:
    static constexpr float PRESSED_EVENT_TIME = 0.5f;
    using VoidDelegate = std::function<void(engine::Node*)>;
    using VectorDelegate = std::function<void(engine::Node*, const glm::vec2&)>;

    VoidDelegate onClick;
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onUp;
    VoidDelegate onSelect;
    VoidDelegate onUpdateSelect;
    VoidDelegate onPress;
    VectorDelegate onDrag;
    VectorDelegate onBeginDrag;
    VectorDelegate onEndDrag;
    VoidDelegate onLongPress;

    // The listener on the node, added when absent; none for no node.
    static EventTriggerListener* Get(engine::Node* go);

    void OnPointerClick(engine::ui::PointerEventData& e) override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerEnter(engine::ui::PointerEventData& e) override;
    void OnPointerExit(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void OnSelect(engine::ui::BaseEventData& e) override;
    void OnUpdateSelected(engine::ui::BaseEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;

    bool IsPressed() const { return m_bPressed; }

protected:
    void Update() override;

private:
    float Now() const;

    float m_PressedStart = 0.0f;
    bool m_bPressed = false;
    bool m_bLongPressEventTrigger = false;
};

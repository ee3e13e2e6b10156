/*
 * Forwards each pointer or selection event to the matching callback, if one is set, and passes the
 * listener's own node. OnPointerDown and OnPointerUp also keep the press state, and Update reads
 * that state each frame to raise onPress and the one long press.
 */
#include "EventTriggerListener.h"

#include "engine/Node.h"
#include "engine/World.h"

namespace {
void Call(const EventTriggerListener::VoidDelegate& callback, engine::Node* node)
{
    if (callback)
        callback(node);
}
void Call(const EventTriggerListener::VectorDelegate& callback, engine::Node* node, const glm::vec2& delta)
{
    if (callback)
        callback(node, delta);
}
} // namespace

EventTriggerListener* EventTriggerListener::Get(engine::Node* go)
{
    if (!go)
        return nullptr;
    if (auto* listener = go->GetComponent<EventTriggerListener>())
        return listener;
    return go->AddComponent<EventTriggerListener>();
}

float EventTriggerListener::Now() const
{
    return static_cast<float>(GetWorld().Time().Time());
}

void EventTriggerListener::OnPointerClick(engine::ui::PointerEventData&)
{
    Call(onClick, GetNode());
}
void EventTriggerListener::OnPointerEnter(engine::ui::PointerEventData&)
{
    Call(onEnter, GetNode());
}
void EventTriggerListener::OnPointerExit(engine::ui::PointerEventData&)
{
    Call(onExit, GetNode());
}
void EventTriggerListener::OnSelect(engine::ui::BaseEventData&)
{
    Call(onSelect, GetNode());
}
void EventTriggerListener::OnUpdateSelected(engine::ui::BaseEventData&)
{
    Call(onUpdateSelect, GetNode());
}

void EventTriggerListener::OnPointerDown(engine::ui::PointerEventData&)
{
    // Runs before the press state changes, so code inside onDown that asks IsPressed still gets
    // the earlier value. In the same way, onUp still sees the press as held.
    Call(onDown, GetNode());
    m_PressedStart = Now();
    m_bPressed = true;
    m_bLongPressEventTrigger = false;
}

void EventTriggerListener::OnPointerUp(engine::ui::PointerEventData&)
{
    Call(onUp, GetNode());
    m_bPressed = false;
}

void EventTriggerListener::OnDrag(engine::ui::PointerEventData& e)
{
    Call(onDrag, GetNode(), e.delta);
}
void EventTriggerListener::OnBeginDrag(engine::ui::PointerEventData& e)
{
    Call(onBeginDrag, GetNode(), e.delta);
}
void EventTriggerListener::OnEndDrag(engine::ui::PointerEventData& e)
{
    Call(onEndDrag, GetNode(), e.delta);
}

void EventTriggerListener::Update()
{
    if (!m_bPressed)
        return;
    Call(onPress, GetNode());
    // The comparison is strict: for a press at 10.0 s, a frame at 10.5 s does not fire, while one
    // at 10.6 s does. The flag then blocks further calls until the next OnPointerDown clears it.
    if (onLongPress && !m_bLongPressEventTrigger && Now() - m_PressedStart > PRESSED_EVENT_TIME) {
        m_bLongPressEventTrigger = true;
        onLongPress(GetNode());
    }
}

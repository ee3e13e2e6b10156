/*
 * Wraps each call into an Input::Event and appends it to the world's queue. Nothing is checked or
 * applied here; Input does that in BeginFrame, so calls take effect in the order they were made.
 */
#include "InputInjector.h"

namespace engine {

using Kind = Input::EventKind;

// Input::Of also hooks the input into the world's frame if that has not happened yet. Only a
// pointer is kept, so the injector must not be used after that Input is gone.
InputInjector::InputInjector(World& world)
    : m_Input(&Input::Of(world))
{
}

void InputInjector::TouchDown(int id, const glm::vec2& position)
{
    m_Input->Queue({ Kind::TouchDown, id, position });
}
void InputInjector::TouchMove(int id, const glm::vec2& position)
{
    m_Input->Queue({ Kind::TouchMove, id, position });
}
void InputInjector::TouchUp(int id, const glm::vec2& position)
{
    m_Input->Queue({ Kind::TouchUp, id, position });
}
void InputInjector::TouchCancel(int id)
{
    m_Input->Queue({ Kind::TouchCancel, id, {} });
}

void InputInjector::MouseMove(const glm::vec2& position)
{
    m_Input->Queue({ Kind::MouseMove, 0, position });
}
void InputInjector::MouseScroll(float delta)
{
    // The wheel movement travels in the y of the position.
    m_Input->Queue({ Kind::MouseScroll, 0, { 0.0f, delta } });
}
void InputInjector::MouseDown(int button)
{
    // hasPosition stays false, so the press happens wherever the pointer is by then.
    m_Input->Queue({ Kind::MouseDown, button, {} });
}
void InputInjector::MouseUp(int button)
{
    m_Input->Queue({ Kind::MouseUp, button, {} });
}
void InputInjector::MouseDown(int button, const glm::vec2& position)
{
    m_Input->Queue({ Kind::MouseDown, button, position, true });
}
void InputInjector::MouseUp(int button, const glm::vec2& position)
{
    m_Input->Queue({ Kind::MouseUp, button, position, true });
}

void InputInjector::KeyDown(KeyCode key)
{
    m_Input->Queue({ Kind::KeyDown, int(key), {} });
}
void InputInjector::KeyUp(KeyCode key)
{
    m_Input->Queue({ Kind::KeyUp, int(key), {} });
}

} // namespace engine

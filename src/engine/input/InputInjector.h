#pragma once
// Feeds input events to a world's Input, for tests and the host stand-in. Events take effect at
// the start of the next frame.

#include "Input.h"

namespace engine {

class World;

class InputInjector {
public:
    explicit InputInjector(World& world);

    void TouchDown(int id, const glm::vec2& position);
    void TouchMove(int id, const glm::vec2& position);
    void TouchUp(int id, const glm::vec2& position);
    void TouchCancel(int id);

    void MouseMove(const glm::vec2& position);
    void MouseDown(int button);
    void MouseUp(int button);
    // Press or release at a position (the pointer moves there first).
    void MouseDown(int button, const glm::vec2& position);
    void MouseUp(int button, const glm::vec2& position);

    // The wheel moves by delta during the next frame.
    void MouseScroll(float delta);

    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);

    Input& Target() { return *m_Input; }

private:
    Input* m_Input;
};

} // namespace engine

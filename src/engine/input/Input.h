#pragma once
// Per-world input state: touches, pointer buttons, keys and the two move axes, as they stand in the
// current frame. Events come from an injector (tests, the host stand-in) and are applied at the
// start of the next frame. Screen positions are pixels from the bottom-left corner.
// Main thread only.

#include <glm/glm.hpp>

#include <array>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

class World;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

enum class KeyCode {
    None,
    LeftShift,
    RightShift,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    W,
    A,
    S,
    D,
    Space,
    Escape,
    Return,
    Count
};

// The key of a name ("LeftShift", "W", "UpArrow", ...); None when unknown.
KeyCode KeyCodeFromName(std::string_view name);

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position { 0.0f };
    glm::vec2 deltaPosition { 0.0f };
};

// One finger or pointer button as gestures see it: touches when there are any, else the buttons.
struct Finger {
    int index = 0; // touch id, or pointer button number
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position { 0.0f };
    glm::vec2 previousPosition { 0.0f };
    glm::vec2 startPosition { 0.0f };
    double startTime = 0.0;
    bool beganOverUI = false; // the touch filter found UI where it went down
    bool IsDown() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

class Input {
public:
    // "Is the UI here?" at a screen position; the UI answers it, start-up installs it.
    using TouchFilter = std::function<bool(const glm::vec2& screenPosition)>;
    static constexpr int ButtonCount = 3;

    // The world's input, made and hooked into the world's input phase on first use.
    static Input& Of(World& world);

    // Current frame
    const std::vector<Touch>& Touches() const { return m_Touches; }
    int TouchCount() const { return int(m_Touches.size()); }
    const std::vector<Finger>& Fingers() const { return m_Fingers; }
    const Finger* FindFinger(int index) const;

    // Buttons 0..2; the first touch acts as button 0.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    glm::vec2 MousePosition() const { return m_MousePosition; }

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    // "Horizontal" (A/D, left/right arrows) and "Vertical" (S/W, down/up arrows), each -1..1;
    // "Mouse ScrollWheel": this frame's wheel movement (positive away from the user);
    // "Mouse X": this frame's horizontal pointer movement in pixels (positive to the right).
    float GetAxis(std::string_view axisName) const;

    void SetTouchFilter(TouchFilter filter) { m_TouchFilter = std::move(filter); }
    bool HasTouchFilter() const { return bool(m_TouchFilter); }
    // True when the installed filter finds UI at the position; false without a filter.
    bool IsOverUI(const glm::vec2& screenPosition) const;

    // Injection (see InputInjector): applied at the start of the next frame, in order. A second
    // press or release of one touch, button or key in one frame waits for the frame after.
    enum class EventKind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, MouseDown, MouseUp, KeyDown, KeyUp, MouseScroll };
    struct Event {
        EventKind kind;
        int id = 0; // touch id, button or key
        glm::vec2 position { 0.0f }; // a scroll's wheel movement is its y
        bool hasPosition = false; // a button event that moves the pointer first
    };
    void Queue(const Event& event) { m_Queue.push_back(event); }
    size_t PendingEvents() const { return m_Queue.size(); }

    // Applies the queue; runs in the world's input phase.
    void BeginFrame();

private:
    bool ApplyEvent(const Event& e);
    void RebuildFingers();
    void MovePointer(const glm::vec2& position);

    World* m_World = nullptr;
    int m_HookId = 0;
    std::deque<Event> m_Queue;
    float m_ScrollDelta = 0.0f;
    float m_PointerDeltaX = 0.0f;
    std::vector<Touch> m_Touches;
    std::vector<Finger> m_Fingers;
    std::vector<Finger> m_TouchFingers;
    std::vector<Finger> m_ButtonFingers;
    TouchFilter m_TouchFilter;

    struct ButtonState {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    std::array<ButtonState, ButtonCount> m_Mouse {};
    ButtonState m_TouchButton; // button 0 as driven by the first touch
    int m_TouchButtonId = -1;
    glm::vec2 m_MousePosition { 0.0f };
    std::array<ButtonState, size_t(KeyCode::Count)> m_Keys {};
    std::vector<long long> m_Changed; // sources that changed state this frame
};

} // namespace engine

/*
 * Turns queued input events into a per-frame picture of touches, pointer buttons, keys and
 * fingers. BeginFrame clears last frame's transitions, passes the queue through ApplyEvent, puts
 * back what has to wait, and then rebuilds the finger list that gestures read. The getters only
 * read that state, so their answers hold until the next BeginFrame. m_Changed records which
 * sources already switched this frame and is what spreads quick presses over several frames.
 */
#include "Input.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {
// Indexed by KeyCode, so the order must match the enum: entry 3 is "UpArrow" as KeyCode::UpArrow
// is 3.
constexpr std::array<std::string_view, size_t(KeyCode::Count)> kKeyNames = { "None", "LeftShift", "RightShift",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "W", "A", "S", "D", "Space", "Escape", "Return" };

// Packs the source kind into the high 32 bits and the id into the low ones. The unsigned cast
// stops an id of -1 from filling the high half with ones, so shifting right by 32 still gives the
// kind.
long long SourceKey(int kind, int id)
{
    return (static_cast<long long>(kind) << 32) | static_cast<unsigned>(id);
}
} // namespace

KeyCode KeyCodeFromName(std::string_view name)
{
    for (size_t i = 1; i < kKeyNames.size(); ++i)
        if (kKeyNames[i] == name)
            return KeyCode(i);
    return KeyCode::None;
}

Input& Input::Of(World& world)
{
    // m_World doubles as the mark that the hook is in place. A second hook would run BeginFrame
    // twice in a frame and wipe the down and up flags before they were read.
    Input& input = world.Service<Input>();
    if (!input.m_World) {
        input.m_World = &world;
        Input* self = &input;
        input.m_HookId = world.AddFrameHook(FramePhase::Input, [self] { self->BeginFrame(); });
    }
    return input;
}

// The pointer leads into m_Fingers, which RebuildFingers replaces each frame, so it must not be
// kept across frames.
const Finger* Input::FindFinger(int index) const
{
    for (const Finger& f : m_Fingers)
        if (f.index == index)
            return &f;
    return nullptr;
}

bool Input::GetMouseButton(int button) const
{
    if (button < 0 || button >= ButtonCount)
        return false;
    // Button 0 merges two separate states, the real button and the first touch; it reads as held
    // while either one is.
    return m_Mouse[size_t(button)].held || (button == 0 && m_TouchButton.held);
}

bool Input::GetMouseButtonDown(int button) const
{
    if (button < 0 || button >= ButtonCount)
        return false;
    return m_Mouse[size_t(button)].down || (button == 0 && m_TouchButton.down);
}

bool Input::GetMouseButtonUp(int button) const
{
    if (button < 0 || button >= ButtonCount)
        return false;
    return m_Mouse[size_t(button)].up || (button == 0 && m_TouchButton.up);
}

bool Input::GetKey(KeyCode key) const
{
    // None and Count are not keys and read as not held.
    return key > KeyCode::None && key < KeyCode::Count && m_Keys[size_t(key)].held;
}
bool Input::GetKeyDown(KeyCode key) const
{
    return key > KeyCode::None && key < KeyCode::Count && m_Keys[size_t(key)].down;
}
bool Input::GetKeyUp(KeyCode key) const
{
    return key > KeyCode::None && key < KeyCode::Count && m_Keys[size_t(key)].up;
}

float Input::GetAxis(std::string_view axisName) const
{
    // Two keys for one direction count once and opposite directions cancel: D with the right arrow
    // gives 1, and adding A gives 0.
    auto axis = [this](KeyCode negA, KeyCode negB, KeyCode posA, KeyCode posB) {
        float v = 0.0f;
        if (GetKey(posA) || GetKey(posB))
            v += 1.0f;
        if (GetKey(negA) || GetKey(negB))
            v -= 1.0f;
        return v;
    };
    if (axisName == "Horizontal")
        return axis(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow);
    if (axisName == "Vertical")
        return axis(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow);
    if (axisName == "Mouse ScrollWheel")
        return m_ScrollDelta;
    if (axisName == "Mouse X")
        return m_PointerDeltaX;
    LogError("Input axis " + std::string(axisName) + " is not set up.");
    return 0.0f;
}

bool Input::IsOverUI(const glm::vec2& screenPosition) const
{
    // An empty std::function throws when called, so it is tested first.
    return m_TouchFilter && m_TouchFilter(screenPosition);
}

void Input::BeginFrame()
{
    // Last frame's transitions end: lifted touches leave, the rest stand still until moved.
    std::erase_if(
        m_Touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    // Touches still here are down; one that ended was shown for its one frame and has just been
    // removed.
    for (Touch& t : m_Touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    std::erase_if(m_ButtonFingers, [](const Finger& f) { return !f.IsDown(); });
    for (Finger& f : m_ButtonFingers) {
        f.phase = TouchPhase::Stationary;
        f.previousPosition = f.position;
    }
    for (auto& b : m_Mouse)
        b.down = b.up = false;
    m_TouchButton.down = m_TouchButton.up = false;
    for (auto& k : m_Keys)
        k.down = k.up = false;
    // Emptying this lets events held back last frame go through now.
    m_Changed.clear();
    m_ScrollDelta = 0.0f;
    // Only the net movement counts: from 100 to 130 and back to 120 gives 20. A touch that drives
    // the pointer adds to it as well.
    const float pointerXBefore = m_MousePosition.x;

    // Events in order; a source that already changed state this frame keeps the rest of its
    // events for the next frame, so that every press and release is seen for one frame.
    std::deque<Event> later;
    // Once an event of a source waits, its later ones must wait too, or they would overtake it.
    // Down, up, down of one touch queued together are applied as down in the first frame, up in
    // the second and down in the third.
    std::vector<long long> held;
    while (!m_Queue.empty()) {
        Event e = m_Queue.front();
        m_Queue.pop_front();
        long long key = 0;
        switch (e.kind) {
        case EventKind::TouchDown:
        case EventKind::TouchMove:
        case EventKind::TouchUp:
        case EventKind::TouchCancel:
            key = SourceKey(0, e.id);
            break;
        case EventKind::MouseDown:
        case EventKind::MouseUp:
        case EventKind::MouseMove:
            // Moves get the id -1, which no valid button has, so a waiting move does not hold back
            // a button.
            key = SourceKey(1, e.kind == EventKind::MouseMove ? -1 : e.id);
            break;
        case EventKind::KeyDown:
        case EventKind::KeyUp:
            key = SourceKey(2, e.id);
            break;
        case EventKind::MouseScroll:
            key = SourceKey(3, 0);
            break;
        }
        // A pointer move waits behind a held button event, so a release lands where it was meant.
        bool blocked = std::find(held.begin(), held.end(), key) != held.end()
            || (e.kind == EventKind::MouseMove
                && std::any_of(held.begin(), held.end(), [](long long k) { return (k >> 32) == 1; }));
        if (blocked || !ApplyEvent(e)) {
            held.push_back(key);
            later.push_back(e);
        }
    }
    // Waiting events keep their order and come before whatever is queued until the next frame.
    m_Queue = std::move(later);
    m_PointerDeltaX = m_MousePosition.x - pointerXBefore;

    // Must follow the events, since it copies the phases and positions they leave behind.
    RebuildFingers();
}

// Returns true when the event is done with, including when it is ignored, and false when it must
// wait. In the false case nothing has been changed, so the same event can be applied again next
// frame.
bool Input::ApplyEvent(const Event& e)
{
    auto changedThisFrame
        = [this](long long key) { return std::find(m_Changed.begin(), m_Changed.end(), key) != m_Changed.end(); };
    auto findTouch = [this](int id) {
        return std::find_if(m_Touches.begin(), m_Touches.end(), [id](const Touch& t) { return t.fingerId == id; });
    };
    switch (e.kind) {
    case EventKind::TouchDown: {
        long long key = SourceKey(0, e.id);
        // Tested before the lookup because a touch that ended this frame is still in the list; its
        // next press would otherwise be dropped as a duplicate.
        if (changedThisFrame(key))
            return false;
        auto it = findTouch(e.id);
        if (it != m_Touches.end())
            return true; // already down
        m_Changed.push_back(key);
        Touch t;
        t.fingerId = e.id;
        t.phase = TouchPhase::Began;
        t.position = e.position;
        m_Touches.push_back(t);
        // Only a touch that begins alone takes over button 0. If it lifts while a second finger is
        // down, that finger does not inherit the button.
        if (m_TouchButtonId < 0 && m_Touches.size() == 1) {
            m_TouchButtonId = e.id;
            m_TouchButton.held = m_TouchButton.down = true;
            m_MousePosition = e.position;
        }
        return true;
    }
    case EventKind::TouchMove: {
        auto it = findTouch(e.id);
        if (it == m_Touches.end())
            return true;
        // A move that follows the lift waits a frame, finds the touch gone and is dropped.
        if (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled)
            return false;
        // Adds up over the frame: moves from 10 to 14 and then to 20 give 4 + 6 = 10.
        it->deltaPosition += e.position - it->position;
        it->position = e.position;
        // Began is left alone, so a touch that moves in its first frame is still seen as new.
        if (it->phase == TouchPhase::Stationary)
            it->phase = TouchPhase::Moved;
        if (e.id == m_TouchButtonId)
            m_MousePosition = e.position;
        return true;
    }
    case EventKind::TouchUp:
    case EventKind::TouchCancel: {
        long long key = SourceKey(0, e.id);
        auto it = findTouch(e.id);
        if (it == m_Touches.end())
            return true;
        if (changedThisFrame(key))
            return false;
        m_Changed.push_back(key);
        // A cancel carries no meaningful position, so the touch stays where it last was.
        if (e.kind == EventKind::TouchUp) {
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
        }
        it->phase = e.kind == EventKind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
        if (e.id == m_TouchButtonId) {
            m_MousePosition = it->position;
            m_TouchButton.held = false;
            m_TouchButton.up = true;
            m_TouchButtonId = -1;
        }
        return true;
    }
    case EventKind::MouseMove:
        MovePointer(e.position);
        return true;
    case EventKind::MouseScroll:
        m_ScrollDelta += e.position.y;
        return true;
    case EventKind::MouseDown:
    case EventKind::MouseUp: {
        if (e.id < 0 || e.id >= ButtonCount)
            return true;
        long long key = SourceKey(1, e.id);
        ButtonState& b = m_Mouse[size_t(e.id)];
        bool down = e.kind == EventKind::MouseDown;
        // Repeated presses and stray releases are ignored, along with any position they carry.
        if (b.held == down)
            return true;
        if (changedThisFrame(key))
            return false;
        // Comes before the state change: a press then starts its finger at the new position, and a
        // release still moves its finger, which MovePointer would skip once it had ended.
        if (e.hasPosition)
            MovePointer(e.position);
        m_Changed.push_back(key);
        b.held = down;
        (down ? b.down : b.up) = true;
        auto it = std::find_if(
            m_ButtonFingers.begin(), m_ButtonFingers.end(), [&](const Finger& f) { return f.index == e.id; });
        // Button fingers are kept up even while touches hide them from Fingers().
        if (down) {
            Finger f;
            f.index = e.id;
            f.phase = TouchPhase::Began;
            f.position = f.previousPosition = f.startPosition = m_MousePosition;
            f.startTime = m_World ? m_World->Time().Time() : 0.0;
            f.beganOverUI = IsOverUI(m_MousePosition);
            m_ButtonFingers.push_back(f);
        } else if (it != m_ButtonFingers.end()) {
            // Only marked here; the finger stays for this frame so that gestures can see it end,
            // and BeginFrame removes it.
            it->phase = TouchPhase::Ended;
        }
        return true;
    }
    case EventKind::KeyDown:
    case EventKind::KeyUp: {
        if (e.id <= int(KeyCode::None) || e.id >= int(KeyCode::Count))
            return true;
        long long key = SourceKey(2, e.id);
        ButtonState& k = m_Keys[size_t(e.id)];
        bool down = e.kind == EventKind::KeyDown;
        // A held key that sends further KeyDown events raises no new down flag.
        if (k.held == down)
            return true;
        if (changedThisFrame(key))
            return false;
        m_Changed.push_back(key);
        k.held = down;
        (down ? k.down : k.up) = true;
        return true;
    }
    }
    return true;
}

void Input::MovePointer(const glm::vec2& position)
{
    m_MousePosition = position;
    // Each pressed button has its own finger and all of them follow the one pointer. Fingers
    // released this frame stay where they were let go.
    for (Finger& f : m_ButtonFingers)
        if (f.IsDown()) {
            f.position = position;
            if (f.phase == TouchPhase::Stationary)
                f.phase = TouchPhase::Moved;
        }
}

void Input::RebuildFingers()
{
    // Touches win; pointer buttons count only while no touch is present.
    std::vector<Finger> fingers;
    // Touches that ended this frame still count as present, so button fingers can show again only
    // in the frame after.
    if (!m_Touches.empty()) {
        for (const Touch& t : m_Touches) {
            Finger f;
            const Finger* known = nullptr;
            for (const Finger& k : m_TouchFingers)
                if (k.index == t.fingerId)
                    known = &k;
            // A known finger carries its start position, start time and UI flag over from last
            // frame. Began forces a fresh one, as a touch id may be used again.
            if (known && t.phase != TouchPhase::Began) {
                f = *known;
                f.previousPosition = known->position;
            } else {
                // A touch that lands at x 50 and moves to 58 in the same frame has a delta of 8,
                // so it starts at 50.
                f.index = t.fingerId;
                // Moves in the frame it went down are in its delta: start where it went down.
                f.startPosition = f.previousPosition = t.position - t.deltaPosition;
                f.startTime = m_World ? m_World->Time().Time() : 0.0;
                f.beganOverUI = IsOverUI(t.position);
            }
            f.phase = t.phase;
            f.position = t.position;
            fingers.push_back(f);
        }
        // Kept apart from m_Fingers, which may hold button fingers whose numbers could be mistaken
        // for touch ids.
        m_TouchFingers = fingers;
    } else {
        m_TouchFingers.clear();
        fingers = m_ButtonFingers;
    }
    m_Fingers = std::move(fingers);
}

} // namespace engine

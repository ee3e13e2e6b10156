#pragma once
// The system pointer's cursor of the current world: whether it is drawn and whether it is held
// inside the window. A stand-in for the host platform's cursor; nothing is drawn here, callers
// and tests read back what was asked.

namespace engine {

class World;

enum class CursorLockMode { None = 0, Locked = 1, Confined = 2 };

class Cursor {
public:
    // The world's cursor (made on first use).
    static Cursor& Of(World& world);
    static Cursor& Current();

    bool Visible() const { return m_Visible; }
    void SetVisible(bool visible) { m_Visible = visible; }
    CursorLockMode LockState() const { return m_LockState; }
    void SetLockState(CursorLockMode mode) { m_LockState = mode; }

private:
    bool m_Visible = true;
    CursorLockMode m_LockState = CursorLockMode::None;
};

} // namespace engine

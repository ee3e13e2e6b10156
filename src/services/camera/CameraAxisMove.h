#pragma once
// Moves the touch camera with the keyboard axes ("Horizontal", "Vertical") along its own view,
// faster while Shift is held.

#include "TBGisRoaming.h"

#include "engine/Object.h"

#include <glm/glm.hpp>

class CameraAxisMove {
public:
    float keyboardMoveSpeed = 100.0f;
    float keyboardMoveAccelerate = 4.0f;

    CameraAxisMove(TBGisRoaming* roaming, bool enabled, float moveSpeed, float moveAccelerate);
    void bEnabled(bool enabled) { m_bEnabled = enabled; }
    bool bEnabled() const { return m_bEnabled; }
    void Update();
    void Dispose() { m_TBGisRoaming.Reset(); }

private:
    engine::Handle<TBGisRoaming> m_TBGisRoaming;
    bool m_bEnabled = false;
    glm::vec3 m_Direction { 0.0f };
};

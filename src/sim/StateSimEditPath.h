#pragma once
// Editing path points: the selection and the gizmo are on, and every gizmo drag update and
// drag end sends the selected objects (19035).

#include "StateSimBase.h"

#include "engine/Object.h"

#include <memory>

class StateSimEditPath : public StateSimBase {
public:
    StateSimEditPath()
        : StateSimBase(XFSMStateSim::EditPath)
    {
    }
    void OnEnterState(const QBody&) override;
    void OnExitState(const QBody&) override;

private:
    // Owner of the gizmo listeners while the mode is current.
    std::shared_ptr<engine::Object> m_Listening;
};

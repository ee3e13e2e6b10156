#pragma once
// A plain state object identified by an int: entered, stayed in once per step, asked whether it
// may be left for another state, and left.

namespace Trellis::Runtime {

class StateBase {
public:
    virtual ~StateBase() = default;

    virtual void OnEnterState() { }
    virtual void OnStayState() { }
    virtual bool CheckExitState(int nextState)
    {
        (void)nextState;
        return true;
    }
    virtual void OnExitState() { }

    int m_State = 0;
};

} // namespace Trellis::Runtime

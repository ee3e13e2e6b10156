/*
 * Builds the machine that switches a bridge scene between display modes. The constructor registers
 * one state object per mode and then a table of allowed moves. The states know nothing of the
 * views: they pass their events to the send function given at construction, so the owner decides
 * how these travel. Idle is a plain base state without a send function.
 */
#include "XFSMBIMBridge.h"

#include "engine/Log.h"

#include <memory>
#include <string>
#include <vector>

std::string_view ToString(XFSMStateBIMBridge state)
{
    switch (state) {
    case XFSMStateBIMBridge::Idle: return "Idle";
    case XFSMStateBIMBridge::Progress: return "Progress";
    case XFSMStateBIMBridge::Timeline: return "Timeline";
    case XFSMStateBIMBridge::Material: return "Material";
    case XFSMStateBIMBridge::Check: return "Check";
    }
    // A value outside the enum gives an empty name, so the log line shows a gap there.
    return {};
}

namespace {

using S = XFSMStateBIMBridge;

// A mode that switches its present on with 1 and off with 0.
class ShowState : public XFSMStateBase<S> {
public:
    ShowState(S state, QEventID show, XFSMBIMBridge::Send send)
        : XFSMStateBase(state)
        , m_Show(show)
        , m_Send(std::move(send))
    {
    }
    void OnEnterState(const QBody&) override { m_Send(m_Show, QBody(1)); }
    void OnExitState(const QBody&) override { m_Send(m_Show, QBody(0)); }

private:
    QEventID m_Show;
    XFSMBIMBridge::Send m_Send;
};

// The steel check of one component: its record goes with both events.
class CheckState : public XFSMStateBase<S> {
public:
    explicit CheckState(XFSMBIMBridge::Send send)
        : XFSMStateBase(S::Check)
        , m_Send(std::move(send))
    {
    }
    void OnEnterState(const QBody& data) override { m_Send(QEventID::EnableCheckMode, data); }
    void OnExitState(const QBody& data) override { m_Send(QEventID::DisableCheckMode, data); }

private:
    XFSMBIMBridge::Send m_Send;
};

} // namespace

XFSMBIMBridge::XFSMBIMBridge(Send send)
    : XFSM([](S from, S to) {
        engine::LogInfo("Change FSM BIMBridge state : " + std::string(ToString(from)) + " -> " + std::string(ToString(to)));
    })
{
    AddState(std::make_shared<XFSMStateBase<S>>(S::Idle));
    // Each of these states keeps its own copy of send, so whatever send refers to must live as
    // long as the machine.
    AddState(std::make_shared<ShowState>(S::Progress, QEventID::ShowBridgeProgress, send));
    AddState(std::make_shared<ShowState>(S::Material, QEventID::ShowBridgeMaterial, send));
    AddState(std::make_shared<CheckState>(send));
    AddState(std::make_shared<ShowState>(S::Timeline, QEventID::ShowTimeline, send));
    // Check can be left for Idle but not entered from it; the other pairs are open both ways,
    // which makes 3 + 4 * 4 = 19 moves.
    const std::pair<S, std::vector<S>> moves[] = {
        { S::Idle, { S::Progress, S::Material, S::Timeline } },
        { S::Progress, { S::Idle, S::Material, S::Timeline, S::Check } },
        { S::Material, { S::Idle, S::Progress, S::Check, S::Timeline } },
        { S::Timeline, { S::Idle, S::Progress, S::Material, S::Check } },
        { S::Check, { S::Idle, S::Progress, S::Material, S::Timeline } },
    };
    for (const auto& [from, targets] : moves)
        for (S to : targets)
            AddTransition(from, to);
}

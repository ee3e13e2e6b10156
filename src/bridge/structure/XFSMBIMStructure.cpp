/*
 * Builds a two-state display-mode machine that logs its state changes by name and, through the
 * root object, announces when the progress view begins and ends.
 */
#include "XFSMBIMStructure.h"

#include "framework/Keystone.h"

#include "engine/Log.h"

#include <memory>
#include <string>

std::string_view ToString(XFSMStateBIMStructure state)
{
    switch (state) {
    case XFSMStateBIMStructure::Idle: return "Idle";
    case XFSMStateBIMStructure::Progress: return "Progress";
    case XFSMStateBIMStructure::Timeline: return "Timeline";
    }
    // Reached by a value outside the enumerators above; the log line then has an empty name there.
    return {};
}

void StateBIMStructureProgress::OnEnterState(const QBody&)
{
    // Without a root instance the event is dropped without a log line.
    if (Keystone* root = Keystone::Instance())
        root->SendEvent(QEventID::ShowStructureProgress, QBody(1));
}

void StateBIMStructureProgress::OnExitState(const QBody&)
{
    if (Keystone* root = Keystone::Instance())
        root->SendEvent(QEventID::ShowStructureProgress, QBody(0));
}

XFSMBIMStructure::XFSMBIMStructure()
    : XFSM([](XFSMStateBIMStructure from, XFSMStateBIMStructure to) {
        engine::LogInfo("Change FSM BIMStructure state : " + std::string(ToString(from)) + " -> "
            + std::string(ToString(to)));
    })
{
    using S = XFSMStateBIMStructure;
    AddState(std::make_shared<StateBIMStructureIdle>());
    AddState(std::make_shared<StateBIMStructureProgress>());
    AddTransition(S::Idle, S::Progress);
    AddTransition(S::Progress, S::Idle);
}

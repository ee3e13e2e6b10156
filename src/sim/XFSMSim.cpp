/*
 * Registers the five editing states and joins each of them to every other and to itself, handing
 * the change callback to the base machine.
 */
#include "XFSMSim.h"

#include "StateSimAddBuilding.h"
#include "StateSimAddPath.h"
#include "StateSimEditPath.h"
#include "StateSimIdle.h"
#include "StateSimRoaming.h"

std::string_view ToString(XFSMStateSim state)
{
    switch (state) {
    case XFSMStateSim::Idle:
        return "Idle";
    case XFSMStateSim::Roaming:
        return "Roaming";
    case XFSMStateSim::AddPath:
        return "AddPath";
    case XFSMStateSim::EditPath:
        return "EditPath";
    case XFSMStateSim::AddBuilding:
        return "AddBuilding";
    }
    // Reached only by a value outside the enumeration, which gives an empty view.
    return {};
}

XFSMSim::XFSMSim(OnStateChanged onStateChanged)
    : XFSM<XFSMStateSim>(std::move(onStateChanged))
{
    AddState(std::make_shared<StateSimIdle>());
    AddState(std::make_shared<StateSimRoaming>());
    AddState(std::make_shared<StateSimAddPath>());
    AddState(std::make_shared<StateSimEditPath>());
    AddState(std::make_shared<StateSimAddBuilding>());
    // A state added above must be listed here too, or it gets no transitions; five states give 25.
    const XFSMStateSim all[] = { XFSMStateSim::Idle, XFSMStateSim::Roaming, XFSMStateSim::AddPath,
        XFSMStateSim::EditPath, XFSMStateSim::AddBuilding };
    for (XFSMStateSim from : all)
        for (XFSMStateSim to : all)
            AddTransition(from, to);
}

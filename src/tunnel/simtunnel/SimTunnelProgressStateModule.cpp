/*
 * Makes the present's data as SimTunnelProgressStateModuleData, which adds no members.
 */
#include "SimTunnelProgressStateModule.h"

std::shared_ptr<TunnelProgressStateModuleData> SimTunnelProgressStateModule::NewPresentData() const
{
    return std::make_shared<SimTunnelProgressStateModuleData>();
}

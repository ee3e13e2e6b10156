/*
 * Bundles everything one refresh of the process-cycle present needs, so that it arrives as a
 * single message body. The constructor takes the lists by value and moves them in.
 */
#pragma once
// What the process-cycle module hands its present.

#include "BIMTunnelProductionProcessesModule.h"
#include "TunnelRecords.h"
#include "TunnelSpwanFinishedData.h"

#include "framework/QBody.h"

#include "engine/Node.h"
#include "engine/Object.h"

#include <memory>
#include <vector>

struct BIMTunnelProductionProcessesData : QRecord {
    std::vector<ProductionProgressState> ProductionProgressStateList;
    // A handle, not a pointer: the present resolves it again and must cope with a null node.
    engine::Handle<engine::Node> RootPivot;
    BIMTunnelProductionProcessesModule::ProductionProcessesDict ProductionProcessesDic;
    // Shared with the build event's message rather than copied, so changes to it would be seen by
    // its other holders.
    std::shared_ptr<TunnelSpwanFinishedData> TunnelFinishData;
    BIMTunnelProductionProcessesData() = default;
    BIMTunnelProductionProcessesData(std::vector<ProductionProgressState> entries,
        BIMTunnelProductionProcessesModule::ProductionProcessesDict processes, engine::Handle<engine::Node> rootPivot,
        std::shared_ptr<TunnelSpwanFinishedData> finishData)
        : ProductionProgressStateList(std::move(entries))
        , RootPivot(std::move(rootPivot))
        , ProductionProcessesDic(std::move(processes))
        , TunnelFinishData(std::move(finishData))
    {
    }
};

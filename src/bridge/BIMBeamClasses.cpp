#include "BIMBeamClasses.h"

#include "BIMBeamManager.h"
#include "BIMBeamProgressModule.h"
#include "BIMBeamProgressPresent.h"
#include "BIMBeamRecords.h"
#include "BIMBeamView.h"

#include "app/AppClasses.h"

#include "engine/ClassRegistry.h"

void RegisterBIMBeamClasses()
{
    RegisterAppClasses();
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    if (registry.Find("BIMBeamManager"))
        return;
    registry.Register<BIMBeamManager, BaseFunctionManager>("BIMBeamManager");
    registry.Register<BIMBeamView, QViewBehaviour>("BIMBeamView");
    registry.Register<BIMBeamProgressModule, QViewModuleBase>("BIMBeamProgressModule");
    registry.Register<BIMBeamProgressPresent, QViewModulePresentBase>("BIMBeamProgressPresent");
    using Trellis::Runtime::RegisterResultRecord;
    using Trellis::Runtime::XHttpResponseDataSplit;
    RegisterResultRecord<QueryWisdomBeamBeamFieldSummaryResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryWisdomBeamFieldPieceStatResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryWisdomBeamPieceInfoResponse, XHttpResponseDataSplit>();
}

#include "BIMBeamClasses.h"

#include "BIMBeamManager.h"
#include "BIMBeamProgressModule.h"
#include "BIMBeamProgressPresent.h"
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
}

/*
 * Fills the class registry with the shell's modules, presents and components, each under a string
 * name and with the base type it is created as. The framework and effect classes go in first, then
 * the shell's own, and the response records last. The name strings are what configuration and
 * lookups use, so renaming a C++ class must leave its string alone.
 */
#include "AppClasses.h"

#include "BGMModule.h"
#include "BGMPresent.h"
#include "AppStatusBar.h"
#include "BaseFunctionManager.h"
#include "BIMSelectionModule.h"
#include "BIMTerrainModule.h"
#include "EffectCtrl.h"
#include "ScaleAnim.h"

#include "services/camera/TBOrbitExtends.h"
#include "PostUrlResponses.h"

#include "framework/Keystone.h"
#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/ClassFields.h"
#include "engine/ClassRegistry.h"

void RegisterAppClasses()
{
    RegisterFrameworkClasses();
    app::RegisterEffectClasses();
    auto& registry = engine::ClassRegistry::Instance();
    registry.Register<BGMModule, QViewModuleBase>("BGMModule");
    // the touch controllers, which panels (the custom slider) find by name
    registry.Register<TBGisRoaming, engine::Component>("TBGisRoaming");
    registry.Register<TBOrbitExtends, TBGisRoaming>("TBOrbitExtends");
    registry.Register<BIMSelectionModule, QViewModuleBase>("BIMSelectionModule");
    registry.Register<BIMTerrainModule, QViewModuleBase>("BIMTerrainModule");
    registry.Register<BIMTerrainPresent, QViewModulePresentEnabledBase>("BIMTerrainPresent");
    registry.Register<app::ScaleAnim, engine::Component>("ScaleAnim");
    registry.Register<BGMPresent, QViewModulePresentEnabledBase>("BGMPresent");
    registry.Register<AppStatusBar, engine::Component>("AppStatusBar");
    // Makes the two settings reachable by name, so stored data can fill them in; a new setting
    // needs its own entry here.
    engine::ClassFields::Instance()
        .Add("statusBar", &AppStatusBar::statusBar)
        .Add("states", &AppStatusBar::states);
    registry.Register<BaseFunctionManager, QMgrBehaviour>("BaseFunctionManager");
    RegisterResponseRecords();
}

#include "AppClasses.h"

#include "BGMModule.h"
#include "BGMPresent.h"
#include "EffectCtrl.h"

#include "framework/Keystone.h"
#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/ClassRegistry.h"

void RegisterAppClasses()
{
    RegisterFrameworkClasses();
    app::RegisterEffectClasses();
    auto& registry = engine::ClassRegistry::Instance();
    registry.Register<BGMModule, QViewModuleBase>("BGMModule");
    registry.Register<BGMPresent, QViewModulePresentEnabledBase>("BGMPresent");
}

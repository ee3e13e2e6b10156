#include "AppClasses.h"

#include "BGMModule.h"
#include "BGMPresent.h"

#include "framework/Keystone.h"
#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/ClassRegistry.h"

void RegisterAppClasses()
{
    RegisterFrameworkClasses();
    auto& registry = engine::ClassRegistry::Instance();
    registry.Register<BGMModule, QViewModuleBase>("BGMModule");
    registry.Register<BGMPresent, QViewModulePresentEnabledBase>("BGMPresent");
}

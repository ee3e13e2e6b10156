#include "GisClasses.h"

#include "GisManager.h"
#include "ProjectViewClasses.h"

#include "app/AppClasses.h"

#include "engine/ClassRegistry.h"

void RegisterGisClasses()
{
    RegisterAppClasses();
    RegisterProjectViewClasses();
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    if (registry.Find("GisManager"))
        return;
    registry.Register<GisManager, BaseFunctionManager>("GisManager");
}

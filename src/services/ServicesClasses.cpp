#include "ServicesClasses.h"

#include "AssetBundleManager.h"
#include "MeshSource.h"
#include "XAutoUnload.h"
#include "XResourceManager.h"

#include "engine/Animation.h"
#include "engine/ClassFields.h"
#include "engine/ClassRegistry.h"

namespace services {

void RegisterServicesClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    engine::RegisterEngineClasses();
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    registry.Register<engine::Component>("Component");
    registry.Register<MeshSource, engine::Component>("MeshSource");
    registry.Register<Trellis::Runtime::XAutoUnload, engine::Component>("XAutoUnload");
    registry.Register<AssetBundles::AssetBundleManager, engine::Component>("AssetBundleManager");
    registry.Register<Trellis::Runtime::XResourceManager, engine::Component>("XResourceManager");
    engine::ClassFields::Instance()
        .Add("mesh", &MeshSource::mesh)
        .Add("material", &MeshSource::material)
        .SetCopy<MeshSource>(
            [](const MeshSource& from, MeshSource& to) { to.SetResolved(from.Mesh(), from.Material()); });
}

} // namespace services

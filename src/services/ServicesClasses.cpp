/*
 * Fills the engine's class registry and field table with the components that package data can
 * name, and installs the function that turns UI prefab JSON into nodes. One function does all of
 * it, once per process: engine, physics and UI classes first, then the components of this library,
 * then their data fields and copy functions.
 */
#include "ServicesClasses.h"

#include "AssetBundleManager.h"
#include "MeshSource.h"
#include "XAutoUnload.h"
#include "NodeTree.h"
#include "XResourceManager.h"

#include "engine/Animation.h"
#include "engine/physics/PhysicsClasses.h"
#include "engine/ClassFields.h"
#include "engine/ClassRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UIClasses.h"
#include "engine/ui/UIResources.h"

#include <algorithm>

namespace services {

void RegisterServicesClasses()
{
    static bool done = false;
    if (done)
        return;
    // Set before the work begins, so a nested call made during registration returns at once
    // instead of registering twice.
    done = true;
    engine::RegisterEngineClasses();
    engine::RegisterPhysicsClasses(); // prefabs carry colliders
    engine::ui::RegisterUIClasses();
    // built-in UI prefabs are node trees like package prefabs
    engine::ui::UIResources::SetPrefabBuilder(
        [](engine::World& world, const nlohmann::json& j, engine::Node* parent, const std::string& name) -> engine::Node* {
            NodeDesc desc;
            // An unreadable description gives null and builds no nodes at all.
            if (!ReadNodeDesc(j, desc, name))
                return nullptr;
            return BuildNodeTree(world, desc, parent, &name);
        });
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    // A base goes in before the classes that name it as their second type, such as
    // RendererComponent before MeshRenderer and LineRenderer.
    registry.Register<engine::Component>("Component");
    registry.Register<MeshSource, engine::Component>("MeshSource");
    registry.Register<engine::MeshFilter, engine::Component>("MeshFilter");
    registry.Register<engine::RendererComponent, engine::Component>("RendererComponent");
    registry.Register<engine::MeshRenderer, engine::RendererComponent>("MeshRenderer");
    registry.Register<engine::LineRenderer, engine::RendererComponent>("LineRenderer");
    registry.Register<engine::Light, engine::Component>("Light");
    registry.Register<Trellis::Runtime::XAutoUnload, engine::Component>("XAutoUnload");
    registry.Register<AssetBundles::AssetBundleManager, engine::Component>("AssetBundleManager");
    registry.Register<Trellis::Runtime::XResourceManager, engine::Component>("XResourceManager");
    engine::ClassFields::Instance()
        .Add("mesh", &MeshSource::mesh)
        .Add("material", &MeshSource::material)
        .Add("materials", &MeshSource::materials)
        .SetCopy<MeshSource>([](const MeshSource& from, MeshSource& to) {
            // Passes on what the source's getters return, not its three registered fields.
            to.SetResolved(from.Mesh(), from.Material(), from.SlotMaterials());
        })
        // copies of drawn nodes draw with the original's mesh and materials
        .SetCopy<engine::MeshFilter>([](const engine::MeshFilter& from, engine::MeshFilter& to) { to.sharedMesh = from.sharedMesh; })
        .SetCopy<engine::MeshRenderer>([](const engine::MeshRenderer& from, engine::MeshRenderer& to) {
            to.sharedMaterials = from.sharedMaterials;
            // Slot 0 is visited even when there are no materials: size 0 gives one pass, size 3
            // gives slots 0, 1 and 2.
            if (from.HasPropertyOverrides())
                for (size_t slot = 0; slot < std::max<size_t>(from.sharedMaterials.size(), 1); ++slot) {
                    // A fresh object for each slot keeps one slot's values from leaking into the
                    // next.
                    engine::MaterialOverrides overrides;
                    from.GetPropertyOverrides(overrides, static_cast<int>(slot));
                    to.SetPropertyOverrides(overrides, static_cast<int>(slot));
                }
        })
        .Add("startWidth", &engine::LineRenderer::startWidth)
        .Add("endWidth", &engine::LineRenderer::endWidth)
        .Add("startColor", &engine::LineRenderer::startColor)
        .Add("endColor", &engine::LineRenderer::endColor)
        // copies of a line template draw with its material and points
        .SetCopy<engine::LineRenderer>([](const engine::LineRenderer& from, engine::LineRenderer& to) {
            // Widths and colours are registered as fields above; materials and points are not, so
            // this function carries them.
            to.sharedMaterials = from.sharedMaterials;
            to.positions = from.positions;
        });
}

} // namespace services

#pragma once
// Draws a 50 by 50 line grid over the top face of the terrain collider's bounding box whenever
// its object's renderer is drawn. The corners are kept relative to the collider's object and
// drawn at its current position.

#include "GridPlugin.h"

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/RenderTypes.h"

#include <memory>
#include <optional>

namespace engine {
class Camera;
class Collider;
class Material;
class RendererComponent;
} // namespace engine

class TerraintGrid : public engine::Component {
public:
    // The terrain collider; when unset, the first collider on this object or below it.
    engine::Handle<engine::Collider> TerrainComp;
    std::shared_ptr<engine::Material> lineMaterials;

    GridPlugin* Plugin() { return m_gridPlugin ? &*m_gridPlugin : nullptr; }
    const engine::Bounds& TerraintBounds() const { return m_TerraintBounds; }
    // The collider's world bounding box (boxes from their own shape, so no physics step is needed).
    static engine::Bounds WorldBounds(const engine::Collider& collider);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnRenderObject(engine::Camera& camera);

    std::optional<GridPlugin> m_gridPlugin;
    engine::Bounds m_TerraintBounds;
    engine::Handle<engine::RendererComponent> m_Renderer;
};

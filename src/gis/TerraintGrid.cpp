/*
 * Measures the terrain collider's box once in Start, hands the four corners of its top face to the
 * grid plugin, and draws that grid from a hook on this object's renderer. OnRenderObject passes
 * the collider's current position to each draw, so a moved collider takes the grid along.
 * OnDestroy clears the hook again.
 */
#include "TerraintGrid.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/ShaderLibrary.h"

engine::Bounds TerraintGrid::WorldBounds(const engine::Collider& collider)
{
    const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider);
    if (!box)
        return collider.GetBounds();
    // Starts from a zero-size box at the world centre and grows it over all eight corners, so a
    // rotated or scaled node is still enclosed. Bits 0, 1 and 2 of corner pick the sign of x, y
    // and z: corner 5 gives +x, -y, +z.
    const engine::Node* node = collider.GetNode();
    engine::Bounds bounds(node->TransformPoint(box->center), glm::vec3(0.0f));
    const glm::vec3 e = box->size * 0.5f;
    for (int corner = 0; corner < 8; ++corner)
        bounds.Encapsulate(node->TransformPoint(
            box->center + glm::vec3(corner & 1 ? e.x : -e.x, corner & 2 ? e.y : -e.y, corner & 4 ? e.z : -e.z)));
    return bounds;
}

void TerraintGrid::Start()
{
    if (!TerrainComp)
        TerrainComp = GetNode()->GetComponentInChildren<engine::Collider>();
    engine::Collider* terrain = TerrainComp.Get();
    if (!terrain)
        return;
    if (!lineMaterials) {
        lineMaterials = std::make_shared<engine::Material>(engine::ShaderLibrary::Find("Pipeline/Unlit"));
        lineMaterials->SetColor("_Color", { 0.1f, 0.15f, 0.1f, 1.0f });
    }
    m_TerraintBounds = WorldBounds(*terrain);
    const glm::vec3 c = m_TerraintBounds.center, e = m_TerraintBounds.extents;
    const glm::vec3 p = terrain->GetNode()->GetPosition();
    // The corners share the top height c.y + e.y. Subtracting p makes them offsets, because the
    // draw adds the position separately.
    m_gridPlugin.emplace(50, 50, glm::vec3(c.x + e.x, c.y + e.y, c.z + e.z) - p,
        glm::vec3(c.x + e.x, c.y + e.y, c.z - e.z) - p, glm::vec3(c.x - e.x, c.y + e.y, c.z + e.z) - p,
        glm::vec3(c.x - e.x, c.y + e.y, c.z - e.z) - p, lineMaterials);
    if (engine::RendererComponent* renderer = GetNode()->GetComponent<engine::RendererComponent>()) {
        m_Renderer = renderer;
        // The hook holds a handle, not this, so a call after the grid is gone does nothing.
        engine::Handle<TerraintGrid> self(this);
        GetWorld().Service<engine::Renderer>().SetRenderObjectHook(renderer, [self](engine::Camera& camera) {
            if (TerraintGrid* grid = self.Get())
                grid->OnRenderObject(camera);
        });
    }
}

void TerraintGrid::OnRenderObject(engine::Camera&)
{
    engine::Collider* terrain = TerrainComp.Get();
    if (!m_gridPlugin || !terrain)
        return;
    m_gridPlugin->DrawGrid(terrain->GetNode()->GetPosition(), &GetWorld().Service<engine::Renderer>());
}

void TerraintGrid::OnDestroy()
{
    if (engine::RendererComponent* renderer = m_Renderer.Get())
        if (auto* service = GetWorld().FindService<engine::Renderer>())
            service->SetRenderObjectHook(renderer, nullptr);
}

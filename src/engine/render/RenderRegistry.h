#pragma once
// The renderer's scene registry: the renderers, cameras, lights and volumes the components' enable
// and disable hooks register. Renderers sit in slots in registration order with their world bounds
// cached, refreshed only for nodes that moved or meshes that changed, so culling reads plain arrays.

#include "RenderTypes.h"
#include "RendererComponent.h"

#include "engine/Object.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Light;
class Mesh;
class Node;
class RendererComponent;
class Volume;

class RenderRegistry {
public:
    void AddRenderer(RendererComponent* r);
    void RemoveRenderer(RendererComponent* r);
    void AddCamera(Camera* c);
    void RemoveCamera(Camera* c);
    void AddLight(Light* l);
    void RemoveLight(Light* l);
    void AddVolume(Volume* v);
    void RemoveVolume(Volume* v);

    // Enabled cameras in increasing depth (registration order among equals).
    std::vector<Camera*> Cameras() const;
    // The first active light, or none.
    Light* FirstLight() const;
    void ActiveVolumes(std::vector<Volume*>& out) const;

    // Drops removed slots (keeping order) and brings the cached world bounds up to date. With
    // onlyIfMoved, does nothing when no node moved, no mesh changed and no renderer came or went.
    void Refresh(bool onlyIfMoved = false);
    // Drops removed slots (keeping order) and nothing else.
    void DropRemoved()
    {
        if (m_Dead)
            Compact();
    }

    size_t SlotCount() const { return m_Slots.size(); }
    // Advances whenever a renderer is added or removed.
    uint64_t Changes() const { return m_Changes; }
    // The renderer in a slot; none once it was removed (slots stay put until removed ones are
    // dropped: by the frame's render, or at its end).
    RendererComponent* RendererAt(size_t slot) const { return m_Slots[slot].renderer.Get(); }
    // Per slot: world bounds and whether they cull (false: drawn whatever the frustum).
    const std::vector<glm::vec3>& Centers() const { return m_Centers; }
    const std::vector<glm::vec3>& Extents() const { return m_Extents; }
    const std::vector<uint8_t>& Cullable() const { return m_Cullable; }

private:
    // What a removal and the drop of removed slots read, two to a cache line; what the bounds were
    // computed from sits beside it in m_Seen.
    struct alignas(32) Slot {
        Handle<RendererComponent> renderer; // empty once removed
        uint64_t serial = 0; // registration order: slots stay sorted by it
    };
    struct Seen {
        const Mesh* mesh = nullptr;
        uint64_t meshRevision = 0;
        uint64_t transformRevision = 0;
        bool known = false; // bounds computed at least once
    };
    void Compact();
    // The slot holding serial (at or below hint), or SlotCount() when none does.
    size_t FindSlot(uint64_t serial, size_t hint) const;
    void RefreshSlot(size_t i, bool nodesMoved);

    std::vector<Slot> m_Slots;
    std::vector<Seen> m_Seen;
    std::vector<glm::vec3> m_Centers;
    std::vector<glm::vec3> m_Extents;
    std::vector<uint8_t> m_Cullable;
    size_t m_Dead = 0;
    uint64_t m_NextSerial = 0;
    uint64_t m_Changes = 1; // renderers added or removed
    uint64_t m_SeenChanges = 0;
    uint64_t m_SeenTransformClock = 0;
    uint64_t m_SeenBoundsClock = 0;
    std::vector<Handle<Camera>> m_Cameras;
    std::vector<Handle<Light>> m_Lights;
    std::vector<Handle<Volume>> m_Volumes;
};

} // namespace engine

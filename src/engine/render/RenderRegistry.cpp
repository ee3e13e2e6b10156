/*
 * Tracks cameras, lights, volumes and renderers, and keeps for each renderer with a mesh a box
 * transformed by its draw matrix. Renderer data sits in parallel arrays sharing one index:
 * m_Slots, m_Seen, m_Centers, m_Extents and m_Cullable must be resized and moved together. Removal
 * only empties a slot; Refresh() later compacts the arrays and recomputes the boxes whose mesh,
 * mesh bounds or transform changed. Slots stay sorted by serial, which FindSlot relies on.
 */
#include "RenderRegistry.h"

#include "Camera.h"
#include "Light.h"
#include "Mesh.h"
#include "RendererComponent.h"
#include "Volume.h"

#include "engine/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
template <class T>
void EraseHandle(std::vector<Handle<T>>& list, T* item)
{
    std::erase_if(list, [item](const Handle<T>& h) { return h.Key() == item || !h; });
}
} // namespace

void RenderRegistry::AddCamera(Camera* c) { m_Cameras.emplace_back(c); }
void RenderRegistry::RemoveCamera(Camera* c) { EraseHandle(m_Cameras, c); }
void RenderRegistry::AddLight(Light* l) { m_Lights.emplace_back(l); }
void RenderRegistry::RemoveLight(Light* l) { EraseHandle(m_Lights, l); }
void RenderRegistry::AddVolume(Volume* v) { m_Volumes.emplace_back(v); }
void RenderRegistry::RemoveVolume(Volume* v) { EraseHandle(m_Volumes, v); }

void RenderRegistry::AddRenderer(RendererComponent* r)
{
    if (r->m_RegistrySlot >= 0)
        return;
    r->m_RegistrySlot = static_cast<int>(m_Slots.size());
    // Serials only rise and slots are appended, so m_Slots stays sorted by serial.
    r->m_RegistrySerial = ++m_NextSerial;
    m_Slots.push_back({ Handle<RendererComponent>(r), r->m_RegistrySerial });
    m_Seen.emplace_back();
    m_Centers.emplace_back(0.0f);
    m_Extents.emplace_back(0.0f);
    m_Cullable.push_back(0);
    ++m_Changes;
}

// Returns m_Slots.size() when the serial is absent. With serials 3, 4, 7, 9, a search for 7 with
// hint 6 cuts hi to 4 and sees 9 at index 3; the first guess is 0 + min(7 - 3, 3) = 3, too high,
// so hi becomes 3 and the new last slot, index 2, holds 7.
size_t RenderRegistry::FindSlot(uint64_t serial, size_t hint) const
{
    // Dropping removed slots moves the others down in order, so the slot is at or below its hint.
    size_t lo = 0;
    size_t hi = std::min(hint + 1, m_Slots.size());
    if (hi > 0 && m_Slots[hi - 1].serial == serial)
        return hi - 1;
    // Serials grow by at least one per slot, so the serial distance from either end of the range
    // bounds the place; slots registered one after another are found at the first guess.
    for (int step = 0; step < 4 && lo < hi; ++step) {
        uint64_t first = m_Slots[lo].serial;
        if (first >= serial)
            break;
        size_t guess = lo + static_cast<size_t>(std::min<uint64_t>(serial - first, hi - 1 - lo));
        if (m_Slots[guess].serial == serial)
            return guess;
        hi = guess; // its serial is above the one looked for
        if (lo == hi)
            break;
        uint64_t last = m_Slots[hi - 1].serial;
        if (last <= serial)
            return last == serial ? hi - 1 : m_Slots.size();
        guess = hi - 1 - static_cast<size_t>(std::min<uint64_t>(last - serial, hi - 1 - lo));
        if (m_Slots[guess].serial == serial)
            return guess;
        lo = guess + 1; // its serial is below the one looked for
    }
    // When the guesses run out or break off early, a binary search settles what remains, so widely
    // gapped serials still cost logarithmic time.
    auto it = std::lower_bound(m_Slots.begin() + static_cast<std::ptrdiff_t>(lo),
        m_Slots.begin() + static_cast<std::ptrdiff_t>(hi), serial,
        [](const Slot& s, uint64_t value) { return s.serial < value; });
    return it != m_Slots.begin() + static_cast<std::ptrdiff_t>(hi) && it->serial == serial
        ? static_cast<size_t>(it - m_Slots.begin())
        : m_Slots.size();
}

void RenderRegistry::RemoveRenderer(RendererComponent* r)
{
    if (r->m_RegistrySlot < 0)
        return;
    size_t slot = FindSlot(r->m_RegistrySerial, static_cast<size_t>(r->m_RegistrySlot));
    if (slot == m_Slots.size() || m_Slots[slot].renderer.Key() != r)
        return;
    r->m_RegistrySlot = -1;
    // The slot keeps its serial and place, so the array stays sorted and no other slot moves until
    // Compact().
    m_Slots[slot].renderer.Reset();
    m_Cullable[slot] = 0;
    ++m_Dead;
    ++m_Changes;
}

// Moves survivors down in order; out never passes i, so no slot is overwritten before it is read.
// With slot 1 of four emptied, 2 and 3 move to 1 and 2. The renderers' m_RegistrySlot is not
// rewritten, which is why FindSlot takes it as an upper limit only.
void RenderRegistry::Compact()
{
    size_t out = 0;
    for (size_t i = 0; i < m_Slots.size(); ++i) {
        if (!m_Slots[i].renderer.Key())
            continue;
        if (out != i) {
            m_Slots[out] = std::move(m_Slots[i]);
            m_Seen[out] = m_Seen[i];
            m_Centers[out] = m_Centers[i];
            m_Extents[out] = m_Extents[i];
            m_Cullable[out] = m_Cullable[i];
        }
        ++out;
    }
    m_Slots.resize(out);
    m_Seen.resize(out);
    m_Centers.resize(out);
    m_Extents.resize(out);
    m_Cullable.resize(out);
    m_Dead = 0;
}

void RenderRegistry::RefreshSlot(size_t i, bool nodesMoved)
{
    RendererComponent* r = m_Slots[i].renderer.Get();
    Seen& s = m_Seen[i];
    if (!r) {
        m_Cullable[i] = 0;
        return;
    }
    const Mesh* mesh = r->CullingMesh();
    if (!mesh) {
        // Forgetting the mesh makes the comparison below fail once a mesh returns, so the box is
        // then rebuilt.
        s.mesh = nullptr;
        m_Cullable[i] = 0;
        return;
    }
    // No node moved since the last refresh: the node's revision is still the one seen.
    uint64_t transform = nodesMoved || !s.known ? r->GetNode()->TransformRevision() : s.transformRevision;
    if (s.known && mesh == s.mesh && mesh->BoundsRevision() == s.meshRevision && transform == s.transformRevision)
        return;
    s.known = true;
    s.mesh = mesh;
    s.meshRevision = mesh->BoundsRevision();
    s.transformRevision = transform;
    // The box of the transformed box: centre moved, extents through the absolute 3x3.
    glm::mat4 m = r->DrawMatrix();
    const Bounds& b = mesh->GetBounds();
    glm::vec3 c = glm::vec3(m * glm::vec4(b.center, 1.0f));
    // Absolute values keep a negative axis from shrinking the box: a quarter turn about z takes
    // extents (1, 2, 3) to (2, 1, 3).
    glm::vec3 e(0.0f);
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            e[row] += std::abs(m[col][row]) * b.extents[col];
    bool finite = std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z) && std::isfinite(e.x)
        && std::isfinite(e.y) && std::isfinite(e.z);
    m_Centers[i] = c;
    m_Extents[i] = e;
    m_Cullable[i] = finite ? 1 : 0; // a broken matrix is left to the GPU rather than guessed at
}

void RenderRegistry::Refresh(bool onlyIfMoved)
{
    uint64_t transformClock = Node::TransformClock();
    uint64_t boundsClock = Mesh::BoundsClock();
    // Skips even the walk over the slots when no renderer was added or removed and neither clock
    // has advanced.
    if (onlyIfMoved && m_SeenChanges == m_Changes && m_SeenTransformClock == transformClock
        && m_SeenBoundsClock == boundsClock)
        return;
    if (m_Dead)
        Compact();
    bool nodesMoved = m_SeenTransformClock != transformClock;
    for (size_t i = 0; i < m_Slots.size(); ++i)
        RefreshSlot(i, nodesMoved);
    m_SeenChanges = m_Changes;
    // Read again after the loop, so clock ticks caused by the refresh itself do not trigger
    // another one.
    m_SeenTransformClock = Node::TransformClock();
    m_SeenBoundsClock = Mesh::BoundsClock();
}

std::vector<Camera*> RenderRegistry::Cameras() const
{
    std::vector<Camera*> out;
    for (const auto& h : m_Cameras)
        if (Camera* c = h.Get(); c && c->IsActiveAndEnabled())
            out.push_back(c);
    // Lower depth comes first and equal depths keep registration order: depths 1, 0, 1 give the
    // second camera, then the first, then the third.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

// The earliest registered light that is active wins; null when there is none.
Light* RenderRegistry::FirstLight() const
{
    for (const auto& h : m_Lights)
        if (Light* light = h.Get(); light && light->IsActiveAndEnabled())
            return light;
    return nullptr;
}

void RenderRegistry::ActiveVolumes(std::vector<Volume*>& out) const
{
    // Clearing keeps the capacity, so a caller reusing the vector avoids reallocating.
    out.clear();
    for (const auto& h : m_Volumes)
        if (Volume* v = h.Get(); v && v->IsActiveAndEnabled())
            out.push_back(v);
}

} // namespace engine

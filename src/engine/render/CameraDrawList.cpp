/*
 * Filters the registry's slots by frustum, then turns the survivors into draw commands that carry
 * raw pointers plus indices into this build's matrices and materials. The owning vectors keep
 * those pointers valid until the next Clear. Only after both queues are sorted are the matrices
 * gathered, so entry i of a queue matches entry i of its matrix array. IsCurrent compares the
 * transform clock and registry change count recorded by Build with the present ones.
 */
#include "CameraDrawList.h"

#include "Camera.h"
#include "Material.h"
#include "Mesh.h"
#include "RenderRegistry.h"
#include "RendererComponent.h"
#include "Shader.h"

#include "engine/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// One counter for every list, so a mark never matches another list's build.
uint64_t g_NextMark = 0;

// The six planes (xyz normal pointing inside, w offset) of a GL view-projection.
void FrustumPlanes(const glm::mat4& m, glm::vec4 (&planes)[6])
{
    // glm indexes the column first, so a row takes one element from each column. GL keeps points
    // with -w <= x <= w, and row3 + row0 is the left side of w + x >= 0; the other planes follow
    // the same way. They are not normalized, which is enough for a sign test.
    glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes[0] = row3 + row0;
    planes[1] = row3 - row0;
    planes[2] = row3 + row1;
    planes[3] = row3 - row1;
    planes[4] = row3 + row2;
    planes[5] = row3 - row2;
}
} // namespace

void CameraDrawList::Keep(const std::shared_ptr<Mesh>& mesh)
{
    // The stamp on the mesh replaces a search of m_Meshes: a renderer sharing an already kept mesh
    // adds nothing.
    if (mesh->drawMark != m_Mark) {
        mesh->drawMark = m_Mark;
        m_Meshes.push_back(mesh);
    }
}

uint32_t CameraDrawList::Keep(const std::shared_ptr<Material>& material)
{
    if (material->drawMark.value != m_Mark) {
        material->drawMark.value = m_Mark;
        material->drawMark.index = static_cast<uint32_t>(m_Materials.size());
        m_Materials.push_back(material);
    }
    // Valid for this build only. Another list may stamp the same material later, so each command
    // stores its own copy of the index.
    return material->drawMark.index;
}

bool CameraDrawList::IsCurrent(const RenderRegistry& registry) const
{
    return m_BuiltTransformClock == Node::TransformClock() && m_BuiltRegistryChanges == registry.Changes();
}

void CameraDrawList::Clear()
{
    m_Matrices.clear();
    m_OpaqueMatrices.clear();
    m_TransparentMatrices.clear();
    // The queues are emptied along with the owners of their raw mesh, material and override
    // pointers, so no command is left dangling.
    m_Opaque.clear();
    m_Transparent.clear();
    m_Meshes.clear();
    m_Materials.clear();
    m_Overrides.clear();
}

void CameraDrawList::Build(const RenderRegistry& registry, Camera& camera, const glm::mat4& viewProj)
{
    Clear();
    // A new mark makes all earlier stamps stale at once, with no need to reset meshes or
    // materials.
    m_Mark = ++g_NextMark;

    // Frustum over the cached bounds first: a loop over plain arrays.
    glm::vec4 planes[6];
    FrustumPlanes(viewProj, planes);
    const auto& centers = registry.Centers();
    const auto& extents = registry.Extents();
    const auto& cullable = registry.Cullable();
    size_t n = registry.SlotCount();
    m_Visible.clear();
    m_Visible.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        bool inside = true;
        // A slot that is not cullable skips the plane tests and stays visible.
        if (cullable[i]) {
            const glm::vec3& c = centers[i];
            const glm::vec3& e = extents[i];
            for (const glm::vec4& p : planes) {
                // d places the box centre against the plane and r is the box's reach towards it.
                // For plane (1, 0, 0, 5) and centre x = -7, d is -2: a half width of 1 is culled
                // at -1, a half width of 3 is kept at 1.
                float d = p.x * c.x + p.y * c.y + p.z * c.z + p.w;
                float r = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
                if (d + r < 0.0f) {
                    inside = false;
                    break;
                }
            }
        }
        if (inside)
            m_Visible.push_back(static_cast<uint32_t>(i));
    }

    glm::vec3 eye = camera.GetNode()->GetPosition();
    std::shared_ptr<Mesh> scratch;
    for (uint32_t slot : m_Visible) {
        RendererComponent* r = registry.RendererAt(slot);
        if (!r || !(camera.cullingMask & (1 << r->GetNode()->GetLayer())))
            continue;
        const std::shared_ptr<Mesh>& mesh = r->MeshForDraw(camera, scratch);
        if (!mesh)
            continue;
        // Sub-meshes without a material, and materials without a sub-mesh, are not drawn: 3
        // sub-meshes with 2 materials give at most 2 commands.
        size_t count = std::min(mesh->SubMeshCount(), r->sharedMaterials.size());
        bool kept = false;
        uint32_t matrix = static_cast<uint32_t>(m_Matrices.size());
        for (size_t i = 0; i < count; ++i) {
            const std::shared_ptr<Material>& m = r->sharedMaterials[i];
            if (!m || !m->GetShader())
                continue;
            // Mesh and matrix are stored at the first sub-mesh that will draw, and the renderer's
            // other commands share that matrix index. A renderer with nothing to draw stores
            // neither.
            if (!kept) {
                Keep(mesh);
                m_Matrices.push_back(r->DrawMatrix());
                kept = true;
            }
            uint32_t materialIndex = Keep(m);
            int queue = m->GetRenderQueue();
            const MaterialOverrides* overrides = nullptr;
            if (r->HasPropertyOverrides()) {
                if (const auto& held = r->OverridesAt(i)) {
                    // The list shares ownership because the command keeps only the raw pointer.
                    m_Overrides.push_back(held);
                    overrides = held.get();
                }
            }
            DrawCommand cmd { slot, static_cast<uint32_t>(i), mesh.get(), m.get(), queue, 0.0f, matrix, materialIndex,
                overrides };
            if (queue <= RenderQueue::TransparentThreshold)
                m_Opaque.push_back(cmd);
            else {
                // The centre is that of the whole mesh, so sub-meshes of one renderer in the same
                // queue tie on distance and fall back to sub-mesh order.
                glm::vec3 centre = glm::vec3(m_Matrices[matrix] * glm::vec4(mesh->GetBounds().center, 1.0f));
                float d = glm::length(centre - eye);
                cmd.distance = std::isnan(d) ? 0.0f : d; // the sort needs an order
                m_Transparent.push_back(cmd);
            }
        }
    }
    m_BuiltTransformClock = Node::TransformClock();
    m_BuiltRegistryChanges = registry.Changes();
    SortOpaque();
    // The slot and sub-mesh settle ties in registration order.
    std::sort(m_Transparent.begin(), m_Transparent.end(), [](const DrawCommand& a, const DrawCommand& b) {
        if (a.queue != b.queue)
            return a.queue < b.queue;
        if (a.distance != b.distance)
            return a.distance > b.distance;
        return a.slot != b.slot ? a.slot < b.slot : a.subMesh < b.subMesh;
    });
    // Has to follow the sorting, since matrices are matched to commands by position.
    Gather(m_Opaque, m_OpaqueMatrices);
    Gather(m_Transparent, m_TransparentMatrices);
}

// By queue, then material, keeping registration order within a material: a counting sort over the
// few materials, so the cost stays linear in the draws.
void CameraDrawList::SortOpaque()
{
    m_Order.clear();
    // m_Offsets first holds the number of opaque draws per material. m_Order collects the
    // materials with at least one, so those used only by transparent draws stay out.
    m_Offsets.assign(m_Materials.size(), 0);
    for (const DrawCommand& cmd : m_Opaque)
        if (m_Offsets[cmd.materialIndex]++ == 0)
            m_Order.push_back(cmd.materialIndex);
    std::sort(m_Order.begin(), m_Order.end(), [this](uint32_t a, uint32_t b) {
        const Material* ma = m_Materials[a].get();
        const Material* mb = m_Materials[b].get();
        int qa = ma->GetRenderQueue(), qb = mb->GetRenderQueue();
        // The address only separates materials within a queue; their order there carries no
        // meaning.
        return qa != qb ? qa < qb : ma < mb;
    });
    uint32_t start = 0;
    // Counts become start positions. With counts {2, 3} and order {1, 0}, material 1 starts at 0
    // and material 0 at 3.
    for (uint32_t index : m_Order) {
        uint32_t count = m_Offsets[index];
        m_Offsets[index] = start;
        start += count;
    }
    m_Sorted.resize(m_Opaque.size());
    // Each write moves its material's offset on by one, which keeps registration order within the
    // material.
    for (const DrawCommand& cmd : m_Opaque)
        m_Sorted[m_Offsets[cmd.materialIndex]++] = cmd;
    m_Opaque.swap(m_Sorted);
}

// The draw matrices in draw order, so the queues read them front to back.
void CameraDrawList::Gather(const std::vector<DrawCommand>& commands, std::vector<glm::mat4>& out) const
{
    out.resize(commands.size());
    for (size_t i = 0; i < commands.size(); ++i)
        out[i] = m_Matrices[commands[i].matrix];
}

} // namespace engine

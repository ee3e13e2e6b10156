/*
 * Finds the box around all meshes below a node, measured along that node's own axes. Mesh bounds
 * become world corners, those are carried into the parent's space and grown into one box, and the
 * box's corners go back to world space for the caller. The scratch corners and the latest world
 * centre live in the instance, so each calculation replaces the centre left by the one before.
 */
#include "MeshBoxShellFactory.h"

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/MeshFilter.h"

namespace Corvid::MeshBoxShell {

MeshBoxShellFactory& MeshBoxShellFactory::GetInstance()
{
    if (engine::World* world = engine::World::Current())
        return world->Service<MeshBoxShellFactory>();
    static MeshBoxShellFactory s_WithoutWorld; // callers outside any world share this one
    return s_WithoutWorld;
}

engine::Bounds MeshBoxShellFactory::CalculateBoxShell(engine::Node* parent, std::vector<glm::vec3>& conernPoint)
{
    engine::Bounds box(CenterPo, glm::vec3(0.0f));
    if (!parent) {
        // The centre comes from the corners the caller passed in; fewer than eight log an error
        // and give the world origin.
        CenterWorldPos = GetCenterWorldPosition(conernPoint);
        return box;
    }
    std::vector<glm::vec3> points = CaculateBoxShellCornersPoint(parent->GetComponentsInChildren<engine::MeshFilter>());
    if (points.empty()) {
        CenterWorldPos = GetCenterWorldPosition(conernPoint);
        return box;
    }
    glm::mat4 toLocal = parent->WorldToLocal();
    glm::vec3 first = glm::vec3(toLocal * glm::vec4(points[0], 1.0f));
    // Starts at a real point, because a box started at the origin would always contain the origin:
    // local x values 5 and 8 must give 5 to 8, not 0 to 8.
    box = engine::Bounds(first, glm::vec3(0.0f));
    for (const glm::vec3& p : points)
        box.Encapsulate(glm::vec3(toLocal * glm::vec4(p, 1.0f)));
    conernPoint = GetBoxCornerPositions(box, parent);
    CenterWorldPos = GetCenterWorldPosition(conernPoint);
    return box;
}

std::vector<glm::vec3> MeshBoxShellFactory::CaculateBoxShellCornersPoint(
    const std::vector<engine::MeshFilter*>& meshFilters)
{
    std::vector<glm::vec3> out;
    for (engine::MeshFilter* filter : meshFilters) {
        if (!filter || !filter->sharedMesh) // a mesh component without a mesh has no corners
            continue;
        const engine::Bounds& b = filter->sharedMesh->GetBounds();
        glm::vec3 mn = b.Min(), mx = b.Max();
        glm::mat4 toWorld = filter->GetNode()->LocalToWorld();
        size_t i = 0;
        // Here z changes fastest, so index 1 is (min x, min y, max z). That is not the order
        // GetCornersFromLBound writes, which does no harm because these points are only enclosed.
        for (float x : { mn.x, mx.x })
            for (float y : { mn.y, mx.y })
                for (float z : { mn.z, mx.z })
                    corners[i++] = glm::vec3(toWorld * glm::vec4(x, y, z, 1.0f));
        out.insert(out.end(), corners.begin(), corners.end());
    }
    return out;
}

std::vector<glm::vec3> MeshBoxShellFactory::GetBoxCornerPositions(
    const engine::Bounds& box, const engine::Node* parent) const
{
    std::vector<glm::vec3> out(8);
    GetCornersFromLBound(box, parent, out);
    return out;
}

void MeshBoxShellFactory::GetCornersFromLBound(
    const engine::Bounds& localTargetBounds, const engine::Node* parent, std::vector<glm::vec3>& conrns) const
{
    if (conrns.size() < 8)
        conrns.resize(8);
    const glm::vec3 c = localTargetBounds.center, e = localTargetBounds.extents;
    // The index bits choose the signs: bit 0 gives +x, bit 1 gives -y and bit 2 gives +z, so 5
    // (binary 101) is (+x,+y,+z). GetCenterWorldPosition relies on 0 and 7 being opposite.
    const glm::vec3 local[8] = {
        { c.x - e.x, c.y + e.y, c.z - e.z },
        { c.x + e.x, c.y + e.y, c.z - e.z },
        { c.x - e.x, c.y - e.y, c.z - e.z },
        { c.x + e.x, c.y - e.y, c.z - e.z },
        { c.x - e.x, c.y + e.y, c.z + e.z },
        { c.x + e.x, c.y + e.y, c.z + e.z },
        { c.x - e.x, c.y - e.y, c.z + e.z },
        { c.x + e.x, c.y - e.y, c.z + e.z },
    };
    // Without a parent the corners stay in the box's own space.
    for (int i = 0; i < 8; ++i)
        conrns[static_cast<size_t>(i)] = parent ? parent->TransformPoint(local[i]) : local[i];
}

glm::vec3 MeshBoxShellFactory::GetCenterWorldPosition(const std::vector<glm::vec3>& cornPoints) const
{
    if (cornPoints.size() < 8) {
        engine::LogError("Vector3 array Length is not right,at last lengt large 8");
        return glm::vec3(0.0f);
    }
    // For corners 0 at (-1,1,-1) and 7 at (3,-1,5) this gives (1,0,2).
    return (cornPoints[0] + cornPoints[7]) * 0.5f;
}

} // namespace Corvid::MeshBoxShell

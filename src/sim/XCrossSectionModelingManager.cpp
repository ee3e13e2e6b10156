/*
 * Builds and updates one swept model plus bridge piers under this component's node. A full Refresh
 * drops the old piers, picks the cross-section template by structure type and runs the sweep,
 * whose mesh arrives in BuildModel and is kept there. RefreshMesh works only on that kept mesh, so
 * it needs an earlier full build. Both paths record the pier spacing and control list the piers
 * stand on, and RefreshMesh compares new values with these to move only the piers it must.
 */
#include "XCrossSectionModelingManager.h"

#include "SimConfig.h"
#include "SimExtensionParamsBridge.h"

#include "modelgen/DynamicModelLibrary.h"

#include "engine/BuiltinResources.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <glm/glm.hpp>

using Corvid::DynamicSpwanModel::DynamicModelLibrary;
using Corvid::DynamicSpwanModel::MeshPlus;

void XCrossSectionModelingManager::Initialize(const SimConfig& config, float)
{
    m_SegmentSplit = config.maxSegmentSplit >= 1 ? config.maxSegmentSplit : DEFAULT_SEGMENT_SPLIT;
    // The template is loaded once: a second call changes only the segment split while the template
    // is alive. Only the first listed asset is used.
    if (m_PierTemplate.Get() || config.arrayDZAssets.empty() || !GetNode())
        return;
    if (engine::Node* pier = engine::BuiltinResources::Load(GetNode()->GetWorld(), config.arrayDZAssets.front())) {
        // The template sits inactive under this node, and Refresh activates each copy it makes.
        pier->SetActive(false);
        pier->SetParent(GetNode(), false);
        m_PierTemplate = pier;
    }
}

std::vector<engine::Node*> XCrossSectionModelingManager::Piers() const
{
    std::vector<engine::Node*> piers;
    for (const auto& pier : m_Piers)
        if (engine::Node* node = pier.Get())
            piers.push_back(node);
    return piers;
}

// Removes the piers at once, where ClearMesh uses the plain Destroy. Without a node the list is
// left as it is.
void XCrossSectionModelingManager::DestroyPiersNow()
{
    if (!GetNode())
        return;
    for (const auto& pier : m_Piers)
        if (engine::Node* node = pier.Get())
            GetNode()->GetWorld().DestroyImmediate(node);
    m_Piers.clear();
}

void XCrossSectionModelingManager::PlacePier(engine::Node* pier, const std::vector<glm::vec3>& control, float t) const
{
    pier->SetPosition(DynamicModelLibrary::LerpSmoothPath(control, t));
    glm::vec3 forward = DynamicModelLibrary::LerpSmoothPathTangent(control, t);
    // Dropping the vertical part keeps the pier upright on a sloping path. Where the path runs
    // straight up or down, nothing is left to normalize and the pier keeps its rotation.
    forward.y = 0.0f;
    if (glm::dot(forward, forward) > 1e-12f)
        pier->SetRotation(engine::LookRotation(glm::normalize(forward)));
}

void XCrossSectionModelingManager::Refresh(const std::vector<glm::vec3>& listPath, SimStructureType structureType)
{
    QuerySimStructureData structure;
    structure.type = structureType;
    structure.listPath = listPath;
    if (listPath.size() >= 2) {
        // The smoothed path needs one extra point beyond each end, made by mirroring the neighbour
        // through the end point. Along one axis, points 0, 10, 30 give -10 and 50 as the extra
        // points. With fewer than two points the control list stays empty and the other Refresh
        // stops early.
        const size_t n = listPath.size();
        structure.listPathControl.push_back(2.0f * listPath[0] - listPath[1]);
        structure.listPathControl.insert(structure.listPathControl.end(), listPath.begin(), listPath.end());
        structure.listPathControl.push_back(2.0f * listPath[n - 1] - listPath[n - 2]);
    }
    Refresh(structure);
}

void XCrossSectionModelingManager::Refresh(QuerySimStructureData& structure)
{
    // The piers go before the checks, so a structure that fails them loses its piers but keeps its
    // previous model.
    DestroyPiersNow();
    if (structure.listPath.size() < 2 || structure.listPathControl.size() != structure.listPath.size() + 2)
        return;
    const Corvid::TempletObjectBase* templ = nullptr;
    switch (structure.type) {
    case SimStructureType::Road:
        templ = templateRoad.get();
        break;
    case SimStructureType::Tunnel:
        templ = templateTunnel.get();
        break;
    case SimStructureType::Bridge:
        templ = templateBridge.get();
        break;
    default:
        return;
    }
    if (!templ) {
        engine::LogError("Cross section template is null! " + std::to_string(int(structure.type)));
        return;
    }
    m_BuiltType = structure.type;
    DynamicModelLibrary::DynamicSpwanModel(
        *templ, structure.listPath, structure.listPathControl,
        [this](const MeshPlus& mesh, const std::array<std::shared_ptr<engine::Material>, 3>& materials,
            const glm::vec2& tiling) { BuildModel(mesh, materials, tiling); },
        DynamicModelLibrary::TextureType::Texture, m_SegmentSplit);
    if (structure.type != SimStructureType::Bridge || !m_PierTemplate.Get())
        return;
    const auto params = SimExtensionParamsBridge::Parse(structure.extensionParams);
    // The count is the index of the last pier, so one more pier than that is made. A span of 3
    // gives four piers at t = 0, 1/3, 2/3 and 1; without parameters a path of five points gives
    // five piers.
    const int count = params ? params->span : int(structure.listPath.size()) - 1;
    if (count < 0)
        return;
    // Stored as the number of places, not the last index, to match the count RefreshMesh computes.
    m_PierSpacing = count + 1;
    m_PierControl = structure.listPathControl;
    for (int i = 0; i <= count; ++i) {
        engine::Node* pier = engine::Instantiate(*m_PierTemplate.Get(), GetNode(), false);
        if (!pier)
            continue;
        pier->SetName(m_PierTemplate.Get()->GetName());
        // A single pier stands at the start of the path, which also avoids dividing zero by zero.
        PlacePier(pier, structure.listPathControl, count == 0 ? 0.0f : float(i) / float(count));
        pier->SetActive(true);
        m_Piers.emplace_back(pier);
    }
}

void XCrossSectionModelingManager::BuildModel(
    const MeshPlus& mesh, const std::array<std::shared_ptr<engine::Material>, 3>& materials, const glm::vec2& tiling)
{
    // ClearMesh also removes listed piers while the template is alive, so Refresh creates the new
    // piers after the sweep call and not before it.
    ClearMesh();
    if (!GetNode())
        return;
    engine::Node* model = GetNode()->GetWorld().CreateNode("Model", GetNode());
    model->AddComponent<engine::MeshFilter>()->sharedMesh = mesh.MeshData;
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    renderer->sharedMaterials.assign(materials.begin(), materials.end());
    // Only the first material gets the tiling: x and y scale the texture, and the zero z and w
    // leave it without offset. It is set on the material object itself, so other holders of that
    // material see it too.
    if (materials[0])
        materials[0]->SetVector("_BaseMap_ST", glm::vec4(tiling.x, tiling.y, 0.0f, 0.0f));
    m_Model = model;
    m_MeshPlus = mesh;
}

void XCrossSectionModelingManager::RefreshMesh(QuerySimStructureData& structure)
{
    if (structure.listPath.size() < 2 || !m_MeshPlus)
        return;
    if (structure.type != SimStructureType::Road && structure.type != SimStructureType::Tunnel
        && structure.type != SimStructureType::Bridge)
        return;
    // When the vertices cannot be moved in place, the piers and their recorded state stay
    // untouched as well.
    if (!DynamicModelLibrary::DynamicSpwanRefreshModel(*m_MeshPlus, structure.listPath, structure.listPathControl, {}))
        return;
    if (structure.type != SimStructureType::Bridge || !m_PierTemplate.Get())
        return;
    const auto params = SimExtensionParamsBridge::Parse(structure.extensionParams);
    const int count = params ? params->span + 1 : int(m_Piers.size());
    // A new number of places shifts the inner t values: going from 4 to 5 moves the second pier
    // from 1/3 to 1/4. Comparing path spans is then not enough, so every listed pier is placed
    // again.
    const bool moveAll = count != m_PierSpacing;
    // Must run before m_PierControl is overwritten below, or the lists would be equal and no span
    // would count as changed.
    const auto spans = DynamicModelLibrary::ChangedSpans(m_PierControl, structure.listPathControl);
    m_PierSpacing = count;
    m_PierControl = structure.listPathControl;
    // Moves existing piers only; none is created or removed here.
    for (int i = 0; i < count && size_t(i) < m_Piers.size(); ++i) {
        const float t = count <= 1 ? 0.0f : float(i) / float(count - 1);
        if (!moveAll && !spans.Holds(DynamicModelLibrary::SmoothPathSpan(structure.listPathControl.size(), t)))
            continue; // its stretch of the path did not move
        if (engine::Node* pier = m_Piers[size_t(i)].Get())
            PlacePier(pier, structure.listPathControl, t);
    }
}

// Can be called with nothing built, since each handle is tested first. Dropping the kept mesh
// makes RefreshMesh do nothing until the next full build.
void XCrossSectionModelingManager::ClearMesh()
{
    if (engine::Node* model = m_Model.Get())
        model->GetWorld().Destroy(model);
    m_Model.Reset();
    m_MeshPlus.reset();
    if (m_PierTemplate.Get()) {
        for (const auto& pier : m_Piers)
            if (engine::Node* node = pier.Get())
                node->GetWorld().Destroy(node);
        m_Piers.clear();
    }
}

// Destroys the node this component lives on, so the manager must not be used afterwards.
void XCrossSectionModelingManager::Dispose()
{
    ClearMesh();
    if (GetNode())
        GetNode()->GetWorld().Destroy(GetNode());
}

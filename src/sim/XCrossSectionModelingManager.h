#pragma once
// The swept-model builder of one structure: sweeps the road, bridge or tunnel cross-section along
// the structure's smoothed path into one model, places a bridge's piers along it, and moves an
// earlier build in place while the point count stays the same. Lives on a copy of the built-in
// "CrossSectionModelingManager".

#include "modelgen/MeshPlus.h"
#include "modelgen/TempletObjectBase.h"

#include "app/QuerySimStructureData.h"

#include "engine/Component.h"
#include "engine/Object.h"

#include <memory>
#include <optional>
#include <vector>

struct SimConfig;

class XCrossSectionModelingManager : public engine::Component {
public:
    static constexpr const char* NAME = "CrossSectionModelingManager";
    static constexpr int DEFAULT_SEGMENT_SPLIT = 4;

    std::shared_ptr<Corvid::TempletObjectBase> templateRoad;
    std::shared_ptr<Corvid::TempletObjectBase> templateBridge;
    std::shared_ptr<Corvid::TempletObjectBase> templateTunnel;
    SimStructureType type {};

    // Takes the segment split (a value below 1 keeps the default) and loads the pier template.
    void Initialize(const SimConfig& config, float globalScale);

    // No caller: the points and type form of a rebuild.
    virtual void Refresh(const std::vector<glm::vec3>& listPath, SimStructureType structureType);
    // Rebuilds the model from scratch.
    virtual void Refresh(QuerySimStructureData& structure);
    // Moves the existing model's vertices and piers to the changed points (same point count).
    virtual void RefreshMesh(QuerySimStructureData& structure);
    void ClearMesh();
    virtual void Dispose();

    int SegmentSplit() const { return m_SegmentSplit; }
    engine::Node* Model() const { return m_Model.Get(); }
    engine::Node* PierTemplate() const { return m_PierTemplate.Get(); }
    std::vector<engine::Node*> Piers() const;
    // The type of the last full build, none before it.
    std::optional<SimStructureType> BuiltType() const { return m_BuiltType; }
    const std::optional<Corvid::DynamicSpwanModel::MeshPlus>& Kept() const { return m_MeshPlus; }

private:
    void DestroyPiersNow();
    void BuildModel(const Corvid::DynamicSpwanModel::MeshPlus& mesh,
        const std::array<std::shared_ptr<engine::Material>, 3>& materials, const glm::vec2& tiling);
    void PlacePier(engine::Node* pier, const std::vector<glm::vec3>& control, float t) const;

    std::optional<Corvid::DynamicSpwanModel::MeshPlus> m_MeshPlus;
    engine::Handle<engine::Node> m_Model;
    engine::Handle<engine::Node> m_PierTemplate;
    std::vector<engine::Handle<engine::Node>> m_Piers;
    // what the piers stand on: M of their places t = i / (M - 1), and the control list
    int m_PierSpacing = 0;
    std::vector<glm::vec3> m_PierControl;
    int m_SegmentSplit = DEFAULT_SEGMENT_SPLIT;
    std::optional<SimStructureType> m_BuiltType;
};

#pragma once
// The bridge view's record of the model's materials and every copy the colouring presents make of
// them. Each copy is recorded with its source by object, not by name, so a renderer slot wearing
// any copy (made by whichever present) maps back to its source and on to that source's copy of
// another state, and a model material named like a copy ("Steel1" beside "Steel") is a source of
// its own. The copies keep the names the colouring rule gives them.

#include "framework/QBody.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Material;
}

class BIMBridgeMaterialRegistry {
public:
    // Copy kinds: the construction states 0, 1, 2 share their copies between the state and
    // timeline colourings; other presents use kinds of their own from kFirstOtherKind on.
    static constexpr int kStateKinds = 3;
    static constexpr int kFirstOtherKind = 16;

    // Records a source material (once).
    void AddSource(const std::shared_ptr<engine::Material>& source);
    // Records a copy of a source (the source is added when new); a second copy of the same kind
    // replaces the first.
    void AddCopy(const std::shared_ptr<engine::Material>& source, int kind, std::shared_ptr<engine::Material> copy);
    // The source of a material, a source being its own; none for a material not recorded.
    const std::shared_ptr<engine::Material>* SourceOf(const engine::Material* material) const;
    // The copy of that kind of the source of a material; none when either is missing.
    const std::shared_ptr<engine::Material>* CopyOf(const engine::Material* material, int kind) const;
    bool HasCopy(const engine::Material* source, int kind) const { return CopyOf(source, kind) != nullptr; }
    bool IsSource(const engine::Material* material) const;

    size_t SourceCount() const { return m_Sources.size(); }
    size_t MaterialCount() const { return m_ByMaterial.size(); }
    void Clear();

private:
    struct Source {
        std::shared_ptr<engine::Material> material;
        std::vector<std::shared_ptr<engine::Material>> copies; // by kind, null where none
    };
    Source* Find(const engine::Material* material) const;
    Source& Ensure(const std::shared_ptr<engine::Material>& source);

    std::vector<std::unique_ptr<Source>> m_Sources;
    // Every recorded material (sources and copies) to its source's entry.
    std::unordered_map<const engine::Material*, Source*> m_ByMaterial;
    // The last material found: a recolouring meets the same few materials again and again.
    mutable const engine::Material* m_LastMaterial = nullptr;
    mutable Source* m_LastSource = nullptr;
};

// Data of the view's "BIM_BRIDGE_MODEL_MATERIAL": the model's materials by name (the first of a
// name wins), in the order met, and the registry of their copies.
struct BIMBridgeModelMaterials : QRecord {
    std::vector<std::pair<std::string, std::shared_ptr<engine::Material>>> dictMaterials;
    BIMBridgeMaterialRegistry registry;

    // Adds a material under its name unless the name is held; false when it was.
    bool Add(const std::shared_ptr<engine::Material>& material);
    const std::shared_ptr<engine::Material>* Find(const std::string& name) const;
    // The source a slot's material colours from: the recorded source of that object, else the
    // model material of its name (a second material of a name follows the first one met).
    const std::shared_ptr<engine::Material>* SourceFor(const engine::Material* material) const;
    // The copy of that kind of the source SourceFor gives; none when either is missing. found
    // tells whether a source was.
    const std::shared_ptr<engine::Material>* CopyFor(const engine::Material* material, int kind, bool& found) const;
    void Clear();

private:
    std::unordered_map<std::string, size_t> m_ByName;
};

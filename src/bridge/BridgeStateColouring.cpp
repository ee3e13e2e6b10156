/*
 * Shows the state of bridge components by swapping the shared materials on their renderers.
 * ReadInputs gathers the configuration, the model and the materials; GeneratMaterialsCache must
 * run before any recolouring, as it stores the material dictionary and registers a material for
 * each source and state. ApplyToModel then resets the active components to None and hands each
 * sub-project's result to SyncDataToModel, which finds the nodes and paints them through
 * SetUnitState. Without a dictionary the recolouring calls do nothing.
 */
#include "BridgeStateColouring.h"

#include "BridgeModelWalk.h"
#include "BridgeUnitTypeNames.h"

#include "app/GlobalUtility.h"
#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

#include <string_view>
#include <cstdint>
#include <vector>

namespace {

engine::Color ToColor(const StateColor32& c)
{
    return { c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f };
}

// Same scale as ToColor, for literal channels: 96 becomes about 0.376 and 255 becomes 1.
engine::Color Rgba(int r, int g, int b, int a)
{
    return { r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f };
}

// Decides which kind of copies a material gets. One without a shader answers false and so gets
// tinted copies.
bool HasStateProperty(const engine::Material& material)
{
    const auto& shader = material.GetShader();
    return shader
        && shader->HasProperty(BridgeStateColouring::SHADER_PROPERTY_NAME_UNIT_STATE, engine::ShaderPropertyType::Float);
}

// "a/b/c" of a node's grandparent, parent and own name.
std::string ThreeNames(const engine::Node& node)
{
    // A missing ancestor leaves its name empty: a root node "Deck" gives "//Deck".
    const engine::Node* parent = node.GetParent();
    const engine::Node* grand = parent ? parent->GetParent() : nullptr;
    return (grand ? grand->GetName() : std::string()) + "/" + (parent ? parent->GetName() : std::string()) + "/"
        + node.GetName();
}

// The nodes met so far: open addressing over one array, sized once for every listed component.
class NodeSet {
public:
    explicit NodeSet(size_t count)
    {
        // A power of two at least twice the count, so a mask can replace the modulo: 20 nodes give
        // 64 slots, 8 give 16. With no more than count nodes inserted, half the slots stay free
        // and the probing in Insert must end.
        size_t capacity = 16;
        while (capacity < count * 2)
            capacity <<= 1;
        m_Slots.assign(capacity, nullptr);
        m_Mask = capacity - 1;
    }
    // False when the node is there already.
    bool Insert(const engine::Node* node)
    {
        // Nodes are allocated apart: the bits above the alignment spread them.
        size_t i = (std::uintptr_t(node) >> 4) * 0x9E3779B97F4A7C15ull >> 20 & m_Mask;
        // Probes slot by slot and wraps at the end: with a mask of 15, slot 0 follows slot 15.
        // Null marks a free slot, so the node passed in must not be null.
        for (;; i = (i + 1) & m_Mask) {
            if (m_Slots[i] == node)
                return false;
            if (!m_Slots[i]) {
                m_Slots[i] = node;
                return true;
            }
        }
    }

private:
    std::vector<const engine::Node*> m_Slots;
    size_t m_Mask = 0;
};

} // namespace

// Surface colour first, emission second; used for states that the configuration does not list.
BridgeStateColouring::StateColor BridgeStateColouring::BuiltinColor(BridgeUnitState state)
{
    switch (state) {
    case BridgeUnitState::None: return { Rgba(255, 255, 255, 96), Rgba(100, 0, 0, 255) };
    case BridgeUnitState::Processing: return { Rgba(255, 255, 255, 255), Rgba(0, 23, 111, 255) };
    case BridgeUnitState::Finished: return { Rgba(255, 255, 255, 255), Rgba(0, 0, 0, 255) };
    }
    return {};
}

// Stops at the first missing input and leaves the rest unset, so inputs is usable only after true.
// The materials are not tested: they can be null even then, which GeneratMaterialsCache reports.
bool BridgeStateColouring::ReadInputs(InternalConditionMap& conditions, Inputs& inputs)
{
    using ICT = InternalConditionType;
    auto data = [&](const char* name) {
        const InternalConditionData* c = conditions.get(std::string(name));
        return c ? c->data : QBody();
    };
    inputs.config = data(ICT::BIM_CONFIG_LOADED).Share<BIMBridgeConfig>();
    if (ClassExtention::IsNull<BIMBridgeConfig>(inputs.config))
        return false;
    QBody scene = data(ICT::DYNAMIC_SCENE_LOADED);
    auto* handle = scene.As<engine::Handle<engine::Node>>();
    inputs.model = handle ? handle->Get() : nullptr;
    if (!inputs.model) {
        engine::LogError("m_ModelRootObj is null!");
        return false;
    }
    inputs.bridges = inputs.model->Find("Model/Bridges");
    if (!inputs.bridges) {
        engine::LogError("Can not find Model/Bridges!");
        return false;
    }
    inputs.materials = data(ICT::BIM_BRIDGE_MODEL_MATERIAL).Share<BIMBridgeModelMaterials>();
    return true;
}

// Takes over the dictionary even when it is null, which drops the earlier one and turns
// recolouring off. A source that already has its None copy is skipped whole, so other colours
// passed later do not change existing copies.
void BridgeStateColouring::GeneratMaterialsCache(
    std::shared_ptr<BIMBridgeModelMaterials> dictMaterials, const BridgeUnitStateDict& dictBridgeUnitStateData)
{
    m_DictMaterials = std::move(dictMaterials);
    if (!m_DictMaterials) {
        engine::LogError("Material dictionary is null!");
        return;
    }
    BIMBridgeMaterialRegistry& registry = m_DictMaterials->registry;
    for (const auto& [name, source] : m_DictMaterials->dictMaterials) {
        // Copies are made once per source, whichever present made them.
        if (registry.HasCopy(source.get(), int(BridgeUnitState::None)))
            continue;
        if (HasStateProperty(*source)) {
            // Here the shader draws the state itself, so the materials differ just in this
            // property: the source is set to 2 and its copies to 0 and 1.
            source->SetFloat(SHADER_PROPERTY_NAME_UNIT_STATE, 2.0f);
            for (int s = 0; s < 2; ++s) {
                auto copy = std::make_shared<engine::Material>(*source);
                copy->SetFloat(SHADER_PROPERTY_NAME_UNIT_STATE, float(s));
                copy->name = name + std::to_string(s);
                registry.AddCopy(source, s, std::move(copy));
            }
            // The source serves as its own Finished entry, which saves a third copy.
            registry.AddCopy(source, int(BridgeUnitState::Finished), source);
            continue;
        }
        for (int s = 0; s < BIMBridgeMaterialRegistry::kStateKinds; ++s) {
            auto copy = std::make_shared<engine::Material>(*source);
            StateColor pair = BuiltinColor(BridgeUnitState(s));
            // A configured entry replaces both built-in colours at once. A surfaceType of 0 keeps
            // the surface mode copied from the source.
            if (auto it = dictBridgeUnitStateData.find(s); it != dictBridgeUnitStateData.end()) {
                if (it->second.surfaceType != 0)
                    app::GlobalUtility::ChangePipeMaterialMode(copy.get(), it->second.surfaceType, it->second.blendingMode, -1);
                pair = { ToColor(it->second.color), ToColor(it->second.emission) };
            }
            copy->SetColor("_Color", pair.color);
            copy->EnableKeyword("_EMISSION");
            copy->SetColor("_EmissionColor", pair.emission);
            copy->name = name + std::to_string(s);
            registry.AddCopy(source, s, std::move(copy));
        }
    }
}

// The active test belongs here because ForEachActiveRenderer checks the children but not the node
// it is given.
void BridgeStateColouring::SetUnitState(engine::Node* unit, BridgeUnitState state)
{
    if (!unit) {
        engine::LogError("Unit is null. ");
        return;
    }
    if (!m_DictMaterials || !unit->ActiveInHierarchy())
        return;
    RecolourSubtree(*unit, int(state));
}

// Each slot of the subtree's renderers to its source's copy of the state.
void BridgeStateColouring::RecolourSubtree(engine::Node& node, int state)
{
    bridgewalk::ForEachActiveRenderer(node, [&](engine::MeshRenderer& renderer) {
        for (std::shared_ptr<engine::Material>& slot : renderer.sharedMaterials) {
            if (!slot)
                continue;
            bool found = false;
            // The slot may already hold a copy from an earlier pass, not the source, so the lookup
            // starts from whatever is there now.
            const std::shared_ptr<engine::Material>* copy = m_DictMaterials->CopyFor(slot.get(), state, found);
            if (!found)
                engine::LogError("Can not find source material! " + slot->name);
            else if (copy && *copy != slot)
                slot = *copy;
        }
    });
}

// Inactive components are passed over and keep the materials they last had.
void BridgeStateColouring::ResetModelMaterial(engine::Node* bridgeRoot)
{
    if (bridgeRoot && m_DictMaterials)
        bridgewalk::ForEachActiveComponent(
            *bridgeRoot, [this](engine::Node& unit) { RecolourSubtree(unit, int(BridgeUnitState::None)); });
}

void BridgeStateColouring::ApplyToModel(
    engine::Node* bridgeRoot, const OrderedMap<std::string, QueryBridgeBimSchemeResult>& results)
{
    // Must come first: components absent from the results fall back to None, and a later reset
    // would wipe the new colours.
    ResetModelMaterial(bridgeRoot);
    if (!bridgeRoot)
        return;
    for (const auto& [bimId, result] : results) {
        engine::Node* node = bridgeRoot->FindChild(bimId);
        if (!node) {
            engine::LogError("Can not find bridge model! " + bimId);
            continue;
        }
        SyncDataToModel(result, node);
    }
}

void BridgeStateColouring::SyncDataToModel(const QueryBridgeBimSchemeResult& result, engine::Node* root)
{
    if (!root)
        return;
    std::vector<std::pair<engine::Node*, BridgeUnitState>> pending;
    // Counts the JL and QM entries too, so it is an upper bound for both containers.
    size_t listed = 0;
    for (const app::QueryBridgeBimSchemeData& type : result.details)
        listed += type.bridge_component_number_process.size();
    pending.reserve(listed);
    NodeSet pendingIndex(listed);
    bool allOthersFinished = true;
    bool noComponents = true;
    for (const app::QueryBridgeBimSchemeData& type : result.details) {
        const auto& components = type.bridge_component_number_process;
        if (!components.empty())
            noComponents = false;
        // These types get no painting by component, but their entries have already cleared
        // noComponents above.
        const bool whole = type.bridge_component_type == BridgeUnitType::JL || type.bridge_component_type == BridgeUnitType::QM;
        if (whole)
            continue;
        // Runs before the node lookup, so a component without a node counts too. Three Finished
        // and one Processing are enough to leave OTHER at None.
        for (const auto& c : components)
            if (c.bridge_component_state != BridgeUnitState::Finished)
                allOthersFinished = false;
        const std::string_view member = app::ToString(type.bridge_component_type);
        if (member.empty())
            continue; // a type without a member has no node
        // YZL has no single type node: its beams may lie below several children whose names begin
        // with the member name, which FindBeam searches.
        engine::Node* typeNode = type.bridge_component_type == BridgeUnitType::YZL ? nullptr : root->FindChild(member);
        for (const auto& c : components) {
            engine::Node* node = nullptr;
            if (type.bridge_component_type == BridgeUnitType::YZL)
                node = bridgewalk::FindBeam(*root, member, c.bridge_component_number);
            else
                node = bridgewalk::ComponentChild(typeNode, c.bridge_component_number);
            if (!node) {
                engine::LogError("Can not find child " + root->GetName() + "/" + std::string(member) + "/"
                    + c.bridge_component_number);
                continue;
            }
            // The first entry wins: a number listed as Processing and then as Finished stays
            // Processing.
            if (!pendingIndex.Insert(node)) {
                engine::LogError(ThreeNames(*node) + " has been added already!");
                continue;
            }
            pending.emplace_back(node, c.bridge_component_state);
        }
    }
    if (engine::Node* other = root->FindChild("OTHER")) {
        // With no components at all allOthersFinished is still true, so noComponents is needed to
        // keep OTHER from showing as Finished.
        const BridgeUnitState state = allOthersFinished && !noComponents ? BridgeUnitState::Finished : BridgeUnitState::None;
        for (engine::Node* child : other->Children())
            SetUnitState(child, state);
    }
    if (engine::Node* qm = root->FindChild("QM")) {
        BridgeUnitState state = BridgeUnitState::None;
        for (const app::QueryBridgeBimSchemeData& type : result.details)
            if (type.bridge_component_type == BridgeUnitType::QM) {
                // The first component's state stands for the whole QM part; an empty list leaves
                // None.
                if (!type.bridge_component_number_process.empty())
                    state = type.bridge_component_number_process.front().bridge_component_state;
                break;
            }
        for (engine::Node* child : qm->Children())
            SetUnitState(child, state);
    }
    // Painted last, so a component's own state prevails over a group state set above.
    for (const auto& [node, state] : pending)
        SetUnitState(node, state);
}


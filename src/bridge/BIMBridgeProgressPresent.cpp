#include "BIMBridgeProgressPresent.h"

#include "BridgeUnitTypeNames.h"

#include "app/GlobalUtility.h"
#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"

#include "engine/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

#include <string_view>
#include <cstdint>
#include <vector>

using ICT = InternalConditionType;

namespace {

engine::Color ToColor(const StateColor32& c)
{
    return { c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f };
}

engine::Color Rgba(int r, int g, int b, int a)
{
    return { r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f };
}

bool HasStateProperty(const engine::Material& material)
{
    const auto& shader = material.GetShader();
    return shader
        && shader->HasProperty(BIMBridgeProgressPresent::SHADER_PROPERTY_NAME_UNIT_STATE, engine::ShaderPropertyType::Float);
}

// "a/b/c" of a node's grandparent, parent and own name.
std::string ThreeNames(const engine::Node& node)
{
    const engine::Node* parent = node.GetParent();
    const engine::Node* grand = parent ? parent->GetParent() : nullptr;
    return (grand ? grand->GetName() : std::string()) + "/" + (parent ? parent->GetName() : std::string()) + "/"
        + node.GetName();
}

// A component number names one child: a "/" in it would walk further down, so it finds nothing.
engine::Node* ComponentChild(const engine::Node* typeNode, const std::string& number)
{
    if (!typeNode || number.find('/') != std::string::npos)
        return nullptr;
    return typeNode->FindChild(number);
}

// The nodes met so far: open addressing over one array, sized once for every listed component.
class NodeSet {
public:
    explicit NodeSet(size_t count)
    {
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

BIMBridgeProgressPresent::StateColor BIMBridgeProgressPresent::BuiltinColor(BridgeUnitState state)
{
    switch (state) {
    case BridgeUnitState::None: return { Rgba(255, 255, 255, 96), Rgba(100, 0, 0, 255) };
    case BridgeUnitState::Processing: return { Rgba(255, 255, 255, 255), Rgba(0, 23, 111, 255) };
    case BridgeUnitState::Finished: return { Rgba(255, 255, 255, 255), Rgba(0, 0, 0, 255) };
    }
    return {};
}

void BIMBridgeProgressPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    AddInternalCondition(ICT::BIM_CONFIG_LOADED, true);
    AddInternalCondition(ICT::DYNAMIC_SCENE_LOADED, true);
    AddInternalCondition(ICT::BIM_BRIDGE_PROGRESS_DATA, true);
    AddInternalCondition(ICT::BIM_BRIDGE_MODEL_MATERIAL, true);
    RegisterEvent<&BIMBridgeProgressPresent::ShowBridgeProgress>(QEventID::ShowBridgeProgress);
    if (onInitFinished)
        onInitFinished({});
}

void BIMBridgeProgressPresent::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    auto data = [&](const char* name) {
        const InternalConditionData* c = conditions.get(std::string(name));
        return c ? c->data : QBody();
    };
    std::shared_ptr<BIMBridgeConfig> config = data(ICT::BIM_CONFIG_LOADED).Share<BIMBridgeConfig>();
    if (ClassExtention::IsNull<BIMBridgeConfig>(config))
        return;
    m_Config = config;
    QBody scene = data(ICT::DYNAMIC_SCENE_LOADED);
    auto* handle = scene.As<engine::Handle<engine::Node>>();
    engine::Node* model = handle ? handle->Get() : nullptr;
    if (!model) {
        engine::LogError("m_ModelRootObj is null!");
        return;
    }
    m_ModelRootObj = model;
    m_DictQueryProgressRateSummaryResult = data(ICT::BIM_BRIDGE_PROGRESS_DATA).Share<BIMBridgeProgressDict>();
    engine::Node* bridges = model->Find("Model/Bridges");
    if (!bridges) {
        engine::LogError("Can not find Model/Bridges!");
        return;
    }
    m_BridgeRoot = bridges;
    m_DictMaterials = data(ICT::BIM_BRIDGE_MODEL_MATERIAL).Share<BIMBridgeModelMaterials>();
    GeneratMaterialsCache(m_DictMaterials.get(), m_Config->dictBridgeUnitStateData);
    bInit(true);
}

void BIMBridgeProgressPresent::GeneratMaterialsCache(
    BIMBridgeModelMaterials* dictMaterials, const BridgeUnitStateDict& dictBridgeUnitStateData)
{
    if (!dictMaterials) {
        engine::LogError("Material dictionary is null!");
        return;
    }
    BIMBridgeMaterialRegistry& registry = dictMaterials->registry;
    for (const auto& [name, source] : dictMaterials->dictMaterials) {
        // Copies are made once per source, whichever present made them.
        if (registry.HasCopy(source.get(), int(BridgeUnitState::None)))
            continue;
        if (HasStateProperty(*source)) {
            source->SetFloat(SHADER_PROPERTY_NAME_UNIT_STATE, 2.0f);
            for (int s = 0; s < 2; ++s) {
                auto copy = std::make_shared<engine::Material>(*source);
                copy->SetFloat(SHADER_PROPERTY_NAME_UNIT_STATE, float(s));
                copy->name = name + std::to_string(s);
                registry.AddCopy(source, s, std::move(copy));
            }
            registry.AddCopy(source, int(BridgeUnitState::Finished), source);
            continue;
        }
        for (int s = 0; s < BIMBridgeMaterialRegistry::kStateKinds; ++s) {
            auto copy = std::make_shared<engine::Material>(*source);
            StateColor pair = BuiltinColor(BridgeUnitState(s));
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

void BIMBridgeProgressPresent::SetUnitState(engine::Node* unit, BridgeUnitState state)
{
    if (!unit) {
        engine::LogError("Unit is null. ");
        return;
    }
    if (!m_DictMaterials || !unit->ActiveInHierarchy())
        return;
    RecolourSubtree(*unit, int(state));
}

// The active renderers of the subtree in hierarchy order, each slot mapped to its source's copy.
void BIMBridgeProgressPresent::RecolourSubtree(engine::Node& node, int state)
{
    if (auto* renderer = node.GetComponent<engine::MeshRenderer>(); renderer && renderer->IsEnabled()) {
        for (std::shared_ptr<engine::Material>& slot : renderer->sharedMaterials) {
            if (!slot)
                continue;
            bool found = false;
            const std::shared_ptr<engine::Material>* copy = m_DictMaterials->CopyFor(slot.get(), state, found);
            if (!found)
                engine::LogError("Can not find source material! " + slot->name);
            else if (copy && *copy != slot)
                slot = *copy;
        }
    }
    for (size_t i = 0, n = node.ChildCount(); i < n; ++i)
        if (engine::Node* child = node.GetChild(i); child && child->ActiveSelf())
            RecolourSubtree(*child, state);
}

void BIMBridgeProgressPresent::ResetModelMaterial()
{
    engine::Node* root = m_BridgeRoot.Get();
    if (!root || !m_DictMaterials || !root->ActiveInHierarchy())
        return;
    // Only active units are coloured: walking down active nodes answers that for each unit.
    const int none = int(BridgeUnitState::None);
    for (size_t i = 0; i < root->ChildCount(); ++i) {
        engine::Node* subProject = root->GetChild(i);
        if (!subProject->ActiveSelf())
            continue;
        for (size_t j = 0; j < subProject->ChildCount(); ++j) {
            engine::Node* type = subProject->GetChild(j);
            if (!type->ActiveSelf())
                continue;
            for (size_t k = 0; k < type->ChildCount(); ++k)
                if (engine::Node* unit = type->GetChild(k); unit->ActiveSelf() && !unit->IsDestroyed())
                    RecolourSubtree(*unit, none);
        }
    }
}

void BIMBridgeProgressPresent::ApplyDataToModel()
{
    engine::Node* root = m_BridgeRoot.Get();
    if (ClassExtention::IsNull<BIMBridgeProgressDict>(m_DictQueryProgressRateSummaryResult) || !root)
        return;
    ResetModelMaterial();
    for (const auto& [bimId, result] : m_DictQueryProgressRateSummaryResult->results) {
        engine::Node* node = root->FindChild(bimId);
        if (!node) {
            engine::LogError("Can not find bridge model! " + bimId);
            continue;
        }
        SyncDataToModel(result, node);
    }
}

void BIMBridgeProgressPresent::SyncDataToModel(const QueryBridgeBimSchemeResult& result, engine::Node* root)
{
    if (!root)
        return;
    std::vector<std::pair<engine::Node*, BridgeUnitState>> pending;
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
        const bool whole = type.bridge_component_type == BridgeUnitType::JL || type.bridge_component_type == BridgeUnitType::QM;
        if (whole)
            continue;
        for (const auto& c : components)
            if (c.bridge_component_state != BridgeUnitState::Finished)
                allOthersFinished = false;
        const std::string_view member = app::ToString(type.bridge_component_type);
        if (member.empty())
            continue; // a type without a member has no node
        engine::Node* typeNode = type.bridge_component_type == BridgeUnitType::YZL ? nullptr : root->FindChild(member);
        for (const auto& c : components) {
            engine::Node* node = nullptr;
            if (type.bridge_component_type == BridgeUnitType::YZL) {
                for (engine::Node* beams : root->Children())
                    if (beams->GetName().rfind(member, 0) == 0)
                        if ((node = ComponentChild(beams, c.bridge_component_number)))
                            break;
            } else {
                node = ComponentChild(typeNode, c.bridge_component_number);
            }
            if (!node) {
                engine::LogError("Can not find child " + root->GetName() + "/" + std::string(member) + "/"
                    + c.bridge_component_number);
                continue;
            }
            if (!pendingIndex.Insert(node)) {
                engine::LogError(ThreeNames(*node) + " has been added already!");
                continue;
            }
            pending.emplace_back(node, c.bridge_component_state);
        }
    }
    if (engine::Node* other = root->FindChild("OTHER")) {
        const BridgeUnitState state = allOthersFinished && !noComponents ? BridgeUnitState::Finished : BridgeUnitState::None;
        for (engine::Node* child : other->Children())
            SetUnitState(child, state);
    }
    if (engine::Node* qm = root->FindChild("QM")) {
        BridgeUnitState state = BridgeUnitState::None;
        for (const app::QueryBridgeBimSchemeData& type : result.details)
            if (type.bridge_component_type == BridgeUnitType::QM) {
                if (!type.bridge_component_number_process.empty())
                    state = type.bridge_component_number_process.front().bridge_component_state;
                break;
            }
        for (engine::Node* child : qm->Children())
            SetUnitState(child, state);
    }
    for (const auto& [node, state] : pending)
        SetUnitState(node, state);
}

void BIMBridgeProgressPresent::ShowBridgeProgress(int, QMsg* msg)
{
    const int* value = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(value))
        return;
    bEnabled(*value != 0);
}

void BIMBridgeProgressPresent::OnEnabled()
{
    ApplyDataToModel();
}

void BIMBridgeProgressPresent::OnClosed()
{
    UnRegisterEvent<&BIMBridgeProgressPresent::ShowBridgeProgress>(QEventID::ShowBridgeProgress);
    m_Config.reset();
    m_ModelRootObj.Reset();
    m_BridgeRoot.Reset();
    m_DictQueryProgressRateSummaryResult.reset();
    m_DictMaterials.reset();
}

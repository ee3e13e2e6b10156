/*
 * Colours the bridge model by its material summary, swapping each renderer slot between a source
 * material and its see-through copies. Set-up waits for four conditions, one of which this present
 * meets itself by requesting the summary. When all are in, the copies are made and registered, and
 * only then is the present initialised. Enabling it resets the model and applies the summary,
 * sub-project by sub-project.
 */
#include "BIMBridgeMaterialPresent.h"

#include "BridgeModelWalk.h"
#include "BridgeUnitTypeNames.h"

#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"

#include "engine/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

#include <string_view>

using ICT = InternalConditionType;

namespace {

// One see-through copy: the ending added to the source's name, and its colour. The place in kLooks
// fixes the registry kind, so the order of the rows must match the material states.
struct CopyLook {
    const char* suffix;
    engine::Color color;
};

// States 1, 2 and 3: white, green and red, each at alpha 0.25.
const CopyLook kLooks[] = {
    { BIMBridgeMaterialPresent::POST_NAME_TRANSPARENT, { 1, 1, 1, 0.25f } },
    { BIMBridgeMaterialPresent::POST_NAME_TRANSPARENT_GREEN, { 0, 1, 0, 0.25f } },
    { BIMBridgeMaterialPresent::POST_NAME_TRANSPARENT_RED, { 1, 0, 0, 0.25f } },
};

} // namespace

void BIMBridgeMaterialPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    AddInternalCondition(ICT::BIM_CONFIG_LOADED, true);
    AddInternalCondition(ICT::DYNAMIC_SCENE_LOADED, true);
    AddInternalCondition(ICT::BIM_BRIDGE_MODEL_MATERIAL, true);
    AddInternalCondition(ICT::BIM_BRIDGE_MATERIAL_SUMMARY, true);
    RegisterEvent<&BIMBridgeMaterialPresent::OnBridgeMaterialSummaryLoaded>(QEventID::OnBridgeMaterialSummaryLoaded);
    RegisterEvent<&BIMBridgeMaterialPresent::ShowBridgeMaterial>(QEventID::ShowBridgeMaterial);
    m_ShaderTransparent = engine::Shader::Find(SHADER_TRANSPARENT);
    if (onInitFinished)
        onInitFinished({});
    // Sent last, when the handler for the answer is registered and the condition it finishes has
    // been added.
    SendEvent(QEventID::RequestBridgeMaterialSummary);
}

void BIMBridgeMaterialPresent::OnBridgeMaterialSummaryLoaded(int, QMsg* msg)
{
    auto* answer = msg ? msg->Body.As<QueryBridgeMaterialSummaryResponse>() : nullptr;
    if (ClassExtention::IsNull<QueryBridgeMaterialSummaryResponse>(answer)) {
        // The condition is reported as failed instead of being left open.
        OnInternalConditionFinished(ICT::BIM_BRIDGE_MATERIAL_SUMMARY, false);
        return;
    }
    auto dict = std::make_shared<BridgeMaterialSummaryDict>();
    // Records without an id are skipped, because ApplyDataToModel finds the sub-project's node by
    // that id.
    for (const QueryBridgeMaterialSummaryResult& result : answer->result)
        if (!result.bridge_project_bim_id.empty())
            dict->results.insert(result.bridge_project_bim_id, result);
    OnInternalConditionFinished(ICT::BIM_BRIDGE_MATERIAL_SUMMARY, true, QBody(dict));
}

void BIMBridgeMaterialPresent::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    // A condition that is not in the map gives an empty body, so the lookups below need no check
    // of their own.
    auto data = [&](const char* name) {
        const InternalConditionData* c = conditions.get(std::string(name));
        return c ? c->data : QBody();
    };
    m_Config = data(ICT::BIM_CONFIG_LOADED).Share<BIMBridgeConfig>();
    QBody scene = data(ICT::DYNAMIC_SCENE_LOADED);
    auto* handle = scene.As<engine::Handle<engine::Node>>();
    engine::Node* model = handle ? handle->Get() : nullptr;
    m_ModelRootObj = model;
    m_DictQueryBridgeMaterialSummaryResult = data(ICT::BIM_BRIDGE_MATERIAL_SUMMARY).Share<BridgeMaterialSummaryDict>();
    // Without this node the present is not initialised. Its children are the sub-projects, named
    // by bridge_project_bim_id.
    engine::Node* bridges = model ? model->Find("Model/Bridges") : nullptr;
    if (!bridges) {
        engine::LogError("Can not find Model/Bridges!");
        return;
    }
    m_BridgeRoot = bridges;
    // The copies have to exist before bInit, since SetMaterialState can only hand out copies that
    // are already registered.
    GeneratMaterialsCache(data(ICT::BIM_BRIDGE_MODEL_MATERIAL).Share<BIMBridgeModelMaterials>());
    bInit(true);
}

void BIMBridgeMaterialPresent::GeneratMaterialsCache(const std::shared_ptr<BIMBridgeModelMaterials>& dictMaterials)
{
    if (!dictMaterials) {
        engine::LogError("Material dictionary is null!");
        return;
    }
    m_DictMaterials = dictMaterials;
    BIMBridgeMaterialRegistry& registry = dictMaterials->registry;
    for (const auto& [name, source] : dictMaterials->dictMaterials) {
        // Copies are made once per source and opening.
        if (registry.HasCopy(source.get(), kFirstKind))
            continue;
        // Row i becomes kind kFirstKind + i, which is state i + 1. For a source named "Steel", i =
        // 1 makes "SteelTransparent_Green", shown by state 2.
        for (int i = 0; i < 3; ++i) {
            auto copy = std::make_shared<engine::Material>(*source);
            copy->name = name + kLooks[i].suffix;
            if (m_ShaderTransparent)
                copy->SetShader(m_ShaderTransparent);
            copy->SetColor("_Color", kLooks[i].color);
            registry.AddCopy(source, kFirstKind + i, std::move(copy));
        }
    }
}

// Puts one component into a state by replacing its shared material slots; the materials themselves
// are not changed. A component that is inactive in the hierarchy is skipped and keeps what it
// wears.
void BIMBridgeMaterialPresent::SetMaterialState(engine::Node* unit, int state)
{
    if (!unit) {
        engine::LogError("Unit is null. ");
        return;
    }
    if (!m_DictMaterials || !unit->ActiveInHierarchy())
        return;
    // Each slot goes to its source's copy of the state; a material of no recorded source keeps
    // its slot. The registry knows copies by object, so a model material whose own name holds
    // "Transparent" stays a source of its own.
    bridgewalk::ForEachActiveRenderer(*unit, [&](engine::MeshRenderer& renderer) {
        for (std::shared_ptr<engine::Material>& slot : renderer.sharedMaterials) {
            if (!slot)
                continue;
            const std::shared_ptr<engine::Material>* target = nullptr;
            // State 3 asks for kind kFirstKind + 2. Values outside 1 to 3, such as 0, lead back to
            // the source, also from a copy made by another mode.
            if (state >= 1 && state <= 3) {
                bool found = false;
                target = m_DictMaterials->CopyFor(slot.get(), kFirstKind + state - 1, found);
            } else {
                target = m_DictMaterials->SourceFor(slot.get());
            }
            // A null target leaves the slot as it is, and an equal one saves the write.
            if (target && *target != slot)
                slot = *target;
        }
    });
}

void BIMBridgeMaterialPresent::ResetModelMaterial()
{
    if (engine::Node* root = m_BridgeRoot.Get())
        bridgewalk::ForEachComponent(*root, [this](engine::Node* unit) { SetMaterialState(unit, 0); });
}

void BIMBridgeMaterialPresent::ApplyDataToModel()
{
    engine::Node* root = m_BridgeRoot.Get();
    if (!m_DictQueryBridgeMaterialSummaryResult || !root)
        return;
    // Clears the colours of an earlier pass first, so active components of sub-projects without a
    // summary show their source materials and not old colours.
    ResetModelMaterial();
    for (const auto& [bimId, result] : m_DictQueryBridgeMaterialSummaryResult->results) {
        engine::Node* node = root->FindChild(bimId);
        // A sub-project missing from the model costs only a warning; the others are still
        // coloured.
        if (!node) {
            engine::LogWarning("Bridge model has not been loaded! " + bimId);
            continue;
        }
        SyncDataToModel(result, node);
    }
}

// Works in three passes, each overwriting the one before: all components white, then the normal
// numbers green, then the exceeded ones red. Expects the components two levels below root, under a
// node for each type.
void BIMBridgeMaterialPresent::SyncDataToModel(const QueryBridgeMaterialSummaryResult& result, engine::Node* root)
{
    if (!root)
        return;
    for (engine::Node* type : root->Children())
        for (engine::Node* unit : type->Children())
            SetMaterialState(unit, 1);
    auto mark = [&](const QueryBridgeMaterialSummaryData& type, const std::vector<std::string>& numbers, int state) {
        const std::string_view member = app::ToString(type.bridge_component_type);
        // YZL components are not looked up under a type node but through FindBeam, from the
        // sub-project's root. The other types need a child named like the type.
        engine::Node* typeNode = type.bridge_component_type == BridgeUnitType::YZL ? nullptr : root->FindChild(member);
        for (const std::string& number : numbers) {
            engine::Node* node = type.bridge_component_type == BridgeUnitType::YZL
                ? bridgewalk::FindBeam(*root, member, number)
                : bridgewalk::ComponentChild(typeNode, number);
            // A type without a name counts as not found, whatever the lookup gave. The remaining
            // numbers are still handled.
            if (!node || member.empty()) {
                engine::LogError("Can not find child " + root->GetName() + "/" + std::string(member) + "/" + number);
                continue;
            }
            SetMaterialState(node, state);
        }
    };
    // The green pass runs over all types before the red one starts, so a component listed in both
    // ends up red.
    for (const QueryBridgeMaterialSummaryData& type : result.details)
        mark(type, type.bridge_component_number_normal, 2);
    for (const QueryBridgeMaterialSummaryData& type : result.details)
        mark(type, type.bridge_component_number_exceed, 3);
}

void BIMBridgeMaterialPresent::ShowBridgeMaterial(int, QMsg* msg)
{
    const int* value = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(value))
        return;
    // A non-zero value enables the mode. OnEnabled applies the colours, while OnDisabled is empty
    // and does not put the sources back.
    bEnabled(*value != 0);
}

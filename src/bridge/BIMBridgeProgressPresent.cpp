#include "BIMBridgeProgressPresent.h"

#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"

#include "engine/Log.h"

using ICT = InternalConditionType;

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
    GeneratMaterialsCache(data(ICT::BIM_BRIDGE_MODEL_MATERIAL).Share<BIMBridgeModelMaterials>(), m_Config->dictBridgeUnitStateData);
    bInit(true);
}

void BIMBridgeProgressPresent::ApplyDataToModel()
{
    engine::Node* root = m_BridgeRoot.Get();
    if (ClassExtention::IsNull<BIMBridgeProgressDict>(m_DictQueryProgressRateSummaryResult) || !root)
        return;
    m_Colouring.ApplyToModel(root, m_DictQueryProgressRateSummaryResult->results);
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
    m_Colouring.Clear();
}

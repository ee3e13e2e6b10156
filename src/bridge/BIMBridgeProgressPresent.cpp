/*
 * Paints the bridge model from the state record that the view keeps filling. The four conditions
 * deliver config, model, materials and states; once they are in, the colour copies are built. From
 * then on the show event only switches the enabled state, and OnEnabled does the painting.
 */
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
    BridgeStateColouring::Inputs inputs;
    const bool complete = BridgeStateColouring::ReadInputs(conditions, inputs);
    // Config and model are taken even when an input is missing, but m_BridgeRoot is not, so
    // ApplyDataToModel still returns early in that case.
    m_Config = inputs.config;
    m_ModelRootObj = inputs.model;
    if (const InternalConditionData* progress = conditions.get(std::string(ICT::BIM_BRIDGE_PROGRESS_DATA)))
        m_DictQueryProgressRateSummaryResult = progress->data.Share<BIMBridgeProgressDict>();
    if (!complete)
        return;
    m_BridgeRoot = inputs.bridges;
    GeneratMaterialsCache(inputs.materials, m_Config->dictBridgeUnitStateData);
    bInit(true);
}

void BIMBridgeProgressPresent::ApplyDataToModel()
{
    engine::Node* root = m_BridgeRoot.Get();
    // The view updates this same record in place, so each enabling paints the states held at that
    // moment.
    if (ClassExtention::IsNull<BIMBridgeProgressDict>(m_DictQueryProgressRateSummaryResult) || !root)
        return;
    m_Colouring.ApplyToModel(root, m_DictQueryProgressRateSummaryResult->results);
}

void BIMBridgeProgressPresent::ShowBridgeProgress(int, QMsg* msg)
{
    const int* value = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(value))
        return;
    // Zero disables and every other value enables, so 1 and -1 act alike.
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

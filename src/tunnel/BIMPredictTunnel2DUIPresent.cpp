#include "BIMPredictTunnel2DUIPresent.h"

#include "BIMTunnel2DUIModule.h"

#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"
#include "framework/UIMgr.h"

#include "engine/Log.h"

void BIMPredictTunnel2DUIPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    AddInternalCondition(InternalConditionType::BIM_CONFIG_LOADED, true);
    engine::Handle<BIMPredictTunnel2DUIPresent> self(this);
    UIMgr::OpenPanel(UI_TunnelPrediction::NAME, nullptr, UILevel::Common, [self, onInitFinished](IPanel* panel) {
        BIMPredictTunnel2DUIPresent* present = self.Get();
        if (!present)
            return;
        present->m_PTunnelUI = dynamic_cast<UI_TunnelPrediction*>(panel);
        present->ApplySubUnit();
        if (onInitFinished)
            onInitFinished({});
    });
}

void BIMPredictTunnel2DUIPresent::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    const InternalConditionData* config = conditions.get(std::string(InternalConditionType::BIM_CONFIG_LOADED));
    auto baseConfig = config ? config->data.Share<BIMTunnelBaseConfig>() : nullptr;
    if (ClassExtention::IsNull<BIMTunnelBaseConfig>(baseConfig))
        return;
    m_SubUnitID = baseConfig->SubUnitID;
    ApplySubUnit();
}

// The detail and progress replies carry the opened sub-unit, also before any refresh.
void BIMPredictTunnel2DUIPresent::ApplySubUnit()
{
    if (UI_TunnelPrediction* panel = m_PTunnelUI.Get(); panel && m_SubUnitID != 0)
        panel->SetTunnelSubID(m_SubUnitID);
}

void BIMPredictTunnel2DUIPresent::Refresh(QBody body)
{
    auto data = body.Share<BIMTunnel2DUIModule::TunnelBIM2DUIModuleData>();
    if (ClassExtention::IsNull<BIMTunnel2DUIModule::TunnelBIM2DUIModuleData>(data))
        return;
    engine::LogInfo("PTPS2DUIPresent RefreshData");
    auto panelData = std::make_shared<UI_TunnelPredictionData>();
    panelData->SubUnitData = data->SubUnitInfo;
    if (auto config = data->Config.Share<BIMTunnelBaseConfig>()) {
        panelData->UnitID = config->UnitID;
        panelData->SubUnitID = config->SubUnitID;
    }
    if (data->ProgressState && !data->ProgressState->result.empty())
        panelData->Pdata = std::make_shared<TunnelBuildSummaryResult>(data->ProgressState->result.front());
    if (data->CompleteProgressInfo && !data->CompleteProgressInfo->result.empty())
        panelData->Progress = std::make_shared<TunnelSubUnitProgress>(data->CompleteProgressInfo->result.front());
    if (UI_TunnelPrediction* panel = m_PTunnelUI.Get())
        panel->RefreshData(panelData);
}

void BIMPredictTunnel2DUIPresent::CloseViewModulePresent()
{
    UIMgr::ClosePanel(UI_TunnelPrediction::NAME);
    m_PTunnelUI.Reset();
    m_SubUnitID = 0;
}

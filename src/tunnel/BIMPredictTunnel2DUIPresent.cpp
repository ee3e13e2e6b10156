#include "BIMPredictTunnel2DUIPresent.h"

#include "BIMTunnel2DUIModule.h"

#include "framework/ClassExtention.h"
#include "framework/UIMgr.h"

#include "engine/Log.h"

void BIMPredictTunnel2DUIPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    engine::Handle<BIMPredictTunnel2DUIPresent> self(this);
    UIMgr::OpenPanel(UI_TunnelPrediction::NAME, nullptr, UILevel::Common, [self, onInitFinished](IPanel* panel) {
        BIMPredictTunnel2DUIPresent* present = self.Get();
        if (!present)
            return;
        present->m_PTunnelUI = dynamic_cast<UI_TunnelPrediction*>(panel);
        if (onInitFinished)
            onInitFinished({});
    });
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
}

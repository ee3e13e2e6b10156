#include "BIMTunnel2DUIPresent.h"

#include "BIMTunnel2DUIModule.h"

#include "framework/ClassExtention.h"
#include "framework/UIMgr.h"

#include "engine/Log.h"

void BIMTunnel2DUIPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    engine::LogInfo("TPS2DUIPresent InitComp");
    engine::Handle<BIMTunnel2DUIPresent> self(this);
    UIMgr::OpenPanel(UI_BIMTunnel::NAME, nullptr, UILevel::Common, [self, onInitFinished](IPanel* panel) {
        BIMTunnel2DUIPresent* present = self.Get();
        if (!present)
            return;
        // A panel of another class counts as none.
        present->m_TunnelUI = dynamic_cast<UI_BIMTunnel*>(panel);
        if (onInitFinished)
            onInitFinished({});
    });
}

void BIMTunnel2DUIPresent::Refresh(QBody body)
{
    engine::LogInfo("TPS2DUIPresent RefreshData");
    auto data = body.Share<BIMTunnel2DUIModule::TunnelBIM2DUIModuleData>();
    if (ClassExtention::IsNull<BIMTunnel2DUIModule::TunnelBIM2DUIModuleData>(data))
        return;
    auto panelData = std::make_shared<UI_BIMTunnelData>();
    panelData->SubUnitData = data->SubUnitInfo;
    panelData->Config = data->Config.Share<BIMTunnelConfig>();
    if (data->ProgressState && !data->ProgressState->result.empty())
        panelData->Pdata = std::make_shared<TunnelBuildSummaryResult>(data->ProgressState->result.front());
    if (data->CompleteProgressInfo && !data->CompleteProgressInfo->result.empty())
        panelData->Progress = std::make_shared<TunnelSubUnitProgress>(data->CompleteProgressInfo->result.front());
    if (UI_BIMTunnel* panel = m_TunnelUI.Get())
        panel->RefreshData(panelData);
}

void BIMTunnel2DUIPresent::CloseViewModulePresent()
{
    UIMgr::ClosePanel(UI_BIMTunnel::NAME);
    m_TunnelUI.Reset();
}

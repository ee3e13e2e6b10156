/*
 * Waits for the rock levels and the model, then listens for loaded rock records and opens the
 * panel. A record that arrives is not written into the panel from here: it goes out again as
 * ShowInfoPanel with the record as its body.
 */
#include "BIMTunnelRockInfoPresent.h"

#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"
#include "framework/UIMgr.h"

#include "engine/Node.h"

void BIMTunnelRockInfoPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    AddInternalCondition(InternalConditionType::BIM_TUNNEL_ROCK_LEVEL, true);
    AddInternalCondition(InternalConditionType::MODEL_LOAD_SUCCESS, true);
    if (onInitFinished)
        onInitFinished({});
}

void BIMTunnelRockInfoPresent::OnAllInternalConditionsFinished(InternalConditionMap&)
{
    // Conditions that finish more than once must not register the handler a second time.
    if (!HasPrivateEvent(int(QEventID::OnTunnelRockInfoLoaded)))
        RegisterEvent<&BIMTunnelRockInfoPresent::OnTunnelRockInfoLoaded>(QEventID::OnTunnelRockInfoLoaded);
    // The panel arrives through a callback, which captures a handle instead of this and gives up
    // if the present is gone by then.
    engine::Handle<BIMTunnelRockInfoPresent> self(this);
    UIMgr::OpenPanel<UI_TunnelRockInfo>(UI_UnitInfoBase::NAME, nullptr, UILevel::Common, [self](IPanel* panel) {
        BIMTunnelRockInfoPresent* present = self.Get();
        auto* info = dynamic_cast<UI_TunnelRockInfo*>(panel);
        if (!present || !info)
            return;
        present->m_Panel = info;
        info->GetNode()->SetAsFirstSibling();
        present->m_bInitialized = true;
    });
}

void BIMTunnelRockInfoPresent::OnTunnelRockInfoLoaded(int, QMsg* msg)
{
    auto record = msg ? msg->Body.Share<UI_TunnelRockInfoData>() : nullptr;
    if (ClassExtention::IsNull<UI_TunnelRockInfoData>(record))
        return;
    SendEvent(QEventID::ShowInfoPanel, record);
}

void BIMTunnelRockInfoPresent::CloseViewModulePresent()
{
    UIMgr::ClosePanel(UI_TunnelRockInfo::NAME);
    m_Panel.Reset();
    m_bInitialized = false;
}

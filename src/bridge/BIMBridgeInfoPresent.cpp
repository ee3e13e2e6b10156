/*
 * Opens the info panel once the scene and the progress data are both in, and holds it by handle.
 * Each loaded component detail is passed on as a ShowInfoPanel event. Closing drops the panel and
 * the event handlers.
 */
#include "BIMBridgeInfoPresent.h"

#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"
#include "framework/UIMgr.h"

#include "engine/Node.h"

using ICT = InternalConditionType;

void BIMBridgeInfoPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    AddInternalCondition(ICT::DYNAMIC_SCENE_LOADED, true);
    AddInternalCondition(ICT::BIM_BRIDGE_PROGRESS_DATA, true);
    // Registered only if no such handler is there yet, so a repeated set-up does not add a second
    // one.
    if (!HasPrivateEvent(int(QEventID::OnBridgeBimDetailSchemeLoaded)))
        RegisterEvent<&BIMBridgeInfoPresent::OnProjectInfoBridgeComponentRateDailyDetailLoaded>(
            QEventID::OnBridgeBimDetailSchemeLoaded);
    if (onInitFinished)
        onInitFinished({});
}

void BIMBridgeInfoPresent::OnAllInternalConditionsFinished(InternalConditionMap&)
{
    if (m_Panel)
        return;
    // The panel may open after this present is gone, so the callback holds a handle and checks it
    // before use.
    engine::Handle<BIMBridgeInfoPresent> self(this);
    UIMgr::OpenPanel<UI_BridgeInfo>(UI_UnitInfoBase::NAME, nullptr, UILevel::Common, [self](IPanel* panel) {
        BIMBridgeInfoPresent* present = self.Get();
        auto* info = dynamic_cast<UI_BridgeInfo*>(panel);
        if (!present || !info)
            return;
        present->m_Panel = info;
        info->GetNode()->SetAsFirstSibling();
        present->bInit(true);
    });
}

void BIMBridgeInfoPresent::OnProjectInfoBridgeComponentRateDailyDetailLoaded(int, QMsg* msg)
{
    auto record = msg ? msg->Body.Share<UI_BridgeInfoData>() : nullptr;
    if (ClassExtention::IsNull<UI_BridgeInfoData>(record))
        return;
    SendEvent(QEventID::ShowInfoPanel, record);
}

void BIMBridgeInfoPresent::OnClosed()
{
    UIMgr::ClosePanel(UI_BridgeInfo::NAME);
    m_Panel.Reset();
    UnRegisterAllEvent();
}

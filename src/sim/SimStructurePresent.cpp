/*
 * Connects the structure list panel with the content it shows. The panel opens asynchronously, so
 * content and panel can arrive in either order: the content is kept in m_Result, and it reaches
 * the panel from the event handler when the present is initialised, or else from OnEnabled.
 */
#include "SimStructurePresent.h"

#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"
#include "framework/QEventID.h"
#include "framework/QMsg.h"
#include "framework/UIMgr.h"

void SimStructurePresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    bEnabled(true);
    AddInternalCondition(InternalConditionType::BIM_SCENE_LOADED, true);
    RegisterEvent<&SimStructurePresent::RefreshParamsStructurePanel>(QEventID::RefreshParamsStructurePanel);
    if (onInitFinished)
        onInitFinished({});
}

void SimStructurePresent::OnAllInternalConditionsFinished(InternalConditionMap&)
{
    // The flag keeps repeated calls from opening a second panel; OnClosed clears it for the next
    // opening.
    if (m_bPanelRequested)
        return;
    m_bPanelRequested = true;
    // The callbacks may run after the present is gone, so they hold a handle and check it.
    engine::Handle<SimStructurePresent> self(this);
    UIMgr::OpenPanel(
        UI_SimStructure::NAME, nullptr, UILevel::Common,
        [self](IPanel* panel) {
            SimStructurePresent* present = self.Get();
            auto* structures = dynamic_cast<UI_SimStructure*>(panel);
            if (!present || !structures)
                return;
            present->m_Panel = structures;
            present->bInit(true);
        },
        [self] {
            if (SimStructurePresent* present = self.Get())
                present->bInit(false);
        });
}

void SimStructurePresent::RefreshParamsStructurePanel(int, QMsg* msg)
{
    std::shared_ptr<QuerySimStructureResult> content = msg ? msg->Body.Share<QuerySimStructureResult>() : nullptr;
    if (ClassExtention::IsNull<QuerySimStructureResult>(content.get()))
        return;
    m_Result = content;
    // Until the panel has arrived the content is just stored.
    if (bInit())
        if (UI_SimStructure* panel = m_Panel.Get())
            panel->Refresh(m_Result);
}

void SimStructurePresent::OnEnabled()
{
    if (UI_SimStructure* panel = m_Panel.Get())
        panel->Refresh(m_Result);
}

void SimStructurePresent::OnClosed()
{
    m_Result.reset();
    UIMgr::ClosePanel(UI_SimStructure::NAME);
    m_Panel.Reset();
    m_bPanelRequested = false;
}

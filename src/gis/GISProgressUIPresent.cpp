/*
 * Opens one panel when the configuration condition is met and keeps a handle to it for Panel().
 * The request flag guards the time between asking for the panel and its callback, when the handle
 * is still empty.
 */
#include "GISProgressUIPresent.h"

#include "UI_GISProgress.h"

#include "app/InternalConditionType.h"

#include "framework/UIMgr.h"

void GISProgressUIPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    AddInternalCondition(InternalConditionType::BIM_CONFIG_LOADED, true);
    if (onInitFinished)
        onInitFinished({});
}

void GISProgressUIPresent::OnAllInternalConditionsFinished(InternalConditionMap&)
{
    if (m_bPanelRequested)
        return;
    m_bPanelRequested = true;
    engine::Handle<GISProgressUIPresent> self(this);
    UIMgr::OpenPanel(UI_GISProgress::NAME, nullptr, UILevel::PopUI, [self](IPanel* panel) {
        if (GISProgressUIPresent* present = self.Get())
            present->m_Panel = dynamic_cast<UI_GISProgress*>(panel);
    });
}

void GISProgressUIPresent::CloseViewModulePresent()
{
    UIMgr::ClosePanel(UI_GISProgress::NAME);
    m_Panel.Reset();
    // Cleared together with the handle, so the next opening can ask for the panel again.
    m_bPanelRequested = false;
}

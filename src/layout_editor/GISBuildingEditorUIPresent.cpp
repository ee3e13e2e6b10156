/*
 * Holds the bar panel through a handle that is filled when UIMgr delivers the panel to a callback,
 * so a refresh or a mode event that comes earlier does nothing. Closing closes the panel by name,
 * drops the event and clears the handle.
 */
#include "GISBuildingEditorUIPresent.h"

#include "framework/UILevel.h"
#include "framework/UIMgr.h"

#include "engine/Node.h"

void GISBuildingEditorUIPresent::OnAwake()
{
    QViewModulePresentBase::OnAwake();
    RegisterEvent<&GISBuildingEditorUIPresent::EnterBuildingEditorMode>(QEventID::EnterBuildingEditorMode);
}

void GISBuildingEditorUIPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    // The panel may arrive after this present is gone; the callback then stops at once, without
    // calling onInitFinished.
    engine::Handle<GISBuildingEditorUIPresent> self(this);
    UIMgr::OpenPanel(UI_BuildingEditorGroup::NAME, nullptr, UILevel::Common, [self, onInitFinished](IPanel* panel) {
        GISBuildingEditorUIPresent* present = self.Get();
        if (!present)
            return;
        present->m_EditorUI = dynamic_cast<UI_BuildingEditorGroup*>(panel);
        if (UI_BuildingEditorGroup* bar = present->m_EditorUI.Get())
            bar->GetNode()->SetActive(false);
        if (onInitFinished)
            onInitFinished({});
    });
}

void GISBuildingEditorUIPresent::Refresh(QBody data)
{
    const auto* box = data.As<GISBuildingEditorUIPresentData>();
    UI_BuildingEditorGroup* bar = m_EditorUI.Get();
    if (!box || !bar)
        return;
    // With no structures the bar still gets a refresh, carrying an empty body.
    bar->RefreshUIData(box->BuildingData ? QBody(box->BuildingData) : QBody());
}

void GISBuildingEditorUIPresent::EnterBuildingEditorMode(int, QMsg*)
{
    if (UI_BuildingEditorGroup* bar = m_EditorUI.Get())
        bar->GetNode()->SetActive(true);
}

void GISBuildingEditorUIPresent::CloseViewModulePresent()
{
    UIMgr::ClosePanel(UI_BuildingEditorGroup::NAME);
    UnRegisterEvent<&GISBuildingEditorUIPresent::EnterBuildingEditorMode>(QEventID::EnterBuildingEditorMode);
    m_EditorUI.Reset();
}

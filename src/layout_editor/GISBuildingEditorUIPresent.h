#pragma once
// Opens the editor bar (UI_BuildingEditorGroup) hidden, shows it when the editor mode is entered
// (9050) and fills it with the proposed structures.

#include "UI_BuildingEditorGroup.h"

#include "app/PostUrlResponses.h"

#include "framework/QMsg.h"
#include "framework/QViewModulePresentBase.h"

#include <memory>

struct GISBuildingEditorUIPresentData {
    std::shared_ptr<QueryProjectLibraryProposedStructuresResponse> BuildingData;
};

class GISBuildingEditorUIPresent : public QViewModulePresentBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAwake() override;
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody data) override;
    void CloseViewModulePresent() override;

    UI_BuildingEditorGroup* EditorUI() const { return m_EditorUI.Get(); }

private:
    void EnterBuildingEditorMode(int, QMsg* msg);

    engine::Handle<UI_BuildingEditorGroup> m_EditorUI;
};

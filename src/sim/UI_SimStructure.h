#pragma once
// The simulation's structure list: a panel that slides in from the left with one editable row per
// structure (name, type, start and end chainage, delete, detail), a new-structure button and the
// scene's save and reset buttons. Selecting a row selects its structure through host command
// 11002; hiding the panel clears the selection.

#include "QuerySimStructureResponse.h"

#include "framework/UIPanel.h"

#include "engine/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

#include <memory>
#include <string>
#include <vector>

class UI_SimStructure : public UIPanel {
public:
    static inline const std::string NAME = "UI_SimStructure";
    static constexpr float POSITION_SHOW = 0.0f;
    static constexpr float POSITION_HIDE = -400.0f;
    static inline const std::string NEW_STRUCTURE_NAME = "新单位工程";
    static inline const std::string NEW_STRUCTURE_EXTENSION = "{\"span\":2}";
    static constexpr const char* PARSE_ERROR = "Can not parse to float! ";

    engine::Handle<engine::ui::Button> Button_Hide;
    engine::Handle<engine::ui::Button> Button_Show;
    engine::Handle<engine::ui::Button> Button_New;
    engine::Handle<engine::ui::ScrollRect> ScrollView_Location;
    engine::Handle<engine::ui::RectTransform> LayoutGourp_Content;
    engine::Handle<engine::ui::Toggle> Toggle_Loaction;
    engine::Handle<engine::ui::Button> Button_SaveScene;
    engine::Handle<engine::ui::Button> Button_LoadScene;
    engine::Handle<engine::ui::Button> Button_ResetScene;
    engine::Handle<engine::ui::Button> Button_ChangeScene;
    float durationAnim = 0.5f;

    void OnShow() override { }
    void OnHide() override { }
    void ClearUIComponents() override;
    // Takes the row holder's group, slides in and wires the buttons; the row template leaves the list.
    void OnInit(std::shared_ptr<IUIData> uiData) override;
    void OnClose() override;

    // Rebuilds the rows from the scene content; none changes nothing.
    void Refresh(const std::shared_ptr<QuerySimStructureResult>& content);
    // Slides in (x 0) or out (x -400); going out switches every row off.
    void Slide(bool show);
    // Runs host command 11001 with a new structure whose tag and id are free in the scene.
    void NewStructure();
    // The new structure at that run time: tag and name "新单位工程" + the seconds, stepped by whole
    // seconds past tags in use; the id the whole seconds, stepped past ids in use.
    static std::shared_ptr<QuerySimStructureData> MakeNewStructure(
        double seconds, const QuerySimStructureResult* content);

    bool IsShown() const { return m_bShow; }
    const std::shared_ptr<QuerySimStructureResult>& Content() const { return m_Content; }
    std::vector<engine::Node*> Rows() const;
    engine::ui::ToggleGroup* Group() const { return m_ToggleGroup.Get(); }

private:
    void AddRow(const std::shared_ptr<QuerySimStructureData>& structure);
    void SendRecordCommand(QEventID id, int command, const QuerySimStructureData* record);

    std::shared_ptr<QuerySimStructureResult> m_Content;
    engine::Handle<engine::ui::ToggleGroup> m_ToggleGroup;
    std::vector<engine::Handle<engine::Node>> m_Rows;
    engine::Tween m_Tweener;
    bool m_bShow = false;
};

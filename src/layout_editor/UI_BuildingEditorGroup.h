#pragma once
// The editor bar: one item per proposed structure, unplaced ones draggable into the scene (9047),
// placed ones dimmed and focused on tap (9082), a delete button with confirmation on the unplaced
// ones, save (9052) and cancel (9051) buttons, and items the host adds (9046) under temporary
// negative ids. Main thread only.

#include "BuildingPlacementRecords.h"

#include "app/PostUrlResponses.h"

#include "framework/QMsg.h"
#include "framework/UIPanel.h"

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <map>
#include <string>
#include <vector>

class UI_BuildingEditorGroup : public UIPanel {
public:
    static inline const std::string NAME = "UI_BuildingEditorGroup";

    engine::Handle<engine::ui::Button> SaveBtn, CancleBtn;
    engine::Handle<engine::ui::RectTransform> GJJGC, CLKF, ZYKF, XMB, BHZ; // types 103, 104, 105, 101, 102
    engine::Handle<engine::ui::RectTransform> Content;

    void OnAwake() override;
    void OnSystemLanguageChanged(LanguageId language) override;
    void ClearUIComponents() override;
    void OnInit(std::shared_ptr<IUIData> uiData) override;
    void OnClose() override;

    void RefreshUIData(const QBody& data);
    void CreateBuildItem(int structuresId, int type, const std::string& name, const std::string& tag, int state, int id,
        int stepIndex, int stepCount, bool atTop, const std::string& stepName);
    void ChangeUIBtnState(int id, bool placed);

    // The actions of the buttons and items, as a tap or drag runs them.
    void OnSave();
    void OnCancle();
    void OnBeginDragItem(int id);
    void OnClickItem(int id);
    void OnDeleteItem(int id);

    const std::map<int, BuildItemUI>& BuildUIDic() const { return m_BuildUIDic; }
    const std::vector<int>& TempList() const { return m_TempList; }
    bool DragLock() const { return m_DragLock; }
    int TempIdenty() const { return m_TempIdenty; }

protected:
    void OnDisable() override;

private:
    void AddNewBuildItem(int, QMsg* msg);
    void PlaceBuildingOnGround(int, QMsg* msg);
    void CancleMovingBuilding(int, QMsg* msg);
    void CanclePlaceBuilding(int, QMsg* msg);
    void GetUnFinishedBuildList(int, QMsg* msg);
    void OnSaveBuildingsData(int, QMsg* msg);
    void RegisterHandlers(bool on);
    void SetDimmed(const BuildItemUI& item, bool dimmed);
    // The drag, tap and delete actions of an item, for its current id.
    void WireItem(const BuildItemUI& item);
    void LabelButtons();

    int m_TempIdenty = 100;
    std::map<int, BuildItemUI> m_BuildUIDic;
    std::vector<int> m_TempList;
    bool m_DragLock = false;
};

/*
 * Declares the panel's widget handles and the state behind its list. OnInit fills that state,
 * OnOpen only brings the full-screen toggle up to date, OnClose removes the entries, and
 * ClearUIComponents drops the handles and the data. A handle may be empty, so the code tests it
 * before use.
 */
#pragma once
// The beam yard's side panel: the yard's name and figures (precast and storage totals) and a
// sliding list of bed camera locations; an entry turned on moves the camera there (12016).

#include "BIMBeamRecords.h"
#include "LocationList.h"

#include "framework/UIPanel.h"

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class UI_BIMBeam : public UIPanel {
public:
    static inline const std::string NAME = "UI_BIMBeam";
    // Taken from LocationList, so the panel's values cannot drift from those the shared slide code
    // uses.
    static constexpr float POSITION_SHOW = LocationList::POSITION_SHOW;
    static constexpr float POSITION_HIDE = LocationList::POSITION_HIDE;
    static constexpr float DEFAULT_CONTENT_HEIGHT = LocationList::DEFAULT_CONTENT_HEIGHT;

    engine::Handle<engine::ui::RectTransform> Location;
    engine::Handle<engine::ui::Button> Button_Hide;
    engine::Handle<engine::ui::Button> Button_Show;
    engine::Handle<engine::ui::Text> Text_ProjectName;
    engine::Handle<engine::ui::Text> Text_Manufacture;
    engine::Handle<engine::ui::Text> Text_Store;
    engine::Handle<engine::ui::RectTransform> Viewport;
    // Parent of the copied entries and the node on which OnInit looks for the toggle group. Every
    // refresh destroys its children, so nothing permanent may be placed under it.
    engine::Handle<engine::ui::RectTransform> LayoutGourp_Project;
    // The entry template; it stays inactive and is only copied.
    engine::Handle<engine::ui::Toggle> Toggle_Project;
    engine::Handle<engine::ui::Text> Text_Name;
    engine::Handle<engine::ui::Text> Text_Content;
    engine::Handle<engine::ui::Image> Image_Tips;
    engine::Handle<engine::ui::Scrollbar> Scrollbar_Location;
    engine::Handle<engine::ui::Image> Image_Selected;
    engine::Handle<engine::ui::ToggleGroup> ToggleGroup_Content;
    engine::Handle<engine::ui::Toggle> Toggle_FullScreen;
    engine::Handle<engine::ui::Button> Button_Progress;
    engine::Handle<engine::ui::Button> Button_Back;

    float durationAnim = LocationList::DURATION_ANIM;

    void ClearUIComponents() override;
    void OnInit(std::shared_ptr<IUIData> uiData) override;
    void OnOpen(std::shared_ptr<IUIData> uiData) override;
    void OnClose() override;
    // Only the labelled figures need translating; the entries show names straight from the data.
    void OnSystemLanguageChanged(LanguageId) override { RefreshProjectPanel(); }

    bool bShow() const { return m_Slide.shown; }
    void bShow(bool value);
    void SwitchStoreRoot(const std::string& length);
    void RefreshProjectPanel();
    void OnClick_Back();

    // The live entries with their locations, in list order.
    std::vector<std::pair<engine::ui::Toggle*, const BIMBeamLocationData*>> Entries() const;
    // Null before OnInit, after data of the wrong type and after ClearUIComponents.
    const std::shared_ptr<UI_BIMBeamData>& Data() const { return m_Data; }

private:
    void RefreshLocations();
    void OnEntryChanged(engine::ui::Toggle* toggle, bool isOn);

    std::shared_ptr<UI_BIMBeamData> m_Data;
    LocationList::Slide m_Slide;
    // A vector, to keep the order of arrayBeamLocationData. Each location is a copy, and the
    // toggle is a handle because its node can be destroyed elsewhere.
    std::vector<std::pair<engine::Handle<engine::ui::Toggle>, BIMBeamLocationData>> m_DictLocationToggle;
};

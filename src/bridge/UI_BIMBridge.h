/*
 * Declares a panel whose sub-project entries live in one map keyed by bridge project id, each
 * pairing a toggle with its record. The entry handler and the lookup take that id, so ids are the
 * link between host requests, toggles and records. Slide positions, timing and the scroll ratio
 * come from LocationList, and the slide state held here is what tells whether the panel is out.
 */
#pragma once
// The bridge side panel: the unit's name, chainage range and length, a progress-summary button
// (2003), a terrain toggle (5002), a back button to the GIS and a sliding list with one entry per
// answered sub-project; an entry turned on shows its chainage details, moves the camera (10017)
// and tells the host (2004). One entry always stays on after the first choice.

#include "BridgeRecords.h"
#include "LocationList.h"

#include "app/BIMConfig.h"

#include "framework/UIPanel.h"

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A forward declaration is enough because only a pointer to it appears in this header.
struct BIMBridgeProgressDict;

class UI_BIMBridge : public UIPanel {
public:
    static inline const std::string NAME = "UI_BIMBridge";
    // These three repeat LocationList's values by reference, so a change there reaches this panel
    // too.
    static constexpr float POSITION_SHOW = LocationList::POSITION_SHOW;
    static constexpr float POSITION_HIDE = LocationList::POSITION_HIDE;
    static constexpr float DEFAULT_CONTENT_HEIGHT = LocationList::DEFAULT_CONTENT_HEIGHT;

    std::shared_ptr<UI_BIMBridgeData> m_Data;
    engine::Handle<engine::ui::RectTransform> Location;
    engine::Handle<engine::ui::Button> Button_Hide;
    engine::Handle<engine::ui::Button> Button_Show;
    engine::Handle<engine::ui::Text> Text_ProjectName;
    engine::Handle<engine::ui::Text> Text_Pile;
    engine::Handle<engine::ui::Text> Text_Length;
    engine::Handle<engine::ui::RectTransform> Viewport;
    engine::Handle<engine::ui::RectTransform> LayoutGourp_Bridge;
    engine::Handle<engine::ui::Toggle> Toggle_Bridge;
    engine::Handle<engine::ui::Text> Text_Name;
    engine::Handle<engine::ui::Text> Text_Content;
    engine::Handle<engine::ui::Image> Image_Tips;
    engine::Handle<engine::ui::Scrollbar> Scrollbar_Location;
    engine::Handle<engine::ui::Image> Image_Selected;
    engine::Handle<engine::ui::ToggleGroup> ToggleGroup_Content;
    engine::Handle<engine::ui::Toggle> Toggle_Terrain;
    engine::Handle<engine::ui::Toggle> Toggle_FullScreen;
    engine::Handle<engine::ui::Button> Button_Progress;
    engine::Handle<engine::ui::Button> Button_Back;

    // An ordinary member that starts from the shared constant, so one panel's timing can be
    // changed without touching the constant.
    float durationAnim = LocationList::DURATION_ANIM;

    void OnShow() override { }
    void OnHide() override { }
    void ClearUIComponents() override;
    void OnInit(std::shared_ptr<IUIData> uiData) override;
    void RegisterUIEvent() override;
    void OnOpen(std::shared_ptr<IUIData> uiData) override;
    void OnClose() override;

    // Reads the flag inside m_Slide; no second copy is kept that could disagree with it.
    bool bShow() const { return m_Slide.shown; }
    void bShow(bool value);
    void OnValueChanged_ShowTerrain(bool isOn);
    void OnValueChanged_FullScreen(bool isOn);
    void OnClick_Back();
    void RefreshProjectPanel(const QueryUnitUnionResult* data);
    void APIChangeBridgeLocation(int id);
    static float GetPositionRatio(const engine::Node* entry) { return LocationList::GetPositionRatio(entry); }
    void RefreshSubProjectLocation(const BIMBridgeProgressDict* dict);
    void AddLocations(const std::vector<std::shared_ptr<BIMBridgeLocationData>>& list);
    void AddLocation(const std::shared_ptr<BIMBridgeLocationData>& data);

    engine::ui::Toggle* Entry(int bridgeProjectId) const;
    size_t EntryCount() const { return m_DictLocationToggle.size(); }

private:
    // The shared pointer keeps the record alive while the entry exists; the toggle is only a
    // handle and has to be tested before use.
    struct LocationEntry {
        engine::Handle<engine::ui::Toggle> toggle;
        std::shared_ptr<BIMBridgeLocationData> data;
    };
    void OnEntryChanged(int bridgeProjectId, bool isOn);

    LocationList::Slide m_Slide;
    // Holds one entry per id and iterates by ascending id: 7, 3, 5 come back as 3, 5, 7, whatever
    // order they were added in.
    std::map<int, LocationEntry> m_DictLocationToggle;
    int m_UnitId = 0;
};

/*
 * Holds the state of a panel whose rows are built at run time: m_Contents keeps the plans,
 * m_Toggles the rows of the plan now listed, and m_bShow the side the panel was last sent to.
 * ListPaths and Slide share none of this, so changing the plan does not move the panel.
 */
#pragma once
// The traffic-assurance side panel: a drop-down of the plans and the chosen plan's paths as
// toggles (title, and the description while on); it slides out and in, and its back button hands
// the host reply 6001.

#include "TrafficAssuranceConfig.h"

#include "framework/UIPanel.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <memory>
#include <string>
#include <vector>

class UI_TrafficAssurance : public UIPanel {
public:
    static inline const std::string NAME = "UI_TrafficAssurance";
    // Anchored x of the two resting places; y is left as it is, so hiding takes the panel from 0
    // to -320.
    static constexpr float POSITION_SHOW = 0.0f;
    static constexpr float POSITION_HIDE = -320.0f;
    // Height of a row that is off; a row that is on adds its description's height to this.
    static constexpr int DEFAULT_CONTENT_HEIGHT = 80;

    // One drop-down entry.
    struct ContentObject {
        TrafficAssuranceData trafficAssuranceData;
        // Copy of the plan's arrayPathData, and the list that ListPaths reads.
        std::vector<PathData> items;
    };

    engine::Handle<engine::ui::Dropdown> Dropdown_Scene;
    engine::Handle<engine::ui::Button> Button_Back;
    engine::Handle<engine::ui::Button> Button_Hide;
    engine::Handle<engine::ui::Button> Button_Show;
    engine::Handle<engine::ui::RectTransform> TrafficAssurance;
    engine::Handle<engine::ui::ScrollRect> ScrollView_Road;
    engine::Handle<engine::ui::RectTransform> Viewport;
    engine::Handle<engine::ui::RectTransform> LayoutGourp_Content;
    // Row template, hidden by OnInit and copied once per listed path.
    engine::Handle<engine::ui::Toggle> Toggle_Road;
    engine::Handle<engine::ui::Text> Text_Name;
    engine::Handle<engine::ui::Text> Text_Content;
    engine::Handle<engine::ui::Image> Image_Tips;
    engine::Handle<engine::ui::Scrollbar> Scrollbar;
    engine::Handle<engine::ui::Image> Image_Selected;
    std::shared_ptr<TrafficAssuranceConfig> m_Data;
    float durationAnim = 0.5f;

    void OnShow() override { }
    void OnHide() override { }
    void ClearUIComponents() override;
    void OnInit(std::shared_ptr<IUIData> uiData) override;
    void RegisterUIEvent() override { }
    void OnOpen(std::shared_ptr<IUIData>) override { }
    void OnClose() override;

    void ListPaths(size_t plan);
    void Slide(bool show);
    bool IsShown() const { return m_bShow; }
    // The toggles of the listed paths, in order.
    std::vector<engine::ui::Toggle*> PathToggles() const;
    engine::ui::ToggleGroup* Group() const { return m_ToggleGroup.Get(); }

private:
    void AddPathToggle(const PathData& path);
    void OnToggle(engine::Node* toggleNode, const std::string& pathName, bool on);

    int m_Select = 0;
    engine::Handle<engine::ui::ToggleGroup> m_ToggleGroup;
    engine::Tween m_Tweener;
    // Target of the latest slide, set when the slide starts rather than when it ends.
    bool m_bShow = true;
    std::vector<ContentObject> m_Contents;
    // Refilled by ListPaths; the rows live in the node tree, so a handle can come up empty, and
    // PathToggles skips those.
    std::vector<engine::Handle<engine::ui::Toggle>> m_Toggles;
};

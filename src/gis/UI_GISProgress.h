#pragma once
// The GIS progress summary panel: a terrain switch (5002), a switch that opens an area for the
// project progress cards (asking with 9007; no one supplies cards, so it stays empty), a button
// that closes the area, and the hidden full-screen switch (9036), set from GlobalSetting.

#include "framework/IUIData.h"
#include "framework/UIPanel.h"

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <memory>
#include <string>

struct UI_GISProgressData : UIPanelData { };

class UI_GISProgress : public UIPanel {
public:
    static inline const std::string NAME = "UI_GISProgress";

    engine::Handle<engine::ui::Button> Button_HidePanel;
    engine::Handle<engine::ui::Text> Text_Title;
    engine::Handle<engine::ui::Toggle> Toggle_Terrain;
    engine::Handle<engine::ui::Toggle> Toggle_Progress;
    engine::Handle<engine::ui::Toggle> Toggle_FullScreen;
    engine::Handle<engine::ui::RectTransform> Progress;
    engine::Handle<engine::ui::RectTransform> LayoutGourp_Progress;
    engine::Handle<engine::ui::Image> Image_Progress;
    engine::Handle<engine::ui::Slider> Slider_Percentage;
    engine::Handle<engine::ui::Text> Text_Percentage;
    engine::Handle<engine::ui::ScrollRect> ScrollView_Detail;
    engine::Handle<engine::ui::RectTransform> Content_Detail;
    engine::Handle<engine::ui::RectTransform> Item_Detail;
    engine::Handle<engine::ui::Text> Text_DetailTitle;
    engine::Handle<engine::ui::Text> Text_All;
    engine::Handle<engine::ui::Text> Text_Finished;
    std::shared_ptr<UI_GISProgressData> Data;

    void OnShow() override { }
    void OnHide() override { }
    void ClearUIComponents() override;
    // Listeners; the card and row templates leave their layouts and hide; the card area and the
    // full-screen switch hide.
    void OnInit(std::shared_ptr<IUIData> uiData) override;
    // The full-screen switch takes GlobalSetting's flag (a change sends 9036).
    void OnOpen(std::shared_ptr<IUIData> uiData) override;
    void OnClose() override { }

private:
    void OnToggleProgress(bool isOn);
};

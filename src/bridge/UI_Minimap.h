#pragma once
// The overview map carried in the bridge side panel: a marker at the scene's place on the map
// image, pulsing (fading while it grows to three times its size, every 2 s).

#include "app/BIMConfig.h"

#include "framework/UIPanel.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Scrollbar.h"

#include <memory>
#include <string>
#include <vector>

class UI_Minimap : public UIPanel {
public:
    static inline const std::string NAME = "UI_Minimap";
    static constexpr float PULSE_DURATION = 2.0f;
    static constexpr float PULSE_SCALE = 3.0f;

    engine::Handle<engine::ui::RawImage> RawImage_Minimap;
    engine::Handle<engine::ui::Image> Image_Point;
    engine::Handle<engine::ui::Image> Image_PointAnim;
    engine::Handle<engine::ui::Scrollbar> Scrollbar_Minimap;

    void ClearUIComponents() override;
    void OnInit(std::shared_ptr<IUIData> uiData) override;
    void OnClose() override;

    // x over the map image's width; 0 for a map without width.
    static float ScrollValue(float x, float width);
    size_t RunningTweens() const;

private:
    std::shared_ptr<UI_MinimapData> m_Data;
    std::vector<engine::Tween> m_ListTweener;
};

#pragma once
// The loading panel of the simulation views: a turning emblem and a progress slider count the
// elapsed share of the duration; at the end (or on event 0) an end animation grows the emblem and
// fades the panel out, and the opener's finish action runs as it starts. The backgrounds and the
// logo follow the device orientation on phones and tablets.

#include "UI_Loading.h"

#include "engine/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

class UI_LoadingSim : public UI_Loading {
public:
    static inline const std::string NAME = "UI_LoadingSim";

    engine::Handle<engine::ui::Slider> Slider_Progress;
    engine::Handle<engine::ui::Image> Image_HorizontalBG;
    engine::Handle<engine::ui::Image> Image_VerticalBG;
    engine::Handle<engine::ui::Image> Image_Logo;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;

    static constexpr glm::vec2 LOGO_POSITION_HORIZONTAL { 0.0f, -120.0f };
    static constexpr glm::vec2 LOGO_POSITION_VERTICAL { 0.0f, -300.0f };
    static constexpr float ROTATE_SPEED = 10.0f;
    static constexpr float ANIMATION_END_DURATION = 1.5f;
    static constexpr glm::vec3 ANIMATION_SCALE { 4.0f, 4.0f, 4.0f };
    static constexpr float ANIMATION_ALPHA = 0.0f;

    void OnInit(std::shared_ptr<IUIData> uiData) override;
    void OnOpen(std::shared_ptr<IUIData> uiData) override;
    void OnHide() override;
    void ClearUIComponents() override;
    void OnSystemLanguageChanged(LanguageId) override;
    void LoadingFinish(int eventID, QMsg* msg) override;

    bool IsPlayingEndAnimation() const { return m_bPlayEndAnimation; }

protected:
    void Update() override;

private:
    // A second start while the end animation runs is ignored.
    void PlayEndAnimation();
    void ResetEndAnimation();
    void ApplyOrientation();

    bool m_bPlayEndAnimation = false;
    std::optional<engine::ScreenOrientation> m_LastScreenOrientation;
    glm::vec3 m_OriginalScale { 1.0f, 1.0f, 1.0f };
    std::vector<engine::Tween> m_Tweens;
};

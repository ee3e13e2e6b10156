#pragma once
// The pulsing warning marker above a placed building with an exception: a copy of the prepared
// model "UI_BuildingException" whose button `Button_Exception` reports the tap.

#include "framework/UIPanel.h"

#include "engine/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

class UI_BuildingException : public UIPanel {
public:
    static inline const std::string Name = "UI_BuildingException";
    static constexpr float ANIMATION_SCALE_RATIO = 1.2f;
    static constexpr float ANIMATION_DURATION = 2.0f;

    engine::Handle<engine::ui::Button> Button_Exception;

    void ClearUIComponents() override { Button_Exception.Reset(); }
    void OnClose() override;

    // Shows the "Image_Disaster" child, turns the marker to the camera and starts the pulse.
    void Initialize();
    void SetWarningBtnClick(std::function<void()> callback);

    const engine::Tween& Tweener() const { return m_Tweener; }
    const glm::vec3& DefaultScale() const { return m_DefaultScale; }

private:
    engine::Tween m_Tweener;
    glm::vec3 m_DefaultScale { 1.0f };
};

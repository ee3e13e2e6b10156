/*
 * Holds the state of one warning marker: its record, its button and the running scale tween.
 * Initialize fills them, OnClose ends the tween, and ClearUIComponents drops only the button
 * handle.
 */
#pragma once
// The pulsing marker of one geology warning; a tap hands the warning's record to the host (1012).

#include "app/GisQueryRecords.h"

#include "framework/IUIData.h"
#include "framework/UIPanel.h"

#include "engine/Object.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>

namespace engine::ui {
class Button;
}

struct UI_ExceptionData : IUIData { };

class UI_Exception : public UIPanel {
public:
    static constexpr const char* NAME = "UI_Exception";
    // Multiplies the scale the node had at Initialize, so a marker of scale 2 pulses towards 2.4.
    static constexpr float ANIMATION_SCALE_RATIO = 1.2f;
    static constexpr float ANIMATION_DURATION = 2.0f;

    engine::Handle<engine::ui::Button> Button_Exception;

    void ClearUIComponents() override { Button_Exception.Reset(); }
    void OnClose() override;
    void Initialize(const std::optional<QueryTunnelGeologyPredictSituationInfoResult>& data, float alphaDistanceThreshold);
    void OnClick_ShowDetail();

    const std::optional<QueryTunnelGeologyPredictSituationInfoResult>& Data() const { return m_Data; }
    const engine::Tween& Tweener() const { return m_Tweener; }
    const glm::vec3& DefaultScale() const { return m_DefaultScale; }

protected:
    // Empty until Initialize receives a record; a tap before that sends nothing.
    std::optional<QueryTunnelGeologyPredictSituationInfoResult> m_Data;

private:
    engine::Tween m_Tweener;
    // Base of the pulse, read from the node before the tween starts.
    glm::vec3 m_DefaultScale { 1.0f };
};

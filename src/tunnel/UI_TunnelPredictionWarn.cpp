/*
 * Refresh shows the hazard text and sets IsDetected; while that is set, LateUpdate watches the
 * first finger and asks for the panels to be hidden when a touch begins.
 */
#include "UI_TunnelPredictionWarn.h"

#include "framework/QEventID.h"

#include "engine/World.h"
#include "engine/input/Input.h"

#include <typeinfo>

bool UI_TunnelPredictionWarn::IsDataTypeMatched(const UI_UnitInfoBaseData& data) const
{
    return typeid(data) == typeid(UI_TunnelPredictionWarnData);
}

void UI_TunnelPredictionWarn::Refresh()
{
    auto data = std::dynamic_pointer_cast<UI_TunnelPredictionWarnData>(m_Data);
    if (!data)
        return;
    AddPlainContent(data->content);
    IsDetected = true;
}

void UI_TunnelPredictionWarn::LateUpdate()
{
    UI_UnitInfoBase::LateUpdate();
    if (!IsDetected)
        return;
    const auto& fingers = engine::Input::Of(GetWorld()).Fingers();
    if (!fingers.empty() && fingers.front().phase == engine::TouchPhase::Began) {
        // Cleared before sending, so one touch sends one event until the next Refresh.
        IsDetected = false;
        SendEvent(QEventID::HideInfoPanel);
    }
}

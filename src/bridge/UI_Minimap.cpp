/*
 * Puts a marker at the scene's place on a map image and keeps a pulse running. OnInit takes the
 * data, moves the marker, scrolls the map to match and starts two looping tweens, one fading and
 * one growing the pulse image. The tweens are kept in m_ListTweener so that OnClose, or another
 * OnInit, can kill them.
 */
#include "UI_Minimap.h"

#include "framework/ClassExtention.h"

#include "engine/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITween.h"

void UI_Minimap::ClearUIComponents()
{
    RawImage_Minimap.Reset();
    Image_Point.Reset();
    Image_PointAnim.Reset();
    Scrollbar_Minimap.Reset();
    m_Data.reset();
}

float UI_Minimap::ScrollValue(float x, float width)
{
    // A marker at x 150 on a map 600 wide gives 0.25; a missing map passes width 0 and so scrolls
    // to 0.
    return width != 0.0f ? x / width : 0.0f;
}

void UI_Minimap::OnInit(std::shared_ptr<IUIData> uiData)
{
    m_Data = std::dynamic_pointer_cast<UI_MinimapData>(uiData);
    if (ClassExtention::IsNull<UI_MinimapData>(m_Data))
        return;
    const glm::vec2 position = m_Data->mapPosition;
    if (engine::ui::Image* point = Image_Point.Get())
        if (auto* rect = engine::ui::RectTransform::Of(point->GetNode()))
            rect->SetAnchoredPosition(position);
    if (engine::ui::Scrollbar* scrollbar = Scrollbar_Minimap.Get()) {
        auto* map = RawImage_Minimap ? engine::ui::RectTransform::Of(RawImage_Minimap->GetNode()) : nullptr;
        scrollbar->SetValue(ScrollValue(position.x, map ? map->rect().width : 0.0f));
    }
    // The old pulses restart until killed, so they are killed before their list is cleared;
    // otherwise two pulses would drive one image.
    for (engine::Tween& tween : m_ListTweener)
        tween.Kill();
    m_ListTweener.clear();
    if (engine::ui::Image* pulse = Image_PointAnim.Get()) {
        m_ListTweener.push_back(
            engine::ui::UITween::Fade(pulse, 0.0f, PULSE_DURATION).SetLoops(-1, engine::LoopType::Restart));
        if (auto* rect = engine::ui::RectTransform::Of(pulse->GetNode()))
            m_ListTweener.push_back(engine::ui::UITween::SizeDelta(rect, rect->sizeDelta() * PULSE_SCALE, PULSE_DURATION)
                                        .SetLoops(-1, engine::LoopType::Restart));
    }
}

size_t UI_Minimap::RunningTweens() const
{
    size_t n = 0;
    for (const engine::Tween& tween : m_ListTweener)
        n += tween.IsActive();
    return n;
}

void UI_Minimap::OnClose()
{
    for (engine::Tween& tween : m_ListTweener)
        tween.Kill();
    m_ListTweener.clear();
}

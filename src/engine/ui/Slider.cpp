/*
 * Turns presses, drags and setter calls into a number between two limits and mirrors it in the
 * anchors of the fill and handle rects. Value changes made through the setters go through Set,
 * which clamps, rounds, stores, redraws and then notifies. Pointer input becomes a fraction of the
 * track and joins that path at SetNormalizedValue. A press must precede its drags, because
 * OnPointerDown records the grab offset that UpdateDrag subtracts.
 */
#include "Slider.h"

#include "RectTransformUtility.h"

#include "engine/Node.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
RectTransform* Container(RectTransform* rt)
{
    return rt && rt->GetNode()->GetParent() ? RectTransform::Of(rt->GetNode()->GetParent()) : nullptr;
}
} // namespace

float Slider::value() const
{
    // m_Value is public and may not have passed through Set, so it is limited again here. Sorting
    // the limits keeps std::clamp defined when the minimum exceeds the maximum.
    float v = std::clamp(m_Value, std::min(m_MinValue, m_MaxValue), std::max(m_MinValue, m_MaxValue));
    return m_WholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v)
{
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v)
{
    Set(v, false);
}

float Slider::normalizedValue() const
{
    if (m_MaxValue == m_MinValue)
        return 0.0f;
    // Reversed limits work too: minimum 10, maximum 0 and value 2.5 give -7.5 / -10 = 0.75.
    return std::clamp((value() - m_MinValue) / (m_MaxValue - m_MinValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v)
{
    SetValue(m_MinValue + (m_MaxValue - m_MinValue) * std::clamp(v, 0.0f, 1.0f));
}

void Slider::SetMinValue(float v)
{
    m_MinValue = v;
    // Pushes the stored value back into the new range; a value of 3 with a new minimum of 5
    // becomes 5, and listeners hear of it.
    Set(m_Value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v)
{
    m_MaxValue = v;
    Set(m_Value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole)
{
    m_WholeNumbers = whole;
    Set(m_Value, true);
    UpdateVisuals();
}

void Slider::SetDirection(SliderDirection d)
{
    m_Direction = d;
    UpdateVisuals();
}

void Slider::Set(float v, bool notify)
{
    float lo = std::min(m_MinValue, m_MaxValue), hi = std::max(m_MinValue, m_MaxValue);
    float clamped = std::clamp(v, lo, hi);
    if (m_WholeNumbers)
        clamped = std::round(clamped);
    // Compared after rounding, so dragging within one whole step does not notify. The visuals
    // still need a refresh: raising the maximum from 10 to 20 leaves a value of 5 alone but moves
    // it from 0.5 to 0.25.
    if (clamped == m_Value) {
        UpdateVisuals();
        return;
    }
    m_Value = clamped;
    UpdateVisuals();
    if (notify)
        onValueChanged.Invoke(m_Value);
}

void Slider::Start()
{
    Selectable::Start();
    Set(m_Value, false);
    UpdateVisuals();
}

void Slider::UpdateVisuals()
{
    int axis = m_Direction == SliderDirection::LeftToRight || m_Direction == SliderDirection::RightToLeft ? 0 : 1;
    bool reverse = m_Direction == SliderDirection::RightToLeft || m_Direction == SliderDirection::TopToBottom;
    float nv = normalizedValue();
    if (RectTransform* fill = fillRect.Get(*this)) {
        // The fill spans the full cross axis and grows from its starting edge: at 0.25,
        // RightToLeft gives x anchors 0.75 to 1.
        glm::vec2 mn(0.0f), mx(1.0f);
        if (reverse)
            mn[axis] = 1.0f - nv;
        else
            mx[axis] = nv;
        fill->SetAnchorMin(mn);
        fill->SetAnchorMax(mx);
    }
    if (RectTransform* handle = handleRect.Get(*this)) {
        glm::vec2 mn = handle->anchorMin(), mx = handle->anchorMax();
        mn[axis] = mx[axis] = reverse ? 1.0f - nv : nv;
        handle->SetAnchorMin(mn);
        handle->SetAnchorMax(mx);
    }
}

bool Slider::MayDrag(const PointerEventData& e) const
{
    (void)e;
    return IsActiveAndEnabled() && IsInteractable();
}

void Slider::UpdateDrag(const PointerEventData& e, const Camera* camera)
{
    RectTransform* clickRect = Container(handleRect.Get(*this));
    if (!clickRect)
        clickRect = Container(fillRect.Get(*this));
    if (!clickRect)
        return;
    int axis = m_Direction == SliderDirection::LeftToRight || m_Direction == SliderDirection::RightToLeft ? 0 : 1;
    bool reverse = m_Direction == SliderDirection::RightToLeft || m_Direction == SliderDirection::TopToBottom;
    Rect r = clickRect->rect();
    float size = axis == 0 ? r.width : r.height;
    if (size <= 0.0f)
        return;
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*clickRect, e.position, camera, local))
        return;
    // Measures from the track's minimum corner. With a width of 200 and r.Min().x of -100, local x
    // -50 becomes 50, or 0.25; a grab offset of 10 makes it 0.2.
    local -= r.Min();
    float v = std::clamp((local - m_Offset)[axis] / size, 0.0f, 1.0f);
    SetNormalizedValue(reverse ? 1.0f - v : v);
}

void Slider::OnPointerDown(PointerEventData& e)
{
    if (!MayDrag(e))
        return;
    Selectable::OnPointerDown(e);
    m_Offset = glm::vec2(0.0f);
    RectTransform* handle = handleRect.Get(*this);
    // Pressing the handle keeps the value and remembers where it was grabbed, so it does not jump
    // to the pointer on the first drag. A press elsewhere moves the value at once.
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, e.position, e.pressEventCamera)) {
        glm::vec2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, e.position, e.pressEventCamera, local))
            m_Offset = local - handle->rect().Center();
    } else
        UpdateDrag(e, e.pressEventCamera);
}

void Slider::OnDrag(PointerEventData& e)
{
    if (!MayDrag(e))
        return;
    UpdateDrag(e, e.pressEventCamera);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e)
{
    e.useDragThreshold = false;
}

} // namespace engine::ui

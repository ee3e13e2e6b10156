/*
 * Keeps a value in 0..1 and shows it by setting the anchors of a handle inside its parent, the
 * track. Presses, drags and the public setters go through Set, which clamps and snaps the value,
 * redraws the handle and notifies listeners when asked to and when the value really changed.
 * Pointer positions are converted to the track's local space, and a reversed direction is handled
 * by mirroring at the edges, so the stored value does not depend on it.
 */
#include "Scrollbar.h"

#include "RectTransformUtility.h"

#include "engine/Node.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

int Scrollbar::Axis() const
{
    return m_Direction == ScrollbarDirection::LeftToRight || m_Direction == ScrollbarDirection::RightToLeft ? 0 : 1;
}

bool Scrollbar::Reversed() const
{
    return m_Direction == ScrollbarDirection::RightToLeft || m_Direction == ScrollbarDirection::TopToBottom;
}

float Scrollbar::value() const
{
    // With 5 steps the values lie 0.25 apart: 0.3 * 4 = 1.2 rounds to 1 and gives 0.25. Fewer than
    // two steps skip this, which also avoids a division by zero.
    float v = std::clamp(m_Value, 0.0f, 1.0f);
    if (m_NumberOfSteps > 1)
        v = std::round(v * float(m_NumberOfSteps - 1)) / float(m_NumberOfSteps - 1);
    return v;
}

void Scrollbar::SetValue(float v)
{
    Set(v, true);
}

void Scrollbar::SetValueWithoutNotify(float v)
{
    Set(v, false);
}

void Scrollbar::SetSize(float s)
{
    m_Size = std::clamp(s, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps)
{
    m_NumberOfSteps = std::max(steps, 0);
    Set(m_Value, true);
    UpdateVisuals();
}

void Scrollbar::SetDirection(ScrollbarDirection d)
{
    m_Direction = d;
    UpdateVisuals();
}

// Compares snapped values, so a drag within one step stays silent. The snapped value is stored and
// the handle moved before listeners run, so they see the final state.
void Scrollbar::Set(float v, bool notify)
{
    float before = value();
    m_Value = v;
    float now = value();
    m_Value = now;
    UpdateVisuals();
    if (notify && now != before)
        onValueChanged.Invoke(now);
}

void Scrollbar::Start()
{
    Selectable::Start();
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals()
{
    RectTransform* handle = handleRect.Get(*this);
    if (!handle)
        return;
    int axis = Axis();
    // The handle travels over the part of the track it does not cover. Value 0.5 and size 0.2 give
    // anchors 0.4..0.6; reversed, value 0.25 gives 0.6..0.8. Across the axis it fills the track.
    float movement = value() * (1.0f - m_Size);
    glm::vec2 mn(0.0f), mx(1.0f);
    if (Reversed()) {
        mn[axis] = 1.0f - movement - m_Size;
        mx[axis] = 1.0f - movement;
    } else {
        mn[axis] = movement;
        mx[axis] = movement + m_Size;
    }
    handle->SetAnchorMin(mn);
    handle->SetAnchorMax(mx);
}

// The handle follows the pointer from the first movement on.
void Scrollbar::OnInitializePotentialDrag(PointerEventData& e)
{
    e.useDragThreshold = false;
}

void Scrollbar::OnPointerDown(PointerEventData& e)
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    Selectable::OnPointerDown(e);
    RectTransform* handle = handleRect.Get(*this);
    RectTransform* container = handle ? RectTransform::Of(handle->GetNode()->GetParent()) : nullptr;
    if (!handle || !container)
        return;
    m_DragStartedOnHandle = RectTransformUtility::RectangleContainsScreenPoint(*handle, e.position, e.pressEventCamera);
    if (m_DragStartedOnHandle)
        return;
    // a press on the track moves the handle one page towards the press
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*container, e.position, e.pressEventCamera, local))
        return;
    glm::vec3 corners[4];
    handle->GetWorldCorners(corners);
    // The press is known to lie off the handle, so comparing with its low edge is enough to tell
    // the side.
    glm::vec2 lo(container->GetNode()->InverseTransformPoint(corners[0]));
    int axis = Axis();
    // Stepped bars move by one step, 0.25 with 5 steps; continuous ones by the handle's size. Set
    // clamps the result at the ends.
    float step = m_NumberOfSteps > 1 ? 1.0f / float(m_NumberOfSteps - 1) : m_Size;
    bool towardsStart = local[axis] < lo[axis];
    if (Reversed())
        towardsStart = !towardsStart;
    SetValue(value() + (towardsStart ? -step : step));
}

// Remembers where the handle was gripped, relative to its centre, so it does not jump when the
// drag starts. The press position is used because the pointer may have moved since. After a press
// on the track the offset stays zero and the handle centres on the pointer.
void Scrollbar::OnBeginDrag(PointerEventData& e)
{
    m_Offset = glm::vec2(0.0f);
    RectTransform* handle = handleRect.Get(*this);
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, e.pressPosition, e.pressEventCamera)) {
        glm::vec2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, e.pressPosition, e.pressEventCamera, local))
            m_Offset = local - handle->rect().Center();
    }
}

void Scrollbar::OnDrag(PointerEventData& e)
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    RectTransform* handle = handleRect.Get(*this);
    RectTransform* container = handle ? RectTransform::Of(handle->GetNode()->GetParent()) : nullptr;
    if (!handle || !container)
        return;
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*container, e.position, e.pressEventCamera, local))
        return;
    int axis = Axis();
    Rect cr = container->rect();
    glm::vec2 handleCentre = local - m_Offset - cr.Min();
    float handleLength = (axis == 0 ? cr.width : cr.height) * m_Size;
    float remaining = (axis == 0 ? cr.width : cr.height) * (1.0f - m_Size);
    // A handle as long as the track has no room to move and would divide by zero.
    if (remaining <= 0.0f)
        return;
    // On a track 200 long with size 0.2, the handle is 40 long and has 160 to travel. A centre at
    // 100 puts its low edge at 80, which is value 0.5.
    float corner = handleCentre[axis] - handleLength * 0.5f;
    float v = std::clamp(corner / remaining, 0.0f, 1.0f);
    SetValue(Reversed() ? 1.0f - v : v);
}

} // namespace engine::ui

/*
 * Moves a content rectangle behind a viewport in answer to drags, scroll input, scroll bars and
 * direct calls. Both rectangles are compared in the viewport's local space: CalculateOffset tells
 * how far the content must move back to cover the view, and dragging, gliding and the bars build
 * on that. The drag handlers place the content at once, while LateUpdate springs or glides it
 * after release, samples the drag velocity, refreshes the bars and reports a changed normalized
 * position. Bars are written without notification, so content and bars do not drive each other in
 * a loop.
 */
#include "ScrollRect.h"

#include "LayoutRebuilder.h"
#include "RectTransformUtility.h"

#include "engine/Node.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::ui {

namespace {
// Turns an overshoot into a smaller one of the same sign that grows ever more slowly and stays
// below viewSize. With a view of 200, an overshoot of 100 gives (1 - 1 / 1.275) * 200, about 43.
float RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0.0f)
        return 0.0f;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize
        * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target (the usual smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt)
{
    // The floor keeps omega finite when elasticity is set to zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // The step has gone past the target: land exactly on it with zero velocity, so that the spring
    // does not swing out on the other side.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0.0f;
    }
    return output;
}
} // namespace

// Without a viewport of its own the scroll view clips its scrolling range to the rectangle of its
// own node.
RectTransform* ScrollRect::GetViewport() const
{
    if (RectTransform* v = viewport.Get(*this))
        return v;
    return RectTransform::Of(GetNode());
}

ScrollRect::Bounds2 ScrollRect::ViewBounds() const
{
    RectTransform* view = GetViewport();
    if (!view)
        return { glm::vec2(0.0f), glm::vec2(0.0f) };
    Rect r = view->rect();
    return { r.Min(), r.Max() };
}

// Takes the min and max of the four corners in the viewport's local space, so a scaled or rotated
// content gives its enclosing box there. Without content or viewport the result is an empty box at
// the origin.
ScrollRect::Bounds2 ScrollRect::ContentBounds() const
{
    RectTransform* c = GetContent();
    RectTransform* view = GetViewport();
    if (!c || !view)
        return { glm::vec2(0.0f), glm::vec2(0.0f) };
    glm::vec3 corners[4];
    c->GetWorldCorners(corners);
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const glm::vec3& w : corners) {
        glm::vec2 p(view->GetNode()->InverseTransformPoint(w));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // content smaller than the view is treated as the view's size, placed by its pivot
    Bounds2 view2 = ViewBounds();
    // A view 100 high and content 60 high leave an excess of 40. With pivot y = 1 all of it goes
    // below, so the content's top edge stays where it is; with 0.5 each side gets 20.
    glm::vec2 excess = view2.Size() - (hi - lo);
    glm::vec2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a)
        if (excess[a] > 0) {
            lo[a] -= excess[a] * pivot[a];
            hi[a] += excess[a] * (1.0f - pivot[a]);
        }
    return { lo, hi };
}

// The correction to add after the content has moved by delta, so that it covers the view again;
// zero when no edge shows a gap or the movement is unrestricted. For a view 0..100 and content
// -20..180, a delta of 30 puts the left edge at 10 and gives -10. The bounds are read at the
// content's current position, so callers must pass a delta relative to that position.
glm::vec2 ScrollRect::CalculateOffset(const glm::vec2& delta) const
{
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted)
        return offset;
    Bounds2 view = ViewBounds();
    Bounds2 content = ContentBounds();
    glm::vec2 mn = content.min + delta, mx = content.max + delta;
    if (horizontal) {
        if (mn.x > view.min.x)
            offset.x = view.min.x - mn.x;
        else if (mx.x < view.max.x)
            offset.x = view.max.x - mx.x;
    }
    if (vertical) {
        if (mx.y < view.max.y)
            offset.y = view.max.y - mx.y;
        else if (mn.y > view.min.y)
            offset.y = view.min.y - mn.y;
    }
    return offset;
}

// An axis that is switched off keeps its present coordinate, so drag, scroll and glide code may
// compute both axes freely.
void ScrollRect::SetContentAnchoredPosition(glm::vec2 p)
{
    RectTransform* c = GetContent();
    if (!c)
        return;
    glm::vec2 now = c->anchoredPosition();
    if (!horizontal)
        p.x = now.x;
    if (!vertical)
        p.y = now.y;
    if (p != now)
        c->SetAnchoredPosition(p);
}

void ScrollRect::ListenToScrollbars()
{
    // the bars may be set or changed at any time: listen to the current ones
    Handle<ScrollRect> self(this);
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = (axis == 0 ? horizontalScrollbar : verticalScrollbar).Get(*this);
        Handle<Scrollbar>& heard = axis == 0 ? m_HBar : m_VBar;
        int& id = axis == 0 ? m_HListener : m_VListener;
        // Also true when neither exists. Calling this on each refresh therefore adds no second
        // listener to the same bar.
        if (heard.Get() == bar)
            continue;
        if (Scrollbar* old = heard.Get())
            old->onValueChanged.RemoveListener(id);
        heard = Handle<Scrollbar>(bar);
        // The callback holds a handle and looks the scroll view up at each call instead of keeping
        // a raw pointer.
        id = bar ? bar->onValueChanged.AddListener(*this, [self, axis](float v) {
            if (ScrollRect* s = self.Get())
                s->SetNormalized(axis, v);
        })
                 : 0;
    }
}

void ScrollRect::Start()
{
    ListenToScrollbars();
    UpdateScrollbars();
    // Taken as the baseline, so the first LateUpdate does not report the initial position as a
    // change.
    m_LastNormalized = normalizedPosition();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e)
{
    (void)e;
    m_Velocity = glm::vec2(0.0f);
}

// Stores where the pointer and the content were. OnDrag derives each position from this pair
// instead of adding up small moves, so the content stays under the pointer without drift.
void ScrollRect::OnBeginDrag(PointerEventData& e)
{
    if (!IsActiveAndEnabled() || !GetContent())
        return;
    RectTransform* view = GetViewport();
    m_PointerStartLocal = glm::vec2(0.0f);
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, e.position, e.pressEventCamera, m_PointerStartLocal);
    m_ContentStartPosition = GetContent()->anchoredPosition();
    m_Dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e)
{
    if (!m_Dragging || !IsActiveAndEnabled() || !GetContent())
        return;
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*GetViewport(), e.position, e.pressEventCamera, local))
        return;
    glm::vec2 position = m_ContentStartPosition + (local - m_PointerStartLocal);
    // The wanted position is absolute, while CalculateOffset needs the move from the current one.
    glm::vec2 offset = CalculateOffset(position - GetContent()->anchoredPosition());
    position += offset;
    // The position now sits on the edge. The offset points back inwards, so subtracting its damped
    // form lets the content hang out again by less than the pointer moved: 100 past the edge of a
    // 200 wide view shows about 43.
    if (movementType == MovementType::Elastic) {
        glm::vec2 viewSize = ViewBounds().Size();
        if (offset.x != 0.0f)
            position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0.0f)
            position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentAnchoredPosition(position);
}

// Leaves the velocity sampled during the drag in place; LateUpdate uses it for the glide.
void ScrollRect::OnEndDrag(PointerEventData& e)
{
    (void)e;
    m_Dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e)
{
    if (!IsActiveAndEnabled() || !GetContent())
        return;
    glm::vec2 delta = e.scrollDelta;
    // With one scrolling axis the stronger of the two deltas drives it, so sideways scroll input
    // also moves a vertical list.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y))
            delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x))
            delta.x = delta.y;
        delta.y = 0;
    }
    glm::vec2 position = GetContent()->anchoredPosition() + delta * scrollSensitivity;
    // An elastic view may overshoot here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - GetContent()->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate()
{
    RectTransform* c = GetContent();
    if (!c)
        return;
    float dt = GetWorld().Time().DeltaTime();
    glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    // After release, each axis is handled on its own: one may spring back from an edge while the
    // other still glides. A zero dt skips the step.
    if (!m_Dragging && (offset != glm::vec2(0.0f) || m_Velocity != glm::vec2(0.0f)) && dt > 0.0f) {
        glm::vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = m_Velocity[axis];
                float smooth = elasticity;
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, smooth, dt);
                // Speeds under one unit per second count as rest, which lets this block stop
                // running once the offset is gone as well.
                if (std::fabs(speed) < 1.0f)
                    speed = 0.0f;
                m_Velocity[axis] = speed;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame length:
                // with 0.135, a speed of 1000 falls to 135 in a second.
                m_Velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(m_Velocity[axis]) < 1.0f)
                    m_Velocity[axis] = 0.0f;
                position[axis] += m_Velocity[axis] * dt;
            } else
                m_Velocity[axis] = 0.0f;
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    // Blends the measured speed in gradually, so one jerky frame does not decide the glide: at dt
    // = 0.02 the velocity moves 20% of the way. m_HasPrev keeps the first frame from measuring
    // against an unset position.
    if (m_Dragging && inertia && dt > 0.0f && m_HasPrev) {
        glm::vec2 newVelocity = (c->anchoredPosition() - m_PrevPosition) / dt;
        m_Velocity = glm::mix(m_Velocity, newVelocity, std::min(1.0f, dt * 10.0f));
    }
    m_PrevPosition = c->anchoredPosition();
    m_HasPrev = true;
    UpdateScrollbars();
    glm::vec2 normalized = normalizedPosition();
    // Moves from every source are noticed here by comparison, so several between two LateUpdate
    // calls give one event. The bars are already up to date when listeners run.
    if (normalized != m_LastNormalized) {
        m_LastNormalized = normalized;
        onValueChanged.Invoke(normalized);
    }
}

void ScrollRect::UpdateScrollbars()
{
    ListenToScrollbars();
    Bounds2 view = ViewBounds();
    Bounds2 content = ContentBounds();
    glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (Scrollbar* h = horizontalScrollbar.Get(*this)) {
        // The handle shows the visible share and shrinks while the content is pulled past an edge:
        // a view of 100 over content of 400 gives 0.25, and with an overshoot of 20 it gives 0.2.
        float size = content.Size().x > 0 ? (view.Size().x - std::fabs(offset.x)) / content.Size().x : 1.0f;
        h->SetSize(std::clamp(size, 0.0f, 1.0f));
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* v = verticalScrollbar.Get(*this)) {
        float size = content.Size().y > 0 ? (view.Size().y - std::fabs(offset.y)) / content.Size().y : 1.0f;
        v->SetSize(std::clamp(size, 0.0f, 1.0f));
        v->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

// The share of the hidden length that lies before the view's low edge. For a view 0..100 and
// content -75..225, 200 units are hidden and the result is 75 / 200 = 0.375. Past an edge the
// result leaves 0..1. With nothing hidden there is no range to divide by, so it is 0 or 1.
float ScrollRect::NormalizedOnAxis(int axis) const
{
    Bounds2 view = ViewBounds(), content = ContentBounds();
    float hidden = content.Size()[axis] - view.Size()[axis];
    if (hidden <= 0.0f)
        return view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
    return (view.min[axis] - content.min[axis]) / hidden;
}

float ScrollRect::horizontalNormalizedPosition() const
{
    return NormalizedOnAxis(0);
}

float ScrollRect::verticalNormalizedPosition() const
{
    return NormalizedOnAxis(1);
}

glm::vec2 ScrollRect::normalizedPosition() const
{
    return { horizontalNormalizedPosition(), verticalNormalizedPosition() };
}

// The inverse of NormalizedOnAxis: 0.375 of 200 hidden units puts the content's low edge 75 below
// the view's. It writes the position directly, so it also moves an axis on which scrolling is
// switched off, and value is not clamped.
void ScrollRect::SetNormalized(int axis, float value)
{
    RectTransform* c = GetContent();
    if (!c)
        return;
    Bounds2 view = ViewBounds(), content = ContentBounds();
    float hidden = content.Size()[axis] - view.Size()[axis];
    float contentMin = view.min[axis] - value * hidden;
    glm::vec2 position = c->anchoredPosition();
    float target = position[axis] + contentMin - content.min[axis];
    // Tiny differences are ignored so that rounding does not stop a glide; a real jump clears this
    // axis's velocity, or the glide would carry on from the new place.
    if (std::fabs(target - position[axis]) > 0.01f) {
        position[axis] = target;
        c->SetAnchoredPosition(position);
        m_Velocity[axis] = 0.0f;
    }
    UpdateScrollbars();
}

// The second call reads the position again and so keeps what the first one set.
void ScrollRect::SetNormalizedPosition(const glm::vec2& p)
{
    SetNormalized(0, p.x);
    SetNormalized(1, p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v)
{
    SetNormalized(0, v);
}

void ScrollRect::SetVerticalNormalizedPosition(float v)
{
    SetNormalized(1, v);
}

} // namespace engine::ui

/*
 * Turns two tracked fingers into a pinch by comparing their distance now with their distance at
 * touch-down. CanBegin decides when the motion counts, OnBegin stores the first gap and change,
 * OnUpdate measures against the gap stored before it, and OnEnd clears the change.
 */
#include "PinchRecognizer.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace engine {

namespace {
float Gap(const Gesture& g)
{
    return glm::length(g.Fingers[1].position - g.Fingers[0].position);
}
float StartGap(const Gesture& g)
{
    return glm::length(g.Fingers[1].startPosition - g.Fingers[0].startPosition);
}
// Cosine of roughly 45 degrees: movements closer in direction than that count as the same.
constexpr float kSameDirectionDot = 0.7f;
} // namespace

PinchRecognizer::PinchRecognizer()
{
    requiredFingerCount = 2;
    eventMessageName = "OnPinch";
}

bool PinchRecognizer::CanBegin(Gesture& gesture)
{
    // The size test must come first, since both helpers index fingers 0 and 1.
    if (gesture.Fingers.size() != 2 || std::abs(Gap(gesture) - StartGap(gesture)) < minDistance)
        return false;
    // A finger that has not moved has no direction to normalize, so one still finger passes the
    // test below.
    glm::vec2 a = gesture.Fingers[0].position - gesture.Fingers[0].startPosition;
    glm::vec2 b = gesture.Fingers[1].position - gesture.Fingers[1].startPosition;
    // Both fingers sliding together is a drag, not a pinch.
    if (glm::length(a) > 0.0f && glm::length(b) > 0.0f
        && glm::dot(glm::normalize(a), glm::normalize(b)) >= kSameDirectionDot)
        return false;
    return true;
}

void PinchRecognizer::OnBegin(Gesture& gesture)
{
    auto& pinch = static_cast<PinchGesture&>(gesture);
    pinch.Gap = Gap(gesture);
    pinch.Delta = pinch.Gap - StartGap(gesture);
}

bool PinchRecognizer::OnUpdate(Gesture& gesture)
{
    auto& pinch = static_cast<PinchGesture&>(gesture);
    float gap = Gap(gesture);
    // With a stored gap of 106 and a new one of 110, Delta is 4.
    pinch.Delta = gap - pinch.Gap;
    pinch.Gap = gap;
    return pinch.Delta != 0.0f;
}

void PinchRecognizer::OnEnd(Gesture& gesture)
{
    auto& pinch = static_cast<PinchGesture&>(gesture);
    pinch.Delta = 0.0f;
}

} // namespace engine

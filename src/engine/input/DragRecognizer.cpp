/*
 * Turns the finger travel that GestureRecognizer tracks into drag figures. The base refreshes
 * finger positions and their centre before calling CanBegin or OnUpdate, so the methods here only
 * compare centres.
 */
#include "DragRecognizer.h"

#include <glm/geometric.hpp>

namespace engine {

namespace {
constexpr float kSameDirectionDot = 0.7f; // about 45 degrees apart at most
}

bool DragRecognizer::CanBegin(Gesture& gesture)
{
    for (const auto& f : gesture.Fingers)
        if (glm::length(f.position - f.startPosition) < moveTolerance)
            return false;
    if (applySameDirectionConstraint && gesture.Fingers.size() > 1) {
        // Normalizing needs a nonzero vector; with moveTolerance above zero the check before has
        // already turned away fingers that have not moved.
        glm::vec2 first = glm::normalize(gesture.Fingers[0].position - gesture.Fingers[0].startPosition);
        for (size_t i = 1; i < gesture.Fingers.size(); ++i) {
            glm::vec2 d = glm::normalize(gesture.Fingers[i].position - gesture.Fingers[i].startPosition);
            if (glm::dot(first, d) < kSameDirectionDot) {
                // A failed gesture stays with the recognizer and keeps its fingers until one
                // lifts, so they cannot retry midway.
                gesture.State = GestureRecognitionState::Failed;
                return false;
            }
        }
    }
    return true;
}

void DragRecognizer::OnBegin(Gesture& gesture)
{
    auto& drag = static_cast<DragGesture&>(gesture);
    drag.TotalMove = drag.DeltaMove = drag.Position - drag.StartPosition;
}

bool DragRecognizer::OnUpdate(Gesture& gesture)
{
    auto& drag = static_cast<DragGesture&>(gesture);
    glm::vec2 total = drag.Position - drag.StartPosition;
    // Centre travel of 6 at the start and 9 a frame later gives deltas 6 and 3, which sum to
    // TotalMove.
    drag.DeltaMove = total - drag.TotalMove;
    drag.TotalMove = total;
    return drag.DeltaMove != glm::vec2(0.0f);
}

void DragRecognizer::OnEnd(Gesture& gesture)
{
    auto& drag = static_cast<DragGesture&>(gesture);
    drag.TotalMove = drag.Position - drag.StartPosition;
    drag.DeltaMove = glm::vec2(0.0f);
}

} // namespace engine

#pragma once
// What a gesture recognizer hands to its handlers: the gesture's fingers, state and selection,
// with the drag and pinch figures. Valid during the handler call only.

#include "engine/Object.h"

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace engine {

class GestureRecognizer;
class Node;

enum class GestureRecognitionState { Ready = 0, Started = 1, InProgress = 2, Failed = 3, Ended = 4 };

struct GestureFinger {
    int index = 0; // touch id or pointer button
    glm::vec2 position { 0.0f };
    glm::vec2 startPosition { 0.0f };
};

struct Gesture {
    virtual ~Gesture() = default;
    GestureRecognizer* Recognizer = nullptr;
    GestureRecognitionState State = GestureRecognitionState::Ready;
    std::vector<GestureFinger> Fingers;
    glm::vec2 StartPosition { 0.0f };
    glm::vec2 Position { 0.0f };
    double StartTime = 0.0;
    // The node under the fingers when the gesture started (needs a screen ray caster).
    Handle<Node> StartSelection;
    Handle<Node> Selection;
};

struct DragGesture : Gesture {
    glm::vec2 DeltaMove { 0.0f }; // since the last update, pixels, x right, y up
    glm::vec2 TotalMove { 0.0f };
};

struct PinchGesture : Gesture {
    float Delta = 0.0f; // gap change since the last update, positive when spreading
    float Gap = 0.0f;
};

// Components on a recognizer's target node that take its gestures by event name.
class IGestureHandler {
public:
    virtual ~IGestureHandler() = default;
    virtual void HandleGesture(std::string_view eventName, Gesture& gesture) = 0;
};

} // namespace engine

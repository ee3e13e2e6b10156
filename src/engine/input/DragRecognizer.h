#pragma once
// Recognizes drags of requiredFingerCount fingers: it starts once every finger has moved
// moveTolerance pixels and reports the movement of the fingers' centre. The first report carries
// the movement since the fingers went down, so the reports add up to the whole drag.

#include "GestureRecognizer.h"

namespace engine {

class DragRecognizer : public GestureRecognizer {
public:
    float moveTolerance = 5.0f; // pixels
    // Several fingers must move the same way; a drag whose fingers part or close fails.
    bool applySameDirectionConstraint = false;

protected:
    std::unique_ptr<Gesture> CreateGesture() override { return std::make_unique<DragGesture>(); }
    bool CanBegin(Gesture& gesture) override;
    void OnBegin(Gesture& gesture) override;
    bool OnUpdate(Gesture& gesture) override;
    void OnEnd(Gesture& gesture) override;
};

} // namespace engine

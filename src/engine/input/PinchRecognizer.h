#pragma once
// Recognizes two-finger pinches: it starts once the gap between the fingers has changed by
// minDistance pixels while they do not move the same way, and reports the gap change since the
// last report (positive when the fingers spread; the first report: since they went down).

#include "GestureRecognizer.h"

namespace engine {

class PinchRecognizer : public GestureRecognizer {
public:
    PinchRecognizer();
    float minDistance = 5.0f; // pixels of gap change

protected:
    std::unique_ptr<Gesture> CreateGesture() override { return std::make_unique<PinchGesture>(); }
    bool CanBegin(Gesture& gesture) override;
    void OnBegin(Gesture& gesture) override;
    bool OnUpdate(Gesture& gesture) override;
    void OnEnd(Gesture& gesture) override;
};

} // namespace engine

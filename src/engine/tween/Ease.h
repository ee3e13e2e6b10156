#pragma once
// Easing curves: the standard Sine, Quad, Cubic, Expo, Back, Elastic and Bounce curves in their
// In, Out and InOut forms, plus Linear. Each maps 0 to 0 and 1 to 1; Back and Elastic overshoot.

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The eased value of t (clamped into 0..1).
float EaseValue(Ease ease, float t);

} // namespace engine

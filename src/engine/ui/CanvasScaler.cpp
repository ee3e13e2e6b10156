#include "CanvasScaler.h"

#include <cmath>

namespace engine::ui {

float CanvasScaler::ComputeScaleFactor(const glm::vec2& screenSize) const
{
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f)
        return 1.0f;
    // blend the width and height ratios in log space, so halving one axis weighs like doubling it
    float logWidth = std::log2(screenSize.x / referenceResolution.x);
    float logHeight = std::log2(screenSize.y / referenceResolution.y);
    float match = std::fmin(std::fmax(matchWidthOrHeight, 0.0f), 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

} // namespace engine::ui

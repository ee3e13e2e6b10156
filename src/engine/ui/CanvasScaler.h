#pragma once
// How a screen canvas scales with the screen: constant pixel size (scale factor) or scale with the
// screen size against a reference resolution, matching width or height (0 width, 1 height).

#include "engine/Component.h"

#include <glm/glm.hpp>

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    glm::vec2 referenceResolution { 800.0f, 600.0f };
    float matchWidthOrHeight = 0.0f;
    float referencePixelsPerUnit = 100.0f;

    // The scale factor for a screen of that size in pixels.
    float ComputeScaleFactor(const glm::vec2& screenSize) const;
};

} // namespace engine::ui

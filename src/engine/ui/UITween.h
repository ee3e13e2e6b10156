#pragma once
// Tween shortcuts for UI values: anchored position, size, alpha (of a canvas group or a graphic),
// colour and slider value. Each tween is bound to its component and dies with it.

#include "engine/render/RenderTypes.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

namespace engine::ui {

class CanvasGroup;
class Graphic;
class RectTransform;
class Slider;

class UITween {
public:
    static Tween AnchoredPosition(RectTransform* rect, const glm::vec2& end, float duration);
    static Tween SizeDelta(RectTransform* rect, const glm::vec2& end, float duration);
    static Tween Fade(CanvasGroup* group, float endAlpha, float duration);
    static Tween Fade(Graphic* graphic, float endAlpha, float duration);
    static Tween ColorTo(Graphic* graphic, const Color& end, float duration);
    static Tween Value(Slider* slider, float end, float duration);
};

} // namespace engine::ui

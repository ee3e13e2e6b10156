/*
 * Pairs a getter and a setter for one UI value and hands both to the tween service of the
 * component's world. The public methods choose just the value type and the accessors; binding,
 * null handling and lifetime rules sit in Make, which they all go through.
 */
#include "UITween.h"

#include "CanvasGroup.h"
#include "Graphic.h"
#include "RectTransform.h"
#include "Slider.h"

#include "engine/World.h"
#include "engine/tween/TweenService.h"

namespace engine::ui {

namespace {
// Callers name T, and the other types are deduced. Both callbacks capture a Handle, not the raw
// pointer, so once the component is gone a read gives a zero value and a write does nothing.
template <class T, class C, class Get, class Set>
Tween Make(C* c, Get get, Set set, const T& end, float duration)
{
    // A null component yields a default Tween, and the service is not touched.
    if (!c)
        return {};
    Handle<C> h(c);
    return TweenService::Of(c->GetWorld())
        .template To<T>(
            c,
            [h, get]() -> T {
                C* target = h.Get();
                return target ? get(*target) : T {};
            },
            [h, set](const T& v) {
                if (C* target = h.Get())
                    set(*target, v);
            },
            end, duration);
}
} // namespace

Tween UITween::AnchoredPosition(RectTransform* rect, const glm::vec2& end, float duration)
{
    return Make<glm::vec2>(
        rect, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, const glm::vec2& v) { r.SetAnchoredPosition(v); }, end, duration);
}

Tween UITween::SizeDelta(RectTransform* rect, const glm::vec2& end, float duration)
{
    return Make<glm::vec2>(
        rect, [](RectTransform& r) { return r.sizeDelta(); },
        [](RectTransform& r, const glm::vec2& v) { r.SetSizeDelta(v); }, end, duration);
}

Tween UITween::Fade(CanvasGroup* group, float endAlpha, float duration)
{
    return Make<float>(
        group, [](CanvasGroup& g) { return g.alpha(); }, [](CanvasGroup& g, const float& v) { g.SetAlpha(v); },
        endAlpha, duration);
}

// Tweens a lone float that starts at the colour's w, so no copy of red, green and blue is carried
// along.
Tween UITween::Fade(Graphic* graphic, float endAlpha, float duration)
{
    return Make<float>(
        graphic, [](Graphic& g) { return g.color().w; }, [](Graphic& g, const float& v) { g.SetAlpha(v); }, endAlpha,
        duration);
}

// Writes all four channels on each step, alpha included, so it competes with a Fade running on the
// same graphic.
Tween UITween::ColorTo(Graphic* graphic, const Color& end, float duration)
{
    return Make<glm::vec4>(
        graphic, [](Graphic& g) { return g.color(); }, [](Graphic& g, const glm::vec4& v) { g.SetColor(v); }, end,
        duration);
}

Tween UITween::Value(Slider* slider, float end, float duration)
{
    return Make<float>(
        slider, [](Slider& s) { return s.value(); }, [](Slider& s, const float& v) { s.SetValue(v); }, end, duration);
}

} // namespace engine::ui

/*
 * Sizes the image to 20 x 20 when the component is enabled and starts a routine that repeats a
 * grow-and-fade, a hold and a reset. OnEnable sets the size before it starts Pulse, because Pulse
 * reads its resting size from the image. The routine ends by itself once the image is gone or the
 * node is inactive, and enabling the component starts a new one.
 */
#include "ScaleAnim.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace app {

namespace {
    void SetSize(engine::ui::RectTransform* rect, const glm::vec2& size)
    {
        if (!rect)
            return;
        rect->SetSizeWithCurrentAnchors(0, size.x);
        rect->SetSizeWithCurrentAnchors(1, size.y);
    }
}

void ScaleAnim::OnEnable()
{
    m_Image = GetNode()->GetComponent<engine::ui::Image>();
    engine::ui::Image* img = m_Image.Get();
    if (!img)
        return;
    SetSize(img->rectTransform(), { 20.0f, 20.0f });
    StopRoutine(m_Routine); // enabling again starts over
    m_Routine = StartRoutine(Pulse());
}

engine::Routine ScaleAnim::Pulse()
{
    engine::ui::Image* img = m_Image.Get();
    if (!img || !img->rectTransform())
        co_return;
    const glm::vec2 rest = img->rectTransform()->Size();
    float growth = 0.0f, hold = 0.0f;
    while (true) {
        // The image is fetched again on each pass because it may have been destroyed while the
        // routine was waiting.
        img = m_Image.Get();
        engine::ui::RectTransform* rect = img ? img->rectTransform() : nullptr;
        if (!rect || !GetNode()->ActiveInHierarchy())
            co_return;
        float dt = GetWorld().Time().DeltaTime();
        if (growth <= 0.6f) {
            // Only the delta of the frame in which a step runs is added, and each step waits two
            // frames, so the growth takes about twice 0.6 s of real time.
            growth += dt;
            // The last step can overshoot, for example 0.59 + 0.03 = 0.62; the cap keeps r at 1
            // and the alpha at 0 instead of below it.
            float r = std::min(growth / 0.6f, 1.0f);
            // With a delta of 0.03 s, r is 0.05 and then 0.1, so 20 becomes 20.1 and then 20.301.
            // The peak size therefore depends on the number of steps.
            SetSize(rect, rect->Size() * (1.0f + 0.1f * r)); // compounds over the steps
            img->SetColor({ 1.0f, 1.0f, 1.0f, 1.0f - r });
            co_await engine::NextFrame {};
            co_await engine::NextFrame {};
        } else if (hold <= 0.6f) {
            hold += dt;
            co_await engine::NextFrame {};
        } else {
            // The image has alpha 0 since the last growth step, so the jump back to the resting
            // size is not seen; the next growth step makes it visible again.
            growth = hold = 0.0f;
            SetSize(rect, rest);
            co_await engine::NextFrame {};
        }
    }
}

} // namespace app

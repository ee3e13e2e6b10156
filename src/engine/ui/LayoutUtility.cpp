/*
 * Answers size queries for one node and one axis (0 is width, otherwise height) by scanning its
 * enabled components in Property. The public getters differ in the kind of size they ask for and
 * fall back to 0 when nothing is reported. Values are read as they stand, so the elements must
 * have calculated their inputs before.
 */
#include "LayoutUtility.h"

#include "Graphic.h"
#include "LayoutInterfaces.h"
#include "RectTransform.h"

#include "engine/Node.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace engine::ui {

namespace {
// The highest-priority value >= 0 among the node's layout elements (the largest among equals);
// graphics that know their size (texts, images) report their preferred size with priority 0.
float Property(const RectTransform& rect, int axis, int which, float fallback)
{
    // which selects the size: 0 min, 1 preferred, otherwise flexible. With 80 at priority 1 and
    // 200 at priority 0 the result is 80; with 120 and 200 at equal priority it is 200.
    float best = fallback;
    int bestPriority = std::numeric_limits<int>::min();
    const Node* node = rect.GetNode();
    if (!node)
        return fallback;
    for (const auto& c : node->Components()) {
        if (c->IsDestroyed() || !c->IsEnabled())
            continue;
        float value = -1;
        int priority = 0;
        if (auto* e = dynamic_cast<ILayoutElement*>(c.get())) {
            priority = e->layoutPriority();
            if (which == 0)
                value = axis == 0 ? e->minWidth() : e->minHeight();
            else if (which == 1)
                value = axis == 0 ? e->preferredWidth() : e->preferredHeight();
            else
                value = axis == 0 ? e->flexibleWidth() : e->flexibleHeight();
        } else if (auto* g = dynamic_cast<Graphic*>(c.get())) {
            if (which == 1)
                value = axis == 0 ? g->preferredWidth() : g->preferredHeight();
            else
                continue;
        } else
            continue;
        // Skipped before priorities are compared, so an element that reports -1 does not hide a
        // lower-priority one.
        if (value < 0)
            continue;
        if (priority > bestPriority) {
            bestPriority = priority;
            best = value;
        } else if (priority == bestPriority && value > best)
            best = value;
    }
    return best;
}
} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis)
{
    return Property(rect, axis, 0, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis)
{
    // Preferred never falls below min, even when they come from different components: min 50 and
    // preferred 30 give 50.
    return std::max(Property(rect, axis, 0, 0.0f), Property(rect, axis, 1, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis)
{
    return Property(rect, axis, 2, 0.0f);
}

} // namespace engine::ui

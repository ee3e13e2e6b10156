/*
 * Resizes a node's rect, one axis at a time, to the minimum or preferred size that LayoutUtility
 * reports, leaving unconstrained axes alone.
 */
#include "ContentSizeFitter.h"

#include "LayoutUtility.h"
#include "RectTransform.h"

namespace engine::ui {

void ContentSizeFitter::SetLayoutHorizontal()
{
    Fit(0);
}

void ContentSizeFitter::SetLayoutVertical()
{
    Fit(1);
}

void ContentSizeFitter::Fit(int axis)
{
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained)
        return;
    RectTransform* rt = RectTransform::Ensure(GetNode());
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
    // Exact comparison: a size that already fits is not written again.
    if (rt->Size()[axis] != size)
        rt->SetSizeWithCurrentAnchors(axis, size);
}

} // namespace engine::ui

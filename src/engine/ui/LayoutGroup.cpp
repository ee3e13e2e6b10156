/*
 * Supplies what concrete layout groups share: collecting children, storing totals per axis, and
 * turning alignment and padding into child positions. The horizontal calculation fills
 * m_RectChildren, so derived groups call it before measuring.
 */
#include "LayoutGroup.h"

#include "engine/Node.h"

namespace engine::ui {

RectTransform* LayoutGroup::rectTransform() const
{
    return RectTransform::Ensure(GetNode());
}

void LayoutGroup::CalculateLayoutInputHorizontal()
{
    m_RectChildren.clear();
    Node* node = GetNode();
    for (size_t i = 0; i < node->ChildCount(); ++i) {
        Node* child = node->GetChild(i);
        if (!child || child->IsDestroyed() || !child->ActiveInHierarchy())
            continue;
        RectTransform* rt = RectTransform::Of(child);
        if (!rt)
            continue;
        bool ignore = false;
        // One enabled component asking to be ignored is enough; a disabled one has no say.
        for (const auto& c : child->Components())
            if (auto* ig = dynamic_cast<ILayoutIgnorer*>(c.get()); ig && c->IsEnabled() && ig->ignoreLayout())
                ignore = true;
        if (!ignore)
            m_RectChildren.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis)
{
    m_TotalMin[axis] = totalMin;
    m_TotalPreferred[axis] = totalPreferred;
    m_TotalFlexible[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const
{
    // The value encodes row times 3 plus column: 5 gives 1.0 across (right) and 0.5 down (middle).
    int a = int(childAlignment);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const
{
    float required = requiredSpaceWithoutPadding + float(axis == 0 ? padding.horizontal() : padding.vertical());
    Rect r = rectTransform()->rect();
    float available = axis == 0 ? r.width : r.height;
    // Width 200, padding 10 left and 20 right, content 100, centred: 10 + (200 - 130) * 0.5 = 45.
    return float(axis == 0 ? padding.left : padding.top) + (available - required) * GetAlignmentOnAxis(axis);
}

// Anchors the child to the parent's left (axis 0) or top (axis 1) edge at pos, with the size.
void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size)
{
    if (!rect)
        return;
    glm::vec2 mn = rect->anchorMin(), mx = rect->anchorMax(), sd = rect->sizeDelta(), ap = rect->anchoredPosition();
    float edge = axis == 0 ? 0.0f : 1.0f;
    mn[axis] = mx[axis] = edge;
    sd[axis] = size;
    float pivot = rect->pivot()[axis];
    // pos runs down from the top while y runs up, hence the negation. With pos 10, size 40 and
    // pivot 0.5, x is 30 and y is -30.
    ap[axis] = axis == 0 ? pos + size * pivot : -pos - size * (1.0f - pivot);
    // Setters run only for changed values, so repeating a settled layout writes nothing.
    if (mn != rect->anchorMin())
        rect->SetAnchorMin(mn);
    if (mx != rect->anchorMax())
        rect->SetAnchorMax(mx);
    if (sd != rect->sizeDelta())
        rect->SetSizeDelta(sd);
    if (ap != rect->anchoredPosition())
        rect->SetAnchoredPosition(ap);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos)
{
    if (rect)
        SetChildAlongAxis(rect, axis, pos, rect->sizeDelta()[axis]);
}

} // namespace engine::ui

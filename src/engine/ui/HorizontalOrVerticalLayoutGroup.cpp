/*
 * Measures and places children in a line, with one shared routine per phase that serves both rows
 * and columns. A calculate pass sums or maximises the children's sizes into the group's totals for
 * an axis, and the matching set pass reads those totals back to divide the actual rect. The
 * horizontal calculation must run first, because it rebuilds the child list that the other three
 * passes reuse. The row and column classes differ only in the isVertical flag they pass.
 */
#include "HorizontalOrVerticalLayoutGroup.h"

#include "LayoutUtility.h"

#include <algorithm>

namespace engine::ui {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
    bool forceExpand, float& min, float& preferred, float& flexible) const
{
    // An uncontrolled child keeps its own sizeDelta, so min equals preferred and shrinking cannot
    // touch it; force expand can still widen the slot around it.
    if (!controlSize) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(*child, axis);
        preferred = LayoutUtility::GetPreferredSize(*child, axis);
        flexible = LayoutUtility::GetFlexibleSize(*child, axis);
    }
    if (forceExpand)
        flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical)
{
    float combinedPadding = float(axis == 0 ? padding.horizontal() : padding.vertical());
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True on the cross axis: width for a column, height for a row. Sizes there combine by
    // maximum, not by sum.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : m_RectChildren) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds spacing after each child, so one is taken back. Three 50-wide children,
    // spacing 10 and padding 10 give 10 + 180 - 10 = 180.
    if (!alongOtherAxis && !m_RectChildren.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical)
{
    Rect r = rectTransform()->rect();
    float size = axis == 0 ? r.width : r.height;
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    // Reversing a copy leaves m_RectChildren in node order for later passes.
    std::vector<RectTransform*> children = m_RectChildren;
    if (reverseArrangement)
        std::reverse(children.begin(), children.end());
    if (alongOtherAxis) {
        float inner = size - float(axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            // The upper bound is never below min, as std::clamp requires. With size 200, inner
            // 180, min 50 and preferred 100, a rigid child gets 100 and a flexible one 180.
            float required = std::clamp(inner, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
            float start = GetStartOffset(axis, required);
            if (controlSize)
                SetChildAlongAxis(child, axis, start, required);
            else
                SetChildAlongAxis(child, axis, start + (required - child->sizeDelta()[axis]) * alignment);
        }
        return;
    }
    float pos = float(axis == 0 ? padding.left : padding.top);
    float multiplier = 0;
    float surplus = size - m_TotalPreferred[axis];
    if (surplus > 0) {
        // Nothing can stretch, so the whole block is aligned. GetStartOffset adds the padding
        // itself, hence the subtraction here.
        if (m_TotalFlexible[axis] == 0)
            pos = GetStartOffset(axis, m_TotalPreferred[axis] - float(axis == 0 ? padding.horizontal() : padding.vertical()));
        else if (m_TotalFlexible[axis] > 0)
            multiplier = surplus / m_TotalFlexible[axis];
    }
    // Position between total minimum and total preferred: totals 100 and 200 in a size of 150 give
    // 0.5. Below the minimum it stays 0, so children keep their minimums and overflow. The
    // inequality test avoids dividing by zero.
    float lerp = 0;
    if (m_TotalMin[axis] != m_TotalPreferred[axis])
        lerp = std::clamp((size - m_TotalMin[axis]) / (m_TotalPreferred[axis] - m_TotalMin[axis]), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        // Flexible children share the surplus by weight: 100 spare over a total flexible of 2 adds
        // 50 per unit.
        float childSize = min + (preferred - min) * lerp + flexible * multiplier;
        if (controlSize)
            SetChildAlongAxis(child, axis, pos, childSize);
        else
            SetChildAlongAxis(child, axis, pos + (childSize - child->sizeDelta()[axis]) * alignment);
        pos += childSize + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical()
{
    CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal()
{
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical()
{
    SetChildrenAlongAxis(1, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical()
{
    CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal()
{
    SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical()
{
    SetChildrenAlongAxis(1, true);
}

} // namespace engine::ui

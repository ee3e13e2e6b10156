#pragma once
// Base of the layout groups: padding, child alignment and the list of laid-out children (active
// children with a rect that do not ignore layout). Groups report their own sizes to the layout.

#include "LayoutInterfaces.h"
#include "RectTransform.h"
#include "TextGenerator.h"

#include "engine/Component.h"

#include <vector>

namespace engine::ui {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    // prefab fields: "padding" ([left, right, top, bottom]), "childAlignment"
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    RectTransform* rectTransform() const;
    const std::vector<RectTransform*>& rectChildren() const { return m_RectChildren; }

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return m_TotalMin[0]; }
    float preferredWidth() const override { return m_TotalPreferred[0]; }
    float flexibleWidth() const override { return m_TotalFlexible[0]; }
    float minHeight() const override { return m_TotalMin[1]; }
    float preferredHeight() const override { return m_TotalPreferred[1]; }
    float flexibleHeight() const override { return m_TotalFlexible[1]; }

protected:
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Offset of a block of requiredSpace along axis inside the padded rect by the alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos);
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size);
    std::vector<RectTransform*> m_RectChildren;
    float m_TotalMin[2] = { 0, 0 }, m_TotalPreferred[2] = { 0, 0 }, m_TotalFlexible[2] = { 0, 0 };
};

} // namespace engine::ui

/*
 * Places children in equal cells. The input passes report the widths and heights needed for the
 * expected columns and rows; the horizontal layout pass then only sets anchors and cell size, and
 * the vertical one positions children on both axes. Horizontal must come before vertical, because
 * the row count and the positions depend on the rect's settled width.
 */
#include "GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine::ui {

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    // Must come first, as the count below and the later passes read m_RectChildren.
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = int(m_RectChildren.size());
    int minColumns = 1, preferredColumns = 1;
    int n = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount)
        minColumns = preferredColumns = n;
    else if (constraint == GridConstraint::FixedRowCount)
        minColumns = preferredColumns = int(std::ceil(float(count) / float(n) - 0.001f));
    else
        preferredColumns = int(std::ceil(std::sqrt(float(count))));
    float pad = float(padding.horizontal());
    // Each column is counted with a gap and the surplus one is taken off: 3 columns of 100 with
    // spacing 10 and padding 20 need 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * float(minColumns) - spacing.x,
        pad + (cellSize.x + spacing.x) * float(preferredColumns) - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical()
{
    int count = int(m_RectChildren.size());
    int n = std::max(1, constraintCount);
    int minRows = 1;
    if (constraint == GridConstraint::FixedColumnCount)
        minRows = int(std::ceil(float(count) / float(n) - 0.001f));
    else if (constraint == GridConstraint::FixedRowCount)
        minRows = n;
    else {
        float width = rectTransform()->rect().width;
        // The added spacing makes up for the last cell having no gap after it, and 0.001 keeps an
        // exact fit from rounding down. Width 320, no padding, cells of 100 and spacing 10 give
        // 330.001 / 110, so 3 columns.
        int cellsX = std::max(1,
            int(std::floor((width - float(padding.horizontal()) + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        minRows = int(std::ceil(float(count) / float(cellsX)));
    }
    float space = float(padding.vertical()) + (cellSize.y + spacing.y) * float(minRows) - spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal()
{
    SetCellsAlongAxis(0);
}

void GridLayoutGroup::SetLayoutVertical()
{
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis)
{
    int count = int(m_RectChildren.size());
    if (axis == 0) {
        for (RectTransform* child : m_RectChildren) {
            // Anchors both corners at the parent's top-left; the comparisons skip setters whose
            // value would not change.
            if (child->anchorMin() != glm::vec2(0, 1))
                child->SetAnchorMin({ 0, 1 });
            if (child->anchorMax() != glm::vec2(0, 1))
                child->SetAnchorMax({ 0, 1 });
            if (child->sizeDelta() != cellSize)
                child->SetSizeDelta(cellSize);
        }
        // Positions wait for the vertical pass, when the rect's height is known too.
        return;
    }
    Rect r = rectTransform()->rect();
    int n = std::max(1, constraintCount);
    int cellsX = 1, cellsY = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        cellsX = n;
        if (count > cellsX)
            cellsY = count / cellsX + (count % cellsX > 0 ? 1 : 0);
    } else if (constraint == GridConstraint::FixedRowCount) {
        cellsY = n;
        if (count > cellsY)
            cellsX = count / cellsY + (count % cellsY > 0 ? 1 : 0);
    } else {
        // A step of zero or less never uses up the width, so the columns are unlimited here and
        // the clamp below cuts them to the child count.
        cellsX = cellSize.x + spacing.x <= 0 ? INT_MAX
            : std::max(1, int(std::floor((r.width - float(padding.horizontal()) + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        cellsY = cellSize.y + spacing.y <= 0 ? INT_MAX
            : std::max(1, int(std::floor((r.height - float(padding.vertical()) + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
    }
    // The low bit mirrors columns and the next one mirrors rows: a value of 2 gives cornerX 0 and
    // cornerY 1.
    int cornerX = int(startCorner) % 2, cornerY = int(startCorner) / 2;
    int perMain, actualX, actualY;
    int safeCount = std::max(count, 1);
    if (startAxis == GridAxis::Horizontal) {
        // perMain is the number of cells before wrapping, while the actual counts cover only cells
        // in use, so alignment ignores empty ones. 5 children in a space of 3 by 4 cells use 3
        // columns and 2 rows.
        perMain = cellsX;
        actualX = std::clamp(cellsX, 1, safeCount);
        actualY = std::clamp(cellsY, 1, int(std::ceil(float(count) / float(perMain))));
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, safeCount);
        actualX = std::clamp(cellsX, 1, int(std::ceil(float(count) / float(perMain))));
    }
    actualX = std::max(actualX, 1);
    actualY = std::max(actualY, 1);
    glm::vec2 required(float(actualX) * cellSize.x + float(actualX - 1) * spacing.x,
        float(actualY) * cellSize.y + float(actualY - 1) * spacing.y);
    glm::vec2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        // Remainder steps along the start axis and quotient across it: with perMain 3, child 5 is
        // at column 2, row 1 when horizontal, and at column 1, row 2 when vertical.
        int px = startAxis == GridAxis::Horizontal ? i % perMain : i / perMain;
        int py = startAxis == GridAxis::Horizontal ? i / perMain : i % perMain;
        if (cornerX == 1)
            px = actualX - 1 - px;
        if (cornerY == 1)
            py = actualY - 1 - py;
        SetChildAlongAxis(m_RectChildren[size_t(i)], 0, start.x + (cellSize.x + spacing.x) * float(px), cellSize.x);
        SetChildAlongAxis(m_RectChildren[size_t(i)], 1, start.y + (cellSize.y + spacing.y) * float(py), cellSize.y);
    }
}

} // namespace engine::ui

// Rects inside their parents and the layout groups' placement of children of given sizes.

#include "UIFixture.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

namespace uitest {

struct RectCase {
    const char* name;
    // The size is the parent's size times the anchor span, plus sizeDelta. In StretchedWithInset
    // that is 200 - 20 = 180 by 100 - 10 = 90; with equal anchors the span is zero and sizeDelta
    // is the whole size.
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // The origin is minus the pivot times the size, because the node sits on its pivot: a centred
    // 40 x 20 rect starts at (-20, -10).
    Rect expectedRect; // in the node's own space
    // This is the anchor point, measured from the parent's centre, plus anchoredPosition. For
    // BottomLeftCorner it is (-100, -50) + (10, 5) = (-90, -45).
    glm::vec2 expectedPosition; // the node's local x, y in the parent (parent rect 200 x 100, pivot centre)
};

class RectTransformTable : public UIFixture, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectTransformTable, PlacesTheNodeAndItsRect)
{
    const RectCase& c = GetParam();
    // The parent stands outside the canvas and has no rect above it, so its sizeDelta is its size
    // and its pivot keeps the default centre.
    Node* parent = world.CreateNode("Parent");
    RectTransform* prt = parent->AddComponent<RectTransform>();
    prt->SetSizeDelta({ 200, 100 });
    Node* child = world.CreateNode("Child", parent);
    RectTransform* rt = child->AddComponent<RectTransform>();
    rt->SetAnchorMin(c.anchorMin);
    rt->SetAnchorMax(c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetAnchoredPosition(c.anchoredPosition);
    rt->SetSizeDelta(c.sizeDelta);
    EXPECT_EQ(rt->rect(), c.expectedRect);
    EXPECT_FLOAT_EQ(child->GetLocalPosition().x, c.expectedPosition.x);
    EXPECT_FLOAT_EQ(child->GetLocalPosition().y, c.expectedPosition.y);
}

// TopRightPivot hangs from the parent corner at (100, 50): moved by (-5, -5) its pivot lands on
// (95, 45), and the rect extends left and down from there. HorizontalStretchAtTop spans the width
// but not the height, so it is 200 + 0 wide and 0 + 30 high.
INSTANTIATE_TEST_SUITE_P(Rects, RectTransformTable,
    ::testing::Values(RectCase { "Centred", { .5f, .5f }, { .5f, .5f }, { .5f, .5f }, { 0, 0 }, { 40, 20 },
                          { -20, -10, 40, 20 }, { 0, 0 } },
        RectCase { "BottomLeftCorner", { 0, 0 }, { 0, 0 }, { 0, 0 }, { 10, 5 }, { 40, 20 }, { 0, 0, 40, 20 },
            { -90, -45 } },
        RectCase { "Stretched", { 0, 0 }, { 1, 1 }, { .5f, .5f }, { 0, 0 }, { 0, 0 }, { -100, -50, 200, 100 }, { 0, 0 } },
        RectCase { "StretchedWithInset", { 0, 0 }, { 1, 1 }, { .5f, .5f }, { 0, 0 }, { -20, -10 },
            { -90, -45, 180, 90 }, { 0, 0 } },
        RectCase { "TopRightPivot", { 1, 1 }, { 1, 1 }, { 1, 1 }, { -5, -5 }, { 30, 30 }, { -30, -30, 30, 30 },
            { 95, 45 } },
        RectCase { "HorizontalStretchAtTop", { 0, 1 }, { 1, 1 }, { .5f, 1 }, { 0, 0 }, { 0, 30 }, { -100, -30, 200, 30 },
            { 0, 50 } }),
    [](const auto& info) { return std::string(info.param.name); });


} // namespace uitest

namespace uitest {

class RectTest : public UIFixture {};

TEST_F(RectTest, MovingTheNodeMovesTheAnchoredPosition)
{
    Node* n = AddRect("Box", canvasNode, { 10, 10 }, { 50, 50 });
    RectTransform* rt = RectTransform::Of(n);
    // The placement is applied before the local position is read, because the move below is
    // relative to it.
    rt->Apply();
    n->SetLocalPosition(n->GetLocalPosition() + glm::vec3(5, -3, 0));
    // The move is carried back into the rect: (10 + 5, 10 - 3) = (15, 7).
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(15, 7));
}

TEST_F(RectTest, ParentResizeMovesStretchedChildren)
{
    Node* parent = AddRect("Parent", canvasNode, { 0, 0 }, { 100, 100 });
    Node* child = world.CreateNode("Child", parent);
    RectTransform* rt = child->AddComponent<RectTransform>();
    rt->Stretch();
    EXPECT_EQ(rt->rect().width, 100);
    RectTransform::Of(parent)->SetSizeDelta({ 300, 100 });
    // No frame or layout pass runs between the resize and this read, so the child's rect has to
    // follow its parent at once.
    EXPECT_EQ(rt->rect().width, 300);
    // The child's own pivot is in its middle, so it sits at 300 / 2 from the parent's left edge.
    EXPECT_FLOAT_EQ(child->GetLocalPosition().x, 150); // the parent's pivot is its bottom-left
}

struct ScaleCase {
    const char* name;
    ScaleMode mode;
    glm::vec2 reference;
    // 0 follows the width, 1 follows the height, and values between them blend the two ratios.
    float match;
    float expected;
};

class CanvasScalerTable : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScalerTable, ScaleFactorForAnEightHundredBySixHundredScreen)
{
    const ScaleCase& c = GetParam();
    // The scaler is used without a node or a canvas, since the screen size is passed in as an
    // argument.
    CanvasScaler scaler;
    scaler.uiScaleMode = c.mode;
    scaler.referenceResolution = c.reference;
    scaler.matchWidthOrHeight = c.match;
    // Each row gets this factor, but just the constant mode returns it. The 1.5 expected by
    // MatchHeight is the ratio 600 / 400.
    scaler.scaleFactor = 1.5f;
    EXPECT_NEAR(scaler.ComputeScaleFactor({ 800, 600 }), c.expected, 1e-4f);
}

// HalfWay has the ratios 800 / 1600 = 0.5 and 600 / 600 = 1. The blend is geometric, sqrt(0.5 x 1)
// = 0.7071; a plain average would give 0.75.
INSTANTIATE_TEST_SUITE_P(Scalers, CanvasScalerTable,
    ::testing::Values(ScaleCase { "Constant", ScaleMode::ConstantPixelSize, { 400, 300 }, 0, 1.5f },
        ScaleCase { "MatchWidth", ScaleMode::ScaleWithScreenSize, { 400, 400 }, 0, 2.0f },
        ScaleCase { "MatchHeight", ScaleMode::ScaleWithScreenSize, { 400, 400 }, 1, 1.5f },
        ScaleCase { "HalfWay", ScaleMode::ScaleWithScreenSize, { 1600, 600 }, 0.5f, 0.70710678f }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectTest, ScreenCanvasCoversTheScreenInPixels)
{
    CanvasScaler* scaler = canvasNode->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = { 400, 300 };
    // The update has to run first, because the scale factor and the canvas rect are read right
    // after it.
    canvas->UpdateCanvas();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    // The canvas rect is in reference units, the screen size divided by the scale: 800 x 600 over
    // 2 is 400 x 300.
    EXPECT_EQ(RectTransform::Of(canvasNode)->rect().Size(), glm::vec2(400, 300));
    Node* corner = AddRect("Corner", canvasNode, { 100, 50 }, { 10, 10 });
    EXPECT_EQ(corner->GetPosition(), glm::vec3(200, 100, 0)); // world space is screen pixels
}

// ---- layout groups ----

struct GroupCase {
    const char* name;
    int kind; // 0 horizontal, 1 vertical
    // The order is left, right, top, bottom. VerticalLowerRight has 10 on the right and 10 at the
    // bottom: the first child's x is 300 - 10 - 50 = 240, and the column, 20 + 5 + 30 = 55 high,
    // starts at 200 - 10 - 55 = 135.
    RectOffset padding;
    float spacing;
    TextAnchor alignment;
    // Each flag is applied to both axes. Without controlSize the children keep their rect sizes
    // and are just placed, as in VerticalSizesKept: x is (300 - 50) / 2 = 125 and (300 - 80) / 2 =
    // 110.
    bool controlSize, forceExpand;
    std::vector<glm::vec2> childSizes; // preferred sizes (layout elements)
    std::vector<glm::vec2> expectedPositions; // bottom-left corners in the group's rect, y from its top
    // Differs from childSizes where forceExpand stretches the children. All three lists need one
    // entry per child, as they are indexed together.
    std::vector<glm::vec2> expectedSizes;
};

class LayoutGroupTable : public UIFixture, public ::testing::WithParamInterface<GroupCase> {};

// Builds a 300 x 200 group from the row, rebuilds the layout at once and compares each child's
// top-left corner and size with the expected lists.
TEST_P(LayoutGroupTable, PlacesChildrenOfGivenSizes)
{
    const GroupCase& c = GetParam();
    Node* groupNode = AddRect("Group", canvasNode, { 0, 0 }, { 300, 200 });
    // The two group types are siblings, so one branch is cast to the shared base to give the
    // conditional expression a common type.
    HorizontalOrVerticalLayoutGroup* group = c.kind == 0
        ? static_cast<HorizontalOrVerticalLayoutGroup*>(groupNode->AddComponent<HorizontalLayoutGroup>())
        : groupNode->AddComponent<VerticalLayoutGroup>();
    group->padding = c.padding;
    group->spacing = c.spacing;
    group->childAlignment = c.alignment;
    group->childControlWidth = group->childControlHeight = c.controlSize;
    group->childForceExpandWidth = group->childForceExpandHeight = c.forceExpand;
    std::vector<RectTransform*> children;
    for (size_t i = 0; i < c.childSizes.size(); ++i) {
        // The same size goes into the rect and into the layout element, so a row works whether or
        // not the group controls sizes.
        Node* child = AddRect("Child" + std::to_string(i), groupNode, { 0, 0 }, c.childSizes[i]);
        LayoutElement* e = child->AddComponent<LayoutElement>();
        e->m_PreferredWidth = c.childSizes[i].x;
        e->m_PreferredHeight = c.childSizes[i].y;
        children.push_back(RectTransform::Of(child));
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(*RectTransform::Of(groupNode));
    for (size_t i = 0; i < children.size(); ++i) {
        glm::vec3 corners[4];
        // The corners are in the child's own space, so the local matrix is needed to bring them
        // into the group's space.
        children[i]->GetLocalCorners(corners);
        // top-left corner of the child in the group's space: x from the left, y down from the top
        glm::vec3 topLeft = children[i]->GetNode()->LocalMatrix() * glm::vec4(corners[1], 1.0f);
        // The group's origin is its bottom-left corner and its height is 200, so subtracting from
        // 200 turns y up into y down.
        glm::vec2 fromTopLeft(topLeft.x, 200.0f - topLeft.y);
        EXPECT_NEAR(fromTopLeft.x, c.expectedPositions[i].x, 1e-3f) << "child " << i;
        EXPECT_NEAR(fromTopLeft.y, c.expectedPositions[i].y, 1e-3f) << "child " << i;
        EXPECT_NEAR(children[i]->rect().width, c.expectedSizes[i].x, 1e-3f) << "child " << i;
        EXPECT_NEAR(children[i]->rect().height, c.expectedSizes[i].y, 1e-3f) << "child " << i;
    }
}

// In HorizontalExpanded the two 50 wide children share the spare 200 equally, giving 150 each, and
// fill the full height. In HorizontalCentred the row is 100 + 10 + 40 = 150 wide, so it starts at
// (300 - 150) / 2 = 75 and the second child at 75 + 100 + 10 = 185; each child is centred
// vertically on its own, (200 - 20) / 2 = 90 and (200 - 60) / 2 = 70.
INSTANTIATE_TEST_SUITE_P(Groups, LayoutGroupTable,
    ::testing::Values(
        GroupCase { "HorizontalUpperLeft", 0, { 10, 10, 5, 5 }, 4, TextAnchor::UpperLeft, true, false,
            { { 50, 20 }, { 30, 40 } }, { { 10, 5 }, { 64, 5 } }, { { 50, 20 }, { 30, 40 } } },
        GroupCase { "HorizontalExpanded", 0, { 0, 0, 0, 0 }, 0, TextAnchor::UpperLeft, true, true,
            { { 50, 20 }, { 50, 20 } }, { { 0, 0 }, { 150, 0 } }, { { 150, 200 }, { 150, 200 } } },
        GroupCase { "HorizontalCentred", 0, { 0, 0, 0, 0 }, 10, TextAnchor::MiddleCenter, true, false,
            { { 100, 20 }, { 40, 60 } }, { { 75, 90 }, { 185, 70 } }, { { 100, 20 }, { 40, 60 } } },
        GroupCase { "VerticalLowerRight", 1, { 0, 10, 0, 10 }, 5, TextAnchor::LowerRight, true, false,
            { { 50, 20 }, { 80, 30 } }, { { 240, 135 }, { 210, 160 } }, { { 50, 20 }, { 80, 30 } } },
        GroupCase { "VerticalSizesKept", 1, { 0, 0, 0, 0 }, 0, TextAnchor::UpperCenter, false, false,
            { { 50, 20 }, { 80, 30 } }, { { 125, 0 }, { 110, 20 } }, { { 50, 20 }, { 80, 30 } } }),
    [](const auto& info) { return std::string(info.param.name); });

struct GridCase {
    const char* name;
    GridCorner corner;
    GridAxis axis;
    GridConstraint constraint;
    // The number of cells to create, not the constraint's count, which the test fixes at 2.
    int count;
    std::vector<glm::vec2> expected; // top-left of each cell, y down from the top
};

class GridLayoutTable : public UIFixture, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayoutTable, PlacesCells)
{
    const GridCase& c = GetParam();
    Node* gridNode = AddRect("Grid", canvasNode, { 0, 0 }, { 250, 200 });
    GridLayoutGroup* grid = gridNode->AddComponent<GridLayoutGroup>();
    // Four columns take 4 x 50 + 3 x 10 = 230 of the 250 width and a fifth would need 290, so the
    // flexible grid wraps after four cells.
    grid->cellSize = { 50, 40 };
    grid->spacing = { 10, 5 };
    grid->startCorner = c.corner;
    grid->startAxis = c.axis;
    grid->constraint = c.constraint;
    // Set for each row, but the Flexible one ignores it and fits as many columns as the width
    // allows.
    grid->constraintCount = 2;
    std::vector<RectTransform*> cells;
    // The cells start as 1 x 1 rects, so the size check below proves that the grid imposes its
    // cell size.
    for (int i = 0; i < c.count; ++i)
        cells.push_back(RectTransform::Of(AddRect("Cell" + std::to_string(i), gridNode, { 0, 0 }, { 1, 1 })));
    LayoutRebuilder::ForceRebuildLayoutImmediate(*RectTransform::Of(gridNode));
    for (size_t i = 0; i < cells.size(); ++i) {
        glm::vec3 corners[4];
        cells[i]->GetLocalCorners(corners);
        glm::vec3 topLeft = cells[i]->GetNode()->LocalMatrix() * glm::vec4(corners[1], 1.0f);
        EXPECT_NEAR(topLeft.x, c.expected[i].x, 1e-3f) << "cell " << i;
        EXPECT_NEAR(200.0f - topLeft.y, c.expected[i].y, 1e-3f) << "cell " << i;
        EXPECT_EQ(cells[i]->rect().Size(), glm::vec2(50, 40));
    }
}

// Steps are cell size plus spacing, 60 across and 45 down. In ColumnsFromUpperRight three cells in
// two rows make two columns, a block 110 wide that stays at the group's left. Its right column is
// therefore at x = 60; it fills downwards first, and the third cell goes to the left column.
INSTANTIATE_TEST_SUITE_P(Grids, GridLayoutTable,
    ::testing::Values(GridCase { "RowsFromUpperLeft", GridCorner::UpperLeft, GridAxis::Horizontal,
                          GridConstraint::Flexible, 5, { { 0, 0 }, { 60, 0 }, { 120, 0 }, { 180, 0 }, { 0, 45 } } },
        GridCase { "TwoColumns", GridCorner::UpperLeft, GridAxis::Horizontal, GridConstraint::FixedColumnCount, 3,
            { { 0, 0 }, { 60, 0 }, { 0, 45 } } },
        GridCase { "ColumnsFromUpperRight", GridCorner::UpperRight, GridAxis::Vertical,
            GridConstraint::FixedRowCount, 3, { { 60, 0 }, { 60, 45 }, { 0, 0 } } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectTest, SizeFitterGrowsAVerticalListWithItsRows)
{
    Node* list = AddRect("List", canvasNode, { 0, 0 }, { 200, 10 });
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    group->spacing = 2;
    list->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    // Each row's rect is 10 high but asks for 25, and the total is expected to use the 25.
    for (int i = 0; i < 4; ++i)
        AddRect("Row" + std::to_string(i), list, { 0, 0 }, { 10, 10 })->AddComponent<LayoutElement>()->m_PreferredHeight = 25;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*RectTransform::Of(list));
    // Four rows and the three gaps between them make 106, so the list grows from its initial 10.
    EXPECT_FLOAT_EQ(RectTransform::Of(list)->rect().height, 4 * 25 + 3 * 2);
}

TEST_F(RectTest, TextReportsItsPreferredSizeToTheLayout)
{
    Node* row = AddRect("Row", canvasNode, { 0, 0 }, { 10, 10 });
    // The fitter sits on the same node as the text, so the text's own preferred width drives the
    // rect.
    row->AddComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize;
    Text* text = row->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("隧道进度");
    LayoutRebuilder::ForceRebuildLayoutImmediate(*RectTransform::Of(row));
    EXPECT_FLOAT_EQ(RectTransform::Of(row)->rect().width, text->preferredWidth());
    // The comparison above would also hold if both widths were zero; this one ties the width to 4
    // x 20 px.
    EXPECT_NEAR(text->preferredWidth(), 80.0f, 2.0f); // four ideographs of one em each
}

} // namespace uitest

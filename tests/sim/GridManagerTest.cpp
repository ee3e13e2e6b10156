/*
 * Checks how a grid divides an area of the x-z plane into square cells, how it turns positions
 * into indices and centres, and how cells compare and hash. Shapes and positions run as parameter
 * tables, so a new case is a new row. A cell's y index counts along world z, while the height of a
 * position plays no part in the lookup.
 */
#include "sim/GridManager.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

struct GridShape {
    int width;
    int height;
};

class GridShapeTest : public ::testing::TestWithParam<GridShape> { };

TEST_P(GridShapeTest, HoldsOneCellPerSlotWithItsOwnIndices)
{
    const GridShape shape = GetParam();
    GridManager grid(shape.width, shape.height, { 0, 0, 0 }, { 30, 0, 30 });
    EXPECT_EQ(grid.Width(), shape.width);
    EXPECT_EQ(grid.Height(), shape.height);
    // Cells are equal when their indices are, so the set's size counts distinct index pairs and
    // would fall short if a slot repeated another's indices.
    std::unordered_set<GridCell> cells;
    for (int i = 0; i < shape.width; ++i)
        for (int j = 0; j < shape.height; ++j) {
            EXPECT_EQ(grid(i, j).x, i);
            EXPECT_EQ(grid(i, j).y, j);
            EXPECT_EQ(grid(i, j).cellType, CellType::Empty);
            cells.insert(grid(i, j));
        }
    EXPECT_EQ(cells.size(), size_t(shape.width * shape.height));
}

// The two shapes mirror each other, so swapping width and height anywhere would show.
INSTANTIATE_TEST_SUITE_P(Shapes, GridShapeTest, ::testing::Values(GridShape { 3, 5 }, GridShape { 5, 3 }));

// The indices x and y are compared only when inside is true; outside rows just fill them with 0.
struct IndexCase {
    const char* name;
    glm::vec3 position;
    bool inside;
    int x;
    int y;
};

class GridIndexTest : public ::testing::TestWithParam<IndexCase> { };

TEST_P(GridIndexTest, MapsPositionsToCells)
{
    // 10 columns over x 0..100: cells of 10, 6 rows reach z = 60, beyond the end's 40.
    GridManager grid(10, 6, { 0, 0, 0 }, { 100, 0, 40 });
    ASSERT_FLOAT_EQ(grid.CellSize(), 10.0f);
    const IndexCase c = GetParam();
    // No row expects -99, so a lookup that reports success without writing its results is noticed.
    int x = -99, y = -99;
    EXPECT_EQ(grid.TryGetCellIndex(c.position, x, y), c.inside);
    if (c.inside) {
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

// Cells include their lower edge and exclude the upper one: x = 30 gives 3, and x = 100 gives 10,
// one past the last column. A position of -5 gives floor(-0.5) = -1 and is outside.
INSTANTIATE_TEST_SUITE_P(Positions, GridIndexTest,
    ::testing::Values(IndexCase { "LowerEdgeBelongsToCell", { 30, 5, 20 }, true, 3, 2 },
        IndexCase { "InsideCell", { 37.5f, 0, 71.0f - 20.0f }, true, 3, 5 },
        IndexCase { "BeyondEndZStillInside", { 5, 0, 55 }, true, 0, 5 },
        IndexCase { "XAtWidthOutside", { 100, 0, 5 }, false, 0, 0 },
        IndexCase { "ZAtHeightOutside", { 5, 0, 60 }, false, 0, 0 },
        // The mirrored index of |floor| would put these inside.
        IndexCase { "HalfCellBeforeStartOutside", { -5, 0, 5 }, false, 0, 0 },
        IndexCase { "HalfCellBeforeStartZOutside", { 5, 0, -5 }, false, 0, 0 },
        IndexCase { "FarAwayOutside", { 1e30f, 0, 5 }, false, 0, 0 }),
    [](const ::testing::TestParamInfo<IndexCase>& info) { return std::string(info.param.name); });

TEST(GridManagerTest, CentreFromPositionKeepsHeightAndFromIndicesIsAtZero)
{
    GridManager grid(10, 6, { 0, 0, 0 }, { 100, 0, 40 });
    int x = 0, y = 0;
    glm::vec3 centre(0.0f);
    EXPECT_TRUE(grid.TryGetCellPosition(glm::vec3(31, 7.5f, 12), x, y, centre));
    EXPECT_EQ(centre, glm::vec3(35, 7.5f, 15));
    // The result is false for column 10, yet the centre is still computed as 10 * 10 + 5 = 105, so
    // callers must look at the result before using it.
    EXPECT_FALSE(grid.TryGetCellPosition(glm::vec3(101, 3, 12), x, y, centre));
    EXPECT_EQ(centre, glm::vec3(105, 3, 15));
    EXPECT_TRUE(grid.TryGetCellPosition(2, 4, centre));
    EXPECT_EQ(centre, glm::vec3(25, 0, 45));
    EXPECT_FALSE(grid.TryGetCellPosition(10, 0, centre));
    EXPECT_EQ(centre, glm::vec3(105, 0, 5));
}

TEST(GridManagerTest, NoColumnsOrRowsGiveNoCellsAndNoPosition)
{
    for (auto [w, h] : { std::pair { 0, 5 }, std::pair { 5, 0 } }) {
        GridManager grid(w, h, { 0, 0, 0 }, { 100, 0, 100 });
        int x = 0, y = 0;
        EXPECT_EQ(grid.Width() * grid.Height(), 0);
        // The position lies between the grid's start and end, so only the lack of cells can make
        // this false.
        EXPECT_FALSE(grid.TryGetCellIndex({ 1, 0, 1 }, x, y));
    }
}

TEST(GridCellTest, EqualIndicesWithDifferentMarksAreEqualAndShareOneHash)
{
    const GridCell a { 3, 7, CellType::Empty };
    const GridCell b { 3, 7, CellType::Tunnel };
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_EQ(std::hash<GridCell>()(a), std::hash<GridCell>()(b));
    // Pins the exact formula: 23721 + 7 + 664293005 = 664316733. The cell type is left out, as
    // equal cells must have equal hashes.
    EXPECT_EQ(a.GetHashCode(), 3 * 7907 + 7 + 664293005);
    EXPECT_NE(a, (GridCell { 7, 3 }));
    EXPECT_EQ(a.ToString(), "3, 7");
}

} // namespace

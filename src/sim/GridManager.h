#pragma once
// The square cell grid laid over the simulation's terrain: world positions to cell indices and
// cell centres, one cell record per slot with its occupation mark. Columns run along world x,
// rows along world z from the start corner; the cell size comes from the x extent alone.
// A grid of no columns or rows has no cells and takes no position.

#include "app/QuerySimStructureData.h"

#include <glm/vec3.hpp>

#include <vector>

class GridManager {
public:
    GridManager(int width, int height, const glm::vec3& startPosition, const glm::vec3& endPosition);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    float CellSize() const { return m_CellSize; }
    void SetCellSize(float cellSize) { m_CellSize = cellSize; }
    const glm::vec3& StartPosition() const { return m_StartPosition; }
    const glm::vec3& EndPosition() const { return m_EndPosition; }

    // The cell at column i, row j; the indices must lie inside (test them with the Try forms).
    GridCell& operator()(int i, int j) { return m_Cells[size_t(i) * size_t(m_Height) + size_t(j)]; }
    const GridCell& operator()(int i, int j) const { return m_Cells[size_t(i) * size_t(m_Height) + size_t(j)]; }
    void SetCell(int i, int j, const GridCell& cell) { (*this)(i, j) = cell; }

    bool Contains(int x, int y) const { return x >= 0 && x < m_Width && y >= 0 && y < m_Height; }
    // The indices of a world position (height ignored) and whether they lie inside. A position
    // before the start has a negative index and lies outside.
    bool TryGetCellIndex(const glm::vec3& position, int& x, int& y) const;
    // As TryGetCellIndex, and the cell's centre at the position's own height (filled in either way).
    bool TryGetCellPosition(const glm::vec3& position, int& x, int& y, glm::vec3& centerPosition) const;
    // The centre of cell (x, y) at height 0 (filled in either way) and whether the cell lies inside.
    bool TryGetCellPosition(int x, int y, glm::vec3& centerPosition) const;
    glm::vec3 CellCenter(int x, int y, float height) const;

private:
    std::vector<GridCell> m_Cells;
    int m_Width = 0;
    int m_Height = 0;
    glm::vec3 m_StartPosition { 0.0f };
    glm::vec3 m_EndPosition { 0.0f };
    float m_CellSize = 0.0f;
};

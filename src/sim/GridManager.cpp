/*
 * Turns world positions into cell indices by flooring the offset from the start corner, and
 * indices back into cell centres. The constructor fixes the column and row counts, fills the
 * records and derives the cell size that the lookups divide by.
 */
#include "GridManager.h"

#include <cmath>
#include <limits>

namespace {

// floor(offset / size) as an int; false when it does not fit or the size is no size.
bool CellIndex(float offset, float size, int& index)
{
    if (!(size > 0.0f)) {
        index = 0;
        return false;
    }
    const double cell = std::floor(double(offset) / double(size));
    // Written as a negated range test so that NaN also fails. Comparing in double matters: the
    // largest int has no exact float value.
    if (!(cell >= double(std::numeric_limits<int>::min()) && cell <= double(std::numeric_limits<int>::max()))) {
        index = cell < 0.0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
        return false;
    }
    index = int(cell);
    return true;
}

} // namespace

GridManager::GridManager(int width, int height, const glm::vec3& startPosition, const glm::vec3& endPosition)
    : m_Width(width > 0 && height > 0 ? width : 0)
    , m_Height(width > 0 && height > 0 ? height : 0)
    , m_StartPosition(startPosition)
    , m_EndPosition(endPosition)
{
    m_Cells.resize(size_t(m_Width) * size_t(m_Height));
    for (int i = 0; i < m_Width; ++i)
        for (int j = 0; j < m_Height; ++j)
            (*this)(i, j) = GridCell { i, j, CellType::Empty };
    // Without columns the size stays 0, which CellIndex refuses. An x extent of 100 over 50
    // columns gives 2.
    if (m_Width > 0)
        m_CellSize = std::abs(endPosition.x - startPosition.x) / float(m_Width);
}

bool GridManager::TryGetCellIndex(const glm::vec3& position, int& x, int& y) const
{
    const glm::vec3 d = position - m_StartPosition;
    // Both axes are worked out before the test, so x and y are filled even when one fails.
    const bool fitX = CellIndex(d.x, m_CellSize, x);
    const bool fitY = CellIndex(d.z, m_CellSize, y);
    return fitX && fitY && Contains(x, y);
}

glm::vec3 GridManager::CellCenter(int x, int y, float height) const
{
    return { m_StartPosition.x + (float(x) + 0.5f) * m_CellSize, height,
        m_StartPosition.z + (float(y) + 0.5f) * m_CellSize };
}

bool GridManager::TryGetCellPosition(const glm::vec3& position, int& x, int& y, glm::vec3& centerPosition) const
{
    const bool inside = TryGetCellIndex(position, x, y);
    centerPosition = CellCenter(x, y, position.y);
    return inside;
}

bool GridManager::TryGetCellPosition(int x, int y, glm::vec3& centerPosition) const
{
    centerPosition = CellCenter(x, y, 0.0f);
    return Contains(x, y);
}

/*
 * Stores the samples in one row-major array and answers block, single-sample and interpolated
 * reads from it. Each successful setter call raises the revision, which is how Terrain notices
 * that its mesh is out of date. The resolution never drops below 2, so there is at least one cell
 * to interpolate in.
 */
#include "TerrainData.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

TerrainData::TerrainData(int resolution, glm::vec3 size)
    : m_Size(size)
{
    SetHeightmapResolution(resolution);
}

void TerrainData::SetHeightmapResolution(int resolution)
{
    m_Resolution = std::max(2, resolution);
    m_Heights.assign(size_t(m_Resolution) * size_t(m_Resolution), 0.0f);
    ++m_Revision;
}

void TerrainData::SetSize(const glm::vec3& size)
{
    m_Size = size;
    ++m_Revision;
}

Bounds TerrainData::LocalBounds() const
{
    float highest = m_Heights.empty() ? 0.0f : *std::max_element(m_Heights.begin(), m_Heights.end());
    // Samples are never negative, so the box starts at y = 0. A highest sample of 0.5 with size.y
    // = 10 gives a top of 5.
    glm::vec3 max(m_Size.x, highest * m_Size.y, m_Size.z);
    return Bounds(max * 0.5f, max);
}

bool TerrainData::InField(int x, int y, int width, int height) const
{
    // The end of a block is exclusive: at resolution 33, x = 30 with width 3 fits and width 4 does
    // not.
    return x >= 0 && y >= 0 && width > 0 && height > 0 && x + width <= m_Resolution && y + height <= m_Resolution;
}

std::vector<float> TerrainData::GetHeights(int x, int y, int width, int height) const
{
    if (!InField(x, y, width, height)) {
        LogError("Terrain heights block is out of the height field!");
        return {};
    }
    std::vector<float> block;
    block.reserve(size_t(width) * size_t(height));
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            block.push_back(m_Heights[size_t(row) * m_Resolution + column]);
    return block;
}

bool TerrainData::SetHeights(int x, int y, int width, int height, const std::vector<float>& values)
{
    // Both checks come before the first write, so a refused block leaves samples and revision
    // untouched.
    if (!InField(x, y, width, height) || values.size() != size_t(width) * size_t(height)) {
        LogError("Terrain heights block is out of the height field!");
        return false;
    }
    size_t i = 0;
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            m_Heights[size_t(row) * m_Resolution + column] = std::clamp(values[i++], 0.0f, 1.0f);
    // Raised once per block, even when the values written equal the old ones.
    ++m_Revision;
    return true;
}

float TerrainData::GetHeight(int x, int y) const
{
    // Coordinates outside the field read the nearest edge sample.
    x = std::clamp(x, 0, m_Resolution - 1);
    y = std::clamp(y, 0, m_Resolution - 1);
    return m_Heights[size_t(y) * m_Resolution + x];
}

float TerrainData::SampleHeight(float localX, float localZ) const
{
    const float cells = float(m_Resolution - 1);
    // Position in cell units; a side without length uses sample 0 instead of dividing by zero.
    float u = m_Size.x > 0.0f ? std::clamp(localX / m_Size.x, 0.0f, 1.0f) * cells : 0.0f;
    float v = m_Size.z > 0.0f ? std::clamp(localZ / m_Size.z, 0.0f, 1.0f) * cells : 0.0f;
    // Keeps the far edge inside the last cell. At resolution 33, u = 32 gives x0 = 31 and fu = 1,
    // so sample 32 gets the full weight.
    int x0 = std::min(int(std::floor(u)), m_Resolution - 2);
    int y0 = std::min(int(std::floor(v)), m_Resolution - 2);
    float fu = u - float(x0), fv = v - float(y0);
    // Blends along x on the two rows, then between the rows along z, and scales the result by
    // size.y.
    float h0 = GetHeight(x0, y0) * (1 - fu) + GetHeight(x0 + 1, y0) * fu;
    float h1 = GetHeight(x0, y0 + 1) * (1 - fu) + GetHeight(x0 + 1, y0 + 1) * fu;
    return (h0 * (1 - fv) + h1 * fv) * m_Size.y;
}

std::shared_ptr<TerrainData> TerrainData::Copy() const
{
    auto copy = std::make_shared<TerrainData>(*this);
    // The copy counts its own changes from 1, so its revision says nothing about the original's.
    copy->m_Revision = 1;
    return copy;
}

} // namespace engine

/*
 * Hangs ray points on a building's model, casts each one straight down at the terrain and judges
 * from the hits whether the ground will do. SetRaycastParam must come first, because
 * CreateRaycastMatrix builds its points from the stored corners and matrix size. The points are
 * children of the model, so CheckRaycastState can be asked again after each move without
 * rebuilding them. Points pile up until Reset, so call it before creating a set for another
 * building.
 */
#include "BuildingRaycastMatrix.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/physics/PhysicsScene.h"

#include <cmath>
#include <string>

namespace {

constexpr float kRayLength = 2147483648.0f;

// Degrees between two vectors; 0 when either is (nearly) zero.
float Angle(const glm::vec3& a, const glm::vec3& b)
{
    float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denominator < 1e-15f)
        return 0.0f;
    // Rounding can push the quotient just past 1, where acos gives NaN; a NaN compares false with
    // the limit and would pass as level ground.
    float c = glm::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

// Fraction i of count steps; a single step sits in the middle (no spacing to divide).
float Fraction(int i, int count) { return count > 1 ? float(i) / float(count - 1) : 0.5f; }

// The height is handed in rather than interpolated, which keeps the whole matrix in one horizontal
// plane.
glm::vec3 LerpXZ(const glm::vec3& a, const glm::vec3& b, float t, float y)
{
    return { a.x + (b.x - a.x) * t, y, a.z + (b.z - a.z) * t };
}

} // namespace

BuildingRaycastMatrix::BuildingRaycastMatrix(engine::World& world) : m_World(&world)
{
    m_BuildingLayer = world.NameToLayer("Building");
    int terrain = world.NameToLayer("Terrain");
    // An unknown layer comes back negative and cannot be shifted by, so the mask stays 0. Layer 8
    // would give 256.
    m_PlaceLayerMask = terrain >= 0 ? 1u << uint32_t(terrain) : 0u;
}

void BuildingRaycastMatrix::SetRaycastParam(
    float angle, float passRate, int matrixWidth, int matrixHeight, const std::vector<glm::vec3>& corners)
{
    m_BuildingAngle = angle;
    m_BuildPassRate = passRate;
    m_RaycastMatrixWidth = matrixWidth;
    m_RaycastMatrixHeight = matrixHeight;
    // Missing corners become zero and those past the eighth are ignored, so the later fixed
    // indices are always valid.
    for (size_t i = 0; i < m_BoundsConrn.size(); ++i)
        m_BoundsConrn[i] = i < corners.size() ? corners[i] : glm::vec3(0.0f);
}

engine::Node* BuildingRaycastMatrix::MakePoint(const std::string& name, const glm::vec3& at, engine::Node* model)
{
    engine::Node* point = m_World->CreateNode(name);
    point->SetPosition(at);
    point->SetParent(model, true);
    m_RaycastPoints.emplace_back(point);
    return point;
}

void BuildingRaycastMatrix::CreateRaycastMatrix(RaycastCheckStatus strategy, engine::Node* model)
{
    if (!model)
        return;
    if (strategy == RaycastCheckStatus::COMPLEX) {
        const int rows = m_RaycastMatrixHeight, columns = m_RaycastMatrixWidth;
        const glm::vec3& c0 = m_BoundsConrn[0];
        // Each row runs between a point on edge 0-4 and one on edge 1-5. With 3 rows and 5
        // columns, t is 0, 0.5 and 1, giving 15 points named 0_0 to 2_4.
        for (int i = 0; i < rows; ++i) {
            float t = Fraction(i, rows);
            glm::vec3 a = LerpXZ(c0, m_BoundsConrn[4], t, c0.y);
            glm::vec3 b = LerpXZ(m_BoundsConrn[1], m_BoundsConrn[5], t, c0.y);
            for (int j = 0; j < columns; ++j)
                MakePoint(std::to_string(i) + "_" + std::to_string(j), LerpXZ(a, b, Fraction(j, columns), c0.y),
                    model);
        }
    } else if (strategy == RaycastCheckStatus::NORMAL) {
        // The order counts: DivergentRaycast compares neighbours in the list, here 0 with 1, 1
        // with 4 and 4 with 5.
        for (int corner : { 0, 1, 4, 5 })
            MakePoint("RaycastPoint", m_BoundsConrn[size_t(corner)], model);
    }
}

bool BuildingRaycastMatrix::CheckRaycastState(RaycastCheckStatus strategy, const glm::vec3& origin)
{
    switch (strategy) {
    case RaycastCheckStatus::COMPLEX: return MatrixDivergentRaycast(m_BuildingAngle, origin, m_BuildPassRate);
    case RaycastCheckStatus::NORMAL: return DivergentRaycast(m_BuildingAngle);
    default: return true;
    }
}

bool BuildingRaycastMatrix::CastDown(const glm::vec3& from, glm::vec3& hitPoint) const
{
    engine::RaycastHit hit;
    if (!engine::PhysicsScene::Of(*m_World).Raycast({ from, { 0, -1, 0 } }, hit, kRayLength, m_PlaceLayerMask))
        return false;
    hitPoint = hit.point;
    return true;
}

bool BuildingRaycastMatrix::DivergentRaycast(float angle)
{
    std::vector<glm::vec3> hits;
    for (const auto& handle : m_RaycastPoints) {
        engine::Node* point = handle.Get();
        glm::vec3 hit;
        // One lost point or one ray that finds no terrain fails the whole check.
        if (!point || !CastDown(point->GetPosition(), hit))
            return false;
        engine::LogInfo("DivergentRaycast");
        hits.push_back(hit);
    }
    for (size_t j = 0; j + 1 < hits.size(); ++j) {
        glm::vec3 d = hits[j] - hits[j + 1];
        // Flattening the step between two hits gives its horizontal direction, so the angle
        // between them is the slope. A step of (10, 1, 0) slopes about 5.7 degrees and fails a
        // limit of 5.
        glm::vec3 f(d.x, 0.0f, d.z);
        if (Angle(d, f) > angle)
            return false;
    }
    return true;
}

bool BuildingRaycastMatrix::MatrixDivergentRaycast(float angle, const glm::vec3& origin, float passRate)
{
    std::vector<MatrixRaycastPonit> records;
    for (const auto& handle : m_RaycastPoints) {
        engine::Node* point = handle.Get();
        glm::vec3 hit;
        if (!point || !CastDown(point->GetPosition(), hit))
            continue;
        engine::LogInfo("MatrixDivergentRaycast");
        records.push_back({ point->GetPosition(), hit });
    }
    const float limit = std::cos(angle * 0.017453292f);
    int count = 0;
    for (const MatrixRaycastPonit& r : records) {
        glm::vec3 a = r.HitPoint - r.DivergentPoint;
        glm::vec3 b = r.HitPoint - origin;
        float lengths = glm::length(a) * glm::length(b);
        // A hit at the origin (or at its own point) has no direction: it does not count.
        if (!(lengths > 0.0f))
            continue;
        float c = glm::dot(a, b) / lengths;
        // The value 1 - c * c is the squared sine between the downward ray and the line from
        // origin to hit, near 1 when that line is level. At 5 degrees the limit is 0.9962: a hit
        // 10 out and 0.5 lower gives 0.9975 and counts, one 1 lower gives 0.9901 and does not.
        if (limit < 1.0f - c * c)
            ++count;
    }
    // Measured against all points, so a ray that missed counts against the building. With 20
    // points and a rate of 0.5, 10 must pass.
    return float(count) >= float(m_RaycastPoints.size()) * passRate;
}

void BuildingRaycastMatrix::Reset()
{
    // Points already destroyed along with their model resolve to null and are skipped.
    for (const auto& handle : m_RaycastPoints)
        if (engine::Node* point = handle.Get())
            m_World->Destroy(point);
    m_RaycastPoints.clear();
}

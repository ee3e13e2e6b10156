#pragma once
// Quadratic Bezier evaluation, its derivative and inverse problems, sampled lengths, and the
// crossing of two ground-plane lines. Stateless.

#include <glm/glm.hpp>

#include <span>

namespace Corvid::DynamicSpwanModel {

class BeizerUilityTools {
public:
    static glm::vec3 BezierCurve(const glm::vec3& startNode, const glm::vec3& endNode, const glm::vec3& bezierNode, float t);
    static glm::vec3 BezierCurveGradient(
        const glm::vec3& startNode, const glm::vec3& endNode, const glm::vec3& bezierNode, float t);
    // The control whose curve has the given derivative at t (only t = 0 or 1 is meaningful).
    static glm::vec3 GetBezierCurePiontByGradient(
        const glm::vec3& gradient, const glm::vec3& startNode, const glm::vec3& endNode, float t);
    // The parameter at which one coordinate of the curve equals value; 0 for a constant curve.
    static float GetBizerCurveTByValue(float startNodeValue, float endNodeValue, float bezierNodeValue, float value);
    static float BezierLength(const glm::vec3& startNode, const glm::vec3& endNode, const glm::vec3& bezierNode, int pointCount);
    static float GetTotalLength(std::span<const glm::vec3> points);
    static float GetSqrTotalLength(std::span<const glm::vec3> points);
    static float CaculateSqrDistance(const glm::vec3& start, const glm::vec3& end);
    static float VectorConversionToSlope(const glm::vec3& dir);
    // Crossing of z = A.z + k1 (x - A.x) and z = B.z + k2 (x - B.x); equal slopes log and give M.
    static glm::vec3 CaculateBeizerNodeByTwoLine(
        float startGradient, float endGradient, const glm::vec3& startPoint, const glm::vec3& endPoint, const glm::vec3& middlePoint);
};

} // namespace Corvid::DynamicSpwanModel

/*
 * Evaluates quadratic Bezier curves with one control point and solves them for the control or the
 * parameter; further helpers sum polyline lengths and cross two lines in the x-z plane. Nothing is
 * stored between calls.
 */
#include "BeizerUilityTools.h"

#include "engine/Log.h"

#include <cmath>

namespace Corvid::DynamicSpwanModel {

glm::vec3 BeizerUilityTools::BezierCurve(const glm::vec3& s, const glm::vec3& e, const glm::vec3& c, float t)
{
    float u = 1.0f - t;
    return u * u * s + 2.0f * t * u * c + t * t * e;
}

// Not normalised: at t = 0 it is 2(c - s) and at t = 1 it is 2(e - c), so the control lies half a
// gradient away from the end point.
glm::vec3 BeizerUilityTools::BezierCurveGradient(const glm::vec3& s, const glm::vec3& e, const glm::vec3& c, float t)
{
    return (2.0f * s - 4.0f * c + 2.0f * e) * t + 2.0f * c - 2.0f * s;
}

glm::vec3 BeizerUilityTools::GetBezierCurePiontByGradient(
    const glm::vec3& g, const glm::vec3& s, const glm::vec3& e, float t)
{
    // The derivative solved for the control: t = 0 gives s + g / 2 and t = 1 gives e - g / 2. At t
    // = 0.5 the control drops out of the derivative and the divisor is 0.
    return (g + 2.0f * (1.0f - t) * s - 2.0f * t * e) / (2.0f * (1.0f - 2.0f * t));
}

float BeizerUilityTools::GetBizerCurveTByValue(float s, float e, float c, float v)
{
    // Solves a t^2 + b t + (s - v) = 0. For s = 0, e = 4, c = 0 and v = 1, both a and r are 4, so
    // t1 is 0.5.
    float a = s + e - 2.0f * c;
    if (a == 0.0f) {
        if (c == s)
            return 0.0f; // a constant curve: every t gives the value, or none does
        return (v - s) / (2.0f * (c - s));
    }
    float b = 2.0f * c - 2.0f * s;
    float d = b * b - 4.0f * a * (s - v);
    float r = std::sqrt(std::max(d, 0.0f)); // a value outside the curve's range takes the nearest t
    float t1 = (2.0f * (s - c) + r) / (2.0f * a);
    if (t1 >= 0.0f && t1 <= 1.0f)
        return t1;
    return (2.0f * (s - c) - r) / (2.0f * a);
}

float BeizerUilityTools::BezierLength(const glm::vec3& s, const glm::vec3& e, const glm::vec3& c, int pointCount)
{
    if (pointCount < 2)
        return 0.0f;
    float length = 0.0f;
    glm::vec3 last = s;
    // Chords cut the bends, so the sum approaches the true length from below as pointCount grows.
    for (int i = 1; i <= pointCount; ++i) {
        glm::vec3 p = BezierCurve(s, e, c, static_cast<float>(i) / static_cast<float>(pointCount));
        length += glm::distance(last, p);
        last = p;
    }
    return length;
}

float BeizerUilityTools::GetTotalLength(std::span<const glm::vec3> points)
{
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i)
        length += glm::distance(points[i - 1], points[i]);
    return length;
}

float BeizerUilityTools::GetSqrTotalLength(std::span<const glm::vec3> points)
{
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i)
        length += CaculateSqrDistance(points[i - 1], points[i]);
    return length;
}

float BeizerUilityTools::CaculateSqrDistance(const glm::vec3& start, const glm::vec3& end)
{
    glm::vec3 d = end - start;
    return glm::dot(d, d);
}

float BeizerUilityTools::VectorConversionToSlope(const glm::vec3& dir) { return dir.z / dir.x; }

glm::vec3 BeizerUilityTools::CaculateBeizerNodeByTwoLine(
    float k1, float k2, const glm::vec3& a, const glm::vec3& b, const glm::vec3& m)
{
    if (k1 == k2) {
        engine::LogError("斜率相等，无法计算贝赛点");
        return m;
    }
    // In x and z, a line of slope 1 through (0, 0) and one of slope -1 through (4, 0) give x = 2
    // and z = 2.
    float x = (b.z - a.z + k1 * a.x - k2 * b.x) / (k1 - k2);
    return { x, 0.0f, a.z + (x - a.x) * k1 };
}

} // namespace Corvid::DynamicSpwanModel

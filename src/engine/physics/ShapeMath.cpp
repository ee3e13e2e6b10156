/*
 * Stateless geometry helpers that report failure through their return values and never throw.
 */
#include "ShapeMath.h"

#include <cmath>

namespace engine::shape {

Bounds TransformBounds(const glm::mat4& m, const glm::vec3& center, const glm::vec3& half)
{
    glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    glm::mat3 a(m);
    glm::vec3 e(0.0f);
    // Absolute values add up each axis's reach: a half size of 1 turned 45 degrees about z reaches
    // 0.707 + 0.707 = 1.414 along x.
    for (int col = 0; col < 3; ++col)
        e += glm::abs(a[col]) * half[col];
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

glm::vec3 AxisScales(const glm::mat4& m)
{
    return { glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2])) };
}

bool Invertible(const glm::mat4& m)
{
    float det = glm::determinant(glm::mat3(m));
    return std::isfinite(det) && std::abs(det) > 1e-18f;
}

bool Finite(const Bounds& b)
{
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(b.center[i]) || !std::isfinite(b.extents[i]))
            return false;
    return true;
}

bool RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r, float maxT, float& t)
{
    // Solves the quadratic for a unit d. From (0,0,-5) along +z at a unit sphere in the origin, b
    // = -5, k = 24, disc = 1 and t = 4.
    glm::vec3 m = o - c;
    float b = glm::dot(m, d);
    float k = glm::dot(m, m) - r * r;
    if (k <= 0.0f || b > 0.0f)
        return false;
    float disc = b * b - k;
    if (disc < 0.0f)
        return false;
    t = -b - std::sqrt(disc);
    if (t < 0.0f)
        t = 0.0f;
    return t <= maxT;
}

} // namespace engine::shape

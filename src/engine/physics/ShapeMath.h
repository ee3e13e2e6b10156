#pragma once
// Internal helpers of the collider shapes: world boxes of transformed local boxes and the ray
// tests of the convex shapes. Rays here have unit directions.

#include "engine/render/RenderTypes.h"

#include <glm/glm.hpp>

namespace engine::shape {

// World box of the local box (center, half extents) under m.
Bounds TransformBounds(const glm::mat4& m, const glm::vec3& center, const glm::vec3& half);
// Length of each basis column of m (the scale it applies along each local axis).
glm::vec3 AxisScales(const glm::mat4& m);
// Whether m can be inverted safely.
bool Invertible(const glm::mat4& m);
bool Finite(const Bounds& b);

// Entry distance into a sphere within maxT; false from inside, behind or beside.
bool RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r, float maxT, float& t);

} // namespace engine::shape

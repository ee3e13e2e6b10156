#include "SphereCollider.h"

namespace engine {

bool SphereCollider::BuildWorldShape(const glm::mat4&, Bounds&) { return false; }
bool SphereCollider::IntersectWorld(const Ray&, float, bool, LocalHit&) const { return false; }
bool SphereCollider::TakeShapeChange() { return false; }

} // namespace engine

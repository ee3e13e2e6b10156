#include "CapsuleCollider.h"

namespace engine {

bool CapsuleCollider::BuildWorldShape(const glm::mat4&, Bounds&) { return false; }
bool CapsuleCollider::IntersectWorld(const Ray&, float, bool, LocalHit&) const { return false; }
bool CapsuleCollider::TakeShapeChange() { return false; }

} // namespace engine

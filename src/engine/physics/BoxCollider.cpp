#include "BoxCollider.h"

namespace engine {

bool BoxCollider::BuildWorldShape(const glm::mat4&, Bounds&) { return false; }
bool BoxCollider::IntersectWorld(const Ray&, float, bool, LocalHit&) const { return false; }
bool BoxCollider::TakeShapeChange() { return false; }

} // namespace engine

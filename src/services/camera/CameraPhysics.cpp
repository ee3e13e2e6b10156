/*
 * Every ray query reports a miss without touching the hit record.
 */
#include "CameraPhysics.h"

namespace CameraPhysics {

bool Raycast(engine::World&, const engine::Ray&, float, int, RaycastHit&) { return false; }
bool HasCollider(const engine::Node*) { return false; }

} // namespace CameraPhysics

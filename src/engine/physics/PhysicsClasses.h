#pragma once
// Registers the colliders and the rigid body in the class registry with their data fields, so
// prefabs and scenes can carry them: "BoxCollider" (center, size), "SphereCollider" (center,
// radius), "CapsuleCollider" (center, radius, height, direction), "MeshCollider" (the mesh comes
// from the node's MeshFilter), "Rigidbody" (isKinematic, freezeRotation, mass); every collider
// also has isTrigger. Safe to call more than once.

namespace engine {

void RegisterPhysicsClasses();

} // namespace engine

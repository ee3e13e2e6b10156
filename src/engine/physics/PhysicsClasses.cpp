/*
 * Fills two process-wide tables: the class registry with each type and its base, and the field
 * table with the members that can be set by name. A static flag lets only the first call do the
 * work.
 */
#include "PhysicsClasses.h"

#include "BoxCollider.h"
#include "CapsuleCollider.h"
#include "MeshCollider.h"
#include "Rigidbody.h"
#include "SphereCollider.h"

#include "engine/ClassFields.h"
#include "engine/ClassRegistry.h"

namespace engine {

void RegisterPhysicsClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    ClassRegistry& registry = ClassRegistry::Instance();
    // Each base is registered ahead of the classes that name it.
    registry.Register<Component>("Component");
    registry.Register<Collider, Component>("Collider");
    registry.Register<BoxCollider, Collider>("BoxCollider");
    registry.Register<SphereCollider, Collider>("SphereCollider");
    registry.Register<CapsuleCollider, Collider>("CapsuleCollider");
    registry.Register<MeshCollider, Collider>("MeshCollider");
    registry.Register<Rigidbody, Component>("Rigidbody");
    // A mesh pointer is not added as a named field, so MeshCollider gets a copy function instead.
    // The copy shares the same mesh, and a null stays null, leaving ResolvedMesh to fall back to
    // the MeshFilter.
    ClassFields::Instance()
        .Add("isTrigger", &Collider::isTrigger)
        .Add("center", &BoxCollider::center)
        .Add("size", &BoxCollider::size)
        .Add("center", &SphereCollider::center)
        .Add("radius", &SphereCollider::radius)
        .Add("center", &CapsuleCollider::center)
        .Add("radius", &CapsuleCollider::radius)
        .Add("height", &CapsuleCollider::height)
        .Add("direction", &CapsuleCollider::direction)
        .Add("isKinematic", &Rigidbody::isKinematic)
        .Add("freezeRotation", &Rigidbody::freezeRotation)
        .Add("mass", &Rigidbody::mass)
        .SetCopy<MeshCollider>([](const MeshCollider& from, MeshCollider& to) { to.sharedMesh = from.sharedMesh; });
}

} // namespace engine

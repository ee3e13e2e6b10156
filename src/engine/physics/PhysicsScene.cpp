#include "PhysicsScene.h"

#include "AabbTree.h"
#include "Collider.h"
#include "MeshBVH.h"

#include "engine/World.h"

namespace engine {

PhysicsScene::PhysicsScene() : m_Tree(std::make_unique<AabbTree>()) {}
PhysicsScene::~PhysicsScene() = default;

PhysicsScene& PhysicsScene::Of(World& world)
{
    PhysicsScene& scene = world.Service<PhysicsScene>();
    scene.m_World = &world;
    return scene;
}

bool PhysicsScene::Raycast(const Ray&, RaycastHit&, float, uint32_t, TriggerQuery) { return false; }
void PhysicsScene::SyncTransforms() {}
std::shared_ptr<const MeshBVH> PhysicsScene::MeshHierarchy(const std::shared_ptr<Mesh>&, bool) { return nullptr; }
void PhysicsScene::Add(Collider&) {}
void PhysicsScene::Remove(Collider&) {}
void PhysicsScene::SyncIfDue() {}
void PhysicsScene::SyncOne(Collider&, bool) {}

} // namespace engine

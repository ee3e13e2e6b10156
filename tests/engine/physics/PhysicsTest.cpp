#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/World.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Physics, EmptySceneHitsNothing)
{
    World world;
    RaycastHit hit;
    EXPECT_FALSE(PhysicsScene::Of(world).Raycast(Ray { { 0, 0, -5 }, { 0, 0, 1 } }, hit));
}

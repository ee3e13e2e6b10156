#include "engine/ClassRegistry.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/ObjectPool.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Payload : Component {
    std::string text = "a text too long for the short-string buffer";
    int* destroyed = nullptr;
    ~Payload() override
    {
        if (destroyed)
            ++*destroyed;
    }
};

// A class far larger than any slot, so it comes from the heap beside the pooled ones.
struct Large : Component {
    char bytes[4096] = {};
};

TEST(ObjectPool, HandlesToDestroyedObjectsStayNullWhileTheirMemoryIsReused)
{
    World world;
    std::vector<Handle<Node>> gone;
    std::vector<Handle<Payload>> goneComponents;
    for (int round = 0; round < 3; ++round) {
        std::vector<Node*> made;
        for (int i = 0; i < 50; ++i) {
            Node* n = world.CreateNode("N" + std::to_string(i));
            n->AddComponent<Payload>();
            made.push_back(n);
        }
        // Each earlier round's objects are gone while this round's sit in the slots they left.
        for (const auto& h : gone)
            EXPECT_FALSE(h);
        for (const auto& h : goneComponents)
            EXPECT_FALSE(h);
        for (Node* n : made) {
            EXPECT_EQ(n->GetComponent<Payload>()->text, "a text too long for the short-string buffer");
            if (n == made.front()) {
                gone.emplace_back(n);
                goneComponents.emplace_back(n->GetComponent<Payload>());
            }
            world.Destroy(n);
        }
        world.Step(0.0f);
    }
    for (const auto& h : gone)
        EXPECT_FALSE(h);
}

TEST(ObjectPool, HandleOutlivesItsWorld)
{
    auto world = std::make_unique<World>();
    int destroyed = 0;
    Node* node = world->CreateNode("Kept");
    Payload* payload = node->AddComponent<Payload>();
    payload->destroyed = &destroyed;
    Handle<Node> nodeHandle = node;
    Handle<Payload> payloadHandle = payload;
    world.reset();
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(nodeHandle);
    EXPECT_FALSE(payloadHandle);
    // The last handles give back the world's memory; a new world starts clean.
    nodeHandle.Reset();
    payloadHandle.Reset();
    World next;
    EXPECT_TRUE(next.RootNodes().empty());
}

TEST(ObjectPool, LargeAndRegistryMadeComponentsLiveBesidePooledOnes)
{
    ClassRegistry::Instance().Register<Component>("Component");
    ClassRegistry::Instance().Register<Payload, Component>("ObjectPoolTestPayload");
    // Made before any world exists: from the heap.
    std::shared_ptr<Component> early = ClassRegistry::Instance().Create<Component>(
        *ClassRegistry::Instance().Find("ObjectPoolTestPayload"));
    ASSERT_NE(early, nullptr);
    World world;
    Node* node = world.CreateNode("Mixed");
    node->AttachComponent(early);
    node->AddComponent<Large>();
    node->AttachComponent(ClassRegistry::Instance().Create<Component>(
        *ClassRegistry::Instance().Find("ObjectPoolTestPayload")));
    EXPECT_EQ(node->GetComponents<Payload>().size(), 2u);
    Handle<Large> large = node->GetComponent<Large>();
    early.reset();
    world.Destroy(node);
    world.Step(0.0f);
    EXPECT_FALSE(large);
}

// Child lists live in the pool while they fit a slot and on the heap past it; a tree made again
// after the last one was destroyed takes the slots it left, so the pool takes no new block.
TEST(ObjectPool, TreesMadeAgainReuseTheSlotsOfTheirPredecessors)
{
    World world;
    for (size_t children : { 0u, 3u, 32u, 33u, 200u }) {
        SCOPED_TRACE(children);
        size_t blockBytes = 0;
        for (int round = 0; round < 4; ++round) {
            Node* top = world.CreateNode("Top");
            for (size_t i = 0; i < children; ++i) {
                Node* child = world.CreateNode("C" + std::to_string(i), top);
                child->AddComponent<Payload>();
                child->AddComponent<Payload>();
            }
            ASSERT_EQ(top->ChildCount(), children);
            for (size_t i = 0; i < children; ++i) {
                ASSERT_EQ(top->GetChild(i)->GetName(), "C" + std::to_string(i));
                ASSERT_EQ(top->GetChild(i)->GetComponents<Payload>().size(), 2u);
            }
            if (round == 1) {
                blockBytes = world.Objects().BlockBytes();
            } else if (round > 1) {
                EXPECT_EQ(world.Objects().BlockBytes(), blockBytes);
            }
            world.Destroy(top);
            world.Step(0.0f);
            EXPECT_TRUE(world.RootNodes().empty());
        }
    }
}

// A tree destroyed and made again takes its predecessor's slots in the same order, every time: each
// node and each component of the copy at the address the one made in its place had (the first copy
// carved them in order), however deep the tree.
TEST(ObjectPool, TreesMadeAgainTakeTheSlotsInTheOrderTheyWereCarved)
{
    World world;
    std::vector<const void*> first;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        std::vector<const void*> made;
        auto add = [&](Node* parent) {
            Node* n = world.CreateNode("N", parent);
            made.push_back(n);
            for (int c = 0; c < 2; ++c)
                made.push_back(n->AddComponent<Payload>());
            return n;
        };
        Node* top = add(nullptr);
        for (int i = 0; i < 3; ++i) {
            Node* child = add(top);
            for (int j = 0; j < 3; ++j) {
                Node* grandchild = add(child);
                add(grandchild);
            }
        }
        if (round == 0)
            first = made;
        else
            EXPECT_EQ(made, first);
        world.Destroy(top);
        world.Step(0.0f);
    }
}

// A class's given-back slots come back last first, each once, down to the last one (the next is
// asked for ahead of each take), and a fresh slot is carved after them; every taken slot is whole.
TEST(ObjectPool, GivenBackSlotsComeBackLastFirstDownToTheLastThenNewOnesAreCarved)
{
    for (size_t size : { size_t(1), size_t(40), ObjectPool::kMaxSlot }) {
        for (size_t given : { 1u, 2u, 7u }) {
            SCOPED_TRACE(std::to_string(size) + " bytes, " + std::to_string(given) + " given back");
            ObjectPool* pool = ObjectPool::Create();
            std::vector<void*> first;
            for (size_t i = 0; i < given; ++i)
                first.push_back(pool->Allocate(size));
            for (void* slot : first)
                pool->Deallocate(slot, size);
            std::vector<void*> again;
            for (size_t i = 0; i < given; ++i) {
                again.push_back(pool->Allocate(size));
                std::memset(again.back(), 0xA5, size);
            }
            EXPECT_EQ(again, std::vector<void*>(first.rbegin(), first.rend()));
            void* carved = pool->Allocate(size);
            std::memset(carved, 0x5A, size);
            EXPECT_EQ(std::count(again.begin(), again.end(), carved), 0);
            pool->Deallocate(carved, size);
            for (void* slot : again)
                pool->Deallocate(slot, size);
            pool->Release();
        }
    }
}

// A size class starts with a small block in a small pool, so a test's world stays small, and with
// a huge page once the pool is large, so a large tree's objects of every size sit in huge pages.
TEST(ObjectPool, NewBlocksGrowWithTheirClassAndWithThePool)
{
    constexpr size_t kSmall = 16 * 1024;
    constexpr size_t kHuge = 2 * 1024 * 1024;
    ObjectPool* pool = ObjectPool::Create();
    std::vector<void*> slots;
    slots.push_back(pool->Allocate(48));
    EXPECT_EQ(pool->BlockBytes(), kSmall);
    slots.push_back(pool->Allocate(32)); // another class, small pool: another small block
    EXPECT_EQ(pool->BlockBytes(), 2 * kSmall);
    while (pool->BlockBytes() < 8 * kHuge)
        slots.push_back(pool->Allocate(256));
    size_t before = pool->BlockBytes();
    slots.push_back(pool->Allocate(80)); // a class not used before, in a large pool
    EXPECT_EQ(pool->BlockBytes(), before + kHuge);
    // Every slot is its own, and the pool goes once they are all given back.
    std::set<void*> distinct(slots.begin(), slots.end());
    EXPECT_EQ(distinct.size(), slots.size());
    size_t i = 0;
    for (void* slot : slots) {
        size_t size = i == 0 ? 48 : i == 1 ? 32 : i + 1 == slots.size() ? 80 : 256;
        pool->Deallocate(slot, size);
        ++i;
    }
    pool->Release();
}

} // namespace

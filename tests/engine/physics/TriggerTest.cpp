/*
 * Steps a real World and checks which trigger contacts its colliders report. Recorder components
 * append to one shared log, so a contact appears there once for each listening side, under the
 * other node's name. The tests move, turn, switch off or destroy nodes between steps, then read
 * the log directly or through Heard, which also empties it for the next phase. The last test
 * stands apart and checks FromToRotation with plain vectors.
 */
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes "+other" and "-other" for every contact it hears.
struct Recorder : Component, ITriggerHandler {
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(Collider& other) override { log->push_back("+" + other.GetNode()->GetName()); }
    void OnTriggerExit(Collider& other) override { log->push_back("-" + other.GetNode()->GetName()); }
};

struct TriggerFixture : ::testing::Test {
    // Declared before world so that it is destroyed after it: the recorders in the world point at
    // this vector.
    std::vector<std::string> log;
    World world;
    PhysicsScene& scene = PhysicsScene::Of(world);

    // Both sides hear a contact; which first depends on the pair's order.
    std::vector<std::string> Heard()
    {
        std::vector<std::string> out = log;
        std::sort(out.begin(), out.end());
        log.clear();
        return out;
    }

    // A trigger box with a kinematic body and a recorder, like a building being placed.
    Node* Building(const char* name, const glm::vec3& p, const glm::vec3& size = { 2, 2, 2 })
    {
        Node* n = world.CreateNode(name);
        n->SetPosition(p);
        auto* box = n->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = true;
        n->AddComponent<Rigidbody>()->isKinematic = true;
        n->AddComponent<Recorder>()->log = &log;
        return n;
    }
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            world.Step(world.Time().FixedDeltaTime());
    }
};

} // namespace

TEST_F(TriggerFixture, OverlapBeginsAndEndsOnceForBothSides)
{
    Node* a = Building("a", { 0, 0, 0 });
    // Boxes 2 wide reach 1 either way: a covers x -1 to 1 and b 4 to 6, so they start apart. At
    // 1.5 b covers 0.5 to 2.5 and overlaps.
    Node* b = Building("b", { 5, 0, 0 });
    Step();
    EXPECT_TRUE(log.empty());
    b->SetPosition({ 1.5f, 0, 0 });
    // Three steps in contact must still give one enter for each side, not one per step.
    Step(3);
    EXPECT_EQ(Heard(), (std::vector<std::string> { "+a", "+b" }));
    b->SetPosition({ 5, 0, 0 });
    Step();
    EXPECT_EQ(Heard(), (std::vector<std::string> { "-a", "-b" }));
    EXPECT_EQ(scene.ContactCount(), 0u);
    (void)a;
}

TEST_F(TriggerFixture, TurnedBoxesOverlapByTheirShapesNotTheirBounds)
{
    // Two thin boxes turned 45 degrees: their world bounds overlap, the boxes do not.
    const glm::quat turn = EulerToQuat({ 0, 45, 0 });
    Building("a", { 0, 0, 0 }, { 4, 1, 0.2f })->SetRotation(turn);
    // b lies 1 along the boxes' shared thin axis. They are 0.2 thick, so 0.8 stays free between
    // their faces; at the 0.1 set further down they cross and both sides report.
    Node* b = Building("b", turn * glm::vec3(0, 0, 1), { 4, 1, 0.2f });
    b->SetRotation(turn);
    Step();
    EXPECT_TRUE(log.empty());
    b->SetPosition(turn * glm::vec3(0, 0, 0.1f));
    Step();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TriggerFixture, SwitchedOffOrDestroyedColliderEndsItsContacts)
{
    Building("a", { 0, 0, 0 });
    Node* b = Building("b", { 1.5f, 0, 0 });
    // b and c each overlap a but not each other (0.5 to 2.5 against -2.5 to -0.5), so two contacts
    // heard by two sides give four entries.
    Node* c = Building("c", { -1.5f, 0, 0 });
    Step();
    ASSERT_EQ(log.size(), 4u);
    log.clear();
    b->SetActive(false);
    // The exit arrives inside SetActive, without a step, and is heard by a alone: the switched-off
    // node's own recorder gets nothing.
    EXPECT_EQ(log, (std::vector<std::string> { "-b" }));
    log.clear();
    world.Destroy(c);
    Step();
    EXPECT_EQ(log, (std::vector<std::string> { "-c" }));
    log.clear();
    b->SetActive(true);
    Step();
    EXPECT_EQ(Heard(), (std::vector<std::string> { "+a", "+b" }));
}

struct PairCase {
    const char* name;
    bool triggerA, bodyA, triggerB, bodyB;
    bool reports;
};

class TriggerPairs : public TriggerFixture, public ::testing::WithParamInterface<PairCase> {};

TEST_P(TriggerPairs, ReportOnlyWithATriggerAndABody)
{
    const PairCase& c = GetParam();
    auto make = [&](const char* name, bool trigger, bool body, float x) {
        Node* n = world.CreateNode(name);
        n->SetPosition({ x, 0, 0 });
        n->AddComponent<BoxCollider>()->isTrigger = trigger;
        if (body)
            n->AddComponent<Rigidbody>();
        // Both sides get a recorder whatever the row says, so an empty log means that no contact
        // was reported, not that nobody listened.
        n->AddComponent<Recorder>()->log = &log;
    };
    make("a", c.triggerA, c.bodyA, 0);
    make("b", c.triggerB, c.bodyB, 0.5f);
    Step();
    EXPECT_EQ(!log.empty(), c.reports);
}

INSTANTIATE_TEST_SUITE_P(Physics, TriggerPairs,
    ::testing::Values(PairCase { "TriggerWithBody", true, true, false, false, true },
        PairCase { "TriggerAgainstBody", true, false, false, true, true },
        PairCase { "TwoKinematicTriggers", true, true, true, true, true },
        PairCase { "NoTrigger", false, true, false, true, false },
        PairCase { "NoBody", true, false, true, false, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerFixture, MeshCollidersOverlapByTheirMeshBox)
{
    auto mesh = std::make_shared<Mesh>();
    // A sloping sheet whose box is x -1 to 1, y 0 to 2, z -1 to 1. With b at 3 the boxes are 1
    // apart in x; at 1.5 they overlap by 0.5.
    mesh->SetVertices({ { -1, 0, -1 }, { 1, 0, -1 }, { 1, 2, 1 }, { -1, 2, 1 } });
    mesh->SetTriangles({ 0, 1, 2, 0, 2, 3 });
    mesh->RecalculateBounds();
    auto make = [&](const char* name, float x) {
        Node* n = world.CreateNode(name);
        n->SetPosition({ x, 0, 0 });
        auto* collider = n->AddComponent<MeshCollider>();
        collider->sharedMesh = mesh;
        collider->isTrigger = true;
        n->AddComponent<Rigidbody>();
        n->AddComponent<Recorder>()->log = &log;
        return n;
    };
    make("a", 0);
    Node* b = make("b", 3);
    Step();
    EXPECT_TRUE(log.empty());
    b->SetPosition({ 1.5f, 0, 0 });
    Step();
    EXPECT_EQ(Heard(), (std::vector<std::string> { "+a", "+b" }));
}

TEST(FromToRotation, TurnsOneDirectionOntoTheOther)
{
    struct Case {
        glm::vec3 from, to;
    };
    // Equal and opposite directions are the corner cases: their cross product is zero and gives no
    // turning axis. Opposite pairs are tried along y and along x, and lengths other than 1 must
    // not matter.
    for (const Case& c : { Case { { 0, 1, 0 }, { 0, 1, 0 } }, Case { { 0, 1, 0 }, { 1, 0, 0 } },
             Case { { 0, 2, 0 }, { 0, -3, 0 } }, Case { { 1, 1, 0 }, { 0, 0, 5 } }, Case { { 1, 0, 0 }, { -1, 0, 0 } } }) {
        glm::vec3 turned = FromToRotation(c.from, c.to) * glm::normalize(c.from);
        glm::vec3 want = glm::normalize(c.to);
        EXPECT_NEAR(glm::length(turned - want), 0.0f, 1e-5f);
    }
    // Shortest: a quarter turn is 90 degrees, not more.
    glm::quat q = FromToRotation({ 0, 1, 0 }, { 1, 0, 0 });
    EXPECT_NEAR(glm::degrees(glm::angle(q)), 90.0f, 1e-3f);
    // A zero vector has no direction to turn from, so the identity is expected; glm::quat takes w
    // first.
    glm::quat none = FromToRotation({ 0, 0, 0 }, { 1, 0, 0 });
    EXPECT_EQ(none, glm::quat(1, 0, 0, 0));
}

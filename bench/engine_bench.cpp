// Engine growth checks: destroying a node with 1,000 / 10,000 / 30,000 children (deferred destroy
// and the frame that carries it out), the same with a component on each child while 0 or 1,000
// routines of other components run, and moving the top of a 6-level tree then reading every
// leaf's world matrix, beside recomputing those matrices by walking the parents.

#include "BenchSupport.h"

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void BM_DestroyNodeWithChildren(benchmark::State& state)
{
    engine::World world;
    size_t destroyed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Node* parent = world.CreateNode("Parent");
        for (int64_t i = 0; i < state.range(0); ++i)
            world.CreateNode("Child", parent);
        state.ResumeTiming();
        world.Destroy(parent);
        world.Step(0.0f);
        destroyed += world.RootNodes().empty() ? size_t(state.range(0)) : 0;
    }
    state.counters["children"] = benchmark::Counter(double(destroyed), benchmark::Counter::kAvgIterations);
}

struct Waiter : engine::Component {
    engine::Routine WaitForever()
    {
        for (;;)
            co_await engine::NextFrame {};
    }
};

// 10,000 children with a component each; the routines (state.range(0)) belong to components on
// another node and keep running: a destroy checks each destroyed component for routines to stop.
void BM_DestroyWhileRoutinesRun(benchmark::State& state)
{
    engine::World world;
    engine::Node* runners = world.CreateNode("Runners");
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto* waiter = runners->AddComponent<Waiter>();
        waiter->StartRoutine(waiter->WaitForever());
    }
    size_t routines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Node* parent = world.CreateNode("Parent");
        for (int i = 0; i < 10000; ++i)
            world.CreateNode("Child", parent)->AddComponent<engine::Component>();
        state.ResumeTiming();
        world.Destroy(parent);
        world.Step(0.0f);
        routines = world.RoutineCount();
    }
    state.counters["routines"] = double(routines);
}

struct Tree {
    engine::World world;
    engine::Node* top = nullptr;
    std::vector<engine::Node*> leaves;
    explicit Tree(int leafCount)
    {
        top = world.CreateNode("Top");
        std::vector<engine::Node*> holders;
        for (int g = 0; g < 100; ++g) {
            engine::Node* n = world.CreateNode("Group", top);
            for (int level = 2; level <= 5; ++level) {
                n = world.CreateNode("Level", n);
                n->SetLocalPosition({ 0.1f, 0.2f, 0.3f });
                n->SetLocalEulerAngles({ 0, 5, 0 });
            }
            holders.push_back(n);
        }
        for (int i = 0; i < leafCount; ++i)
            leaves.push_back(world.CreateNode("Leaf", holders[size_t(i) % holders.size()]));
    }
};

// Moves the top, then reads every leaf's world matrix the given way.
template <class MatrixOf> void MoveAndReadLeaves(benchmark::State& state, MatrixOf matrixOf)
{
    Tree tree(int(state.range(0)));
    float x = 0;
    for (auto _ : state) {
        tree.top->SetLocalPosition({ x += 0.01f, 0, 0 });
        float sum = 0;
        for (engine::Node* leaf : tree.leaves)
            sum += matrixOf(*leaf)[3][0];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Cached matrices: one dirty walk of the moved subtree, then a cached read per leaf.
void BM_WorldMatricesAfterMove(benchmark::State& state)
{
    MoveAndReadLeaves(state, [](const engine::Node& leaf) { return leaf.LocalToWorld(); });
}

// The peer: each leaf's matrix recomputed by multiplying its parents' local matrices.
void BM_WorldMatricesWalkingParents(benchmark::State& state)
{
    MoveAndReadLeaves(state, [](const engine::Node& leaf) {
        glm::mat4 m = leaf.LocalMatrix();
        for (const engine::Node* p = leaf.GetParent(); p; p = p->GetParent())
            m = p->LocalMatrix() * m;
        return m;
    });
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("BM_DestroyNodeWithChildren", BM_DestroyNodeWithChildren)
        ->Arg(1000)
        ->Arg(10000)
        ->Arg(30000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_DestroyWhileRoutinesRun", BM_DestroyWhileRoutinesRun)
        ->Arg(0)
        ->Arg(1000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_WorldMatricesAfterMove", BM_WorldMatricesAfterMove)
        ->Arg(10000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_WorldMatricesWalkingParents", BM_WorldMatricesWalkingParents)
        ->Arg(10000)
        ->Unit(benchmark::kMicrosecond);
    return bench::Main(argc, argv,
        { { "BM_DestroyNodeWithChildren/10000", "BM_DestroyNodeWithChildren/1000", 12.0 },
            { "BM_DestroyNodeWithChildren/30000", "BM_DestroyNodeWithChildren/1000", 36.0 },
            { "BM_DestroyWhileRoutinesRun/1000", "BM_DestroyWhileRoutinesRun/0", 1.2 },
            { "BM_WorldMatricesAfterMove/10000", "BM_WorldMatricesWalkingParents/10000", 1.0 } });
}

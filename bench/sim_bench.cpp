// The simulation's two hot paths, each beside its peer in the same run:
// - bending a 513 x 513 terrain towards 2, 20 or 100 polylines of 20 points (reach 25000, the
//   default), the culled scan beside the literal scan of every sample against every piece; both
//   give the same heights, checked before timing;
// - one drag update of a bridge of 10, 100 or 500 points (one pier per point): the in-place
//   refresh of the kept sweep and piers beside a full rebuild of mesh, materials and piers.
#include "BenchSupport.h"

#include "sim/SimClasses.h"
#include "sim/SimConfig.h"
#include "sim/XAdaptiveTerrain.h"
#include "sim/XCrossSectionModelingManager.h"

#include "engine/BuiltinResources.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/terrain/TerrainData.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <random>

using Trellis::Runtime::XAddaptiveTerrain::XAdaptiveTerrain;

namespace {

// One side has 513 samples, so a whole terrain holds 513 * 513 = 263,169 heights.
constexpr int kResolution = 513;
// Both scans are given this same value; the height check in BM_AdaptiveTerrain means nothing
// unless their arguments agree.
constexpr float kReachSqr = 25000.0f;

// Builds the unbent terrain from a fixed formula, so repeated runs bend the same ground.
std::shared_ptr<engine::TerrainData> Terrain()
{
    auto data = std::make_shared<engine::TerrainData>(kResolution, glm::vec3(500.0f, 40.0f, 500.0f));
    std::vector<float> heights(size_t(kResolution) * kResolution);
    // Row-major fill: row r, column c sits at r * 513 + c, so row 1 starts at index 513. The wave
    // adds at most 0.2 either way to 0.35, which keeps the heights between 0.15 and 0.55.
    for (int r = 0; r < kResolution; ++r)
        for (int c = 0; c < kResolution; ++c)
            heights[size_t(r) * kResolution + size_t(c)] = 0.35f + 0.2f * std::sin(0.02f * float(c)) * std::cos(0.015f * float(r));
    data->SetHeights(0, 0, kResolution, kResolution, heights);
    return data;
}

// Meandering polylines of 20 points, 25 units apart, spread over the terrain.
XAdaptiveTerrain::Polylines Lines(int count)
{
    // The generator is seeded anew on each call, so within one build the same count gives the same
    // lines, and the set for 20 begins with the very lines of the set for 2.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> start(-230.0f, 230.0f), turn(-0.6f, 0.6f), height(5.0f, 30.0f);
    XAdaptiveTerrain::Polylines lines(static_cast<size_t>(count));
    for (auto& line : lines) {
        glm::vec3 p(start(random), height(random), start(random));
        // The first heading lies within 3 radians either way, nearly a full circle; later turns
        // are at most 0.6 radians a step.
        float heading = turn(random) * 5.0f;
        for (int k = 0; k < 20; ++k) {
            // The point is stored before the step, so the line begins at its random start and the
            // twentieth step is discarded. The step leaves y alone, so a line stays at its
            // starting height.
            line.push_back(p);
            heading += turn(random);
            p += glm::vec3(25.0f * std::cos(heading), 0.0f, 25.0f * std::sin(heading));
        }
    }
    return lines;
}

// Shifts x and z by half of the terrain's 500 units, which centres it on the origin; line starts,
// drawn within 230 of zero, then fall at least 20 units inside the edge.
const glm::mat4 kTrans = glm::translate(glm::mat4(1.0f), glm::vec3(-250.0f, 0.0f, -250.0f));

// Culled picks the timed scan at compile time. Both instantiations first run both scans once,
// outside the timing, and refuse to report if the results differ.
template <bool Culled>
void BM_AdaptiveTerrain(benchmark::State& state)
{
    const auto lines = Lines(int(state.range(0)));
    const auto source = Terrain();
    // Each scan receives its own copy, so neither can see heights the other has bent.
    auto culled = XAdaptiveTerrain::AdaptiveTerrainToPath(kTrans, source->Copy(), lines, kReachSqr, -0.5f);
    auto full = XAdaptiveTerrain::AdaptiveTerrainToPathAllPairs(kTrans, source->Copy(), lines, kReachSqr, -0.5f);
    // The comparison is exact, with no tolerance: a difference in the last bit of one sample ends
    // the benchmark with an error.
    if (culled->Heights() != full->Heights()) {
        state.SkipWithError("the two scans give different heights");
        return;
    }
    for (auto _ : state) {
        // A fresh copy per iteration makes the scan start from unbent heights each time. Copying
        // is paused out of the timing, as it would add the same cost to both scans and blur their
        // ratio.
        state.PauseTiming();
        auto copy = source->Copy();
        state.ResumeTiming();
        auto bent = Culled ? XAdaptiveTerrain::AdaptiveTerrainToPath(kTrans, copy, lines, kReachSqr, -0.5f)
                           : XAdaptiveTerrain::AdaptiveTerrainToPathAllPairs(kTrans, copy, lines, kReachSqr, -0.5f);
        benchmark::DoNotOptimize(bent->Heights().data());
    }
    // Twenty points make 19 pieces, so 20 lines count as 380 segments.
    state.counters["segments"] = double(lines.size() * 19);
}

// Refills the bridge's path and its control points, lifting the middle point by offset. With 10
// points and offset 10, point 5 rises from y = 12 to 22 and the others stay. At least two points
// are needed, because the end controls read the neighbour of each end.
void Path(QuerySimStructureData& s, int points, float offset)
{
    s.listPath.clear();
    for (int i = 0; i < points; ++i)
        s.listPath.push_back({ 10.0f * float(i), 12.0f + (i == points / 2 ? offset : 0.0f), 3.0f * std::sin(0.1f * float(i)) });
    const size_t n = s.listPath.size();
    // The control list has one extra point at either end, mirrored from the neighbour through the
    // end point: with x = 0 and 10 at the start, the added x is 2 * 0 - 10 = -10. The result has n
    // + 2 entries.
    s.listPathControl.assign(1, 2.0f * s.listPath[0] - s.listPath[1]);
    s.listPathControl.insert(s.listPathControl.end(), s.listPath.begin(), s.listPath.end());
    s.listPathControl.push_back(2.0f * s.listPath[n - 1] - s.listPath[n - 2]);
}

// InPlace chooses RefreshMesh or Refresh for the timed call. Setup is identical for both, so the
// difference lies in that one call.
template <bool InPlace>
void BM_DragUpdate(benchmark::State& state)
{
    const int points = int(state.range(0));
    RegisterSimClasses();
    engine::World world;
    SimConfig config;
    config.maxSegmentSplit = 4;
    config.arrayDZAssets = { "BridgePier" };
    engine::Node* node = engine::BuiltinResources::Load(world, XCrossSectionModelingManager::NAME);
    auto* builder = node->GetComponent<XCrossSectionModelingManager>();
    builder->Initialize(config, 1.0f);
    QuerySimStructureData bridge;
    bridge.type = SimStructureType::Bridge;
    Path(bridge, points, 0.0f);
    // One full refresh before the loop builds the sweep and piers that the in-place variant goes
    // on to update.
    builder->Refresh(bridge);
    float offset = 0.0f;
    for (auto _ : state) {
        // Alternates between 10 and 0, so consecutive updates differ and none repeats the path
        // before it. The exact float comparison works because no other values are stored.
        offset = offset == 0.0f ? 10.0f : 0.0f;
        // Rebuilding the path is inside the timing on both sides.
        Path(bridge, points, offset);
        if (InPlace)
            builder->RefreshMesh(bridge);
        else
            builder->Refresh(bridge);
        state.PauseTiming();
        world.Step(1.0f / 30.0f); // the rebuild's deferred destroys, outside the timing on both sides
        state.ResumeTiming();
    }
    state.counters["piers"] = double(builder->Piers().size());
}

} // namespace

// Names are given at run time, and the library appends the argument, as in
// "BM_DragUpdateInPlace/100". The ratio table below refers to these full names, so a rename has to
// be made in both places.
int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("BM_AdaptiveTerrainCulled", BM_AdaptiveTerrain<true>)
        ->Arg(2)
        ->Arg(20)
        ->Arg(100)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_AdaptiveTerrainAllPairs", BM_AdaptiveTerrain<false>)
        ->Arg(2)
        ->Arg(20)
        ->Arg(100)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_DragUpdateInPlace", BM_DragUpdate<true>)
        ->Arg(10)
        ->Arg(100)
        ->Arg(500)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_DragUpdateFullRebuild", BM_DragUpdate<false>)
        ->Arg(10)
        ->Arg(100)
        ->Arg(500)
        ->Unit(benchmark::kMicrosecond);
    // The first three entries set a fast path against its slow peer. The last compares the culled
    // scan with itself: 100 lines are 50 times 2 lines, and 50 * 1.5 = 75 allows linear growth
    // plus half as much again.
    return bench::Main(argc, argv,
        { { "BM_AdaptiveTerrainCulled/20", "BM_AdaptiveTerrainAllPairs/20", 0.2 },
            { "BM_AdaptiveTerrainCulled/100", "BM_AdaptiveTerrainAllPairs/100", 0.2 },
            { "BM_DragUpdateInPlace/100", "BM_DragUpdateFullRebuild/100", 0.2 },
            { "BM_AdaptiveTerrainCulled/100", "BM_AdaptiveTerrainCulled/2", 50.0 * 1.5 } });
}

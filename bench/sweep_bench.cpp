// Sweeping a 32-point section along 2,000 path points, and refreshing the sweep in place, beside
// copying the same vertex bytes (positions, normals, UVs). Allocations are counted.
#include "CountingAllocator.h"

#include "modelgen/DynamicModelLibrary.h"

#include "engine/render/Mesh.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

using namespace Corvid::DynamicSpwanModel;
using Corvid::TempletObjectBase;
using Lib = DynamicModelLibrary;

namespace {

// A U-shaped section of 32 outline vertices, symmetric about x = 0.
TempletObjectBase Section()
{
    // Dividing by 31, not 32, makes the last vertex land on a = pi: the outline runs from x = -5
    // over the top at y near 5 to x = 5.
    TempletObjectBase t;
    for (int i = 0; i < 32; ++i) {
        float a = 3.14159265f * static_cast<float>(i) / 31.0f;
        t.Vectices.push_back({ { -5.0f * std::cos(a), 5.0f * std::sin(a), 0.0f }, { 0, 0 }, { 0, 0, 1 } });
    }
    // A fan around vertex 0 gives 30 triangles, from (0, 2, 1) to (0, 31, 30). The outline runs
    // clockwise seen from +z, so swapping the last two indices turns the faces towards +z, in line
    // with the (0, 0, 1) stored on the vertices.
    for (int i = 1; i + 1 < 32; ++i)
        t.Triangles.push_back({ 0, i + 1, i });
    return t;
}

// Only the sideways x swing scales with wave; y and z do not depend on it. Two paths of equal n
// therefore differ in shape but not in point count, which BM_Refresh relies on.
std::vector<glm::vec3> Path(int n, float wave)
{
    std::vector<glm::vec3> p;
    for (int i = 0; i < n; ++i)
        p.push_back({ 20.0f * std::sin(0.01f * static_cast<float>(i)) * wave, 0.5f * std::sin(0.05f * static_cast<float>(i)),
            2.0f * static_cast<float>(i) });
    return p;
}

constexpr int kPoints = 2000;
// Works out to 2,002 rings of 32, or 64,064 vertices. At 12 + 12 + 8 bytes each, the peers copy
// about 2 MB. This is computed, not read from a mesh, so it must follow any change to the section
// or the sweep's ring count.
constexpr size_t kVertices = (static_cast<size_t>(kPoints) - 1 + 3) * 32;

// Path and control points are prepared once, outside the loop, so the timing covers the sweep and
// the release of its result.
void BM_Sweep(benchmark::State& state)
{
    TempletObjectBase section = Section();
    auto path = Path(kPoints, 1.0f);
    auto control = Lib::GeneratePathControlPoint(path);
    for (auto _ : state) {
        MeshPlus kept;
        // The sweep hands its mesh to a callback; assigning it to kept carries it past the call.
        Lib::DynamicSpwanModel(section, path, control, [&](const MeshPlus& m, const auto&, const glm::vec2&) { kept = m; },
            Lib::TextureType::Tile, 1);
        benchmark::DoNotOptimize(kept.Vertices->data());
    } // teardown of the record and mesh inside the timing
    state.counters["vertices"] = static_cast<double>(kVertices);
}

// Sweeps once, then updates that same mesh over and over, switching between two paths of equal
// length and counting allocations on the way.
void BM_Refresh(benchmark::State& state)
{
    TempletObjectBase section = Section();
    auto path = Path(kPoints, 1.0f);
    MeshPlus kept;
    Lib::DynamicSpwanModel(section, path, Lib::GeneratePathControlPoint(path),
        [&](const MeshPlus& m, const auto&, const glm::vec2&) { kept = m; }, Lib::TextureType::Tile, 1);
    auto moved = Path(kPoints, 1.5f);
    // Both control lists are made before the counter is read, so their allocations are not charged
    // to the refresh.
    auto controlA = Lib::GeneratePathControlPoint(path);
    auto controlB = Lib::GeneratePathControlPoint(moved);
    bool flip = false;
    Lib::DynamicSpwanRefreshModel(kept, moved, controlB, nullptr); // scratch buffers reach their size
    // Read after the warm-up call, so the first growth of the buffers stays out of the figure.
    long before = bench::AllocationCount();
    for (auto _ : state) {
        // The warm-up left the mesh on the moved path and flip starts false, so the first
        // iteration goes back to path and each later one changes the shape again.
        flip = !flip;
        Lib::DynamicSpwanRefreshModel(kept, flip ? path : moved, flip ? controlA : controlB, nullptr);
        benchmark::DoNotOptimize(kept.Vertices->data());
    }
    state.counters["allocs_per_refresh"] = static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

// The peer: the same bytes of positions, normals and UVs written into fresh (sweep) or existing
// (refresh) arrays.
void BM_CopyVertexBytesFresh(benchmark::State& state)
{
    std::vector<glm::vec3> srcP(kVertices, glm::vec3(1)), srcN(kVertices, glm::vec3(2));
    std::vector<glm::vec2> srcU(kVertices, glm::vec2(3));
    for (auto _ : state) {
        // Construction allocates and copies, and the vectors are freed at the end of the
        // iteration, so this peer pays for allocation and release as BM_Sweep does.
        std::vector<glm::vec3> p(srcP), n(srcN);
        std::vector<glm::vec2> u(srcU);
        benchmark::DoNotOptimize(p.data());
        benchmark::DoNotOptimize(n.data());
        benchmark::DoNotOptimize(u.data());
    }
}

void BM_CopyVertexBytesInPlace(benchmark::State& state)
{
    // The targets are allocated before the loop; the timed part is then plain copying into memory
    // that already exists, as in BM_Refresh.
    std::vector<glm::vec3> srcP(kVertices, glm::vec3(1)), srcN(kVertices, glm::vec3(2)), p(kVertices), n(kVertices);
    std::vector<glm::vec2> srcU(kVertices, glm::vec2(3)), u(kVertices);
    for (auto _ : state) {
        std::memcpy(p.data(), srcP.data(), kVertices * sizeof(glm::vec3));
        std::memcpy(n.data(), srcN.data(), kVertices * sizeof(glm::vec3));
        std::memcpy(u.data(), srcU.data(), kVertices * sizeof(glm::vec2));
        // A compiler barrier for pending writes; it adds no instructions of its own.
        benchmark::ClobberMemory();
    }
}

} // namespace

// Each copy is registered just before the sweep it is the yardstick for, so the pairs run and
// print next to each other. The library's standard main is used here, without a ratio table.
BENCHMARK(BM_CopyVertexBytesFresh)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sweep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyVertexBytesInPlace)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Refresh)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

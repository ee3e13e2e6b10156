// Ray casts through the physics scene beside testing every shape, in the same run:
// 100,000 casts into 200 / 2,000 / 10,000 boxes beside a loop that tests each box, and casts into
// a 4,000 / 40,000 / 200,000-triangle terrain mesh beside a loop that tests each triangle. Both
// sides compute the same nearest hits; the hit counts are counted on both.

#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/Mesh.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

// Rays per pass in the box benchmarks; the terrain casts use the smaller kMeshCasts. In each pair
// the scene benchmark and the plain loop share one cached world and one ray list, so their hit
// counters can be compared directly.
constexpr int kCasts = 100000;

// Origins lie within spread of zero on x and z and between 0 and height on y. The seed is fixed,
// so a run of the same build repeats the same rays.
std::vector<engine::Ray> RandomRays(int count, float spread, float height, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> pos(-spread, spread), unit(-1.0f, 1.0f), up(0.0f, height);
    std::vector<engine::Ray> rays;
    rays.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        glm::vec3 d(unit(rng), unit(rng), unit(rng));
        // A direction shorter than 0.01 is replaced by straight down, because normalizing a zero
        // vector would give NaNs.
        if (glm::dot(d, d) < 1e-4f)
            d = { 0, -1, 0 };
        rays.push_back({ { pos(rng), up(rng), pos(rng) }, glm::normalize(d) });
    }
    return rays;
}

// Casts every ray through the scene; returns how many hit.
int64_t CastAll(engine::PhysicsScene& scene, const std::vector<engine::Ray>& rays)
{
    int64_t hits = 0;
    for (const engine::Ray& ray : rays) {
        engine::RaycastHit hit;
        hits += scene.Raycast(ray, hit, engine::kRaycastUnlimited, engine::kAllLayers);
    }
    return hits;
}

// ---------------------------------------------------------------- boxes

struct BoxField {
    engine::World world;
    struct Box {
        // Takes a world-space ray into the box's frame, where the box is axis-aligned and centred
        // on zero.
        glm::mat4 worldToLocal;
        glm::vec3 half;
    };
    std::vector<Box> boxes; // the peer's packed copy

    // The fixed seed makes the field depend on count alone. Each box goes both into the world and
    // into the packed list, and the two must describe the same shape for the hit counts to agree.
    explicit BoxField(int count)
    {
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> pos(-500.0f, 500.0f), h(0.0f, 100.0f), angle(0.0f, 360.0f),
            size(1.0f, 10.0f);
        for (int i = 0; i < count; ++i) {
            engine::Node* n = world.CreateNode("box");
            n->SetPosition({ pos(rng), h(rng), pos(rng) });
            n->SetEulerAngles({ angle(rng), angle(rng), angle(rng) });
            auto* box = n->AddComponent<engine::BoxCollider>();
            box->size = { size(rng), size(rng), size(rng) };
            // The matrix is read only after position and rotation are set; a later move of the
            // node would leave this copy stale. A size of 4 is stored as a half extent of 2.
            boxes.push_back({ glm::inverse(n->LocalToWorld()), box->size * 0.5f });
        }
        // Runs once after the last box is placed, and outside the timed loops.
        engine::PhysicsScene::Of(world).SyncTransforms();
    }
};

// Fields are built on first use and kept until exit, so both benchmarks, and repeated calls of
// one, reuse the same boxes. The map holds pointers, so a returned reference stays valid when
// other sizes are added.
BoxField& Boxes(int count)
{
    static std::map<int, std::unique_ptr<BoxField>> fields;
    auto& f = fields[count];
    if (!f)
        f = std::make_unique<BoxField>(count);
    return *f;
}

const std::vector<engine::Ray>& BoxRays()
{
    // The spread and height match the ranges in which BoxField places its boxes, so rays start
    // among them.
    static const std::vector<engine::Ray> rays = RandomRays(kCasts, 500.0f, 100.0f, 5);
    return rays;
}

// Nearest entry into an oriented box, as the box collider computes it.
inline bool SlabHit(const BoxField::Box& b, const engine::Ray& ray, float maxT, float& t)
{
    glm::vec3 o = glm::vec3(b.worldToLocal * glm::vec4(ray.origin, 1.0f));
    // The mat3 drops the translation, which must not apply to a direction. The result is not
    // normalized again, so t remains a distance along the world ray.
    glm::vec3 d = glm::mat3(b.worldToLocal) * ray.direction;
    float tEnter = -std::numeric_limits<float>::infinity(), tExit = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces can't be divided by d. It misses if it starts
        // outside them; otherwise this axis sets no limit.
        if (std::abs(d[i]) < 1e-30f) {
            if (o[i] < -b.half[i] || o[i] > b.half[i])
                return false;
            continue;
        }
        float inv = 1.0f / d[i];
        // With half 2, origin -10 and direction 1 this gives 8 and 12. From origin 10 with
        // direction -1 it gives 12 and 8, hence the swap.
        float t1 = (-b.half[i] - o[i]) * inv, t2 = (b.half[i] - o[i]) * inv;
        if (t1 > t2)
            std::swap(t1, t2);
        tEnter = std::max(tEnter, t1);
        tExit = std::min(tExit, t2);
    }
    // The box is hit only if the last entry comes no later than the first exit. A negative entry
    // means the ray starts inside the box or past it, and both count as a miss; t is then left
    // unwritten.
    if (tEnter > tExit || tEnter < 0.0f || tEnter > maxT)
        return false;
    t = tEnter;
    return true;
}

void BM_BoxCast_Scene(benchmark::State& state)
{
    BoxField& field = Boxes(int(state.range(0)));
    engine::PhysicsScene& scene = engine::PhysicsScene::Of(field.world);
    const auto& rays = BoxRays();
    int64_t hits = 0;
    for (auto _ : state) {
        // Assigned, not added, so the counter shows the hits of one pass whatever the number of
        // iterations.
        hits = CastAll(scene, rays);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
    state.counters["casts"] = double(rays.size());
}

void BM_BoxCast_EachBox(benchmark::State& state)
{
    BoxField& field = Boxes(int(state.range(0)));
    const auto& rays = BoxRays();
    int64_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const engine::Ray& ray : rays) {
            float best = engine::kRaycastUnlimited;
            bool any = false;
            for (const BoxField::Box& b : field.boxes) {
                float t;
                // Passing the best distance so far as the limit rejects farther boxes, so best
                // ends as the nearest entry whatever the order of the boxes.
                if (SlabHit(b, ray, best, t)) {
                    best = t;
                    any = true;
                }
            }
            hits += any;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
    state.counters["casts"] = double(rays.size());
}

BENCHMARK(BM_BoxCast_Scene)->Arg(200)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
// One iteration, since a pass over 10,000 boxes is already a billion box tests.
BENCHMARK(BM_BoxCast_EachBox)->Arg(200)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---------------------------------------------------------------- a terrain mesh

constexpr int kMeshCasts = 2000;

struct Terrain {
    engine::World world;
    std::shared_ptr<engine::Mesh> mesh = std::make_shared<engine::Mesh>();
    std::vector<glm::vec3> v0, e1, e2; // the peer's copy, in world space (the node is at the origin)

    // A height field of about `triangles` triangles over 1000 x 1000 units.
    explicit Terrain(int triangles)
    {
        // Two triangles per grid cell, rounded down: 4,000 gives n = 44 and 3,872 triangles.
        int n = int(std::sqrt(triangles / 2.0));
        std::vector<glm::vec3> verts;
        std::vector<uint32_t> idx;
        for (int z = 0; z <= n; ++z)
            for (int x = 0; x <= n; ++x) {
                float px = -500.0f + 1000.0f * float(x) / float(n), pz = -500.0f + 1000.0f * float(z) / float(n);
                verts.push_back({ px, 20.0f * std::sin(px * 0.02f) * std::cos(pz * 0.015f), pz });
            }
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x) {
                // Corners of one cell, with n + 1 vertices per row. For n = 44, z = 1, x = 2 they
                // are 47, 48, 92 and 93.
                uint32_t a = uint32_t(z * (n + 1) + x), b = a + 1, c = a + uint32_t(n + 1), d = c + 1;
                // Clockwise from above, so the top is the front.
                idx.insert(idx.end(), { a, c, b, b, c, d });
            }
        mesh->SetVertices(verts);
        mesh->SetTriangles(idx);
        world.CreateNode("terrain")->AddComponent<engine::MeshCollider>()->sharedMesh = mesh;
        engine::PhysicsScene::Of(world).SyncTransforms();
        // Edges follow the index order, because the winding decides the sign of det in the
        // triangle loop.
        for (size_t t = 0; t < idx.size(); t += 3) {
            v0.push_back(verts[idx[t]]);
            e1.push_back(verts[idx[t + 1]] - verts[idx[t]]);
            e2.push_back(verts[idx[t + 2]] - verts[idx[t]]);
        }
    }
};

Terrain& TerrainOf(int triangles)
{
    static std::map<int, std::unique_ptr<Terrain>> terrains;
    auto& t = terrains[triangles];
    if (!t)
        t = std::make_unique<Terrain>(triangles);
    return *t;
}

// Taps from a camera above the ground, looking down at an angle.
const std::vector<engine::Ray>& TerrainRays()
{
    // From height 200 a tilt of 0.8 shifts a ray by 160 units at height 0, so rays that start near
    // the edge can pass beside the terrain.
    static const std::vector<engine::Ray> rays = [] {
        std::mt19937 rng(9);
        std::uniform_real_distribution<float> pos(-450.0f, 450.0f), tilt(-0.8f, 0.8f);
        std::vector<engine::Ray> out;
        for (int i = 0; i < kMeshCasts; ++i)
            out.push_back({ { pos(rng), 200.0f, pos(rng) }, glm::normalize(glm::vec3(tilt(rng), -1.0f, tilt(rng))) });
        return out;
    }();
    return rays;
}

void BM_MeshCast_Scene(benchmark::State& state)
{
    Terrain& terrain = TerrainOf(int(state.range(0)));
    engine::PhysicsScene& scene = engine::PhysicsScene::Of(terrain.world);
    const auto& rays = TerrainRays();
    int64_t hits = 0;
    for (auto _ : state) {
        hits = CastAll(scene, rays);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
    // The real triangle count, which is a little below the benchmark's argument.
    state.counters["triangles"] = double(terrain.v0.size());
}

// Solves for the barycentric coordinates u and v and the distance t of each ray and triangle,
// leaving as soon as one is out of range.
void BM_MeshCast_EachTriangle(benchmark::State& state)
{
    Terrain& terrain = TerrainOf(int(state.range(0)));
    const auto& rays = TerrainRays();
    const size_t count = terrain.v0.size();
    int64_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const engine::Ray& ray : rays) {
            float best = engine::kRaycastUnlimited;
            for (size_t i = 0; i < count; ++i) {
                glm::vec3 p = glm::cross(ray.direction, terrain.e2[i]);
                float det = glm::dot(terrain.e1[i], p);
                // A ray straight down on a top face gives a positive det. Zero means the ray is
                // parallel to the triangle, so this also guards the division below.
                if (det <= 0.0f) // front faces only, as the scene casts
                    continue;
                float inv = 1.0f / det;
                glm::vec3 s = ray.origin - terrain.v0[i];
                float u = glm::dot(s, p) * inv;
                if (u < 0.0f || u > 1.0f)
                    continue;
                glm::vec3 q = glm::cross(s, terrain.e1[i]);
                float v = glm::dot(ray.direction, q) * inv;
                // Both coordinates can be in range while the point is outside: u = 0.7 and v = 0.5
                // add up to 1.2.
                if (v < 0.0f || u + v > 1.0f)
                    continue;
                float t = glm::dot(terrain.e2[i], q) * inv;
                if (t >= 0.0f && t < best)
                    best = t;
            }
            // An unchanged best means no triangle was hit, so no separate flag is needed.
            hits += best != engine::kRaycastUnlimited;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
    state.counters["triangles"] = double(count);
}

BENCHMARK(BM_MeshCast_Scene)->Arg(4000)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond);
// A single iteration at the largest size is already about 400 million triangle tests.
BENCHMARK(BM_MeshCast_EachTriangle)
    ->Arg(4000)
    ->Arg(40000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();

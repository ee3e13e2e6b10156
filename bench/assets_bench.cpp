// Packages with a 1,000- and a 10,000-node prefab beside simdjson's DOM parse of the same text, in
// the same run: loading (package open and parse into the prefab), loading and instantiating, each
// with its teardown timed (copy destroyed, package unloaded), instantiating and destroying a copy
// alone, the growth from 1,000 to 10,000 nodes with both sizes in every iteration, and the heap after
// repeated load/unload cycles as the allocator itself counts it (mallinfo2).

#include "BenchSupport.h"

#include "engine/ClassFields.h"
#include "engine/ClassRegistry.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "services/AssetPackage.h"
#include "services/AssetPacker.h"
#include "services/MeshSource.h"
#include "services/ServicesClasses.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

struct Marker : engine::Component {
    float weight = 0;
    int index = 0;
    std::string label;
    glm::vec3 offset { 0 };
};

void Register()
{
    services::RegisterServicesClasses();
    engine::ClassRegistry::Instance().Register<Marker, engine::Component>("Marker");
    engine::ClassFields::Instance()
        .Add("weight", &Marker::weight)
        .Add("index", &Marker::index)
        .Add("label", &Marker::label)
        .Add("offset", &Marker::offset);
}

nlohmann::json NodeJson(int id)
{
    return { { "name", "Node" + std::to_string(id) }, { "active", true }, { "layer", id % 8 }, { "tag", "Untagged" },
        { "transform",
            { { "position", { id * 0.5, 1.0, -id * 0.25 } }, { "rotation", { 0, id % 360, 0 } },
                { "scale", { 1, 1, 1 } } } },
        { "components",
            { { { "type", "Marker" },
                  { "fields",
                      { { "weight", id * 1.5 }, { "index", id }, { "label", "part-" + std::to_string(id) },
                          { "offset", { 1, 2, 3 } } } } },
                { { "type", "MeshSource" }, { "fields", { { "mesh", "Cube" }, { "material", "" } } } } } },
        { "children", nlohmann::json::array() } };
}

// A tree of exactly `count` nodes, 10 children per node, breadth first.
std::string PrefabText(int count)
{
    std::vector<nlohmann::json> nodes;
    for (int i = 0; i < count; ++i)
        nodes.push_back(NodeJson(i));
    for (int i = count - 1; i > 0; --i)
        nodes[size_t((i - 1) / 10)]["children"].push_back(std::move(nodes[size_t(i)]));
    for (auto& n : nodes[0]["children"]) // children were appended last first
        (void)n;
    auto& top = nodes[0]["children"];
    std::reverse(top.begin(), top.end());
    return nodes[0].dump();
}

struct Fixture {
    std::string text;
    std::vector<uint8_t> package;
    explicit Fixture(int count)
    {
        text = PrefabText(count);
        // One file per process: runs side by side must not read each other's half-written archive.
        auto file = std::filesystem::temp_directory_path()
            / ("cv_assets_bench_" + std::to_string(getpid()) + "_" + std::to_string(count));
        services::AssetPacker::WriteArchive(file, { { "big.prefab", text } }, nullptr);
        std::ifstream in(file, std::ios::binary);
        package.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        std::filesystem::remove(file);
        if (!services::AssetPackage::Open("big.prefab", package)) {
            std::fprintf(stderr, "the %d-node package does not open\n", count);
            std::exit(1);
        }
    }
};

const Fixture& Data(int count)
{
    static std::map<int, std::unique_ptr<Fixture>> s_Fixtures;
    auto& f = s_Fixtures[count];
    if (!f) {
        Register();
        f = std::make_unique<Fixture>(count);
    }
    return *f;
}

size_t CountNodes(engine::Node& node)
{
    size_t n = 0;
    node.Walk([&](engine::Node&) { ++n; });
    return n;
}

void BM_SimdjsonDom(benchmark::State& state)
{
    const Fixture& data = Data(int(state.range(0)));
    simdjson::dom::parser parser;
    size_t elements = 0;
    for (auto _ : state) {
        simdjson::dom::element doc;
        if (parser.parse(data.text).get(doc) != simdjson::SUCCESS) {
            state.SkipWithError("simdjson refused the text");
            return;
        }
        elements += doc["children"].get_array().size();
    }
    state.SetBytesProcessed(int64_t(state.iterations() * data.text.size()));
    benchmark::DoNotOptimize(elements);
}

void BM_PackageLoad(benchmark::State& state)
{
    const Fixture& data = Data(int(state.range(0)));
    size_t nodes = 0;
    for (auto _ : state) {
        auto package = services::AssetPackage::Open("big.prefab", data.package);
        auto prefab = std::static_pointer_cast<services::PrefabAsset>(
            package->LoadAsset("big.prefab", services::AssetType::Prefab));
        nodes = prefab->Root().CountNodes();
        prefab.reset();
        package->Unload();
    }
    state.counters["nodes"] = double(nodes);
    state.SetBytesProcessed(int64_t(state.iterations() * data.text.size()));
}

void BM_PackageLoadAndInstantiate(benchmark::State& state)
{
    const Fixture& data = Data(int(state.range(0)));
    engine::World world;
    size_t nodes = 0;
    for (auto _ : state) {
        auto package = services::AssetPackage::Open("big.prefab", data.package);
        auto prefab = std::static_pointer_cast<services::PrefabAsset>(
            package->LoadAsset("big.prefab", services::AssetType::Prefab));
        engine::Node* copy = prefab->Instantiate(world);
        state.PauseTiming();
        nodes = CountNodes(*copy);
        state.ResumeTiming();
        prefab.reset();
        package->Unload();
        world.DestroyImmediate(copy);
        world.Step(0.0f);
    }
    state.counters["nodes"] = double(nodes);
}

void BM_DestroyPrefabCopy(benchmark::State& state)
{
    const Fixture& data = Data(int(state.range(0)));
    engine::World world;
    auto package = services::AssetPackage::Open("big.prefab", data.package);
    auto prefab = std::static_pointer_cast<services::PrefabAsset>(
        package->LoadAsset("big.prefab", services::AssetType::Prefab));
    size_t nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Node* copy = prefab->Instantiate(world);
        nodes = CountNodes(*copy);
        state.ResumeTiming();
        world.Destroy(copy);
        world.Step(0.0f);
    }
    state.counters["nodes"] = double(nodes);
}

// Instantiating a loaded prefab alone (the copy's destroy is left out of the time).
void BM_InstantiatePrefab(benchmark::State& state)
{
    const Fixture& data = Data(int(state.range(0)));
    engine::World world;
    auto package = services::AssetPackage::Open("big.prefab", data.package);
    auto prefab = std::static_pointer_cast<services::PrefabAsset>(
        package->LoadAsset("big.prefab", services::AssetType::Prefab));
    size_t nodes = 0;
    for (auto _ : state) {
        engine::Node* copy = prefab->Instantiate(world);
        state.PauseTiming();
        nodes = CountNodes(*copy);
        world.DestroyImmediate(copy);
        world.Step(0.0f);
        state.ResumeTiming();
    }
    state.counters["nodes"] = double(nodes);
}

// One side of the paired growth: a prefab of its size, copied into the world both sides share
// (components are made in the current world, so a world of its own would not keep them apart).
struct GrowthSide {
    const Fixture& data;
    engine::World& world;
    int cycles; // per iteration: as many nodes on both sides
    double loadNs = 0, instantiateNs = 0, destroyNs = 0;

    GrowthSide(int count, engine::World& into, int cyclesPerRound)
        : data(Data(count))
        , world(into)
        , cycles(cyclesPerRound)
    {
    }

    // Each cycle: the package opened and its prefab parsed, then unloaded; a copy instantiated,
    // then destroyed at the end of the frame. Each step timed by the thread's CPU clock.
    void Round()
    {
        for (int i = 0; i < cycles; ++i) {
            double start = bench::ThreadNs();
            auto package = services::AssetPackage::Open("big.prefab", data.package);
            auto prefab = std::static_pointer_cast<services::PrefabAsset>(
                package->LoadAsset("big.prefab", services::AssetType::Prefab));
            double loaded = bench::ThreadNs();
            engine::Node* copy = prefab->Instantiate(world);
            double made = bench::ThreadNs();
            world.Destroy(copy);
            world.Step(0.0f);
            double destroyed = bench::ThreadNs();
            prefab.reset();
            package->Unload();
            loadNs += loaded - start + bench::ThreadNs() - destroyed;
            instantiateNs += made - loaded;
            destroyNs += destroyed - made;
        }
    }
};

// The 1,000- and 10,000-node sides in each iteration (ten cycles of the small one, one of the
// large one), the order swapped every iteration: a change in the machine's load falls on both
// sides alike, where the separate benchmarks above may catch it on one side only. Counters: the
// growth of loading (with its unload), instantiating and destroying a copy, each the large side's
// CPU time per cycle over the small side's.
void BM_PairedGrowth(benchmark::State& state)
{
    engine::World world;
    GrowthSide small(1000, world, 10), large(10000, world, 1);
    bool smallFirst = true;
    for (auto _ : state) {
        (smallFirst ? small : large).Round();
        (smallFirst ? large : small).Round();
        smallFirst = !smallFirst;
    }
    auto growth = [&](double GrowthSide::*ns) {
        return small.*ns > 0 ? (large.*ns / large.cycles) / (small.*ns / small.cycles) : 0.0;
    };
    state.counters["load_growth"] = growth(&GrowthSide::loadNs);
    state.counters["instantiate_growth"] = growth(&GrowthSide::instantiateNs);
    state.counters["destroy_growth"] = growth(&GrowthSide::destroyNs);
}

// Ten load, instantiate, destroy and unload cycles after a first one: the heap in use, as the
// allocator counts it, must be where it started. glibc's per-thread cache keeps freed chunks that
// mallinfo2 counts as in use, so the cycles run in a child process of this benchmark with that
// cache off (the one setting that cannot be changed once a process runs).
long long HeapGrowthAfterCycles(int count)
{
    const Fixture& data = Data(count);
    auto cycle = [&] {
        engine::World world;
        auto package = services::AssetPackage::Open("big.prefab", data.package);
        auto prefab = std::static_pointer_cast<services::PrefabAsset>(
            package->LoadAsset("big.prefab", services::AssetType::Prefab));
        engine::Node* copy = prefab->Instantiate(world);
        prefab.reset();
        package->Unload();
        package.reset();
        world.DestroyImmediate(copy);
        world.Step(0.0f);
    };
    cycle(); // warms the registries and caches that live for the process
    size_t start = bench::HeapInUse();
    for (int i = 0; i < 10; ++i)
        cycle();
    return (long long)bench::HeapInUse() - (long long)start;
}

constexpr const char* kHeapCheckVariable = "CV_ASSETS_BENCH_HEAP_CHECK";

void BM_HeapAfterLoadCycles(benchmark::State& state)
{
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // Mesa's rasterizer and cache threads each take a new malloc arena at their first allocation,
    // whenever they are first scheduled, and mallinfo2 counts it: the child runs Mesa without them.
    std::string command = "LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true GLIBC_TUNABLES=glibc.malloc.tcache_count=0 "
        + std::string(kHeapCheckVariable) + "="
        + std::to_string(state.range(0)) + " '" + self + "'";
    long long growth = 0;
    bool answered = false;
    for (auto _ : state) {
        answered = false;
        if (FILE* child = popen(command.c_str(), "r")) {
            answered = std::fscanf(child, "%lld", &growth) == 1;
            answered = pclose(child) == 0 && answered;
        }
    }
    state.counters["heap_growth_bytes"] = double(growth);
    static std::string message;
    if (!answered)
        state.SkipWithError("the heap check's child process gave no answer");
    else if (growth > 0) {
        // A few bytes below the start are the slack of an aligned block that the warm-up placed
        // differently, not memory held; anything held by a cycle shows ten times over.
        message = "heap not back to its start after 10 cycles: " + std::to_string(growth) + " bytes";
        state.SkipWithError(message.c_str());
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (const char* count = std::getenv(kHeapCheckVariable)) {
        bench::FixAllocatorSettings();
        std::printf("%lld\n", HeapGrowthAfterCycles(std::atoi(count)));
        return 0;
    }
    std::vector<bench::Ratio> ratios;
    for (int n : { 1000, 10000 }) {
        std::string arg = "/" + std::to_string(n);
        benchmark::RegisterBenchmark(("BM_SimdjsonDom" + arg).c_str(), BM_SimdjsonDom)->Arg(n)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_PackageLoad" + arg).c_str(), BM_PackageLoad)->Arg(n)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_PackageLoadAndInstantiate" + arg).c_str(), BM_PackageLoadAndInstantiate)
            ->Arg(n)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_DestroyPrefabCopy" + arg).c_str(), BM_DestroyPrefabCopy)
            ->Arg(n)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_InstantiatePrefab" + arg).c_str(), BM_InstantiatePrefab)
            ->Arg(n)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_HeapAfterLoadCycles" + arg).c_str(), BM_HeapAfterLoadCycles)
            ->Arg(n)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        std::string peer = "BM_SimdjsonDom" + arg + arg;
        ratios.push_back({ "BM_PackageLoad" + arg + arg, peer, 3.0, true });
        ratios.push_back({ "BM_PackageLoadAndInstantiate" + arg + arg, peer, 6.0, true });
    }
    benchmark::RegisterBenchmark("BM_PairedGrowth", BM_PairedGrowth)->Unit(benchmark::kMillisecond);
    ratios.push_back({ "BM_PackageLoad/10000/10000", "BM_PackageLoad/1000/1000", 12.0, true });
    ratios.push_back({ "BM_PackageLoadAndInstantiate/10000/10000", "BM_PackageLoadAndInstantiate/1000/1000", 12.0, true });
    ratios.push_back({ "BM_DestroyPrefabCopy/10000/10000", "BM_DestroyPrefabCopy/1000/1000", 12.0, true });
    ratios.push_back({ "BM_InstantiatePrefab/10000/10000", "BM_InstantiatePrefab/1000/1000", 12.0, true });
    for (const char* growth : { "load_growth", "instantiate_growth", "destroy_growth" })
        ratios.push_back({ "BM_PairedGrowth", "", 12.0, true, growth });
    return bench::Main(argc, argv, std::move(ratios));
}

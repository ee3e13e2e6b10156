// Loading a package with a 1,000-node prefab and instantiating it, beside parsing the same JSON
// with nlohmann alone, in the same run.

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

#include <filesystem>
#include <fstream>
#include <sstream>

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

// A tree of 1,000 nodes: a root, 10 groups of 10 parts of 9 pieces each + 1 (1 + 10 * (1 + 9 * ...)).
nlohmann::json Node(int& counter, int depth)
{
    int id = counter++;
    nlohmann::json node
        = { { "name", "Node" + std::to_string(id) }, { "active", true }, { "layer", id % 8 }, { "tag", "Untagged" },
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
    if (depth < 3) {
        int children = depth == 0 ? 9 : (depth == 1 ? 10 : 10);
        for (int i = 0; i < children && counter < 1000; ++i)
            node["children"].push_back(Node(counter, depth + 1));
    }
    return node;
}

struct Fixture {
    std::string text;
    std::vector<uint8_t> package;
    size_t nodes = 0;
    Fixture()
    {
        Register();
        int counter = 0;
        nlohmann::json root = Node(counter, 0);
        while (counter < 1000) // top up to exactly 1,000 nodes
            root["children"].push_back(Node(counter, 3));
        nodes = size_t(counter);
        text = root.dump();
        auto file = std::filesystem::temp_directory_path() / "cv_assets_bench.prefab";
        services::AssetPacker::WriteArchive(file, { { "big.prefab", text } }, nullptr);
        std::ifstream in(file, std::ios::binary);
        package.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        std::filesystem::remove(file);
    }
};

const Fixture& Data()
{
    static Fixture fixture;
    return fixture;
}

void BM_ParseJsonOnly(benchmark::State& state)
{
    const Fixture& data = Data();
    for (auto _ : state) {
        nlohmann::json j = nlohmann::json::parse(data.text);
        benchmark::DoNotOptimize(j);
    }
    state.counters["bytes"] = double(data.text.size());
}

void BM_LoadAndInstantiatePackage(benchmark::State& state)
{
    const Fixture& data = Data();
    engine::World world;
    size_t nodes = 0;
    for (auto _ : state) {
        auto package = services::AssetPackage::Open("big.prefab", data.package);
        auto prefab = std::static_pointer_cast<services::PrefabAsset>(
            package->LoadAsset("big.prefab", services::AssetType::Prefab));
        engine::Node* copy = prefab->Instantiate(world);
        package->Unload();
        state.PauseTiming();
        nodes = 0;
        copy->Walk([&](engine::Node&) { ++nodes; });
        world.DestroyImmediate(copy);
        world.Step(0.02f);
        state.ResumeTiming();
    }
    state.counters["nodes"] = double(nodes);
    // After unloading, no package bytes remain held.
    state.counters["held_bytes_after_unload"] = double(services::AssetPackage::HeldBytes());
    if (services::AssetPackage::HeldBytes() != 0)
        state.SkipWithError("package bytes still held after unloading");
}

BENCHMARK(BM_ParseJsonOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadAndInstantiatePackage)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

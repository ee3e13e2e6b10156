// Recolouring a bridge by its component states (the state present: reset of every component, then
// each sub-project's records mapped onto its nodes) beside assigning precomputed material arrays
// to the same renderers, in one run. Two sub-projects with two type nodes each; the argument is the
// number of components per type node (2,500 gives 10,000 components).

#include "BenchSupport.h"

#include "bridge/BIMBridgeProgressPresent.h"
#include "bridge/BridgeClasses.h"

#include "app/InternalConditionType.h"

#include "framework/Keystone.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds one bridge scene per size, keeps it for later runs and times two ways of giving its
// renderers their coloured materials. The constructor lays out the nodes, hands the present its
// four conditions, recolours once and records the arrays that come out. Run puts the source arrays
// back before each timed pass, so both sides start from the same state. After each pass it counts,
// outside the timing, how many renderers wear the recorded arrays. The renderer, source and
// coloured vectors run in parallel, so one index means one component in all three.
struct Scene {
    engine::LogCapture log; // keeps the set-up's lines off the report
    engine::World world;
    BIMBridgeProgressPresent* present = nullptr;
    std::vector<engine::MeshRenderer*> renderers;
    std::vector<std::vector<std::shared_ptr<engine::Material>>> coloured; // after one recolouring
    std::vector<std::vector<std::shared_ptr<engine::Material>>> sources;

    explicit Scene(int perType)
    {
        RegisterBridgeClasses();
        Keystone::Instance();
        auto concrete = engine::Material::Create("Pipeline/Lit");
        concrete->name = "Concrete";
        auto steel = engine::Material::Create("Pipeline/Lit");
        steel->name = "Steel";
        auto materials = std::make_shared<BIMBridgeModelMaterials>();
        materials->Add(concrete);
        materials->Add(steel);
        auto states = std::make_shared<BIMBridgeProgressDict>();
        engine::Node* top = world.CreateNode("Bridge(Clone)");
        engine::Node* bridges = world.CreateNode("Bridges", world.CreateNode("Model", top));
        for (const char* bim : { "SP1", "SP2" }) {
            engine::Node* sub = world.CreateNode(bim, bridges);
            QueryBridgeBimSchemeResult result;
            result.bridge_project_bim_id = bim;
            for (auto [type, name] : { std::pair { BridgeUnitType::ZJ, "ZJ" }, std::pair { BridgeUnitType::DZ, "DZ" } }) {
                engine::Node* typeNode = world.CreateNode(name, sub);
                app::QueryBridgeBimSchemeData data;
                data.bridge_component_type = type;
                for (int i = 0; i < perType; ++i) {
                    // The number is both the node's name and the key in its process record, so the
                    // two must stay identical. States cycle through 0, 1 and 2: component 4 gets 4
                    // % 3 = 1.
                    std::string number = std::string(name) + "-" + std::to_string(i);
                    auto* renderer = world.CreateNode(number, typeNode)->AddComponent<engine::MeshRenderer>();
                    renderer->sharedMaterials = { type == BridgeUnitType::ZJ ? concrete : steel };
                    renderers.push_back(renderer);
                    data.bridge_component_number_process.push_back({ number, BridgeUnitState(i % 3) });
                }
                result.details.push_back(std::move(data));
            }
            states->results.insert(bim, std::move(result));
        }
        // Copied before the present receives any condition, so these are the arrays the set-up
        // assigned; taken after the recolouring below they could not serve as a starting state.
        for (engine::MeshRenderer* r : renderers)
            sources.push_back(r->sharedMaterials);
        present = world.CreateNode("Present")->AddComponent<BIMBridgeProgressPresent>();
        auto config = std::make_shared<BIMBridgeConfig>();
        InternalConditionMap conditions;
        using ICT = InternalConditionType;
        conditions.insert(ICT::BIM_CONFIG_LOADED, { ICT::BIM_CONFIG_LOADED, true, QBody(config), true });
        conditions.insert(ICT::DYNAMIC_SCENE_LOADED,
            { ICT::DYNAMIC_SCENE_LOADED, true, QBody(std::make_shared<engine::Handle<engine::Node>>(top)), true });
        conditions.insert(ICT::BIM_BRIDGE_PROGRESS_DATA, { ICT::BIM_BRIDGE_PROGRESS_DATA, true, QBody(states), true });
        conditions.insert(ICT::BIM_BRIDGE_MODEL_MATERIAL, { ICT::BIM_BRIDGE_MODEL_MATERIAL, true, QBody(materials), true });
        present->OnAllInternalConditionsFinished(conditions);
        present->ApplyDataToModel();
        // This first result is the reference for both benchmarks: Coloured compares with it, and
        // the precomputed side assigns it.
        for (engine::MeshRenderer* r : renderers)
            coloured.push_back(r->sharedMaterials);
    }
    // Renderers wearing their coloured array: counted, not assumed.
    size_t Coloured() const
    {
        // Arrays compare element by element, and shared_ptr equality is pointer identity. A
        // renderer therefore counts only if it holds the very material objects of the first
        // recolouring; a new material with equal colours would not count.
        size_t n = 0;
        for (size_t i = 0; i < renderers.size(); ++i)
            n += renderers[i]->sharedMaterials == coloured[i];
        return n;
    }
    void ResetToSources()
    {
        for (size_t i = 0; i < renderers.size(); ++i)
            renderers[i]->sharedMaterials = sources[i];
    }
};

// Google Benchmark may call a benchmark function several times while it settles the iteration
// count, so a scene is built on the first request for its size and then shared by both benchmarks.
// A new key starts as a null pointer, which triggers the build.
Scene& SceneOf(int perType)
{
    static std::map<int, std::unique_ptr<Scene>> scenes;
    auto& scene = scenes[perType];
    if (!scene)
        scene = std::make_unique<Scene>(perType);
    return *scene;
}

template <class Work> void Run(benchmark::State& state, Work work)
{
    bench::FixAllocatorSettings();
    Scene& scene = SceneOf(int(state.range(0)));
    size_t coloured = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.ResetToSources();
        state.ResumeTiming();
        work(scene);
        state.PauseTiming();
        coloured += scene.Coloured();
        state.ResumeTiming();
    }
    // The sum is divided by the iterations, so a complete pass at argument 2500 reports 2 x 2 x
    // 2500 = 10000; a lower figure means some renderers ended with other materials.
    state.counters["coloured"] = benchmark::Counter(double(coloured), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * int64_t(scene.renderers.size()));
}

void BM_RecolourByState(benchmark::State& state)
{
    Run(state, [](Scene& scene) { scene.present->ApplyDataToModel(); });
}

void BM_AssignPrecomputedArrays(benchmark::State& state)
{
    Run(state, [](Scene& scene) {
        for (size_t i = 0; i < scene.renderers.size(); ++i)
            scene.renderers[i]->sharedMaterials = scene.coloured[i];
    });
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("BM_RecolourByState", BM_RecolourByState)->Arg(50)->Arg(500)->Arg(2500)->Unit(
        benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_AssignPrecomputedArrays", BM_AssignPrecomputedArrays)
        ->Arg(50)
        ->Arg(500)
        ->Arg(2500)
        ->Unit(benchmark::kMicrosecond);
    // The last entry checks growth: 2500 is 50 times 50, so linear work gives a ratio near 50, and
    // the factor 1.5 raises the limit to 75.
    return bench::Main(argc, argv,
        { { "BM_RecolourByState/2500", "BM_AssignPrecomputedArrays/2500", 10.0 },
            { "BM_RecolourByState/500", "BM_AssignPrecomputedArrays/500", 10.0 },
            { "BM_RecolourByState/2500", "BM_RecolourByState/50", 50.0 * 1.5 } });
}

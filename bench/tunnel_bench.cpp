// The tunnel build beside the same copies placed by bare engine calls (instantiate, name, place,
// scale, overrides), both rebuilding from scratch each iteration, for 10 and 100 sub-units with a
// template for every component type; and one frame of the 100-sub-unit build beside the same
// renderers with their overrides removed. Segments and draws are counted.

#include "BenchSupport.h"

#include "tunnel/BIMTunnelManager.h"
#include "tunnel/BIMTunnelProgressStateModule.h"
#include "tunnel/BIMTunnelProgressStatePresent.h"
#include "tunnel/TunnelClasses.h"

#include "app/InternalConditionType.h"

#include "framework/Keystone.h"

#include "services/ServicesClasses.h"

#include "engine/Instantiate.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GLContext.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ICT = InternalConditionType;
constexpr float kSubUnitLength = 20.0f; // metres, scale 1

// Makes a drawable node. The scene's templates all pass the same mesh and material, so they differ
// in name and parent but not in what they draw.
engine::Node* Segment(engine::World& world, const std::string& name, engine::Node* parent,
    const std::shared_ptr<engine::Mesh>& mesh, const std::shared_ptr<engine::Material>& material)
{
    engine::Node* node = world.CreateNode(name, parent);
    node->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
    node->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return node;
}

// A tunnel model with a template for every type from 2 up, and N forward sub-units end to end
// whose records reach half way for every type.
struct TunnelScene {
    // Declared first, so it is destroyed after the other members. The raw pointers below refer to
    // objects made in this world and are valid no longer than it is.
    engine::World world;
    engine::Camera* camera = nullptr;
    engine::Node* model = nullptr;
    BIMTunnelProgressStateModule* module = nullptr;
    InternalConditionMap conditions;
    std::shared_ptr<engine::Mesh> mesh = engine::Mesh::CreateCube(1.0f);
    std::shared_ptr<engine::Material> material = engine::Material::Create("Scenic/TunnelSegment");
    // Parallel to the children of "Tunnel": entry t is the type of child t. BareBuild::Run indexes
    // both with the same t.
    std::vector<TunnelUnitType_EN> types;
    int subUnits = 0;

    // Sets up everything a build needs but does not build. The order matters: classes are
    // registered first, then come the camera and the model, then the records, and last the module
    // with the conditions that Build passes to it.
    explicit TunnelScene(int count) : subUnits(count)
    {
        RegisterTunnelClasses();
        services::RegisterServicesClasses(); // renderers and their copies
        engine::Node* cam = world.CreateNode("Camera");
        cam->SetTag("MainCamera");
        cam->SetPosition({ 30, 40, -30 });
        // Aims at a point 0.3 along the tunnel: z = 60 for 10 sub-units, z = 600 for 100.
        cam->LookAt({ 0, 0, count * kSubUnitLength * 0.3f });
        camera = cam->AddComponent<engine::Camera>();
        // A small, fixed target size keeps the pixel work limited beside the per-draw work that
        // Frame compares.
        camera->SetPixelSize(256, 256);
        // 100 sub-units reach z = 2,000, well within this distance.
        camera->farClipPlane = 10000.0f;
        world.CreateNode("Light")->AddComponent<engine::Light>();

        // Run finds "Tunnel", "Rock", "TunnelProgressPivot" and "GeoglyPredict" below this node by
        // name, so the spellings here and there have to stay identical.
        model = world.CreateNode("tunnel_demo");
        engine::Node* tunnel = world.CreateNode("Tunnel", model);
        for (TunnelUnitType_EN type : kTunnelUnitTypes)
            if (int(type) >= 2) {
                // Type and template are added in the same step, which keeps types in line with the
                // child order.
                types.push_back(type);
                Segment(world, std::string(ToString(type)) + "_T", tunnel, mesh, material);
            }
        engine::Node* rock = world.CreateNode("Rock", model);
        // The order counts: Run takes the rock templates by index, STJ_rock as child 0 and
        // XTJ_rock as child 1.
        Segment(world, "STJ_rock", rock, mesh, material);
        Segment(world, "XTJ_rock", rock, mesh, material);
        engine::Node* pivot = world.CreateNode("TunnelProgressPivot", model);
        // The inner call runs first, so "AnimationPivot" hangs under the pivot and "ProjectPivot"
        // under that.
        engine::Node* face = world.CreateNode("ProjectPivot", world.CreateNode("AnimationPivot", pivot));
        world.CreateNode("SDPivot", face);
        world.CreateNode("XDPivot", face);
        world.CreateNode("3DUIPivotPoint", pivot);
        // The pivot is a template and is switched off; Run switches its copies on again.
        pivot->SetActive(false);
        world.CreateNode("GeoglyPredict", model)->SetActive(false);

        auto answer = std::make_shared<QueryTunnelSubUnitDurationProgressStatResponse>();
        for (int k = 0; k < count; ++k) {
            TunnelBuildSummaryResult result;
            // BareBuild numbers its nodes with the same 1000 + k.
            result.sub_unit_id = 1000 + k;
            // One sub-unit's end is the next one's start, so they join without a gap: number 3
            // runs from 60 to 80.
            result.sub_unit_pile_start = float(k) * kSubUnitLength;
            result.sub_unit_pile_end = float(k + 1) * kSubUnitLength;
            DurationList record;
            for (TunnelUnitType_EN type : types) {
                TypeList entry;
                entry.build_part_type = int(type);
                // Half way into the sub-unit, written as thousands, a plus sign and the remainder.
                // For k = 60 the reach is 1200 + 10 = 1210, which becomes "1+210". The values are
                // whole numbers, so the conversion to int loses nothing.
                const float reach = float(k) * kSubUnitLength + kSubUnitLength * 0.5f;
                entry.d_r_d_end_string = std::to_string(int(reach) / 1000) + "+" + std::to_string(int(reach) % 1000);
                record.type_list.push_back(entry);
            }
            result.duration_list.push_back(record);
            answer->result.push_back(result);
        }
        auto config = std::make_shared<BIMTunnelBaseConfig>();
        // With scale 1, the bare build can use pile lengths directly as positions and sizes.
        config->TunnelScale = 1.0f;
        Keystone* root = Keystone::Instance();
        // The manager is created before the module is added and initialised.
        root->CreateManager<BIMTunnelManager>();
        engine::Node* holder = world.CreateNode("BIMTunnelProgressStateModule");
        module = holder->AddComponent<BIMTunnelProgressStateModule>();
        // The class is fetched from the registry by name, which is one reason for registering
        // classes at the top of the constructor.
        module->SetViewModulePresent(11000, engine::ClassRegistry::Instance().Find("BIMTunnelProgressStatePresent"));
        module->Initialize();
        // Stores each input as a condition that is already fulfilled, keyed by its name, so the
        // module's handler can be called directly without loading anything.
        auto add = [&](const char* name, QBody data) {
            InternalConditionData condition;
            condition.name = name;
            condition.status = true;
            condition.isRequired = true;
            condition.data = std::move(data);
            conditions.insert(name, condition);
        };
        // The model travels as a handle, while the other two inputs are shared pointers.
        add(ICT::MODEL_LOAD_SUCCESS, engine::Handle<engine::Node>(model));
        add(ICT::BIM_CONFIG_LOADED, config);
        add(ICT::BIM_TUNNEL_PROGRESSSTATE, answer);
    }

    // One iteration of the tunnel benchmark. It replays the same stored conditions each time, so
    // repeated calls ask for the same result.
    void Build() { module->OnAllInternalConditionsFinished(conditions); }

    // Counts visible segments after either kind of build, so the two benchmarks can be seen to
    // place the same number. A node counts if its name ends in "_F" or "_U", it has a renderer and
    // it is active up to the root. Templates end in "_T" or "_rock" and are left out.
    size_t Segments() const
    {
        size_t n = 0;
        model->Walk([&](engine::Node& node) {
            const std::string& name = node.GetName();
            const bool segment = name.ends_with("_F") || name.ends_with("_U");
            n += segment && node.GetComponent<engine::MeshRenderer>() && node.ActiveInHierarchy() ? 1 : 0;
        });
        return n;
    }
};

// The same nodes by bare engine calls: copies of the two containers (stripped), one pivot and one
// geology pivot per sub-unit, and each segment placed, scaled and given its tiling.
struct BareBuild {
    // Holds just the four top nodes of the last run; segments and pivots hang below them and go
    // with them.
    std::vector<engine::Node*> made;
    void Clear(engine::World& world)
    {
        // Immediate destruction removes the old nodes before the new ones are made, so two
        // generations do not exist side by side.
        for (engine::Node* node : made)
            world.DestroyImmediate(node);
        made.clear();
    }
    // The hand-written counterpart of TunnelScene::Build. It removes the previous result, copies
    // the containers, hides the templates and then places the segments one sub-unit at a time.
    void Run(TunnelScene& scene)
    {
        engine::World& world = scene.world;
        // From the second iteration on, the timing includes tearing down the previous result.
        Clear(world);
        engine::Node* tunnel = scene.model->Find("Tunnel");
        engine::Node* rock = scene.model->Find("Rock");
        // Copying the whole container gives a child for each template in the same order, so child
        // t of the copy can be the parent for segments of type t.
        engine::Node* tunnelCopy = engine::Instantiate(*tunnel, scene.model, false);
        engine::Node* rockCopy = engine::Instantiate(*rock, scene.model, false);
        // The originals are switched off further down, so from the second run on the copies are
        // taken from inactive nodes and need this.
        tunnelCopy->SetActive(true);
        rockCopy->SetActive(true);
        // The copied children serve as parents only. With their renderers left on, each would draw
        // one more cube besides the segments. Components are removed here, not nodes, so the child
        // list being walked does not change.
        for (engine::Node* copy : { tunnelCopy, rockCopy })
            for (engine::Node* child : copy->Children()) {
                world.DestroyImmediate(child->GetComponent<engine::MeshRenderer>());
                world.DestroyImmediate(child->GetComponent<engine::MeshFilter>());
            }
        engine::Node* pivots = world.CreateNode("Tunnel3DPiovt", scene.model);
        engine::Node* geology = world.CreateNode("GeogeolgyPiovt", scene.model);
        made = { tunnelCopy, rockCopy, pivots, geology };
        // Hides the templates, so that the placed copies are drawn and the originals are not.
        tunnel->SetActive(false);
        rock->SetActive(false);
        engine::Node* pivot = scene.model->Find("TunnelProgressPivot");
        engine::Node* geoTemplate = scene.model->Find("GeoglyPredict");
        const float half = kSubUnitLength * 0.5f;
        for (int k = 0; k < scene.subUnits; ++k) {
            const float offset = float(k) * kSubUnitLength;
            // The pivot's whole subtree is copied for each sub-unit, then named and moved to the
            // start of that sub-unit.
            engine::Node* p = engine::Instantiate(*pivot, pivots, false);
            p->SetName(std::to_string(1000 + k));
            p->SetLocalPosition({ 0, 0, offset });
            p->SetActive(true);
            // Unlike the pivot above, this copy is not switched on.
            engine::Node* g = engine::Instantiate(*geoTemplate, geology, false);
            g->SetName(std::to_string(1000 + k));
            g->SetLocalPosition({ 0, 0, offset });
            for (size_t t = 0; t < tunnel->ChildCount(); ++t) {
                // Types reached only through another type's records draw nothing.
                const int type = int(scene.types[t]);
                if (type == 3 || type == 4 || type == 9 || type == 10 || type == 16)
                    continue;
                // The segment fills the built first half of the sub-unit and the rock the second.
                // For k = 1 the offset is 20, so the segment covers 20 to 30 and the rock 30 to
                // 40.
                Place(*tunnel->GetChild(t), tunnelCopy->GetChild(t), k, "_F", offset, half);
                if (t == 0 || t == 6) // the two faces' rock
                    Place(*rock->GetChild(t == 0 ? 0 : 1), rockCopy->GetChild(t == 0 ? 0 : 1), k, "_U", offset + half, half);
            }
        }
    }
    // Copies a template under parent and stretches it along z from start over length. The suffix
    // ends the name, which is how TunnelScene::Segments recognises the copy.
    static void Place(engine::Node& original, engine::Node* parent, int k, const char* suffix, float start, float length)
    {
        engine::Node* copy = engine::Instantiate(original, parent, false);
        copy->SetName(original.GetName() + "_" + std::to_string(1000 + k) + suffix);
        copy->SetActive(true);
        // The cube is centred on its node, so the position is the middle: start 20 and length 10
        // give z = 25.
        copy->SetLocalPosition({ 0, 0, length * 0.5f + start });
        // Gives the copy its parent's world rotation, so it lines up with the container.
        copy->SetRotation(parent->GetRotation());
        // The template cube has edge 1, so the z scale is the length itself.
        copy->SetLocalScale({ 1, 1, length });
        engine::MaterialOverrides overrides;
        // The tiling grows with the length, 10 units giving 200, so the texture density is the
        // same on segments of different lengths.
        overrides.SetVector("_BaseMap_ST", { length * 20.0f, 1, 0, 0 });
        // Overrides belong to this renderer; the material shared by all segments is left as it is.
        copy->GetComponent<engine::MeshRenderer>()->SetPropertyOverrides(overrides);
    }
};

// The scene is set up outside the loop, so the timing covers the builds alone. Segments are
// counted once, after the last build.
void TunnelBuild(benchmark::State& state, int subUnits)
{
    TunnelScene scene(subUnits);
    for (auto _ : state)
        scene.Build();
    state.counters["segments"] = double(scene.Segments());
}

// Same scene and same loop as TunnelBuild, with the bare calls in place of the module.
void BareCopies(benchmark::State& state, int subUnits)
{
    TunnelScene scene(subUnits);
    BareBuild bare;
    for (auto _ : state)
        bare.Run(scene);
    state.counters["segments"] = double(scene.Segments());
}

// Shared by both frame benchmarks, so they draw the very same renderers. It is made on first use,
// after the check for a GL context.
std::unique_ptr<TunnelScene> g_FrameScene;

// Times one rendered frame of the finished build, with overrides in place or taken off for the
// duration.
void Frame(benchmark::State& state, bool overrides)
{
    if (!engine::GLContext::Get()) {
        state.SkipWithError("no GL context");
        return;
    }
    if (!g_FrameScene) {
        g_FrameScene = std::make_unique<TunnelScene>(100);
        g_FrameScene->Build();
    }
    TunnelScene& scene = *g_FrameScene;
    // Both sides draw the same renderers; one with its overrides, one without.
    std::vector<std::pair<engine::MeshRenderer*, engine::MaterialOverrides>> kept;
    // Saves each set of overrides before clearing it. The renderer pointers stay valid until the
    // restore, since nothing is rebuilt in between.
    if (!overrides)
        scene.model->Walk([&](engine::Node& node) {
            if (auto* r = node.GetComponent<engine::MeshRenderer>(); r && r->HasPropertyOverrides()) {
                engine::MaterialOverrides o;
                r->GetPropertyOverrides(o);
                kept.emplace_back(r, o);
                r->SetPropertyOverrides(engine::MaterialOverrides());
            }
        });
    auto& renderer = scene.world.Service<engine::Renderer>();
    size_t draws = 0;
    for (auto _ : state) {
        // The renderer's count is a running total, so a frame's draws are the difference.
        size_t before = renderer.DrawCallCount();
        renderer.RenderCamera(*scene.camera);
        // Waits until the GL commands have completed, so the work of drawing falls inside the
        // timing and not just its submission.
        glFinish();
        draws += renderer.DrawCallCount() - before;
    }
    // Puts the overrides back, because the scene outlives this call; otherwise a later run with
    // overrides would draw without them.
    for (auto& [r, o] : kept)
        r->SetPropertyOverrides(o);
    state.counters["draws"] = benchmark::Counter(double(draws), benchmark::Counter::kAvgIterations);
}

} // namespace

// The sub-unit count is written into the name and captured by the lambda, not passed as a
// benchmark argument. The same strings go into the ratio list, so they cannot drift apart.
int main(int argc, char** argv)
{
    std::vector<bench::Ratio> ratios;
    for (int n : { 10, 100 }) {
        std::string bare = "BM_BareCopies/" + std::to_string(n);
        std::string ours = "BM_TunnelBuild/" + std::to_string(n);
        // n is captured by value because the lambda runs after this loop has ended.
        benchmark::RegisterBenchmark(bare.c_str(), [n](benchmark::State& s) { BareCopies(s, n); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(ours.c_str(), [n](benchmark::State& s) { TunnelBuild(s, n); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        ratios.push_back({ ours, bare, 2.0 });
    }
    benchmark::RegisterBenchmark("BM_FrameWithoutOverrides/100", [](benchmark::State& s) { Frame(s, false); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // Wall-clock time is used so that waiting in glFinish counts; CPU time could leave it out.
    benchmark::RegisterBenchmark("BM_FrameWithOverrides/100", [](benchmark::State& s) { Frame(s, true); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // The frame pair differs by the overrides alone, so its ratio of 1.1 sits much closer to 1
    // than the 2.0 given to the builds.
    ratios.push_back({ "BM_FrameWithOverrides/100", "BM_FrameWithoutOverrides/100", 1.1 });
    return bench::Main(argc, argv, std::move(ratios));
}

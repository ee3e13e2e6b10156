// The tunnel's rock marks beside the same nodes made by bare engine calls: N rock records with
// their lining marks and N chainage marks (and the band texture) for N = 40, 400 and 2000, both
// sides rebuilding from scratch each iteration. Marks and lining labels are counted.

#include "BenchSupport.h"

#include "tunnel/BIMTunnelManager.h"
#include "tunnel/BIMTunnelRockAndLiningPresent.h"
#include "tunnel/BIMTunnelRockAndLingModule.h"
#include "tunnel/TunnelClasses.h"

#include "app/InternalConditionType.h"

#include "framework/Keystone.h"

#include "services/ServicesClasses.h"

#include "engine/Instantiate.h"
#include "engine/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RGBTexture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using ICT = InternalConditionType;
// Times rebuilding a tunnel's rock marks and lining labels through the module against the same
// work done by direct engine calls. RockScene prepares the template nodes, the generated records
// and the conditions once, and its Build hands those conditions to the module again on each
// iteration. BareBuild reads the same scene and keeps the pivots it made so that its next Run can
// destroy them. Both benchmarks report mark and lining counts, which lets the amount of work on
// the two sides be compared.
constexpr float kStart = 10000.0f;
constexpr float kRecordLength = 10.0f; // metres

// Makes a world-space label node and returns it so the caller can add a text or a button. The 200
// by 60 rectangle at scale 0.25 covers 50 by 15 units of its parent.
engine::Node* Label(engine::World& world, const char* name, engine::Node* parent)
{
    engine::Node* node = world.CreateNode(name, parent);
    node->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({ 200, 60 });
    node->AddComponent<engine::ui::Canvas>()->renderMode = engine::ui::RenderMode::WorldSpace;
    node->SetLocalScale(glm::vec3(0.25f));
    return node;
}

// A tunnel model with the rock nodes, N records of 10 m end to end and N chainage intervals.
struct RockScene {
    engine::World world;
    engine::Node* model = nullptr;
    BIMTunnelRockAndLingModule* module = nullptr;
    BIMTunnelRockAndLiningPresent* present = nullptr;
    InternalConditionMap conditions;
    std::shared_ptr<QueryTunnelRockResponse> rocks = std::make_shared<QueryTunnelRockResponse>();
    std::shared_ptr<QueryPredicRockLevelColorResponse> colors = std::make_shared<QueryPredicRockLevelColorResponse>();
    std::shared_ptr<BIMTunnelConfig> config = std::make_shared<BIMTunnelConfig>();
    int count = 0;

    // Order matters in here: classes are registered before one is looked up by name, and the node
    // tree is complete before the model goes into the conditions.
    explicit RockScene(int n) : count(n)
    {
        RegisterTunnelClasses();
        services::RegisterServicesClasses();
        model = world.CreateNode("tunnel_demo");
        // The names and nesting below form the paths that BareBuild looks up, such as
        // RockLiningPivot/LiningPivot/Templet, so renaming a node here breaks those lookups.
        engine::Node* pivot = world.CreateNode("RockLiningPivot", model);
        engine::Node* marks = world.CreateNode("Templet", world.CreateNode("RockLevelPivot", pivot));
        Label(world, "RockPileTxt", marks)->AddComponent<engine::ui::Text>()->SetText("K0+000");
        engine::Node* linings = world.CreateNode("Templet", world.CreateNode("LiningPivot", pivot));
        engine::Node* lining = Label(world, "LiningTxt", linings);
        lining->AddComponent<engine::ui::Button>();
        // Created before Text so that it is the label's first child, the one BareBuild switches
        // off by index.
        world.CreateNode("Highlight", lining)->AddComponent<engine::ui::Image>();
        world.CreateNode("Text", lining)->AddComponent<engine::ui::Text>();
        engine::Node* band = world.CreateNode("ColorTexture", world.CreateNode("RockLevelColor", pivot));
        band->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::CreateCube(1.0f);
        band->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create("Pipeline/Unlit"));

        const char* levels[] = { "III", "IV", "V" };
        for (const char* level : levels)
            colors->RockLevelColor.push_back({ level, "#C62828" });
        // Each record starts where the one before it ends, and the levels repeat in threes. Record
        // 3 runs from 10030 to 10040 with level III and lining type "S-IIIa".
        for (int k = 0; k < n; ++k) {
            QueryTunnelRockResult r;
            r.rock_id = k;
            r.rock_pile_start = int(kStart + kRecordLength * float(k));
            r.rock_pile_end = int(kStart + kRecordLength * float(k + 1));
            r.rock = levels[k % 3];
            r.lining_type = "S-" + std::string(levels[k % 3]) + "a";
            rocks->result.push_back(r);
        }
        config->projectData = std::make_shared<QueryUnitUnionResult>();
        config->projectData->pile_start = kStart;
        config->projectData->pile_end = kStart + kRecordLength * float(n);
        // Keeps the scaled tunnel 2000 units long whatever n is: 40 records make 400 m and a scale
        // of 5, while 2000 records make 20000 m and a scale of 0.1.
        config->TunnelScale = 2000.0f / (kRecordLength * float(n));
        config->rock_lining_param = { n, 6.0f, 2.0f };

        Keystone::Instance()->CreateManager<BIMTunnelManager>();
        engine::Node* holder = world.CreateNode("BIMTunnelRockAndLingModule");
        module = holder->AddComponent<BIMTunnelRockAndLingModule>();
        // The presenter's class is found by name and given to the module first; the component is
        // then read from the same holder node.
        module->SetViewModulePresent(11000, engine::ClassRegistry::Instance().Find("BIMTunnelRockAndLiningPresent"));
        present = holder->GetComponent<BIMTunnelRockAndLiningPresent>();
        auto add = [&](const char* name, QBody data) {
            conditions.insert(name, InternalConditionData(name, true, std::move(data), true));
        };
        // Converted to the base class pointer first, so the condition carries that pointer type
        // and not the derived one.
        add(ICT::BIM_CONFIG_LOADED, std::shared_ptr<BIMTunnelBaseConfig>(config));
        add(ICT::BIM_TUNNEL_ROCK_LINING_DATA, rocks);
        add(ICT::BIM_TUNNEL_ROCK_LEVEL_COLOR, colors);
        add(ICT::MODEL_LOAD_SUCCESS, engine::Handle<engine::Node>(model));
    }

    // Removes the pivots of the previous build and runs the module again on unchanged conditions.
    // Both pointers are fetched before either pivot is destroyed, and a pivot that does not exist
    // yet is skipped.
    void Build()
    {
        for (engine::Node* made : { present->RockLevelPivot(), present->LiningPivot() })
            if (made)
                world.DestroyImmediate(made);
        module->OnAllInternalConditionsFinished(conditions);
    }

    // A missing pivot counts as zero children, so the counters can be read even if nothing was
    // built.
    static size_t Children(engine::Node* node) { return node ? node->ChildCount() : 0; }
};

// The same copies by bare engine calls: the texture painted per record, one named and placed
// chainage copy per mark with its text, one lining copy per record with its label placed, sized,
// texted and wired.
struct BareBuild {
    // Holds just the two pivots of the last run, since the copies are parented under them.
    std::vector<engine::Node*> made;
    std::shared_ptr<engine::RGBTexture2D> texture;
    size_t marks = 0;
    size_t linings = 0;

    // Destroys the last run's pivots, then paints the texture, places the chainage marks and
    // places the linings. The templates are left in place, because the next run copies them again.
    void Run(RockScene& scene)
    {
        engine::World& world = scene.world;
        for (engine::Node* node : made)
            world.DestroyImmediate(node);
        made.clear();
        const float S = scene.config->projectData->pile_start;
        const float E = scene.config->projectData->pile_end;
        const float scale = scene.config->TunnelScale;
        texture = std::make_shared<engine::RGBTexture2D>(2000, 500);
        for (const QueryTunnelRockResult& r : scene.rocks->result) {
            // Maps chainage to a column of the 2000 wide texture. With 40 records, the one from
            // 10010 to 10020 covers 50 to 100. A record's x1 equals the next one's x0, so the
            // bands meet without a gap.
            const int x0 = int((float(r.rock_pile_start) - S) / (E - S) * 2000.0f);
            const int x1 = int((float(r.rock_pile_end) - S) / (E - S) * 2000.0f);
            texture->FillRect(x0, 0, x1, 500, { 0.78f, 0.16f, 0.16f, 1 });
        }
        // Called once after all bands are filled, not per record, and before the material receives
        // the texture.
        texture->Apply();
        scene.model->Find("RockLiningPivot/RockLevelColor/ColorTexture")
            ->GetComponent<engine::MeshRenderer>()
            ->GetMaterial()
            ->SetTexture("_BaseMap", texture);

        engine::Node* markTemplate = scene.model->Find("RockLiningPivot/RockLevelPivot/Templet");
        // The new pivot goes beside the template, one level below the original node of the same
        // name, so the template's path still resolves on the next run.
        engine::Node* marksPivot = world.CreateNode("RockLevelPivot", markTemplate->GetParent());
        made.push_back(marksPivot);
        const float step = (E - S) / float(scene.count);
        // Both ends of the tunnel get a mark, so 40 intervals give 41 marks.
        for (int i = 0; i <= scene.count; ++i) {
            // Metres from the tunnel start, wrapped at 1000: mark 12 reads "+120" and mark 100
            // reads "+0". Rounding first stops a float just under a whole metre from being cut
            // down to the one below.
            const std::string label = "+" + std::to_string(int(std::round(step * float(i))) % 1000);
            engine::Node* copy = engine::Instantiate(*markTemplate, marksPivot, false);
            // Labels repeat every 1000 m, so the index in front keeps names distinct, as in "0_+0"
            // and "100_+0".
            copy->SetName(std::to_string(i) + "_" + label);
            copy->SetActive(true);
            copy->Find("RockPileTxt")->GetComponent<engine::ui::Text>()->SetText(label);
            copy->SetLocalPosition({ 0, 0, step * float(i) * scale });
        }
        engine::Node* liningTemplate = scene.model->Find("RockLiningPivot/LiningPivot/Templet");
        engine::Node* liningPivot = world.CreateNode("LiningPivot", liningTemplate->GetParent());
        made.push_back(liningPivot);
        for (const QueryTunnelRockResult& r : scene.rocks->result) {
            const float end = (float(r.rock_pile_end) - S) * scale;
            const float length = kRecordLength * scale;
            engine::Node* copy = engine::Instantiate(*liningTemplate, liningPivot, false);
            copy->SetActive(true);
            copy->SetLocalPosition({ 0, 0, end });
            engine::Node* label = copy->Find("LiningTxt");
            // The copy stands at the record's end, so moving the label back half a length centres
            // it. With 40 records the first ends at 50 and its label sits at 25.
            label->SetLocalPosition({ 0, 0, -length * 0.5f });
            label->GetComponentInChildren<engine::ui::Text>(true)->SetText(r.lining_type);
            // The size is set in the label's own units, so the length is divided by its overall
            // scale. A length of 50 at scale 0.25 needs a width of 200.
            engine::ui::RectTransform::Of(label)->SetSizeWithCurrentAnchors(0, length / label->GetLossyScale().x);
            label->GetChild(0)->SetActive(false);
            // The id is copied into the listener, so the callback does not depend on the record
            // still existing.
            label->GetComponent<engine::ui::Button>()->onClick.AddListener([id = r.rock_id] { benchmark::DoNotOptimize(id); });
        }
        marks = marksPivot->ChildCount();
        linings = liningPivot->ChildCount();
    }
};

// The scene is set up before the loop, and the counters are read from the pivots left by the last
// Build.
void RockMarks(benchmark::State& state, int n)
{
    RockScene scene(n);
    for (auto _ : state)
        scene.Build();
    state.counters["marks"] = double(RockScene::Children(scene.present->RockLevelPivot()));
    state.counters["linings"] = double(RockScene::Children(scene.present->LiningPivot()));
}

void BareCopies(benchmark::State& state, int n)
{
    RockScene scene(n);
    // Lives across iterations because Run needs the pivots of the previous one to remove them.
    BareBuild bare;
    for (auto _ : state)
        bare.Run(scene);
    state.counters["marks"] = double(bare.marks);
    state.counters["linings"] = double(bare.linings);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<bench::Ratio> ratios;
    for (int n : { 40, 400, 2000 }) {
        std::string bare = "BM_BareCopies/" + std::to_string(n);
        std::string ours = "BM_RockMarks/" + std::to_string(n);
        benchmark::RegisterBenchmark(bare.c_str(), [n](benchmark::State& s) { BareCopies(s, n); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(ours.c_str(), [n](benchmark::State& s) { RockMarks(s, n); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        ratios.push_back({ ours, bare, 2.0 });
    }
    return bench::Main(argc, argv, std::move(ratios));
}

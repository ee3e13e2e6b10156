// The tunnel's 3D progress labels beside the same nodes made by bare engine calls: one sub-unit
// with N excavation periods of four listed parts each (N = 20, 200, 1000), one label per period
// with its four rows; both sides tear down the last build and step a frame each iteration. The
// merge step is timed on its own over the same candidates. Labels and rows are counted.

#include "BenchSupport.h"

#include "../tests/tunnel/TunnelLabelTemplates.h"

#include "tunnel/TunnelClasses.h"
#include "tunnel/UI_BIMTunnel3D.h"

#include "framework/XCommonUtility.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds the same tunnel progress labels through the panel and through direct engine calls, and
// times the merge of label candidates apart from both. Each benchmark function makes its own
// LabelScene, whose constructor generates the sub-unit before timing starts. The two building
// loops begin an iteration with TearDown, so they have to record the labels they make in the
// scene's list. main registers the three functions for each size and passes bench::Main pairs of
// run names with a number.
constexpr float kWidth = 40.0f;

// Splits metres into thousands and remainder, so 12300 gives "12+300".
std::string Pile(int metres) { return std::to_string(metres / 1000) + "+" + std::to_string(metres % 1000); }

// A label template with the bound children of the sample panel, an anchor, and a sub-unit of n
// periods 100 m apart (no two labels merge).
struct LabelScene {
    // Declared ahead of panel and anchor because members are initialised in declaration order and
    // both are made from this world.
    engine::World world;
    engine::LogCapture quiet;
    UI_BIMTunnel3D* panel = nullptr;
    engine::Node* anchor = nullptr;
    std::shared_ptr<TunnelBuildSummaryResult> data = std::make_shared<TunnelBuildSummaryResult>();
    // Labels of the latest build, held as raw pointers until TearDown destroys them.
    std::vector<engine::Node*> made;

    explicit LabelScene(int n)
        : panel(labeltemplates::ProgressTemplate(world, kWidth))
        , anchor(world.CreateNode("3DUIPivotPoint"))
    {

        data->sub_unit_id = 31;
        data->sub_unit_pile_start_string = "10+000";
        data->sub_unit_pile_start = 10000.0f;
        // Reaches 100 m past the start of a period after the last one: with n = 20 the last period
        // starts at 11900 and the sub-unit ends at 12100.
        data->sub_unit_pile_end = float(10000 + 100 * n + 100);
        for (int i = 0; i < n; ++i) {
            DurationList period;
            period.build_part_id = i + 1;
            period.build_part_date = "2024-03-01";
            period.build_part_end_date = "2024-03-10";
            const int start = 10000 + 100 * i;
            // The type also varies the length. In the second period, which starts at 10100, type 2
            // ends at 10198 with length 98 and type 12 ends at 10188 with length 88.
            for (int type : { 2, 8, 11, 12 }) {
                TypeList part;
                part.build_part_type = type;
                part.build_part = "上台阶";
                part.daily_build_date_start = "2024-03-01";
                part.d_r_d_start_string = Pile(start);
                part.d_r_d_end_string = Pile(start + 100 - type);
                part.d_r_d_length = std::to_string(100 - type);
                period.type_list.push_back(part);
            }
            data->duration_list.push_back(std::move(period));
        }
    }
    // Destroys the recorded labels, then empties the list so that no dead pointer is destroyed
    // twice, and steps the world once. On the first iteration the list is empty and only the step
    // runs.
    void TearDown()
    {
        for (engine::Node* node : made)
            world.DestroyImmediate(node);
        made.clear();
        world.Step(1.0f / 30.0f);
    }
};

// The teardown sits inside the timed loop, as it does in BareCopies, so both figures include
// removing the previous labels and one world step.
void Labels(benchmark::State& state, int n)
{
    LabelScene scene(n);
    size_t labels = 0;
    for (auto _ : state) {
        scene.TearDown();
        std::optional<std::vector<UI_BIMTunnel3D::Tunnel3DUIItemMap>> maps;
        auto built = scene.panel->Spwan3DUI(std::make_shared<UI_BIMTunnel3DData>(scene.data, scene.anchor), maps);
        labels = built ? built->size() : 0;
        for (auto& label : *built)
            scene.made.push_back(label.Get());
    }
    state.counters["labels"] = double(labels);
    // One child of the container is left out of the count, so five children are reported as four
    // rows. The first label can speak for the rest because each period has the same number of
    // parts.
    state.counters["rows"] = double(scene.anchor->ChildCount() ? scene.made.front()->FindDeep("LayoutGroup_Progress")->ChildCount() - 1 : 0);
}

void BareCopies(benchmark::State& state, int n)
{
    LabelScene scene(n);
    engine::Node* templ = scene.panel->GetNode();
    // The template is switched off here, which is why copies of it and of its row are switched on
    // after they are made.
    templ->SetActive(false);
    // Looked up once on the template, so finding the row to copy costs nothing inside the loop.
    engine::Node* rowTemplate = templ->FindDeep("Text_Type");
    size_t labels = 0;
    size_t rows = 0;
    for (auto _ : state) {
        scene.TearDown();
        for (const DurationList& period : scene.data->duration_list) {
            engine::Node* copy = engine::Instantiate(*templ, scene.anchor, false);
            copy->SetActive(true);
            copy->FindDeep("Text_Time")->GetComponent<engine::ui::Text>()->SetText(
                period.type_list[0].daily_build_date_start + "至" + period.build_part_end_date);
            copy->FindDeep("Text_Dig")->GetComponent<engine::ui::Text>()->SetText("台阶开挖");
            engine::Node* container = copy->FindDeep("LayoutGroup_Progress");
            for (const TypeList& part : period.type_list) {
                engine::Node* row = engine::Instantiate(*rowTemplate, container, false);
                row->SetActive(true);
                row->GetComponent<engine::ui::Text>()->SetText(part.build_part);
                // The row's own text holds the part name and its first child holds the range, such
                // as "10+100 -- 10+198    98米".
                row->GetChild(0)->GetComponent<engine::ui::Text>()->SetText(
                    part.d_r_d_start_string + " -- " + part.d_r_d_end_string + "    " + part.d_r_d_length + "米");
            }
            copy->SetPosition(copy->GetPosition() + glm::vec3(0.0f, 0.0f, 100.0f));
            scene.made.push_back(copy);
        }
        labels = scene.made.size();
        rows = scene.made.empty() ? 0 : scene.made.front()->FindDeep("LayoutGroup_Progress")->ChildCount() - 1;
    }
    state.counters["labels"] = double(labels);
    state.counters["rows"] = double(rows);
}

// Candidates are collected before the loop, so the time covers Merge alone. It builds no nodes and
// therefore needs no TearDown.
void MergeStep(benchmark::State& state, int n)
{
    LabelScene scene(n);
    auto candidates = scene.panel->CollectCandidates(*scene.data, kWidth);
    size_t labels = 0;
    for (auto _ : state) {
        auto merged = UI_BIMTunnel3D::Merge(candidates, kWidth);
        labels = merged.size();
        benchmark::DoNotOptimize(merged.data());
    }
    state.counters["labels"] = double(labels);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<bench::Ratio> ratios;
    for (int n : { 20, 200, 1000 }) {
        std::string bare = "BM_BareCopies/" + std::to_string(n);
        std::string ours = "BM_Labels/" + std::to_string(n);
        std::string merge = "BM_Merge/" + std::to_string(n);
        // n is captured by value because the function runs from bench::Main, after this loop has
        // ended.
        benchmark::RegisterBenchmark(bare.c_str(), [n](benchmark::State& s) { BareCopies(s, n); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(ours.c_str(), [n](benchmark::State& s) { Labels(s, n); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(merge.c_str(), [n](benchmark::State& s) { MergeStep(s, n); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        ratios.push_back({ ours, bare, 2.0 });
        ratios.push_back({ merge, ours, 0.1 });
    }
    return bench::Main(argc, argv, std::move(ratios));
}

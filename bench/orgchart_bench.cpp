// Building and laying out the organisation chart beside laying out the same boxes copied from the
// node template without the chart (no binding, no breadth and depth, no connectors), in one run.
// Both sides build the same shape (a root with chains 50 deep) under the sample chart panel and
// run the layout once; clearing the previous build is outside the timing on both sides.

#include "BenchSupport.h"

#include "gis/ProjectViewClasses.h"
#include "gis/UI_NodeData.h"
#include "gis/UI_Organization.h"

#include "framework/Keystone.h"
#include "framework/XCommonUtility.h"
#include "services/NodeTree.h"
#include "services/ServicesClasses.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr int kChainDepth = 50;

// A root whose leaves are chains of kChainDepth nodes, count nodes in all.
std::shared_ptr<UI_NodeData> MakeTree(int count)
{
    auto root = std::make_shared<UI_NodeData>();
    root->organ = "Root";
    int id = 1;
    while (id < count) {
        std::shared_ptr<UI_NodeData> parent = root;
        for (int d = 0; d < kChainDepth && id < count; ++d) {
            auto node = std::make_shared<UI_NodeData>();
            node->organ_id = id;
            node->organ = "Node " + std::to_string(id);
            node->organ_type = id;
            ++id;
            parent->leaves.push_back(node);
            parent = node;
        }
    }
    return root;
}

struct Chart {
    engine::World world;
    engine::LogCapture log;
    engine::Node* panelNode = nullptr;
    UI_Organization* panel = nullptr;

    Chart()
    {
        services::RegisterServicesClasses();
        RegisterProjectViewClasses();
        Keystone::Instance();
        std::ifstream in(std::string(CV_SAMPLE_SOURCE) + "/UI_Organization.prefab");
        std::stringstream text;
        text << in.rdbuf();
        services::NodeDesc desc;
        services::ReadNodeDesc(nlohmann::json::parse(text.str()), desc, "UI_Organization");
        panelNode = services::BuildNodeTree(world, desc, nullptr);
        panel = XCommonUtility::BindComponentAutomatically<UI_Organization>(panelNode);
        panel->Init(nullptr);
    }
};

Chart& TheChart()
{
    static Chart chart;
    return chart;
}

void Layout(Chart& chart)
{
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*chart.panel->Transform_Root.Get());
}

void BM_ChartBuildAndLayout(benchmark::State& state)
{
    Chart& chart = TheChart();
    auto tree = MakeTree(int(state.range(0)));
    size_t boxes = 0;
    for (auto _ : state) {
        chart.panel->Refresh(tree);
        Layout(chart);
        state.PauseTiming();
        boxes += chart.panel->ListContent().size();
        chart.panel->Refresh(MakeTree(1));
        chart.world.Step(0.0f);
        state.ResumeTiming();
    }
    state.counters["boxes"] = benchmark::Counter(double(boxes), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same boxes: copies of the node template named and sized, nested in the children rows.
void Copy(engine::Node& templ, engine::Node* parent, const UI_NodeData& node, std::vector<engine::Node*>& made)
{
    engine::Node* box = engine::Instantiate(templ, parent);
    box->SetName(node.organ);
    box->SetActive(true);
    made.push_back(box);
    if (auto* name = box->Find("Button_Node/Text_Name"))
        name->GetComponent<engine::ui::Text>()->SetText(node.organ);
    engine::ui::RectTransform::Of(box)->SetSizeDelta({ 200.0f, 80.0f });
    engine::Node* row = box->Find("Button_Node/LayoutGroup_Children");
    for (const auto& leaf : node.leaves)
        Copy(templ, row, *leaf, made);
}

void BM_TemplateLayout(benchmark::State& state)
{
    Chart& chart = TheChart();
    auto tree = MakeTree(int(state.range(0)));
    engine::Node& templ = *chart.panel->UI_Node->GetNode();
    std::vector<engine::Node*> made;
    size_t boxes = 0;
    for (auto _ : state) {
        Copy(templ, chart.panel->Transform_Root->GetNode(), *tree, made);
        Layout(chart);
        state.PauseTiming();
        boxes += made.size();
        chart.world.Destroy(made.front());
        made.clear();
        chart.world.Step(0.0f);
        state.ResumeTiming();
    }
    state.counters["boxes"] = benchmark::Counter(double(boxes), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

int main(int argc, char** argv)
{
    for (auto* b : { benchmark::RegisterBenchmark("BM_ChartBuildAndLayout", BM_ChartBuildAndLayout),
             benchmark::RegisterBenchmark("BM_TemplateLayout", BM_TemplateLayout) })
        b->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
    return bench::Main(argc, argv,
        { { "BM_ChartBuildAndLayout/2000", "BM_TemplateLayout/2000", 3.0 },
            { "BM_ChartBuildAndLayout/2000", "BM_ChartBuildAndLayout/500", 5.0 },
            { "BM_TemplateLayout/2000", "BM_TemplateLayout/500", 5.0 } });
}

// BillBoard labels under a moving camera beside a bare loop of the same look rotations and
// alphas over plain arrays, in one run. The labels refresh on odd frames only: "PerRefresh" steps
// two frames per iteration (one refresh of every label, the bare loop's work), "PerFrame" one.

#include "BenchSupport.h"

#include "gis/BillBoard.h"
#include "gis/GisClasses.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A grid of 100 labels per row, 20 apart, with heights cycling through seven values: label 250 is
// at (1000, 15, 40). Both sides take their positions from here.
glm::vec3 LabelPosition(int i)
{
    return { float(i % 100) * 20.0f, float(i % 7) * 3.0f, float(i / 100) * 20.0f };
}

// The path repeats after 200 steps. At height 300 the camera stays well above the labels, whose
// highest is at 18.
glm::vec3 CameraPosition(int64_t step)
{
    return { 1000.0f + float(step % 200), 300.0f, -500.0f + float(step % 50) };
}

void RunLabels(benchmark::State& state, int framesPerIteration)
{
    engine::LogCapture quiet;
    const int count = int(state.range(0));
    auto world = std::make_unique<engine::World>();
    RegisterGisClasses();
    engine::Node* camera = world->CreateNode("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>()->SetPixelSize(8, 8);
    std::vector<BillBoard*> labels;
    for (int i = 0; i < count; ++i) {
        engine::Node* node = world->CreateNode("Label");
        node->SetPosition(LabelPosition(i));
        node->AddComponent<engine::ui::CanvasGroup>();
        labels.push_back(node->AddComponent<BillBoard>());
    }
    // One step outside the timing, so the first frame of the new nodes is not measured.
    world->Step(0.02f);
    int64_t step = 0;
    for (auto _ : state) {
        // The camera moves once per iteration, not per frame, so in a two-frame iteration the
        // refresh sees one new camera position, as the bare loop does.
        camera->SetPosition(CameraPosition(++step));
        for (int f = 0; f < framesPerIteration; ++f)
            world->Step(0.02f);
    }
    benchmark::DoNotOptimize(labels.back()->GetNode()->GetRotation());
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_BillBoardLabelsPerRefresh(benchmark::State& state)
{
    // Two consecutive frames contain exactly one odd frame, whichever comes first.
    RunLabels(state, 2);
}
void BM_BillBoardLabelsPerFrame(benchmark::State& state)
{
    // Only every second iteration refreshes the labels, so the mean time spreads one refresh over
    // two frames.
    RunLabels(state, 1);
}

// The reference follows the same camera path but writes to plain arrays, with no nodes or
// components involved.
void BM_BareLookRotationsAndAlphas(benchmark::State& state)
{
    const int count = int(state.range(0));
    std::vector<glm::vec3> positions(count);
    std::vector<glm::quat> rotations(count);
    std::vector<float> alphas(count);
    for (int i = 0; i < count; ++i)
        positions[i] = LabelPosition(i);
    const glm::quat cameraRotation = engine::EulerToQuat({ 30, 0, 0 });
    // The camera's rotation is fixed, so one up vector serves all labels and is computed outside
    // the timing.
    const glm::vec3 up = cameraRotation * glm::vec3(0, 1, 0);
    int64_t step = 0;
    for (auto _ : state) {
        const glm::vec3 c = CameraPosition(++step);
        for (int i = 0; i < count; ++i) {
            const glm::vec3 d = positions[i] - c;
            const float distance = glm::length(d);
            // Guards the division: a label exactly at the camera would keep its previous rotation.
            // The alpha needs no direction and is computed either way.
            if (distance > 0.0f)
                rotations[i] = engine::LookRotation(d / distance, up);
            // Calls the component's own function, so both sides share one alpha formula.
            alphas[i] = BillBoard::AlphaAt(distance, 100.0f);
        }
        benchmark::DoNotOptimize(rotations.data());
        benchmark::DoNotOptimize(alphas.data());
        // Makes the compiler treat the array writes as observed in each iteration, so it cannot
        // drop them.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_BillBoardLabelsPerRefresh)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BillBoardLabelsPerFrame)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareLookRotationsAndAlphas)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // The runs with 100 labels are reported but enter no ratio.
    return bench::Main(argc, argv,
        { { "BM_BillBoardLabelsPerFrame/5000", "BM_BareLookRotationsAndAlphas/5000", 3.0 },
            { "BM_BillBoardLabelsPerRefresh/5000", "BM_BareLookRotationsAndAlphas/5000", 3.0 },
            { "BM_BillBoardLabelsPerFrame/1000", "BM_BareLookRotationsAndAlphas/1000", 3.0 },
            { "BM_BillBoardLabelsPerRefresh/1000", "BM_BareLookRotationsAndAlphas/1000", 3.0 } });
}

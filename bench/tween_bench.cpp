// One frame of 1,000 / 10,000 / 50,000 position tweens (endless yoyo, OutQuad) through the tween
// service, beside a plain loop over the same nodes (held by handles) that computes and sets the
// same positions. Allocations in the timed frames are counted by operator new on both sides and
// checked against the allocator's own in-use figure (mallinfo2).

#include "CountingAllocator.h"

#include "engine/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenService.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kDuration = 2.0f;

glm::vec3 StartOf(int i) { return { float(i % 100), 0.0f, float(i / 100) }; }
glm::vec3 EndOf(int i) { return StartOf(i) + glm::vec3(0.0f, 5.0f + float(i % 7), 0.0f); }

struct Field {
    engine::World world;
    std::vector<engine::Handle<engine::Node>> nodes;
    explicit Field(int count)
    {
        for (int i = 0; i < count; ++i) {
            engine::Node* n = world.CreateNode("n");
            n->SetPosition(StartOf(i));
            nodes.emplace_back(n);
        }
    }
};

// Times frame() once per iteration, counting operator new calls and the allocator's in-use bytes
// around each call.
template <class Frame>
void TimeFrames(benchmark::State& state, Frame&& frame)
{
    size_t news = 0;
    long long growth = 0;
    int frames = 0;
    for (auto _ : state) {
        long before = bench::AllocationCount();
        size_t heap = mallinfo2().uordblks;
        frame();
        growth += (long long)mallinfo2().uordblks - (long long)heap;
        news += static_cast<size_t>(bench::AllocationCount() - before);
        ++frames;
    }
    state.counters["news_per_frame"] = double(news) / double(frames);
    state.counters["heap_growth_bytes"] = double(growth);
    state.counters["objects"] = double(state.range(0));
}

void BM_Tweens_Service(benchmark::State& state)
{
    Field field(int(state.range(0)));
    engine::TweenService& tweens = engine::TweenService::Of(field.world);
    for (int i = 0; i < int(state.range(0)); ++i)
        tweens.Move(field.nodes[size_t(i)].Get(), EndOf(i), kDuration)
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
    tweens.Step(kDt); // start values taken outside the timing
    TimeFrames(state, [&] { tweens.Step(kDt); });
}

void BM_Tweens_PlainLoop(benchmark::State& state)
{
    Field field(int(state.range(0)));
    const int count = int(state.range(0));
    std::vector<glm::vec3> from(static_cast<size_t>(count)), to(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        from[size_t(i)] = StartOf(i);
        to[size_t(i)] = EndOf(i);
    }
    std::vector<float> elapsed(size_t(count), kDt); // each object keeps its own clock, as a tween does
    TimeFrames(state, [&] {
        for (int i = 0; i < count; ++i) {
            engine::Node* n = field.nodes[size_t(i)].Get();
            if (!n)
                continue;
            // The same endless yoyo: loop index and position, eased, blended, set.
            float& t = elapsed[size_t(i)];
            t += kDt;
            float cycles = t / kDuration;
            int loop = int(cycles);
            float position = cycles - float(loop);
            float fraction = loop % 2 == 1 ? 1.0f - position : position;
            float eased = engine::EaseValue(engine::Ease::OutQuad, fraction);
            n->SetPosition(from[size_t(i)] + (to[size_t(i)] - from[size_t(i)]) * eased);
        }
    });
}

BENCHMARK(BM_Tweens_Service)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tweens_PlainLoop)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

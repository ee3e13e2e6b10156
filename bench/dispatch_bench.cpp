// Event dispatch through the message centre beside Boost.Signals2, per delivered event, for 1, 10
// and 100 handlers, and a check that a steady-state send allocates nothing.

#include "framework/QMsgCenter.h"

#include "engine/World.h"

#include <benchmark/benchmark.h>
#include <boost/signals2.hpp>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
std::atomic<long> g_Allocations{0};

struct Sink {
    long hits = 0;
    void Handle(int, QMsg*) { ++hits; }
    void Slot(int) { ++hits; }
};
} // namespace

// Counting replacements of the global allocation functions.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    ++g_Allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

static void BM_QMsgCenterDispatch(benchmark::State& state)
{
    engine::World world;
    QMsgCenter* centre = QMsgCenter::Instance();
    std::vector<Sink> sinks(size_t(state.range(0)));
    for (Sink& s : sinks)
        centre->RegisterEvent(QEventID::LoadingFinish, OnEvent::Bind<&Sink::Handle>(&s));
    centre->SendEvent(QEventID::LoadingFinish, 1, 0); // warm the message pool
    long before = g_Allocations.load();
    int body = 0;
    for (auto _ : state)
        centre->SendEvent(QEventID::LoadingFinish, ++body, 0); // a small value body travels inline
    long allocations = g_Allocations.load() - before;
    state.counters["allocs_per_send"] = benchmark::Counter(double(allocations) / double(state.iterations()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    if (allocations != 0)
        state.SkipWithError("steady-state send allocated");
}
BENCHMARK(BM_QMsgCenterDispatch)->Arg(1)->Arg(10)->Arg(100);

static void BM_Signals2Dispatch(benchmark::State& state)
{
    boost::signals2::signal<void(int)> signal;
    std::vector<Sink> sinks(size_t(state.range(0)));
    for (Sink& s : sinks)
        signal.connect([&s](int id) { s.Slot(id); });
    for (auto _ : state)
        signal(0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Signals2Dispatch)->Arg(1)->Arg(10)->Arg(100);

BENCHMARK_MAIN();

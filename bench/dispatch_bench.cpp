// Event dispatch through the message centre beside sigc++ 3 and Boost.Signals2, per send, for 1,
// 10 and 100 handlers, and a check that a steady-state send allocates nothing. Every side calls the
// same handler with an (id, message) pair whose body is set per send, and counts the calls made.

#include "BenchSupport.h"
#include "CountingAllocator.h"

#include "framework/QMsgCenter.h"

#include "engine/World.h"

#include <benchmark/benchmark.h>
#include <boost/signals2.hpp>
#include <sigc++/sigc++.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {
// Times one send to n handlers through three dispatchers, with Sink as the common receiver that
// counts the calls reaching it. Each benchmark connects its sinks, notes the allocation count,
// sends a rising body once per iteration and passes both totals to Report. Report turns them into
// per-send counters and fails the run if a call went missing. Handle counts only non-zero bodies,
// which is why the bodies start at 1.
struct Sink : sigc::trackable {
    long hits = 0;
    void Handle(int, QMsg* msg) { hits += msg->Body.As<int>() ? 1 : 0; }
};

long Hits(const std::vector<Sink>& sinks)
{
    long hits = 0;
    for (const Sink& s : sinks)
        hits += s.hits;
    return hits;
}

void Report(benchmark::State& state, long hits, long allocations)
{
    state.counters["calls_per_send"] = benchmark::Counter(double(hits) / double(state.iterations()));
    state.counters["allocs_per_send"] = benchmark::Counter(double(allocations) / double(state.iterations()));
    // Each iteration must reach every sink once: 1000 sends to 10 sinks must give exactly 10000
    // hits.
    if (hits != long(state.iterations()) * state.range(0))
        state.SkipWithError("handlers missed calls");
}
} // namespace

static void BM_QMsgCenterDispatch(benchmark::State& state)
{
    engine::World world;
    QMsgCenter* centre = QMsgCenter::Instance();
    // Sized once and never resized, because the handlers are bound to the addresses of the
    // elements.
    std::vector<Sink> sinks(size_t(state.range(0)));
    for (Sink& s : sinks)
        centre->RegisterEvent(QEventID::LoadingFinish, OnEvent::Bind<&Sink::Handle>(&s));
    centre->SendEvent(QEventID::LoadingFinish, 1, 0); // warm the message pool
    // The warm-up send also reached the sinks. Left in, its hits would add one per sink and break
    // the exact comparison in Report.
    for (Sink& s : sinks)
        s.hits = 0;
    long before = bench::AllocationCount();
    int body = 0;
    for (auto _ : state)
        centre->SendEvent(QEventID::LoadingFinish, ++body, 0); // a small value body travels inline
    // Read before Report runs, so that allocations made while filling in the counters are not
    // charged to the sends.
    long allocations = bench::AllocationCount() - before;
    Report(state, Hits(sinks), allocations);
    if (allocations != 0)
        state.SkipWithError("steady-state send allocated");
}

static void BM_SigcDispatch(benchmark::State& state)
{
    sigc::signal<void(int, QMsg*)> signal;
    std::vector<Sink> sinks(size_t(state.range(0)));
    // Sink derives from sigc::trackable, so a slot made with mem_fun disconnects itself when its
    // sink is destroyed.
    for (Sink& s : sinks)
        signal.connect(sigc::mem_fun(s, &Sink::Handle));
    QMsg msg;
    long before = bench::AllocationCount();
    int body = 0;
    for (auto _ : state) {
        msg.Body = ++body;
        signal.emit(int(QEventID::LoadingFinish), &msg);
    }
    Report(state, Hits(sinks), bench::AllocationCount() - before);
}

static void BM_Signals2Dispatch(benchmark::State& state)
{
    boost::signals2::signal<void(int, QMsg*)> signal;
    std::vector<Sink> sinks(size_t(state.range(0)));
    // The lambda holds a plain reference and nothing tracks the sink's lifetime; this works
    // because the signal is not emitted after the loop, while the sinks still exist.
    for (Sink& s : sinks)
        signal.connect([&s](int id, QMsg* msg) { s.Handle(id, msg); });
    QMsg msg;
    long before = bench::AllocationCount();
    int body = 0;
    for (auto _ : state) {
        msg.Body = ++body;
        signal(int(QEventID::LoadingFinish), &msg);
    }
    Report(state, Hits(sinks), bench::AllocationCount() - before);
}

int main(int argc, char** argv)
{
    std::vector<bench::Ratio> ratios;
    for (int n : { 1, 10, 100 }) {
        std::string ours = "BM_QMsgCenterDispatch/" + std::to_string(n);
        std::string sigc = "BM_SigcDispatch/" + std::to_string(n);
        std::string signals2 = "BM_Signals2Dispatch/" + std::to_string(n);
        benchmark::RegisterBenchmark(ours.c_str(), BM_QMsgCenterDispatch)->Arg(n);
        benchmark::RegisterBenchmark(sigc.c_str(), BM_SigcDispatch)->Arg(n);
        benchmark::RegisterBenchmark(signals2.c_str(), BM_Signals2Dispatch)->Arg(n);
        // The handler count appears twice, since it is part of the registered name and Arg appends
        // it again: BM_SigcDispatch/10 runs as BM_SigcDispatch/10/10.
        ratios.push_back({ ours + "/" + std::to_string(n), sigc + "/" + std::to_string(n), 1.0, true });
        ratios.push_back({ ours + "/" + std::to_string(n), signals2 + "/" + std::to_string(n), 1.0, true });
    }
    return bench::Main(argc, argv, std::move(ratios));
}

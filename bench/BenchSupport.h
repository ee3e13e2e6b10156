#pragma once
// Shared by the benchmarks: one allocator setting for every side of a comparison, and a console
// reporter that prints each side-by-side ratio of the run at its end (medians when repeated).

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <time.h>

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// Fixed thresholds turn glibc's sliding mmap threshold off, so a side that frees a large block
// cannot change how the next side's allocations are served.
inline void FixAllocatorSettings()
{
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
}

// Bytes in use by the allocator (mallinfo2: arenas plus mmapped blocks).
inline size_t HeapInUse()
{
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// CPU time of the calling thread, in nanoseconds: for sides timed by hand within one benchmark.
inline double ThreadNs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

struct Ratio {
    std::string subject; // benchmark run names
    std::string peer;
    double limit; // the target: subject / peer at most this
    bool cpu = false; // compare CPU time instead of real time
    // When given, the ratio is this counter of the subject's run (a benchmark that times both
    // sides in the same iterations); the peer is then unused.
    std::string counter = {};
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Ratio> ratios) : m_Ratios(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            std::string name = run.run_name.str();
            if (const std::string suffix = "/real_time"; name.ends_with(suffix))
                name.resize(name.size() - suffix.size());
            if (size_t at = name.find("/min_time:"); at != std::string::npos)
                name.erase(at, name.find('/', at + 1) - at); // to the next part or the end
            if (median || !m_Median.count(name)) {
                m_Real[name] = run.GetAdjustedRealTime();
                m_Cpu[name] = run.GetAdjustedCPUTime();
                for (const auto& [counter, value] : run.counters)
                    m_Counters[name + ":" + counter] = value.value;
            }
            if (median)
                m_Median[name] = true;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-48s %-44s %8s %8s\n", "subject", "peer", "ratio", "target");
        for (const Ratio& r : m_Ratios) {
            // The ratio, or 0 when a side did not run.
            double ratio = 0.0;
            std::string peer = r.peer;
            if (!r.counter.empty()) {
                peer = "(" + r.counter + ", both in each iteration)";
                if (auto c = m_Counters.find(r.subject + ":" + r.counter); c != m_Counters.end())
                    ratio = c->second;
            } else {
                auto& times = r.cpu ? m_Cpu : m_Real;
                auto s = times.find(r.subject), p = times.find(r.peer);
                if (s != times.end() && p != times.end() && p->second > 0.0)
                    ratio = s->second / p->second;
            }
            if (ratio <= 0.0)
                std::printf("%-48s %-44s %8s %8.2f\n", r.subject.c_str(), peer.c_str(), "n/a", r.limit);
            else
                std::printf("%-48s %-44s %8.3f %8.2f %s\n", r.subject.c_str(), peer.c_str(), ratio, r.limit,
                    ratio <= r.limit ? "ok" : "MISSED");
        }
    }

private:
    std::vector<Ratio> m_Ratios;
    std::map<std::string, double> m_Real;
    std::map<std::string, double> m_Cpu;
    std::map<std::string, bool> m_Median;
    std::map<std::string, double> m_Counters; // "run:counter"
};

// Unless the command line says otherwise, each benchmark runs 5 times with the runs of all
// benchmarks shuffled together, and the ratios are taken between medians: a drift in the machine's
// load then falls on both sides instead of on whichever side ran later.
inline std::vector<char*> WithRepetitions(int argc, char** argv)
{
    static char repetitions[] = "--benchmark_repetitions=5";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    auto given = [&](std::string_view flag) {
        for (int i = 1; i < argc; ++i)
            if (std::string_view(argv[i]).starts_with(flag))
                return true;
        return false;
    };
    if (!given("--benchmark_repetitions")) {
        args.push_back(repetitions);
        if (!given("--benchmark_enable_random_interleaving"))
            args.push_back(interleaving);
    }
    args.push_back(nullptr);
    return args;
}

// The main of a benchmark binary: fixed allocator settings, then every benchmark, then the ratios.
inline int Main(int argc, char** argv, std::vector<Ratio> ratios)
{
    FixAllocatorSettings();
    std::vector<char*> args = WithRepetitions(argc, argv);
    argc = int(args.size()) - 1;
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench

// Merging the dated snapshots of a timeline span (the bridge timeline's colouring input) beside
// deep-copying the same snapshots, in one run. 60 snapshots; the argument is the number of
// components per snapshot (60, 600, 3,000), over two sub-projects of two types each. Every
// snapshot lists every component, so the merge looks up each one and copies it once; in the
// reordered set every other snapshot lists its components backwards (the lookup's slow path).

#include "BenchSupport.h"

#include "bridge/BIMBridgeTimelinePresent.h"

#include "app/GlobalUtility.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Also scales the item counts below, so the reported rates follow if it changes.
constexpr int kSnapshots = 60;

// Builds the snapshots in memory. Both sub-projects use the same component names, so "ZJ-0" occurs
// twice in a snapshot and is told apart by its sub-project id.
std::shared_ptr<UI_TimelineData> MakeData(int components, bool reordered)
{
    auto data = std::make_shared<UI_TimelineData>();
    // Two sub-projects times two types make four lists, so components should be a multiple of 4:
    // 60 gives 15 per list, 3,000 gives 750. Otherwise the division drops the remainder.
    const int perType = components / 4;
    for (int k = 0; k < kSnapshots; ++k) {
        auto snapshot = std::make_shared<QueryBridgeBimSchemeRangeResult>();
        // Consecutive integers that do not roll over at a month's end. Here the keys need to be
        // distinct and to fall inside the range that Merge asks for.
        snapshot->time = 20240101 + k;
        for (const char* bim : { "SP1", "SP2" }) {
            QueryBridgeBimSchemeRangeSubProjectData& sub = snapshot->detail_sub_project.emplace_back();
            sub.bridge_project_bim_id = bim;
            for (auto [type, name] : { std::pair { BridgeUnitType::ZJ, "ZJ" }, std::pair { BridgeUnitType::DZ, "DZ" } }) {
                QueryBridgeBimSchemeRangeTypeData& records = sub.details.emplace_back();
                records.bridge_component_type = type;
                for (int j = 0; j < perType; ++j) {
                    // In the reordered set, odd snapshots count down: with 15 per list, j = 0
                    // gives component 14. Name and state both come from i, not j, so a reversed
                    // snapshot holds the same records in another order.
                    const int i = reordered && k % 2 ? perType - 1 - j : j;
                    // The state moves on with k, so component 0 goes 0, 1, 2, 0 over the first
                    // four snapshots and successive snapshots disagree about it.
                    records.bridge_component_number_process.push_back(
                        { std::string(name) + "-" + std::to_string(i), BridgeUnitState((i + k) % 3) });
                }
            }
        }
        data->dictTimeData.insert(snapshot->time, snapshot);
    }
    return data;
}

// Caches one data set per size and order, because the library may call a benchmark function
// several times while it settles the iteration count. The static map owns the data, so the
// returned reference stays valid between calls, and the in-order merge and the deep copy read the
// same objects.
const UI_TimelineData& DataOf(int components, bool reordered = false)
{
    static std::map<std::pair<int, bool>, std::shared_ptr<UI_TimelineData>> all;
    auto& data = all[{ components, reordered }];
    if (!data)
        data = MakeData(components, reordered);
    return *data;
}

// Shared body of the two merge benchmarks; they differ in the data set alone.
void Merge(benchmark::State& state, bool reordered)
{
    // The deep copy makes the same call first, so both sides of the ratio run under the same
    // allocator settings.
    bench::FixAllocatorSettings();
    const UI_TimelineData& data = DataOf(int(state.range(0)), reordered);
    size_t merged = 0;
    for (auto _ : state) {
        // The bounds 0 and 99999999 enclose every key that MakeData creates, so no snapshot is
        // filtered out.
        BridgeProgressMap result = BIMBridgeTimelinePresent::GenerateBridgeProgressData(data, 0, 99999999);
        // Adds up the merged records inside the timing; the deep copy counts its own in the same
        // way.
        for (const auto& [id, sub] : result)
            for (const auto& type : sub.details)
                merged += type.bridge_component_number_process.size();
        benchmark::DoNotOptimize(result);
    }
    // merged grows over all iterations, and kAvgIterations divides it again, giving the records in
    // one result.
    state.counters["components"] = benchmark::Counter(double(merged), benchmark::Counter::kAvgIterations);
    // Items are input records, not results: 60 snapshots of 600 components make 36,000 per
    // iteration.
    state.SetItemsProcessed(state.iterations() * int64_t(kSnapshots) * state.range(0));
}

void BM_MergeSnapshots(benchmark::State& state) { Merge(state, false); }
void BM_MergeReorderedSnapshots(benchmark::State& state) { Merge(state, true); }

void BM_DeepCopySnapshots(benchmark::State& state)
{
    bench::FixAllocatorSettings();
    const UI_TimelineData& data = DataOf(int(state.range(0)));
    size_t copied = 0;
    for (auto _ : state) {
        std::vector<QueryBridgeBimSchemeRangeResult> copies;
        // Reserving up front keeps the vector from growing and moving finished copies during the
        // timing.
        copies.reserve(data.dictTimeData.size());
        // The cast is unchecked; it holds because MakeData inserts this one type of entry.
        for (const auto& [date, entry] : data.dictTimeData)
            copies.push_back(app::GlobalUtility::DeepCopyByReflect(
                *static_cast<const QueryBridgeBimSchemeRangeResult*>(entry.get())));
        for (const auto& copy : copies)
            for (const auto& sub : copy.detail_sub_project)
                for (const auto& type : sub.details)
                    copied += type.bridge_component_number_process.size();
        benchmark::DoNotOptimize(copies);
    }
    state.counters["components"] = benchmark::Counter(double(copied), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * int64_t(kSnapshots) * state.range(0));
}

} // namespace

int main(int argc, char** argv)
{
    using Fn = void (*)(benchmark::State&);
    // Spelling out the function pointer type lets the array hold all three functions as one
    // element type.
    const std::pair<const char*, Fn> sides[] = { { "BM_MergeSnapshots", BM_MergeSnapshots },
        { "BM_MergeReorderedSnapshots", BM_MergeReorderedSnapshots }, { "BM_DeepCopySnapshots", BM_DeepCopySnapshots } };
    for (auto [name, fn] : sides)
        benchmark::RegisterBenchmark(name, fn)->Arg(60)->Arg(600)->Arg(3000)->Unit(benchmark::kMicrosecond);
    // The first three entries set a merge beside a deep copy of the same size. The last sets 3,000
    // components beside 60, which is 50 times the input; 50 * 1.5 = 75 leaves room for linear
    // growth plus half.
    return bench::Main(argc, argv,
        { { "BM_MergeSnapshots/3000", "BM_DeepCopySnapshots/3000", 3.0 },
            { "BM_MergeSnapshots/600", "BM_DeepCopySnapshots/600", 3.0 },
            { "BM_MergeReorderedSnapshots/3000", "BM_DeepCopySnapshots/3000", 3.0 },
            { "BM_MergeSnapshots/3000", "BM_MergeSnapshots/60", 50.0 * 1.5 } });
}

// The GIS manager's tag merge beside building a hash map of the same unit tags, in one run. Both
// sides start from a fresh copy of the same units and tags each iteration, made outside the timing;
// the merge filters the units in place, indexes their tags in flat arrays and shares each unit with
// its tags, so the unit records are read once in answer order and never copied.

#include "BenchSupport.h"
#include "CountingAllocator.h"

#include "gis/GisManager.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

namespace {

struct Input {
    std::vector<QueryUnitUnionResult> units;
    TagDataArray tags;
};

const Input& MakeInput(int count)
{
    static std::unordered_map<int, Input> inputs;
    auto [it, added] = inputs.try_emplace(count);
    if (added) {
        for (int i = 0; i < count; ++i) {
            QueryUnitUnionResult unit;
            unit.unit_id = i;
            unit.unit_name = "Unit " + std::to_string(i);
            unit.unit_project_tag = "TAG" + std::to_string(i * 7919 % count);
            it->second.units.push_back(unit);
            TagData tag;
            tag.name = "TAG" + std::to_string(i);
            it->second.tags.push_back(tag);
        }
    }
    return it->second;
}

// One fresh copy of the input per iteration. Outside the timing, on both sides alike: the copy,
// and the teardown of the previous iteration's map, units and configuration (clear empties the map).
template <class Map, class Work> void Run(benchmark::State& state, Map& map, Work work)
{
    const Input& input = MakeInput(int(state.range(0)));
    size_t made = 0;
    long allocations = 0;
    std::shared_ptr<QueryUnitUnionResponse> units;
    std::shared_ptr<GisConfig> config;
    for (auto _ : state) {
        state.PauseTiming();
        map.clear();
        units = std::make_shared<QueryUnitUnionResponse>();
        units->result = input.units;
        config = std::make_shared<GisConfig>();
        config->arrayTagData = input.tags;
        state.ResumeTiming();
        const long before = bench::AllocationCount();
        made += work(units, config);
        allocations += bench::AllocationCount() - before;
    }
    state.counters["matched"] = benchmark::Counter(double(made), benchmark::Counter::kAvgIterations);
    state.counters["allocs"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TagMerge(benchmark::State& state)
{
    TagDataDict dict;
    Run(state, dict,
        [&](const std::shared_ptr<QueryUnitUnionResponse>& units, const std::shared_ptr<GisConfig>& config) {
            GisManager::MergeTags(units, config, dict);
            benchmark::DoNotOptimize(dict);
            return dict.size();
        });
}

// The same map of the same keys and values, without the unit filter or the unit records.
void BM_HashMapOfTheSameKeys(benchmark::State& state)
{
    TagDataDict map;
    Run(state, map,
        [&](const std::shared_ptr<QueryUnitUnionResponse>& units, const std::shared_ptr<GisConfig>& config) {
            map.clear();
            map.reserve(config->arrayTagData.size());
            for (TagData& tag : config->arrayTagData)
                map.emplace(tag.name, std::shared_ptr<TagData>(config, &tag));
            benchmark::DoNotOptimize(units->result.data());
            benchmark::DoNotOptimize(map);
            return map.size();
        });
}

} // namespace

// Ratios of CPU time: the work is single-threaded and never waits, and the machine is shared.
int main(int argc, char** argv)
{
    std::vector<bench::Ratio> ratios;
    for (int n : { 1000, 10000, 50000 }) {
        const std::string size = "/" + std::to_string(n);
        ratios.push_back({ "BM_TagMerge" + size, "BM_HashMapOfTheSameKeys" + size, 5.0, true });
    }
    // Growth from 1,000 units: linear work stays within 12x for 10x the units (60x for 50x).
    for (const char* side : { "BM_TagMerge", "BM_HashMapOfTheSameKeys" }) {
        const std::string name = side;
        ratios.push_back({ name + "/10000", name + "/1000", 12.0, true });
        ratios.push_back({ name + "/50000", name + "/1000", 60.0, true });
    }
    benchmark::RegisterBenchmark("BM_TagMerge", BM_TagMerge)
        ->Arg(1000)
        ->Arg(10000)
        ->Arg(50000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_HashMapOfTheSameKeys", BM_HashMapOfTheSameKeys)
        ->Arg(1000)
        ->Arg(10000)
        ->Arg(50000)
        ->Unit(benchmark::kMicrosecond);
    return bench::Main(argc, argv, std::move(ratios));
}

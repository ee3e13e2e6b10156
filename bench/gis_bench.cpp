// The GIS manager's tag merge beside building a hash map of the same unit tags, in one run. Both
// sides start from a fresh copy of the same units and tags each iteration, made outside the timing.

#include "gis/GisManager.h"

#include "engine/Log.h"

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

// One fresh copy of the input per iteration, made outside the timing; work returns the entries made.
template <class Work> void Run(benchmark::State& state, Work work)
{
    const Input& input = MakeInput(int(state.range(0)));
    size_t made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QueryUnitUnionResponse units;
        units.result = input.units;
        auto config = std::make_shared<GisConfig>();
        config->arrayTagData = input.tags;
        state.ResumeTiming();
        made += work(units, config);
    }
    state.counters["matched"] = benchmark::Counter(double(made), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TagMerge(benchmark::State& state)
{
    TagDataDict dict;
    Run(state, [&](QueryUnitUnionResponse& units, const std::shared_ptr<GisConfig>& config) {
        GisManager::MergeTags(units, config, dict);
        benchmark::DoNotOptimize(dict);
        return dict.size();
    });
}

void BM_HashMapOfTheSameKeys(benchmark::State& state)
{
    std::unordered_map<std::string, std::shared_ptr<TagData>> map;
    Run(state, [&](QueryUnitUnionResponse& units, const std::shared_ptr<GisConfig>& config) {
        map.clear();
        map.reserve(config->arrayTagData.size());
        for (TagData& tag : config->arrayTagData)
            map.emplace(tag.name, std::shared_ptr<TagData>(config, &tag));
        benchmark::DoNotOptimize(units.result.data());
        benchmark::DoNotOptimize(map);
        return map.size();
    });
}

} // namespace

BENCHMARK(BM_TagMerge)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HashMapOfTheSameKeys)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

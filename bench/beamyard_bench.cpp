// The beam yard layout of N stored pieces (grouping by storage bed, slots and layers, one model
// load per piece, placing each arrival) beside placing N ready nodes at the same precomputed
// poses on the same beds, in one run. Both sides make their N nodes; the yard and its beams are
// built and torn down outside the timing.

#include "BenchSupport.h"

#include "bridge/BIMBeamClasses.h"
#include "bridge/BIMBeamProgressPresent.h"

#include "app/InternalConditionType.h"

#include "framework/IXResourceLoader.h"
#include "framework/Keystone.h"

#include "services/XLoadingRequest.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

#include <glm/gtc/quaternion.hpp>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The reference placement puts four slots in a layer, so eight pieces fill layers 0 and 1. Bed
// counts are this division rounded up: 100 pieces give (100 + 7) / 8 = 13 beds, nine of them with
// eight pieces and four with seven.
constexpr int kBeamsPerBed = 8; // two full layers

// A request that carries no work of its own: its flag is true from creation until QueuedLoader
// cancels or finishes the load.
class InstantRequest : public Trellis::Runtime::XLoadingRequest {
public:
    explicit InstantRequest(std::string name)
        : XLoadingRequest(std::move(name), Trellis::Runtime::XResourceType::Prefab, {})
    {
    }
    void NotifyFailed() override { }
    bool active = true;
};

// Finishes queued prefab loads on Finish with a fresh node named as the asset.
class QueuedLoader : public IXResourceLoader {
public:
    struct Load {
        std::string name;
        std::function<void(engine::Node*)> loaded;
        Request request;
    };
    std::vector<Load> loads;
    // Not owned. It must be set before Finish meets an active load, because the nodes are created
    // in it.
    engine::World* world = nullptr;

    // Only queues the load, so the caller holds its request before the callback can run. The
    // Action and the priority are ignored.
    Request LoadPrefabAsync(const std::string& name, std::function<void(engine::Node*)> loaded, Action, Priority) override
    {
        auto request = std::make_shared<InstantRequest>(name);
        loads.push_back({ name, std::move(loaded), request });
        return request;
    }
    // The loader serves prefabs alone: this and the other kinds return a null request and never
    // call back, and IsRequestActive reports null as inactive.
    Request LoadJsonAsync(const std::string&, std::function<void(const std::string&)>, Action, Priority) override
    {
        return nullptr;
    }
    Request LoadSceneAsync(const std::string&, Action, Action, bool, Priority) override { return nullptr; }
    Request LoadLuaAsync(const std::string&, std::function<void(const std::vector<uint8_t>&)>, Action, Priority) override
    {
        return nullptr;
    }
    Request LoadScriptableObjectAsync(
        const std::string&, std::function<void(std::shared_ptr<services::DataAsset>)>, Action, Priority) override
    {
        return nullptr;
    }
    // A real loader answers both in constant time; so does this one.
    void CancelLoadingRequest(const Request& request) override
    {
        // The entry stays in the queue with its flag cleared, and Finish drops it later. Searching
        // the queue here would make the cost grow with the number of loads.
        if (request)
            static_cast<InstantRequest&>(*request).active = false;
    }
    bool IsRequestActive(const Request& request) const override
    {
        return request && static_cast<const InstantRequest&>(*request).active;
    }
    void Finish()
    {
        std::vector<Load> done;
        // The queue is emptied before any callback runs, so a load requested by a callback goes
        // into the new list, cannot disturb this loop and waits for the next Finish.
        done.swap(loads);
        for (Load& load : done) {
            auto& request = static_cast<InstantRequest&>(*load.request);
            if (!request.active)
                continue;
            // Cleared before the callback, which therefore already sees its own request as
            // finished.
            request.active = false;
            load.loaded(world->CreateNode(load.name));
        }
    }
};

// The state that lasts for one benchmark run. The world is declared first and so destroyed last,
// after this struct has released its loader reference and its pieces.
struct Yard {
    engine::World world;
    std::shared_ptr<QueuedLoader> loader = std::make_shared<QueuedLoader>();
    BIMBeamProgressPresent* present = nullptr;
    std::shared_ptr<QueryWisdomBeamPieceInfoResponse> pieces = std::make_shared<QueryWisdomBeamPieceInfoResponse>();

    explicit Yard(int count)
    {
        RegisterBIMBeamClasses();
        Keystone::Instance();
        loader->world = &world;
        // Installed before the present is created, so that prefab loads made through the current
        // loader land in the queue that Finish empties.
        IXResourceLoader::SetCurrent(loader);
        present = world.CreateNode("Progress")->AddComponent<BIMBeamProgressPresent>();
        present->ManagerId(12000);
        present->InitViewModulePresent(nullptr);
        for (int i = 0; i < count; ++i) {
            QueryWisdomBeamPieceInfoResult piece;
            piece.daily_progress_info_serial = "S-" + std::to_string(i);
            piece.daily_progress_info_type = "预制梁";
            piece.wisdom_beam_piece_position = BeamPosition(1 + i % 3);
            // The same 25 as in StoreRoot_25, the root under which MakeModel puts the beds.
            piece.daily_progress_info_length = "25";
            piece.wisdom_beam_piece_status = BeamState::Store;
            // Beds interleaved, so grouping has work to do.
            piece.daily_progress_info_cl_num = "CL" + std::to_string(i % ((count + kBeamsPerBed - 1) / kBeamsPerBed));
            pieces->result.push_back(piece);
        }
    }
    // Builds a new model tree for each iteration, since Run destroys the previous one. The method
    // is const but does add nodes to the world.
    engine::Node* MakeModel() const
    {
        engine::World& w = const_cast<engine::World&>(world);
        engine::Node* model = w.CreateNode("BeamYard");
        for (const char* name :
            { "ManufactureRoot_SteelBinding", "ManufactureRoot_Normal", "SprayRoot_Normal", "StoreRoot_30" })
            w.CreateNode(name, model);
        engine::Node* store = w.CreateNode("StoreRoot_25", model);
        // Must round as the constructor does, or pieces would name beds that do not exist here.
        // The names CL0, CL1 and so on are those stored in the pieces.
        const int beds = (int(pieces->result.size()) + kBeamsPerBed - 1) / kBeamsPerBed;
        for (int b = 0; b < beds; ++b)
            w.CreateNode("CL" + std::to_string(b), store)->SetLocalPosition({ 16.0f * float(b), 0.0f, 0.0f });
        return model;
    }
};

// Runs either side under the same conditions: one Yard for the whole run, a new model per
// iteration. The work receives both and returns how many pieces it placed; only that call is meant
// to be timed.
template <class Work> void Run(benchmark::State& state, Work work)
{
    engine::LogCapture quiet;
    Yard yard(int(state.range(0)));
    size_t placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Node* model = yard.MakeModel();
        state.ResumeTiming();
        placed += work(yard, model);
        state.PauseTiming();
        // The present is closed while the model it was given still exists. Destroy takes effect at
        // the end of a frame, so the step completes it before the clock resumes.
        yard.present->CloseViewModulePresent();
        yard.world.Destroy(model);
        yard.world.Step(0.0f);
        state.ResumeTiming();
    }
    // The total is divided by the iterations, so a run over 100 pieces that places them all shows
    // 100 however often it iterates.
    state.counters["placed"] = benchmark::Counter(double(placed), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BeamYardLayout(benchmark::State& state)
{
    Run(state, [](Yard& yard, engine::Node* model) {
        using IC = InternalConditionType;
        yard.present->OnInternalConditionFinished(
            IC::BIM_CONFIG_LOADED, true, QBody(std::make_shared<BIMBeamConfig>()));
        yard.present->OnInternalConditionFinished(
            IC::MODEL_LOAD_SUCCESS, true, QBody(engine::Handle<engine::Node>(model)));
        yard.present->OnInternalConditionFinished(IC::BIM_BEAM_PROGRESS_DATA, true, QBody(yard.pieces));
        // The layout has only queued its prefab loads so far. Their callbacks run here, inside the
        // timing, and must finish before the models are counted.
        yard.loader->Finish();
        return yard.present->BeamModels()->size();
    });
}

void BM_PlaceReadyNodesAtTheSamePoses(benchmark::State& state)
{
    Run(state, [](Yard& yard, engine::Node* model) {
        engine::Node* store = model->FindChild("StoreRoot_25");
        const int beds = int(store->ChildCount());
        // How many pieces each bed holds so far, which gives the next slot and layer.
        std::vector<int> k(size_t(beds), 0);
        size_t placed = 0;
        for (size_t i = 0; i < yard.pieces->result.size(); ++i) {
            // The same spread as the pieces' bed names: with 13 beds, piece 27 goes to bed 1.
            engine::Node* bed = store->GetChild(i % size_t(beds));
            const glm::vec3 right = bed->Right();
            // 5.1 is one and a half slot widths of 3.4, so the four slots lie at -5.1, -1.7, 1.7
            // and 5.1 about the bed's centre.
            const glm::vec3 start = bed->GetPosition() - right * 5.1f;
            // The sixth piece of a bed finds a count of 5: slot 1, layer 1, hence 1.7 to the left
            // of the centre and 1.42333 up.
            const int slot = k[i % size_t(beds)] % 4, layer = k[i % size_t(beds)] / 4;
            ++k[i % size_t(beds)];
            engine::Node* beam = yard.world.CreateNode("YZL_Z_25_7");
            beam->SetParent(bed, true);
            beam->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            beam->SetPosition(start + right * (3.4f * float(slot)) + glm::vec3(0.0f, 1.42333f * float(layer), 0.0f));
            ++placed;
        }
        benchmark::DoNotOptimize(placed);
        return placed;
    });
}

} // namespace

BENCHMARK(BM_BeamYardLayout)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaceReadyNodesAtTheSamePoses)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Names must match the registered ones with their argument, or the ratio prints as n/a. Real
    // time is compared, as the CPU flag is left false.
    return bench::Main(argc, argv,
        { { "BM_BeamYardLayout/100", "BM_PlaceReadyNodesAtTheSamePoses/100", 10.0 },
            { "BM_BeamYardLayout/1000", "BM_PlaceReadyNodesAtTheSamePoses/1000", 10.0 },
            { "BM_BeamYardLayout/5000", "BM_PlaceReadyNodesAtTheSamePoses/5000", 10.0 } });
}

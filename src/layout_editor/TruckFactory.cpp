/*
 * Hands out trucks for the access roads and takes them back. A spawn fills a Truck record with a
 * drawn type, gives it a new holder node and starts loading the model, which is attached under the
 * holder when it arrives. Recycling undoes this and queues the record for reuse. Since a load can
 * finish after its truck was recycled, the load callbacks check that the record still belongs to
 * the same holder.
 */
#include "TruckFactory.h"

#include "services/AssetName.h"
#include "services/XLoadingRequest.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <random>

namespace {

// Both ends of the distribution are inclusive, hence count - 1: a count of 3 draws 0, 1 or 2. The
// count must be at least 1, which SpawnTruck ensures by leaving early when there are no types.
int DrawUniform(int count)
{
    static std::mt19937 engine { std::random_device {}() };
    return std::uniform_int_distribution<int>(0, count - 1)(engine);
}

} // namespace

TruckFactory::TruckFactory(engine::World& world)
    : m_World(world)
    , m_Random(DrawUniform)
{
    for (int i = 0; i < 5; ++i)
        m_TurckRecyclePool.push_back(std::make_shared<Truck>());
}

// The returned truck has its holder at once but its model only later. If the asset name is refused
// or no loader is set, the truck still comes back, with a holder and no model.
std::shared_ptr<Truck> TruckFactory::SpawnTruck()
{
    std::shared_ptr<Truck> truck;
    if (!m_TurckRecyclePool.empty()) {
        truck = m_TurckRecyclePool.front();
        m_TurckRecyclePool.pop_front();
    } else {
        truck = std::make_shared<Truck>();
    }
    if (m_TrucksList.empty()) {
        engine::LogInfo("小车种类数量为空!");
        return nullptr;
    }
    const int count = int(m_TrucksList.size());
    int index = m_Random ? m_Random(count) : 0;
    // A replaced random source may answer anything; with 3 types, an answer of 3 or -1 selects
    // type 0.
    if (index < 0 || index >= count)
        index = 0;
    const Truck& type = m_TrucksList[size_t(index)];
    truck->TruckID = type.TruckID;
    truck->TruckName = type.TruckName;
    engine::Node* holder = m_World.CreateNode("Truck");
    truck->TruckModel = holder;
    truck->TruckTimeScale = type.TruckTimeScale;
    truck->TruckAnim = holder->GetComponent<engine::Animation>();
    truck->TruckRequest.reset();
    if (!services::IsPlainAssetName(truck->TruckName)) {
        engine::LogError("Refused asset name: " + truck->TruckName);
        return truck;
    }
    IXResourceLoader* loader = IXResourceLoader::Current();
    if (!loader) {
        engine::LogError("The resource loader is not set up: " + truck->TruckName);
        return truck;
    }
    // The callbacks hold the truck weakly, so a pending load does not keep a dropped record alive.
    std::weak_ptr<Truck> weak = truck;
    engine::Handle<engine::Node> holderHandle(holder);
    truck->TruckRequest = loader->LoadPrefabAsync(
        truck->TruckName,
        [weak, holderHandle](engine::Node* model) {
            std::shared_ptr<Truck> owner = weak.lock();
            engine::Node* holder = holderHandle.Get();
            if (!model)
                return;
            // A truck recycled since (or a holder gone) keeps no model.
            if (!owner || !holder || owner->TruckModel.Get() != holder) {
                model->GetWorld().Destroy(model);
                return;
            }
            // The model takes the truck's id as its name and the holder's position and rotation,
            // so it moves with the holder from where that is now, not from where it was at the
            // spawn.
            model->SetName(std::to_string(owner->TruckID));
            model->SetPosition(holder->GetPosition());
            model->SetParent(holder, true);
            model->SetRotation(holder->GetRotation());
            owner->TruckRequest.reset();
        },
        [weak] {
            if (std::shared_ptr<Truck> owner = weak.lock())
                owner->TruckRequest.reset();
        },
        Trellis::Runtime::XLoadingRequestPriority::Normal);
    return truck;
}

void TruckFactory::RecycleTruck(const std::shared_ptr<Truck>& truck)
{
    if (!truck)
        return;
    if (engine::Animation* anim = truck->TruckAnim.Get())
        anim->Stop();
    if (engine::Node* holder = truck->TruckModel.Get())
        m_World.Destroy(holder);
    // The request has to be cancelled before it is reset, because the loader identifies the load
    // by it.
    if (truck->TruckRequest) {
        if (IXResourceLoader* loader = IXResourceLoader::Current())
            loader->CancelLoadingRequest(truck->TruckRequest);
        truck->TruckRequest.reset();
    }
    // Records join at the back and are taken from the front, so the one just returned is reused
    // last.
    m_TurckRecyclePool.push_back(truck);
}

// Afterwards SpawnTruck yields nothing until InitTruckConfig supplies types again. Trucks already
// handed out keep their holders.
void TruckFactory::Reset()
{
    m_TurckRecyclePool.clear();
    m_TrucksList.clear();
}

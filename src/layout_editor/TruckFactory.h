#pragma once
// The truck pool of the access roads: the truck types and a queue of spare records. Every spawn
// draws a type at random (the source can be replaced), makes a fresh holder object and loads the
// type's model under it; a recycled truck loses its holder and model. Main thread only.

#include "Truck.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class World;
}

class TruckFactory {
public:
    // Draws an index in [0, count - 1].
    using RandomSource = std::function<int(int count)>;

    explicit TruckFactory(engine::World& world);

    // None (logged) when there are no types.
    std::shared_ptr<Truck> SpawnTruck();
    void RecycleTruck(const std::shared_ptr<Truck>& truck);
    void InitTruckConfig(std::vector<Truck> types) { m_TrucksList = std::move(types); }
    void Reset();

    void SetRandomSource(RandomSource random) { m_Random = std::move(random); }
    const std::vector<Truck>& TrucksList() const { return m_TrucksList; }
    size_t SpareCount() const { return m_TurckRecyclePool.size(); }

private:
    engine::World& m_World;
    std::vector<Truck> m_TrucksList;
    std::deque<std::shared_ptr<Truck>> m_TurckRecyclePool;
    RandomSource m_Random;
};

#pragma once
// Stand-in for the platform's network reachability: reachable by local network unless switched
// off (tests, the runner). A per-world service.

namespace engine {
class World;
}

namespace engine::net {

enum class Reachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class NetworkReachability {
public:
    static NetworkReachability& Of(World& world);
    // The current world's; NotReachable without a world.
    static Reachability Current();
    static bool IsInternetReachable() { return Current() != Reachability::NotReachable; }

    Reachability Get() const { return m_Reachability; }
    void Set(Reachability reachability) { m_Reachability = reachability; }
    void SetReachable(bool reachable)
    {
        m_Reachability = reachable ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable;
    }

private:
    Reachability m_Reachability = Reachability::ReachableViaLocalAreaNetwork;
};

} // namespace engine::net

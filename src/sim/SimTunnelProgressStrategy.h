#pragma once
// What a simulation progress strip draws: the strip itself (ProgressOnly) or nothing (None). The
// strategies travel together, so they share this file; they live in their own namespace, apart
// from the GIS strips' strategies of the same names.

#include "SimTunnelProgressGroup.h"

#include "framework/IUIPanelStrategy.h"

#include "engine/Object.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

class UI_SimTunnelProgress3D;

namespace engine {
class Node;
}

class SimTunnelProgressStrategy : public UIPanelStrategy<UI_SimTunnelProgress3D> {
public:
    SimTunnelProgressStrategy(UI_SimTunnelProgress3D* panel, std::vector<glm::vec3> listPathPoint, float globalScale);
    void Dispose() override;

    // The strategy of a function control: ProgressOnly for 1, 2 or 3, None otherwise.
    static std::shared_ptr<SimTunnelProgressStrategy> Create(int functionControl, UI_SimTunnelProgress3D* panel,
        const SimTunnelProgressData& data, const std::vector<glm::vec3>& listPathPoint, float globalScale);

    // The strip's own node.
    engine::Handle<engine::Node> parent;
    std::vector<glm::vec3> m_ListPathPoint;
    float m_GlobalScale = 1.0f;
};

namespace simprogress {

class ProgressOnly : public SimTunnelProgressStrategy {
public:
    using SimTunnelProgressStrategy::SimTunnelProgressStrategy;
    void Refresh() override;

    std::shared_ptr<QuerySimTunnelSubProgressData> m_ProgressData;
    SimTunnelProgressData m_Data;
};

class None : public SimTunnelProgressStrategy {
public:
    using SimTunnelProgressStrategy::SimTunnelProgressStrategy;
    void Refresh() override;
};

} // namespace simprogress

#pragma once
// What a tunnel strip draws, by the display bit set: progress and rock levels (3), rock levels
// only (2), progress only (1), nothing (any other). The strategies travel together, so they share
// this file.

#include "GISTunnelProgressConfig.h"
#include "UI_GISTunnelProgress3D.h"

#include "framework/IUIPanelStrategy.h"

#include "engine/Object.h"

#include <memory>

namespace engine {
class Node;
}

class GISTunnelProgressStrategy : public UIPanelStrategy<UI_GISTunnelProgress3D> {
public:
    GISTunnelProgressStrategy(UI_GISTunnelProgress3D* panel, engine::Node* parent);
    void Dispose() override;

    // The strategy of a bit set.
    static std::shared_ptr<GISTunnelProgressStrategy> Create(int functionControl, UI_GISTunnelProgress3D* panel,
        engine::Node* parent, const GISTunnelProgressData& data, std::shared_ptr<RockLevelColorDict> colors);

    // The sub-unit's path object.
    engine::Handle<engine::Node> parent;
};

class ProgressAndRockLevel : public GISTunnelProgressStrategy {
public:
    using GISTunnelProgressStrategy::GISTunnelProgressStrategy;
    void Refresh() override;
    QueryTunnelDailyRecordDetailProcessRecentResult m_ProgressData;
    std::optional<QueryTunnelRockAndLiningWithSubUnitResult> m_RockData;
    std::shared_ptr<RockLevelColorDict> dictRockLevelColor;
};

class RockLevelOnly : public GISTunnelProgressStrategy {
public:
    using GISTunnelProgressStrategy::GISTunnelProgressStrategy;
    void Refresh() override;
    std::optional<QueryTunnelRockAndLiningWithSubUnitResult> m_RockData;
    std::shared_ptr<RockLevelColorDict> dictRockLevelColor;
};

class ProgressOnly : public GISTunnelProgressStrategy {
public:
    using GISTunnelProgressStrategy::GISTunnelProgressStrategy;
    void Refresh() override;
    QueryTunnelDailyRecordDetailProcessRecentResult m_ProgressData;
};

class None : public GISTunnelProgressStrategy {
public:
    using GISTunnelProgressStrategy::GISTunnelProgressStrategy;
    void Refresh() override;
};

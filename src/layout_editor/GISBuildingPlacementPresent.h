#pragma once
// The placement module's present. Every refresh carries a BIMBuildingPlacementData (the building
// and its status, the set-down hit, the turn speed, the edge-scroll settings and the roaming
// controller). This present keeps the last one and, on a set-down with a hit, puts the root on
// the hit point; the operator panel and edge scrolling build on it.

#include "CurOperateBuilding.h"

#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

#include <memory>

class TBGisRoaming;

class GISBuildingPlacementPresent : public QViewModulePresentEnabledBase {
public:
    struct BIMBuildingPlacementData {
        std::shared_ptr<CurOperateBuilding> BuildingData;
        BuildingStatus Status = BuildingStatus::NONE;
        engine::RaycastHit HitInfo; // empty unless stated
        float Rotation = 0.0f;
        float ScreenMoveSpeed = 0.0f;
        float ScreenEdgeDistance = 0.0f;
        engine::Handle<::TBGisRoaming> TBGisRoaming;
    };

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody data) override;
    void OnEnabled() override { }
    void OnDisabled() override { }
    void OnClosed() override { m_Last.reset(); }

    const std::shared_ptr<BIMBuildingPlacementData>& LastRefresh() const { return m_Last; }
    int RefreshCount() const { return m_RefreshCount; }

private:
    std::shared_ptr<BIMBuildingPlacementData> m_Last;
    int m_RefreshCount = 0;
};

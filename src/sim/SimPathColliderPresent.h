#pragma once
// The invisible plane at path height that taps in AddPath hit: sized to the terrain, its grid
// tiling and the move gizmo's snap step from the configuration's grid, moved by the tool bar's
// height bar (19033) and shown only in the modes that place things (19032).

#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/Object.h"

#include <glm/vec2.hpp>

namespace engine {
class Node;
}

class SimPathColliderPresent : public QViewModulePresentEnabledBase {
public:
    static constexpr const char* COLLIDER_NULL = "m_PlaneColliderObj is null!";

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody) override { }
    void OnEnabled() override;
    void OnDisabled() override;
    void OnClosed() override;

    engine::Node* PlaneColliderObj() const { return m_PlaneColliderObj.Get(); }
    const glm::vec2& RangeY() const { return m_RangeY; }
    float Ratio() const { return m_Ratio; }
    // The horizontal grid's cell on both axes (0 before initialisation or without rows).
    float GridCellSize() const { return m_GridCellSize; }

private:
    void InitializeBuildingOptionPanel(int, QMsg* msg);
    void SetPlaneColliderEnabled(int, QMsg* msg);
    void RefreshColliderObjPosition(int, QMsg* msg);
    // Terrain height times the ratio; the horizontal position stays.
    void PlaceCollider();

    engine::Handle<engine::Node> m_PlaneColliderObj;
    glm::vec2 m_RangeY { 0.0f };
    float m_Ratio = 0.0f;
    float m_GridCellSize = 0.0f;
    bool m_bRatioReceived = false;
};

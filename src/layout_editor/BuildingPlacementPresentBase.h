#pragma once
// What the two placement presents share: the hidden template of the operator panel
// "UI_BuildingPlacement3D", a copy of it on every building set down or restored, and edge
// scrolling of the roaming camera while a building is dragged near a screen edge. The two
// presents differ in the refresh record they accept and in whether a new copy shows.

#include "CurOperateBuilding.h"
#include "UI_BuildingPlacement3D.h"

#include "framework/QViewModulePresentBase.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <memory>

class TBGisRoaming;


// The fields of a placement refresh; each present derives its own record from it.
struct BuildingPlacementRefreshData {
    std::shared_ptr<CurOperateBuilding> BuildingData;
    BuildingStatus Status = BuildingStatus::NONE;
    engine::RaycastHit HitInfo; // empty unless stated
    float Rotation = 0.0f;
    float ScreenMoveSpeed = 0.0f;
    float ScreenEdgeDistance = 0.0f;
    engine::Handle<::TBGisRoaming> TBGisRoaming;
    BuildingPlacementRefreshData() = default;
    BuildingPlacementRefreshData(std::shared_ptr<CurOperateBuilding> building, BuildingStatus status,
        engine::RaycastHit hit, float rotation, float moveSpeed, float edgeDistance, engine::Handle<::TBGisRoaming> roaming)
        : BuildingData(std::move(building)), Status(status), HitInfo(hit), Rotation(rotation),
          ScreenMoveSpeed(moveSpeed), ScreenEdgeDistance(edgeDistance), TBGisRoaming(roaming)
    {
    }
};

// A screen rectangle in pixels, origin at the bottom left.
struct ScreenRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    bool Contains(const glm::vec2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

class BuildingPlacementPresentBase : public QViewModulePresentBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    // Opens the template panel; reports ready whether or not it opened.
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void CloseViewModulePresent() override;

    // Edge scrolling for one frame of deltaTime seconds at the pointer position p (pixels).
    void ScrollAtEdges(const glm::vec2& p, float deltaTime);

    UI_BuildingPlacement3D* UIPlane() const { return m_UIPlane.Get(); }
    BuildingStatus CurrentStatue() const { return m_CurrentStatue; }
    float ScreenEdgeSize() const { return m_ScreenEdgeSize; }
    float MoveSpeed() const { return m_MoveSpeed; }
    const glm::vec3& MoveDir() const { return m_MoveDir; }
    bool MoveUp() const { return m_MoveUpBool; }
    bool MoveDown() const { return m_MoveDownBool; }
    bool MoveRight() const { return m_MoveRightBool; }
    bool MoveLeft() const { return m_MoveLeftBool; }

protected:
    void Update() override;
    // The refresh by status; a copy made for a set-down or a restore shows when activateCopy.
    void RefreshWith(const BuildingPlacementRefreshData& data, bool activateCopy);
    void SpwanOperator3DUI(const BuildingPlacementRefreshData& data, CurOperateBuilding& building, bool activate);

    engine::Handle<UI_BuildingPlacement3D> m_UIPlane;
    BuildingStatus m_CurrentStatue = BuildingStatus::NONE;
    bool m_MoveUpBool = false, m_MoveDownBool = false, m_MoveRightBool = false, m_MoveLeftBool = false;
    ScreenRect m_RigthRect, m_UpRect, m_DownRect, m_LeftRect;
    glm::vec3 m_MoveDir { 0.0f }, m_MoveUpDir { 0.0f }, m_MoveDownDir { 0.0f }, m_MoveLeftDir { 0.0f },
        m_MoveRightDir { 0.0f };
    float m_MoveSpeed = 100.0f;
    float m_ScreenEdgeSize = 50.0f;
    engine::Handle<::TBGisRoaming> m_TBGisRoaming;
    bool m_IsShow = true;
};

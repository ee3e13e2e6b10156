/*
 * Keeps the operator panel as a hidden template, copies it onto buildings and scrolls the roaming
 * camera during a move. The panel must have opened before a refresh can make copies. RefreshWith
 * stores the status and, for a move, the directions, speed and edge width; Update then passes the
 * pointer to ScrollAtEdges on each frame while that status lasts. The panel, the camera and the
 * building's nodes are reached through handles that are tested first, so a missing one skips its
 * step.
 */
#include "BuildingPlacementPresentBase.h"

#include "UI_BuildingPlacement3D.h"

#include "framework/UIMgr.h"
#include "framework/XCommonUtility.h"

#include "services/camera/TBGisRoaming.h"

#include "engine/Instantiate.h"
#include "engine/Node.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <algorithm>

void BuildingPlacementPresentBase::InitViewModulePresent(OnInitFinished onInitFinished)
{
    // The callbacks hold a handle instead of this, because the present may be gone when the panel
    // answers. The finish action is shared since either callback may need it.
    engine::Handle<BuildingPlacementPresentBase> self(this);
    auto finished = std::make_shared<OnInitFinished>(std::move(onInitFinished));
    UIMgr::OpenPanel(
        UI_BuildingPlacement3D::NAME, nullptr, UILevel::Common,
        [self, finished](IPanel* panel) {
            BuildingPlacementPresentBase* present = self.Get();
            if (!present)
                return;
            // A panel of another type gives null; readiness is still reported, and later copies
            // are skipped.
            auto* plane = dynamic_cast<UI_BuildingPlacement3D*>(panel);
            present->m_UIPlane = plane;
            if (plane)
                plane->GetNode()->SetActive(false);
            if (*finished)
                (*finished)(QBody());
        },
        [self, finished] {
            if (self.Get() && *finished)
                (*finished)(QBody());
        });
}

void BuildingPlacementPresentBase::CloseViewModulePresent()
{
    UIMgr::ClosePanel(UI_BuildingPlacement3D::NAME);
    m_UIPlane.Reset();
    // Any status other than MOVE stops the scrolling in Update.
    m_CurrentStatue = BuildingStatus::NONE;
}

void BuildingPlacementPresentBase::RefreshWith(const BuildingPlacementRefreshData& data, bool activateCopy)
{
    switch (data.Status) {
    case BuildingStatus::RECOVERY:
        if (data.BuildingData) {
            SpwanOperator3DUI(data, *data.BuildingData, activateCopy);
            // A restored building's copy ends up hidden whatever activateCopy says; the flag only
            // decides whether the copy is switched on before it is initialized.
            if (engine::Node* copy = data.BuildingData->Operator3DUI.Get())
                copy->SetActive(false);
        }
        break;
    case BuildingStatus::ROTATION:
        if (data.BuildingData) {
            // Without a collider in the hit there is no ground point, so the building stays where
            // it is.
            if (engine::Node* root = data.BuildingData->CursorOnBuilding.Get(); root && data.HitInfo.collider)
                root->SetPosition(data.HitInfo.point);
            SpwanOperator3DUI(data, *data.BuildingData, activateCopy);
        }
        break;
    case BuildingStatus::MOVE: {
        m_TBGisRoaming = data.TBGisRoaming;
        glm::vec3 right { 1.0f, 0.0f, 0.0f }, up { 0.0f, 0.0f, 1.0f };
        if (engine::Camera* camera = engine::Camera::Main(GetWorld())) {
            right = camera->GetNode()->Right();
            up = camera->GetNode()->Up();
        }
        // Dropping the height keeps up and down scrolling level. The vector is not normalized
        // again: an up of (0, 0.6, 0.8) becomes (0, 0, 0.8), so a tilted camera scrolls more
        // slowly that way.
        up.y = 0.0f;
        m_MoveLeftDir = -right;
        m_MoveRightDir = right;
        m_MoveUpDir = up;
        m_MoveDownDir = -up;
        m_MoveSpeed = data.ScreenMoveSpeed;
        // The distance is given for 96 dots per inch: 50 on a 192 dpi screen becomes 100 pixels.
        m_ScreenEdgeSize = data.ScreenEdgeDistance * engine::Screen::Of(GetWorld()).Dpi() / 96.0f;
        break;
    }
    default:
        break;
    }
    m_CurrentStatue = data.Status;
}

void BuildingPlacementPresentBase::SpwanOperator3DUI(
    const BuildingPlacementRefreshData& data, CurOperateBuilding& building, bool activate)
{
    UI_BuildingPlacement3D* plane = m_UIPlane.Get();
    engine::Node* root = building.CursorOnBuilding.Get();
    if (!plane || !root)
        return;
    auto panelData = std::make_shared<UI_BuildingPlacement3DData>(
        root, building.BuildingBounds, building.PlaceAreaName, data.Rotation, building.Build_BIM_Tag, building.BuildType);
    panelData->UIParam = building.UIParam;
    engine::Node* copy = engine::Instantiate(*plane->GetNode(), root);
    // The copy's panel binds its own controls, not the template's.
    auto* panel = XCommonUtility::BindComponentAutomatically<UI_BuildingPlacement3D>(copy);
    if (activate)
        copy->SetActive(true);
    if (panel)
        panel->Initialized(panelData);
    building.Operator3DUI = copy;
}

void BuildingPlacementPresentBase::Update()
{
    if (m_CurrentStatue != BuildingStatus::MOVE)
        return;
    ScrollAtEdges(engine::Input::Of(GetWorld()).MousePosition(), GetWorld().Time().DeltaTime());
}

void BuildingPlacementPresentBase::ScrollAtEdges(const glm::vec2& p, float deltaTime)
{
    const engine::Screen& screen = engine::Screen::Of(GetWorld());
    const float w = float(screen.Width()), h = float(screen.Height()), e = m_ScreenEdgeSize;
    // On a 1920x1080 screen with an edge of 50, the top strip starts at y 1030 and the right one
    // at x 1870. The strips begin at 1, so a pointer at x 0 or y 0 is in none of them.
    m_UpRect = { 1.0f, h - e, w, e };
    m_DownRect = { 1.0f, 1.0f, w, e };
    m_LeftRect = { 1.0f, 1.0f, e, h };
    m_RigthRect = { w - e, 1.0f, e, h };
    m_MoveUpBool = m_UpRect.Contains(p);
    m_MoveDownBool = m_DownRect.Contains(p);
    m_MoveLeftBool = m_LeftRect.Contains(p);
    m_MoveRightBool = m_RigthRect.Contains(p);
    // In a corner both directions are added without normalizing, so the camera moves faster there
    // than along one edge.
    auto along = [this](const glm::vec3& dir) {
        if (m_MoveLeftBool)
            return dir + m_MoveLeftDir;
        if (m_MoveRightBool)
            return dir + m_MoveRightDir;
        return dir;
    };
    if (m_MoveUpBool)
        m_MoveDir = along(m_MoveUpDir);
    else if (m_MoveDownBool)
        m_MoveDir = along(m_MoveDownDir);
    else if (m_MoveLeftBool)
        m_MoveDir = m_MoveLeftDir;
    else if (m_MoveRightBool)
        m_MoveDir = m_MoveRightDir;
    // Outside the strips m_MoveDir keeps its last value, so the flags decide whether to move.
    const bool any = m_MoveUpBool || m_MoveDownBool || m_MoveLeftBool || m_MoveRightBool;
    TBGisRoaming* roaming = m_TBGisRoaming.Get();
    if (!any || !roaming)
        return;
    const glm::vec3 from = roaming->IdealPosition();
    // The cap keeps a long stall from throwing the camera far: at speed 100, a 5 second frame
    // moves it as far as a 1 second one.
    const float t = std::clamp(deltaTime, 0.0f, 1.0f);
    roaming->IdealPosition(from + (m_MoveDir * m_MoveSpeed) * t);
}

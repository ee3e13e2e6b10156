// The hands-on half of the placement module: the drag, the ground flag, tints, overlaps, picking,
// region poses and camera moves.

#include "GISBuildingPlacementModule.h"

#include "BuildingColiderTrigger.h"

#include "app/GlobalUtility.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RendererComponent.h"
#include "engine/tween/TweenService.h"

#include <algorithm>

namespace {

// So long that distance hardly limits a ray; the layer mask decides what it can hit.
constexpr float kRayLength = 2147483648.0f;
constexpr float kPoseTweenTime = 0.1f;

// Touch 0 as the drag reads it: None 0 (no finger down), Begin 1, Moving 2, Stationary 3.
enum class DragPhase { None = 0, Begin = 1, Moving = 2, Stationary = 3 };

// A finger that has ended or been cancelled counts as None, like no finger at all, so the drag
// ends in the frame of the release even while the finger is still listed.
DragPhase PhaseOf(const engine::Finger* finger)
{
    if (!finger)
        return DragPhase::None;
    switch (finger->phase) {
    case engine::TouchPhase::Began: return DragPhase::Begin;
    case engine::TouchPhase::Moved: return DragPhase::Moving;
    case engine::TouchPhase::Stationary: return DragPhase::Stationary;
    default: return DragPhase::None;
    }
}

const engine::Finger* FirstFinger(engine::World& world)
{
    const auto& fingers = engine::Input::Of(world).Fingers();
    return fingers.empty() ? nullptr : &fingers.front();
}

} // namespace

// Drives the drag of the building in hand. A new touch switches to MOVE and takes the gestures
// from the camera; while the finger is down the root follows the ground under it; on release the
// building is placed if IsCanPlacement holds and dropped if not. A building in ROTATION is left
// alone here, so a later touch does not drag it again.
void GISBuildingPlacementModule::Update()
{
    if (!m_HandBuilding || m_CurBuildingStatus == BuildingStatus::ROTATION)
        return;
    engine::World& world = GetWorld();
    DragPhase phase = PhaseOf(FirstFinger(world));
    if (phase == DragPhase::Begin) {
        LockCameraCtrl(false);
        ChangeBuildingStateMachine(BuildingStatus::MOVE);
        // Entering MOVE has already refreshed the present, but without a rotation value; this
        // refresh adds the building's own.
        RefreshPlacementPresent(m_HandBuilding, BuildingStatus::MOVE, {}, m_HandBuilding->BuildingRotation);
        // The calls above run other code, so the finger and, below, the hand are read again before
        // use.
        phase = PhaseOf(FirstFinger(world));
    }
    if (!m_HandBuilding)
        return;
    CurOperateBuilding& hand = *m_HandBuilding;
    engine::Node* root = hand.CursorOnBuilding.Get();
    if (m_CurBuildingStatus == BuildingStatus::MOVE && phase != DragPhase::None) {
        engine::Camera* camera = engine::Camera::Main(world);
        const engine::Finger* finger = FirstFinger(world);
        engine::RaycastHit hit;
        if (camera && finger && root
            && engine::PhysicsScene::Of(world).Raycast(camera->ScreenPointToRay(glm::vec3(finger->position, 0.0f)), hit,
                kRayLength, m_BuildingMoveLayerMask)) {
            engine::Collider* collider = hit.collider.Get();
            bool onPlane = collider && collider->GetNode()->GetLayer() == m_PlaceLayer;
            // A hit on the placement layer sets the root right on the point; a hit on another
            // layer lifts it by BuildingDistance. A point at height 5 with distance 2 gives 5 or
            // 7.
            root->SetPosition(hit.point + glm::vec3(0.0f, onPlane ? 0.0f : hand.BuildingDistance, 0.0f));
        }
    } else if (m_CurBuildingStatus == BuildingStatus::MOVE && phase == DragPhase::None) {
        if (hand.IsCanPlacement) {
            engine::RaycastHit hit;
            if (root) {
                // The ray starts twice the half height above the root, so the ground at the root's
                // own level lies below the start: extents.y of 4 starts it 8 higher. On a miss the
                // building stays in MOVE and the next Update tries again.
                glm::vec3 from = root->GetPosition() + glm::vec3(0.0f, 2.0f * hand.BuildingBounds.extents.y, 0.0f);
                if (engine::PhysicsScene::Of(world).Raycast({ from, { 0, -1, 0 } }, hit, kRayLength, m_PlaceLayerMask)) {
                    engine::Collider* collider = hit.collider.Get();
                    hand.PlaceAreaName = collider ? collider->GetNode()->GetName() : std::string();
                    // Keeps the building at hand for the announcement, whatever the state change
                    // and the refresh do to m_HandBuilding.
                    std::shared_ptr<CurOperateBuilding> placed = m_HandBuilding;
                    ChangeBuildingStateMachine(BuildingStatus::ROTATION);
                    RefreshPlacementPresent(placed, BuildingStatus::ROTATION, hit, placed->BuildingRotation);
                    SendPlacement(QEventID::PlaceBuildingOnGround, *placed, true);
                }
            }
        } else {
            // The id is copied because CANCALE releases the building that hand refers to. The
            // neighbours forget the id and its load reservation goes, so the same building can be
            // loaded again.
            const int id = hand.BuildingID;
            SendEvent(QEventID::CancleMovingBuilding, QBody(id));
            ResetBuildContractState(id);
            m_TempBuildLoadDic.erase(id);
            ChangeBuildingStateMachine(BuildingStatus::CANCALE);
            ChangeBuildingStateMachine(BuildingStatus::NONE);
        }
        // Reached after a placement, a drop and a missed ray alike: the finger is up, so the
        // camera gets its gestures back.
        LockCameraCtrl(true);
    } else if (m_CurBuildingStatus != BuildingStatus::MOVE && phase == DragPhase::Moving) {
        // A finger that was already down when the building came into hand gives no Begin, so its
        // first movement starts the drag.
        LockCameraCtrl(false);
        ChangeBuildingStateMachine(BuildingStatus::MOVE);
        RefreshPlacementPresent(m_HandBuilding, BuildingStatus::MOVE, {}, m_HandBuilding->BuildingRotation);
    }
}

// Refreshes IsCanPlacement while the building is in MOVE; Update reads it on release. The ground
// must pass the ray check, where strategies other than NORMAL and COMPLEX count as passed, and no
// other building may overlap. Good ground with IsContract set therefore still gives false.
void GISBuildingPlacementModule::FixedUpdate()
{
    if (!m_HandBuilding || m_HandBuilding->BuildingStatus != BuildingStatus::MOVE)
        return;
    CurOperateBuilding& hand = *m_HandBuilding;
    bool ground = true;
    engine::Node* root = hand.CursorOnBuilding.Get();
    if (hand.RayCheckStatus == RaycastCheckStatus::NORMAL || hand.RayCheckStatus == RaycastCheckStatus::COMPLEX)
        ground = m_BuildingRaycastMachine->CheckRaycastState(hand.RayCheckStatus, root ? root->GetPosition() : glm::vec3(0.0f));
    const bool can = ground && !hand.IsContract;
    // Recolours on a change of the flag alone, so the materials are not rewritten at each step.
    if (can != hand.IsCanPlacement)
        ChangeMaterialColor(&hand, can);
    hand.IsCanPlacement = can;
}

std::vector<engine::RendererComponent*> GISBuildingPlacementModule::RenderersOf(const CurOperateBuilding& building) const
{
    engine::Node* model = building.Building.Get();
    return model ? model->GetComponentsInChildren<engine::RendererComponent>() : std::vector<engine::RendererComponent*> {};
}

// Tints the model for editing. The first call collects the materials in Mats and their own colours
// in m_MatColorList; later calls find Mats filled and just tint, so a tint is not recorded as an
// original colour.
void GISBuildingPlacementModule::ChangeBuildingRenderMode(CurOperateBuilding* building, bool green)
{
    if (!building)
        return;
    const engine::Color& tint = green ? m_Green : m_Red;
    if (!building->Mats.empty()) {
        for (const auto& material : building->Mats) {
            app::GlobalUtility::ChangePipeMaterialMode(material.get(), 1, 0, 4000);
            material->SetColor("_Color", tint);
        }
        return;
    }
    std::vector<std::shared_ptr<engine::Material>> tinted;
    for (engine::RendererComponent* renderer : RenderersOf(*building))
        for (const auto& material : renderer->Materials()) {
            if (!material)
                continue;
            // Read before SetColor overwrites it. Null materials are left out of both lists, so
            // entry i of one belongs to entry i of the other.
            building->m_MatColorList->push_back(material->GetColor("_Color"));
            app::GlobalUtility::ChangePipeMaterialMode(material.get(), 1, 0, 4000);
            material->SetColor("_Color", tint);
            tinted.push_back(material);
        }
    building->Mats = std::move(tinted);
}

// Undoes ChangeBuildingRenderMode by position: the third material gets colors[2]. If there are
// fewer colours than materials, the rest change mode but keep their present colour. Mats and the
// colour list stay filled for the next edit.
void GISBuildingPlacementModule::ResetBuildingRenderMode(CurOperateBuilding* building)
{
    if (!building)
        return;
    const std::vector<engine::Color>& colors = *building->m_MatColorList;
    size_t i = 0;
    auto reset = [&](engine::Material* material) {
        app::GlobalUtility::ChangePipeMaterialMode(material, 0, 0, -1);
        if (i < colors.size())
            material->SetColor("_Color", colors[i]);
        ++i;
    };
    if (!building->Mats.empty()) {
        for (const auto& material : building->Mats)
            reset(material.get());
        return;
    }
    for (engine::RendererComponent* renderer : RenderersOf(*building))
        for (const auto& material : renderer->Materials())
            if (material)
                reset(material.get());
}

// Works on the materials collected in Mats, so it has no effect until ChangeBuildingRenderMode has
// run for the building.
void GISBuildingPlacementModule::ChangeMaterialColor(CurOperateBuilding* building, bool green)
{
    if (!building)
        return;
    for (const auto& material : building->Mats)
        material->SetColor("_Color", green ? m_Green : m_Red);
}

void GISBuildingPlacementModule::EnableColider(engine::Node* model)
{
    if (model)
        if (auto* collider = model->GetComponent<engine::MeshCollider>())
            collider->SetEnabled(true);
}

void GISBuildingPlacementModule::DisableCoilder(engine::Node* model)
{
    if (model)
        if (auto* collider = model->GetComponent<engine::MeshCollider>())
            collider->SetEnabled(false);
}

// Makes the model report overlaps with other buildings, which keep ObstacleList and IsContract up
// to date. A body or trigger that is already there is kept, so a second call adds neither again.
void GISBuildingPlacementModule::TryAddColiderContract(const std::shared_ptr<CurOperateBuilding>& building)
{
    engine::Node* model = building ? building->Building.Get() : nullptr;
    if (!model)
        return;
    // Kinematic, so that code moves the building and physics forces do not.
    if (!model->GetComponent<engine::Rigidbody>())
        model->AddComponent<engine::Rigidbody>()->isKinematic = true;
    if (model->GetComponent<BuildingColiderTrigger>())
        return;
    auto* trigger = model->AddComponent<BuildingColiderTrigger>();
    engine::Handle<GISBuildingPlacementModule> self(this);
    // The trigger must not keep the building record alive, and either the record or the module may
    // be gone when a contact arrives.
    std::weak_ptr<CurOperateBuilding> weak = building;
    // The other building's id from its collider: the decimal name of the collider's parent.
    auto otherId = [self](engine::Collider& other, int& id) {
        GISBuildingPlacementModule* m = self.Get();
        engine::Node* node = other.GetNode();
        if (!m || !node || node->GetLayer() != m->m_BuildingLayer || !node->GetParent())
            return false;
        return ParseBuildingId(node->GetParent()->GetName(), id);
    };
    trigger->SetObserveTriggerEnter([self, weak, otherId](engine::Collider& other) {
        auto b = weak.lock();
        int id = 0;
        if (!b || !otherId(other, id))
            return;
        // Each building id is listed once, however often its contact is reported, so a single exit
        // takes it out.
        if (std::find(b->ObstacleList.begin(), b->ObstacleList.end(), id) != b->ObstacleList.end())
            return;
        b->ObstacleList.push_back(id);
        b->IsContract = true;
        if (GISBuildingPlacementModule* m = self.Get())
            m->ChangeMaterialColor(b.get(), false);
        engine::LogInfo("true");
    });
    trigger->SetObserveTriggerExit([self, weak, otherId](engine::Collider& other) {
        auto b = weak.lock();
        int id = 0;
        if (!b || !otherId(other, id))
            return;
        auto it = std::find(b->ObstacleList.begin(), b->ObstacleList.end(), id);
        if (it != b->ObstacleList.end())
            b->ObstacleList.erase(it);
        // The overlap ends with the last obstacle: from {7, 9}, losing 7 changes nothing and
        // losing 9 clears the flag. Green also needs IsCanPlacement; for a building in MOVE,
        // FixedUpdate sets that flag and the colour.
        if (b->ObstacleList.empty()) {
            b->IsContract = false;
            if (b->IsCanPlacement)
                if (GISBuildingPlacementModule* m = self.Get())
                    m->ChangeMaterialColor(b.get(), true);
        }
    });
}

// Strikes a vanished building from the obstacle lists of the placed ones, without relying on an
// exit contact from its collider.
void GISBuildingPlacementModule::ResetBuildContractState(int id)
{
    for (const auto& [key, b] : m_BuildPlaceDic) {
        auto it = std::find(b->ObstacleList.rbegin(), b->ObstacleList.rend(), id);
        // Turns the reverse iterator into a forward one to the same element: in {3, 5, 3} with id
        // 3 the search stops at the last entry, and that is the one erased.
        if (it != b->ObstacleList.rend())
            b->ObstacleList.erase(std::next(it).base());
        if (b->ObstacleList.empty() && !b->Mats.empty()) {
            b->IsContract = false;
            ChangeMaterialColor(b.get(), true);
        }
    }
}

// Stops at the first overlapping building it finds and moves the camera there, so the user sees
// what blocks the way. On false, ChangeBuildingModeStateMachine does not leave the editor.
bool GISBuildingPlacementModule::CheckAllBuildingPlaceState()
{
    for (const auto& [id, b] : m_BuildPlaceDic)
        if (b->IsContract) {
            engine::Node* root = b->CursorOnBuilding.Get();
            MoveCameraToFouceOn(root ? root->GetPosition() : glm::vec3(0.0f), b->CameraFouceOnDistance, b->BuildingBounds);
            return false;
        }
    return true;
}

void GISBuildingPlacementModule::MoveCameraToFouceOn(const glm::vec3& point, float distance, const engine::Bounds& bounds)
{
    auto data = std::make_shared<CameraAnimationData>();
    data->position = point;
    // Without a configured distance, three times the half diagonal is used: extents (2, 3, 6) have
    // length 7 and give 21.
    data->distance = distance > 0.0f ? distance : 3.0f * glm::length(bounds.extents);
    data->bSaveData = false;
    SendEvent(QEventIDCamera::MoveCameraToPositionZoom, QBody(data));
}

void GISBuildingPlacementModule::FoucsOnFinishedBuild(int, QMsg* msg)
{
    const int* id = msg ? msg->Body.As<int>() : nullptr;
    if (!id)
        return;
    std::shared_ptr<CurOperateBuilding>* found = m_BuildPlaceDic.get(*id);
    engine::Node* root = found ? (*found)->CursorOnBuilding.Get() : nullptr;
    if (!root) {
        engine::LogError("未找到对应聚焦的建筑ID：" + std::to_string(*id));
        return;
    }
    const CurOperateBuilding& b = **found;
    auto data = std::make_shared<CameraAnimationData>();
    data->position = root->GetPosition();
    glm::vec3 cameraEuler(0.0f);
    if (engine::Camera* camera = engine::Camera::Main(GetWorld()))
        cameraEuler = engine::QuatToEuler(camera->GetNode()->GetRotation());
    // Pitch is set to 60 degrees while the other two angles come from the current camera, so the
    // view tips without swinging round. With no main camera both are 0.
    data->rotation = glm::vec3(60.0f, cameraEuler.y, cameraEuler.z);
    data->distance = b.CameraFouceOnDistance > 0.0f ? b.CameraFouceOnDistance : 3.0f * glm::length(b.BuildingBounds.extents);
    data->bSaveData = false;
    SendEvent(QEventIDCamera::MoveCameraToPositionDirectly, QBody(data));
}

// Takes a placed building back into hand when it is tapped in the editor. The hit must be on the
// building layer, and the id is read from the name of the collider's parent.
void GISBuildingPlacementModule::CatchRaycastSuccessCallback(const engine::RaycastHit& hit)
{
    engine::Collider* collider = hit.collider.Get();
    engine::Node* node = collider ? collider->GetNode() : nullptr;
    engine::Node* parent = node ? node->GetParent() : nullptr;
    if (!parent || node->GetLayer() != m_BuildingLayer || m_CurBuildingMode != BuildingMode::EDITOR)
        return;
    // A building still in hand is not swapped for another.
    if (m_HandBuilding
        && (m_HandBuilding->BuildingStatus == BuildingStatus::CREATOR || m_HandBuilding->BuildingStatus == BuildingStatus::MOVE))
        return;
    int id = 0;
    if (!ParseBuildingId(parent->GetName(), id))
        return;
    std::shared_ptr<CurOperateBuilding>* found = m_BuildPlaceDic.get(id);
    if (!found)
        return;
    m_HandBuilding = *found;
    // NONE clears the old ray matrix before CREATOR measures and tints the building anew.
    ChangeBuildingStateMachine(BuildingStatus::NONE);
    ChangeBuildingStateMachine(BuildingStatus::CREATOR);
    SendEvent(QEventID::RelocationBuilding, QBody(m_HandBuilding));
    engine::LogInfo("移除建筑物为:" + std::to_string(id));
    // Erased last, since found points into this map; m_HandBuilding keeps the building alive. Once
    // its id is out, ROTATION can insert it again.
    m_BuildPlaceDic.erase(id);
}

// Snaps the building in hand to the pose preset for its type if the region is free and has one.
// Otherwise the building stays where it is and just the camera moves to it.
void GISBuildingPlacementModule::RegionIsOccupied(int, QMsg* msg)
{
    const RegionOccupyInfo* info = msg ? msg->Body.As<RegionOccupyInfo>() : nullptr;
    if (!info || !m_HandBuilding)
        return;
    CurOperateBuilding& hand = *m_HandBuilding;
    engine::Node* root = hand.CursorOnBuilding.Get();
    if (!root)
        return;
    const BuildPoseInfo* pose = nullptr;
    if (!info->IsOccupied)
        if (auto* region = m_BuildPosDic.get(info->AreaName))
            pose = region->get(info->BuildTypeName);
    if (pose) {
        engine::TweenService& tweens = engine::TweenService::Of(GetWorld());
        tweens.Move(root, pose->Position, kPoseTweenTime).SetAutoKill(true);
        tweens.Rotate(root, engine::EulerToQuat(pose->Rotation), kPoseTweenTime).SetAutoKill(true);
        tweens.Scale(root, pose->Scale, kPoseTweenTime).SetAutoKill(true);
        // Aims at the target pose, because the tween has only begun and the root is still at its
        // old place.
        MoveCameraToFouceOn(pose->Position, hand.CameraFouceOnDistance, hand.BuildingBounds);
    } else {
        MoveCameraToFouceOn(root->GetPosition(), hand.CameraFouceOnDistance, hand.BuildingBounds);
    }
}

/*
 * Copies the pose and settings of buildings into snapshots keyed by id, and later drives a placed
 * table back to them. RecoverSnapShot first removes buildings that have no snapshot, then puts
 * back those still placed and starts an asynchronous load for each one missing. The load callbacks
 * report to a shared Restore counter, and whichever step completes the count calls onFinished
 * once. Snapshots survive a restore, so the same state can be recovered again until Reset drops
 * it.
 */
#include "BuildingTimeMachine.h"

#include "modelgen/MeshBoxShellFactory.h"

#include "services/AssetName.h"
#include "services/XLoadingRequest.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

void BuildingTimeMachine::TakeSnapShot(const CurOperateBuilding& b)
{
    auto shot = std::make_shared<BuildingSnapShot>();
    shot->BuildingID = b.BuildingID;
    shot->BuildingType = b.BuildType;
    // Without a living root the snapshot keeps its default pose, the zero position and no
    // rotation.
    if (engine::Node* root = b.CursorOnBuilding.Get()) {
        shot->BuildingPos = root->GetPosition();
        shot->BuildingQuater = root->GetRotation();
    }
    shot->BuildingAngle = b.BuildingAngle;
    shot->BuildingRotation = b.BuildingRotation;
    shot->CameraFouceOn = b.CameraFouceOnDistance;
    shot->BuildingDistance = b.BuildingDistance;
    // Param, UIParam and the colour list are shared pointers, so a later change inside those
    // objects shows in the snapshot too; the plain values are true copies.
    shot->Param = b.Param;
    shot->UIParam = b.UIParam;
    shot->RayCheckStatus = b.RayCheckStatus;
    shot->BuildingStatus = b.BuildingStatus;
    shot->AssertName = b.Build_BIM_Tag;
    shot->MatColorList = b.m_MatColorList;
    shot->PlaceAreaName = b.PlaceAreaName;
    shot->StructuresID = b.StructuresID;
    AddSnapShot(b.BuildingID, std::move(shot));
}

void BuildingTimeMachine::TakeSnapShot(const BuildingItem& item, float angle, float distance,
    RaycastCheckStatus strategy, float rotationSpeed, float cameraDistance, std::shared_ptr<UIGroupParam> uiParam,
    std::shared_ptr<ComplexMatrixParam> matrixParam, int)
{
    auto shot = std::make_shared<BuildingSnapShot>();
    shot->BuildingID = item.BuildingID;
    shot->BuildingType = item.BuildingType;
    shot->BuildingPos = item.Position;
    // The saved record holds Euler angles, while snapshots store a quaternion that can go straight
    // to SetRotation.
    shot->BuildingQuater = engine::EulerToQuat(item.Rotation);
    shot->BuildingAngle = angle;
    shot->BuildingDistance = distance;
    shot->BuildingRotation = rotationSpeed;
    shot->CameraFouceOn = cameraDistance;
    shot->Param = std::move(matrixParam);
    shot->UIParam = std::move(uiParam);
    shot->RayCheckStatus = strategy;
    shot->BuildingStatus = BuildingStatus::RECOVERY;
    shot->AssertName = item.BuildBIMTag;
    shot->MatColorList = std::make_shared<std::vector<engine::Color>>();
    shot->PlaceAreaName = item.PlaceAreaName;
    shot->StructuresID = item.StructuresID;
    AddSnapShot(item.BuildingID, std::move(shot));
}

void BuildingTimeMachine::AddSnapShot(int id, std::shared_ptr<BuildingSnapShot> snapshot)
{
    // A second snapshot for the same id replaces the first, so there is one undo level per
    // building.
    m_BuildingSnapShotDic[id] = std::move(snapshot);
}

void BuildingTimeMachine::DeletUnnecessaryBuilding(PlacedTable& placed, const BuildingAction& onDeleted)
{
    // Ids are collected first so that erasing does not disturb the loop over the table.
    std::vector<int> extras;
    for (const auto& [id, building] : placed)
        if (!m_BuildingSnapShotDic.contains(id))
            extras.push_back(id);
    for (int id : extras) {
        // This copy of the pointer keeps the record alive after the erase, for onDeleted to use.
        std::shared_ptr<CurOperateBuilding> building = *placed.get(id);
        placed.erase(id);
        if (!building)
            continue;
        if (engine::Node* root = building->CursorOnBuilding.Get())
            m_World->Destroy(root);
        // Heard once it has left the table; its root goes at the end of the frame.
        if (onDeleted)
            onDeleted(building);
    }
}

void BuildingTimeMachine::Answer(const std::shared_ptr<Restore>& restore)
{
    ++restore->answered;
    // The started flag holds back the finish while loads are still being queued. If the first of
    // three loads answers at once, answered and loads are both 1, yet two are still to come.
    if (restore->started && !restore->finished && restore->answered >= restore->loads) {
        restore->finished = true;
        if (restore->onFinished)
            restore->onFinished();
    }
}

void BuildingTimeMachine::RecoverSnapShot(PlacedTable& placed, BuildingAction onRestored, BuildingAction onRecreated,
    std::function<void()> onFinished, BuildingAction onDeleted)
{
    DeletUnnecessaryBuilding(placed, onDeleted);
    // Counted per restore: an earlier restore's loads do not hold this one up.
    auto restore = std::make_shared<Restore>();
    restore->onFinished = std::move(onFinished);
    // The callbacks hold the store weakly, so a pending load does not keep it alive. The store
    // must be owned by a shared_ptr: otherwise this pointer is empty and loaded copies are thrown
    // away.
    std::weak_ptr<BuildingTimeMachine> weakSelf = weak_from_this();
    // The callbacks insert through this raw pointer, so the table must outlive the loads.
    PlacedTable* table = &placed;
    // The loop walks a copy of the map, so a callback may add or rename snapshots without
    // upsetting it. The snapshot objects themselves are still shared.
    const auto snapshots = m_BuildingSnapShotDic;
    for (const auto& entry : snapshots) {
        // Plain names, not bindings: the load callback below captures shot (clang 14).
        const int id = entry.first;
        const std::shared_ptr<BuildingSnapShot>& shot = entry.second;
        // A building still in the table gets back only its pose and area name; its other settings
        // are left as they are.
        if (std::shared_ptr<CurOperateBuilding>* found = placed.get(id)) {
            CurOperateBuilding& building = **found;
            if (engine::Node* root = building.CursorOnBuilding.Get()) {
                root->SetPosition(shot->BuildingPos);
                root->SetRotation(shot->BuildingQuater);
            }
            building.PlaceAreaName = shot->PlaceAreaName;
            if (onRestored)
                onRestored(*found);
            continue;
        }
        ++restore->loads;
        if (!services::IsPlainAssetName(shot->AssertName)) {
            engine::LogError("Refused asset name: " + shot->AssertName);
            engine::LogError("模型恢复失败! :" + shot->AssertName);
            // No callback will ever answer for this entry, so its count is taken back; otherwise
            // the restore would never finish.
            --restore->loads;
            continue;
        }
        IXResourceLoader* loader = IXResourceLoader::Current();
        if (!loader) {
            engine::LogError("模型恢复失败! :" + shot->AssertName);
            --restore->loads;
            continue;
        }
        auto onLoaded = [weakSelf, restore, shot, table, onRecreated](engine::Node* copy) {
            auto self = weakSelf.lock();
            if (!self) {
                // With the store gone nobody would own the loaded copy, so it is destroyed here.
                if (copy)
                    copy->GetWorld().Destroy(copy);
                return;
            }
            // A null copy creates no building but still reaches Answer below, so the restore can
            // finish.
            if (copy) {
                auto building = std::make_shared<CurOperateBuilding>();
                building->BuildingID = shot->BuildingID;
                building->CursorOnBuilding = copy;
                building->Building = copy->ChildCount() > 0 ? copy->GetChild(0) : nullptr;
                building->BuildType = shot->BuildingType;
                building->Build_BIM_Tag = shot->AssertName;
                std::vector<glm::vec3> corners(8);
                // The box is measured before the saved position and rotation are applied further
                // down, so it describes the copy as it was loaded.
                building->BuildingBounds
                    = Corvid::MeshBoxShell::MeshBoxShellFactory::GetInstance().CalculateBoxShell(copy, corners);
                building->Param = shot->Param;
                building->UIParam = shot->UIParam;
                building->CameraFouceOnDistance = shot->CameraFouceOn;
                building->RayCheckStatus = shot->RayCheckStatus;
                building->BuildingStatus = BuildingStatus::RECOVERY;
                building->BuildingDistance = shot->BuildingDistance;
                building->BuildingAngle = shot->BuildingAngle;
                building->BuildingRotation = shot->BuildingRotation;
                copy->SetPosition(shot->BuildingPos);
                copy->SetRotation(shot->BuildingQuater);
                copy->SetName(std::to_string(shot->BuildingID));
                building->m_MatColorList = shot->MatColorList ? shot->MatColorList
                                                              : std::make_shared<std::vector<engine::Color>>();
                building->PlaceAreaName = shot->PlaceAreaName;
                building->StructuresID = shot->StructuresID;
                // Called before the insert, so a listener that looks the building up in the table
                // will not find it yet.
                if (onRecreated)
                    onRecreated(building);
                table->insert(building->BuildingID, building);
            }
            // Answering comes last, so that onFinished finds this building already in the table.
            Answer(restore);
        };
        auto onFailed = [weakSelf, restore, name = shot->AssertName] {
            if (!weakSelf.lock())
                return;
            engine::LogError("模型恢复失败! :" + name);
            Answer(restore);
        };
        IXResourceLoader::Request request
            = loader->LoadPrefabAsync(shot->AssertName, onLoaded, onFailed, IXResourceLoader::Priority {});
        // Kept so that Reset can cancel it; answered requests also stay in the list until then.
        if (request)
            m_RequesList.push_back(request);
    }
    restore->started = true;
    // Covers a restore that needed no loads, or whose loads all answered during the loop, when
    // Answer could not finish it.
    if (restore->answered >= restore->loads && !restore->finished) {
        restore->finished = true;
        if (restore->onFinished)
            restore->onFinished();
    }
}

void BuildingTimeMachine::Reset()
{
    if (IXResourceLoader* loader = IXResourceLoader::Current())
        for (const IXResourceLoader::Request& request : m_RequesList)
            loader->CancelLoadingRequest(request);
    m_RequesList.clear();
    m_BuildingSnapShotDic.clear();
}

bool BuildingTimeMachine::RenameSnapShot(int from, int to)
{
    auto it = m_BuildingSnapShotDic.find(from);
    // Renaming an id to itself also returns false, because the target is already taken.
    if (it == m_BuildingSnapShotDic.end() || m_BuildingSnapShotDic.contains(to))
        return false;
    // The key is rewritten in place, so the entry keeps its position in the order.
    it->first = to;
    // A recreated building takes its id from the snapshot, not from the key, so both must change
    // together.
    if (it->second)
        it->second->BuildingID = to;
    return true;
}

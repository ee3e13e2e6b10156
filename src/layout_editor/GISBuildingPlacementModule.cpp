/*
 * Takes buildings from saved data or a load command through placement to saving. Saved structures
 * become snapshots that the time machine rebuilds; a commanded one is loaded into m_HandBuilding,
 * and ChangeBuildingStateMachine leads it through CREATOR and MOVE to ROTATION, which files it in
 * m_BuildPlaceDic. Above this stands the mode: entering the editor takes a snapshot and tints the
 * placed buildings, leaving restores their look and saves, and cancelling goes back to the
 * snapshot. Ids still loading are reserved in m_TempBuildLoadDic, and late callbacks reach the
 * module through a handle.
 */
#include "GISBuildingPlacementModule.h"

#include "BuildingColiderTrigger.h"

#include "app/APICommandData.h"
#include "app/CommandText.h"
#include "app/GlobalUtility.h"
#include "app/InternalConditionType.h"
#include "app/PostUrlResponses.h"

#include "framework/JsonRecord.h"
#include "framework/Keystone.h"

#include "modelgen/MeshBoxShellFactory.h"

#include "services/AssetName.h"
#include "services/camera/CameraController.h"
#include "services/camera/CameraManager.h"
#include "services/camera/TBGisRoaming.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RendererComponent.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

using IC = InternalConditionType;

namespace {

// The saved item of a proposed structure: its JSON text, also when that text was escaped twice
// (a JSON string holding the JSON text). None when it is no item.
std::shared_ptr<BuildingItem> ReadSavedItem(const std::string& text)
{
    // The last argument turns exceptions off: unreadable text gives a discarded value, so a
    // failure of either pass ends at the check below.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_discarded() && j.is_string())
        j = nlohmann::json::parse(j.get<std::string>(), nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return nullptr;
    auto item = std::make_shared<BuildingItem>();
    if (!ReadJsonRecord(j, *item))
        return nullptr;
    return item;
}

} // namespace

// Accepts a decimal number that fills the whole text and fits an int: "42" gives 42, "-3" gives
// -3, while "42a", "+42" and an empty text fail. The id may have been written even on failure, as
// "42a" leaves 42 in it, so use it only after true.
bool GISBuildingPlacementModule::ParseBuildingId(const std::string& text, int& id)
{
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, id);
    return error == std::errc() && at == end && !text.empty();
}

void GISBuildingPlacementModule::OnAwake()
{
    QViewModuleEnabledBase::OnAwake();
    m_BuildingTimeMachine = std::make_shared<BuildingTimeMachine>(GetWorld());
    m_BuildingRaycastMachine = std::make_unique<BuildingRaycastMatrix>(GetWorld());
    m_BuildingLayer = GetWorld().NameToLayer(LAYER_NAME_BUILDING);
    m_PlaceLayer = GetWorld().NameToLayer(LAYER_NAME_PLACEMENT_AREA);
    // A negative layer means the name is unknown; it must not be shifted by, so the mask becomes 0
    // and selects no layer. Layer 9 would give 512.
    m_PlaceLayerMask = m_PlaceLayer >= 0 ? 1u << uint32_t(m_PlaceLayer) : 0u;
    m_BuildingMoveLayerMask = m_PlaceLayerMask;
    for (const char* name : { IC::BIM_CONFIG_LOADED, IC::TERRAIN_MODEL_LOAD_SUCCESS, IC::GIS_BUILDINGS_DATA,
             IC::GIS_BUILDING_CONFIG_DATA, IC::GIS_BUILDING_REGION_CONFIG })
        AddInternalCondition(name, true);
}

void GISBuildingPlacementModule::Initialize()
{
    RegisterEvent<&GISBuildingPlacementModule::OnLoadPlaceBuilding>(QEventID::LoadPlaceBuilding);
    RegisterEvent<&GISBuildingPlacementModule::EnterBuildingEditorModel>(QEventID::EnterBuildingEditorMode);
    RegisterEvent<&GISBuildingPlacementModule::ExitBuildingEditorModel>(QEventID::ExitBuildingEditorMode);
    RegisterEvent<&GISBuildingPlacementModule::CancleBuildingEditorModel>(QEventID::CancleBuildingEditorMode);
    RegisterEvent<&GISBuildingPlacementModule::CanclePlaceBuilding>(QEventID::CanclePlaceBuilding);
    RegisterEvent<&GISBuildingPlacementModule::ToggleBuildingState>(QEventID::ToggleBuildingState);
    RegisterEvent<&GISBuildingPlacementModule::FoucsOnFinishedBuild>(QEventID::FoucsOnFinishedBuild);
    RegisterEvent<&GISBuildingPlacementModule::RegionIsOccupied>(QEventID::RegionIsOccupied);
    RegisterEvent<&GISBuildingPlacementModule::OnSaveBuildingsData>(QEventID::OnSaveBuildingsData);
}

void GISBuildingPlacementModule::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    // The first completion loads everything. Later ones just announce the placed buildings again,
    // since a second load would restore the saved state over what has been placed meanwhile.
    if (bInit()) {
        SendRefreshBuildingState();
        return;
    }
    auto dataOf = [&](const char* name) {
        const InternalConditionData* c = conditions.get(std::string(name));
        return c ? c->data : QBody();
    };
    std::shared_ptr<GisBuildInfo> config = dataOf(IC::GIS_BUILDING_CONFIG_DATA).Share<GisBuildInfo>();
    auto saved = dataOf(IC::GIS_BUILDINGS_DATA).Share<QueryProjectLibraryProposedStructuresResponse>();
    std::shared_ptr<GisBuildRegionConfig> regions = dataOf(IC::GIS_BUILDING_REGION_CONFIG).Share<GisBuildRegionConfig>();

    ParseBuildRegionConfig(regions);
    m_BuildingInfoDic.clear();
    // Works on its own copy of the section; a missing section leaves null, which
    // RefreshPlacementPresent allows for.
    m_BuildingConfig = config && config->arrayBuildingData
        ? std::make_shared<BuildingPlacementData>(*config->arrayBuildingData)
        : nullptr;
    if (!m_BuildingConfig) {
        engine::LogError("请检查GIS配置中 arrayBuildingData 数据！");
    } else if (!m_BuildingConfig->build_list) {
        engine::LogError("请检查GIS配置中 arrayBuildingData build_list数据！");
    } else {
        // A type named twice keeps its first entry.
        for (const BuildingItemInfo& info : *m_BuildingConfig->build_list)
            m_BuildingInfoDic.insert(info.build_identity, info);
    }

    // If a link of this chain is missing, the handle stays as it was; LockCameraCtrl does nothing
    // while it is empty.
    if (auto* cameras = dynamic_cast<CameraManager*>(Keystone::Instance() ? Keystone::Instance()->GetManager(8000) : nullptr))
        if (CameraController* controller = cameras->CurrentCameraController())
            m_TBGisRoaming = controller->TBGisRoaming();

    engine::Handle<GISBuildingPlacementModule> self(this);
    // Kept as a member because Dispose has to send the same function object to have it removed.
    m_TapAction = std::make_shared<const std::function<void(const engine::RaycastHit&)>>(
        [self](const engine::RaycastHit& hit) {
            if (GISBuildingPlacementModule* module = self.Get())
                module->CatchRaycastSuccessCallback(hit);
        });
    SendEvent(QEventIDCamera::AddRaycastSuccessAction, QBody(std::make_shared<CameraRaycastHitActionData>(m_TapAction, "")));

    // Needs m_BuildingInfoDic filled, since the settings of each saved structure are looked up
    // there by its tag.
    SpwanBuildingsFromData(saved);
    bInit(true);
}

// Builds a map from region to building type to pose, which RegionIsOccupied reads. It is cleared
// before the null check, so no old poses survive a missing configuration. A region listed twice
// adds to the same entry, where the first pose of a type stays.
void GISBuildingPlacementModule::ParseBuildRegionConfig(const std::shared_ptr<GisBuildRegionConfig>& config)
{
    m_BuildPosDic.clear();
    if (!config)
        return;
    for (const RegionDataInfo& region : config->regionArray) {
        auto& poses = m_BuildPosDic[region.regionName];
        for (const BuildTranformInfo& t : region.buildInfoArray)
            poses.insert(t.buildTypeName, BuildPoseInfo { t.buildTypeName, t.position, t.rotation, t.scale });
    }
}

// Turns each saved structure into a snapshot and then lets RecoveryScene build them, instead of
// making nodes here. A structure whose saved text cannot be read is logged and skipped without
// stopping the others.
void GISBuildingPlacementModule::SpwanBuildingsFromData(
    const std::shared_ptr<QueryProjectLibraryProposedStructuresResponse>& data)
{
    if (!data) {
        engine::LogError("拟建接口获取建筑相关信息错误!");
        return;
    }
    std::vector<SchemePlaneData> steps;
    for (const QueryProjectLibraryProposedStructuresResult& result : data->result) {
        const int stepCount = int(result.category_list.size());
        std::string stepName;
        int stepType = 0;
        // Takes name and type from the last entry before the first plan id that is not positive.
        // Ids 5, 8, 0, 9 give those of 8, while stepCount is still 4.
        for (const StepListItem& entry : result.category_list) {
            if (entry.psp_plan_id_un <= 0)
                break;
            stepName = entry.plan_category_name;
            stepType = entry.plan_category_project_type;
        }
        // Such a structure gets neither a snapshot nor a step message.
        if (result.proposed_structures_status == 2)
            continue;
        std::shared_ptr<BuildingItem> item = ReadSavedItem(result.proposed_structures_json);
        if (!item) {
            engine::LogInfo("保存的建筑状态数据为空！:" + std::to_string(result.proposed_structures_id));
            continue;
        }
        // The id of the record replaces the one inside the saved text.
        item->BuildingID = result.proposed_structures_id;
        const std::string& tag = result.proposed_structures_bim_tag;
        const BuildingItemInfo* info = nullptr;
        if (!services::IsPlainAssetName(tag))
            engine::LogError("Refused asset name: " + tag);
        else if (!(info = m_BuildingInfoDic.get(tag)))
            engine::LogError("SpwanBuildingsFromData 请在配置文件中，配置当前建筑信息 : " + tag);
        // A structure without type settings is not rebuilt, yet its step state is still collected
        // below.
        if (info) {
            const auto strategy = RaycastCheckStatus(info->raycast_strategy_type);
            m_BuildingTimeMachine->TakeSnapShot(*item, info->angle_limit, info->build_distance, strategy,
                info->rotation_speed, info->camera_fouce_on_distance, std::make_shared<UIGroupParam>(info->build_UI_param),
                info->raycast_strategy_type == 2 ? std::make_shared<ComplexMatrixParam>(info->build_complex_param) : nullptr,
                stepCount);
        }
        steps.emplace_back(result.proposed_structures_id, stepCount, stepName, stepType, result.bim_structure_type);
    }
    engine::Handle<GISBuildingPlacementModule> self(this);
    // The buildings exist only when the recovery ends, so the announcement waits for it. The steps
    // are captured by copy because the local list is gone by then, and the building list goes out
    // before the step states that refer to its ids.
    RecoveryScene([self, steps] {
        GISBuildingPlacementModule* module = self.Get();
        if (!module)
            return;
        module->SendRefreshBuildingState();
        for (const SchemePlaneData& step : steps)
            module->SendEvent(QEventID::ChangeBuildingStepState, QBody(std::make_shared<SchemePlaneData>(step)));
    });
}

// Has the time machine bring m_BuildPlaceDic back to the snapshot and announces the outcome for
// each building. A restored one is sent with add false, a recreated one with add true once its
// layer, visibility and collider are set. At the end onFinished runs, if given, before the mode
// goes to NORMAL.
void GISBuildingPlacementModule::RecoveryScene(std::function<void()> onFinished)
{
    engine::Handle<GISBuildingPlacementModule> self(this);
    auto restored = [self](const std::shared_ptr<CurOperateBuilding>& b) {
        if (GISBuildingPlacementModule* m = self.Get())
            m->SendPlacement(QEventID::PlaceBuildingOnGround, *b, false);
    };
    auto recreated = [self](const std::shared_ptr<CurOperateBuilding>& b) {
        GISBuildingPlacementModule* m = self.Get();
        if (!m)
            return;
        if (engine::Node* root = b->CursorOnBuilding.Get()) {
            if (!m->m_IsShow)
                root->SetActive(false);
            root->SetLayer(m->m_BuildingLayer);
        }
        // Outside the editor the collider stays off; entering the editor turns it on again.
        DisableCoilder(b->Building.Get());
        m->SendPlacement(QEventID::PlaceBuildingOnGround, *b, true);
        m->RefreshPlacementPresent(b, BuildingStatus::RECOVERY, {}, b->BuildingRotation);
    };
    auto finished = [self, onFinished] {
        GISBuildingPlacementModule* m = self.Get();
        if (!m)
            return;
        if (onFinished)
            onFinished();
        engine::LogInfo("场景恢复完成");
        // Passing no data makes leaving the editor skip the save, as a cancel requires. After the
        // first load the mode is usually NORMAL already, and the call does little more than check
        // for overlaps.
        m->ChangeBuildingModeStateMachine(BuildingMode::NORMAL);
    };
    // The extras a restore destroys are announced like a removal.
    auto deleted = [self](const std::shared_ptr<CurOperateBuilding>& b) {
        if (GISBuildingPlacementModule* m = self.Get())
            m->SendPlacement(QEventID::CanclePlaceBuilding, *b, false);
    };
    m_BuildingTimeMachine->RecoverSnapShot(m_BuildPlaceDic, restored, recreated, finished, deleted);
}

// Copies the settings of a building type into the hand. For an unknown type the hand keeps the
// values it has, such as those it was restored with.
void GISBuildingPlacementModule::SetBuildConfig(const std::string& assetName)
{
    const BuildingItemInfo* info = m_BuildingInfoDic.get(assetName);
    if (!info) {
        engine::LogError("请在配置文件中，配置当前建筑信息 : " + assetName);
        return;
    }
    if (!m_HandBuilding)
        return;
    CurOperateBuilding& hand = *m_HandBuilding;
    hand.BuildingAngle = info->angle_limit;
    hand.BuildingDistance = info->build_distance;
    hand.RayCheckStatus = RaycastCheckStatus(info->raycast_strategy_type);
    hand.BuildingRotation = info->rotation_speed;
    hand.CameraFouceOnDistance = info->camera_fouce_on_distance;
    hand.UIParam = std::make_shared<UIGroupParam>(info->build_UI_param);
    hand.Param = std::make_shared<ComplexMatrixParam>(info->build_complex_param);
}

// Packs the state for the present into a new object on each call. A null building tells it that
// nothing is in hand. Without a configuration the two screen values keep the defaults of the data
// type.
void GISBuildingPlacementModule::RefreshPlacementPresent(const std::shared_ptr<CurOperateBuilding>& building,
    BuildingStatus status, const engine::RaycastHit& hit, float rotation)
{
    auto data = std::make_shared<GISBuildingPlacementPresent::BIMBuildingPlacementData>();
    data->BuildingData = building;
    data->Status = status;
    data->HitInfo = hit;
    data->Rotation = rotation;
    if (m_BuildingConfig) {
        data->ScreenMoveSpeed = m_BuildingConfig->screen_move_speed;
        data->ScreenEdgeDistance = m_BuildingConfig->screen_edge_size;
    }
    data->TBGisRoaming = m_TBGisRoaming;
    RefreshPresent(QBody(data));
}

void GISBuildingPlacementModule::SendRefreshBuildingState()
{
    // A new list of shared pointers: receivers may keep the list, but the buildings in it are the
    // module's own.
    auto all = std::make_shared<std::vector<std::shared_ptr<CurOperateBuilding>>>();
    for (const auto& [id, building] : m_BuildPlaceDic)
        all->push_back(building);
    SendEvent(QEventID::RefreshBuildingState, QBody(all));
}

void GISBuildingPlacementModule::SendPlacement(QEventID id, const CurOperateBuilding& b, bool add)
{
    SendEvent(id, QBody(std::make_shared<BuildingPlacementInfo>(
                      b.BuildingID, b.CursorOnBuilding.Get(), b.PlaceAreaName, b.Build_BIM_Tag, b.BuildType, add)));
}

void GISBuildingPlacementModule::StandUpright(engine::Node* root)
{
    if (!root)
        return;
    const glm::quat rotation = root->GetRotation();
    // The shortest turn that takes the building's up axis to world up is applied on top of its
    // rotation: one leaning 20 degrees is turned back by 20, and its heading is kept as far as
    // that allows.
    root->SetRotation(engine::FromToRotation(rotation * glm::vec3(0, 1, 0), glm::vec3(0, 1, 0)) * rotation);
}

// Does the work that belongs to entering a state; it does not check which state came before, so
// callers must keep the order. Several callers pass through NONE to clear the ray matrix.
void GISBuildingPlacementModule::ChangeBuildingStateMachine(BuildingStatus status)
{
    m_CurBuildingStatus = status;
    switch (status) {
    case BuildingStatus::NONE:
        // The hand is not released here; callers that want it empty reset it themselves.
        m_BuildingRaycastMachine->Reset();
        break;
    case BuildingStatus::CREATOR: {
        if (!m_HandBuilding) {
            RefreshPlacementPresent(nullptr, status);
            break;
        }
        CurOperateBuilding& hand = *m_HandBuilding;
        // A building picked up again still has the panel of its last placement.
        if (engine::Node* panel = hand.Operator3DUI.Get())
            GetWorld().Destroy(panel);
        hand.Operator3DUI.Reset();
        // Comes before the measuring, so that the box and the ray matrix are taken from the
        // upright pose.
        StandUpright(hand.CursorOnBuilding.Get());
        std::vector<glm::vec3> corners(8);
        engine::Bounds bounds
            = Corvid::MeshBoxShell::MeshBoxShellFactory::GetInstance().CalculateBoxShell(hand.Building.Get(), corners);
        ChangeBuildingRenderMode(&hand, true);
        EnableColider(hand.Building.Get());
        // Must run before the ray setup, which reads the angle, Param and RayCheckStatus set here.
        // If the type is unknown and Param is null, no matrix is made.
        SetBuildConfig(hand.Build_BIM_Tag);
        hand.BuildingBounds = bounds;
        if (hand.Param) {
            m_BuildingRaycastMachine->SetRaycastParam(hand.BuildingAngle, hand.Param->build_pass_rate,
                hand.Param->build_matrix_width, hand.Param->build_matrix_length, corners);
            m_BuildingRaycastMachine->CreateRaycastMatrix(hand.RayCheckStatus, hand.Building.Get());
        }
        TryAddColiderContract(m_HandBuilding);
        RefreshPlacementPresent(m_HandBuilding, status);
        break;
    }
    case BuildingStatus::MOVE:
        RefreshPlacementPresent(m_HandBuilding, status);
        break;
    case BuildingStatus::ROTATION:
        if (m_HandBuilding) {
            EnableColider(m_HandBuilding->Building.Get());
            // Picking and overlap detection accept colliders on the building layer alone.
            if (engine::Node* root = m_HandBuilding->CursorOnBuilding.Get())
                root->SetLayer(m_BuildingLayer);
            // The id joins the placed map here. An id already in it is refused with a warning, and
            // the earlier entry stays.
            if (!m_BuildPlaceDic.insert(m_HandBuilding->BuildingID, m_HandBuilding))
                engine::LogWarning(
                    "Can not add the building,becasue it has the same key :" + std::to_string(m_HandBuilding->BuildingID));
        }
        break;
    case BuildingStatus::PLACE:
        // The building keeps its place in the map; just its look is restored and the hand emptied.
        // The colours need the hand, so the reset comes after them.
        ResetBuildingRenderMode(m_HandBuilding.get());
        m_HandBuilding.reset();
        RefreshPlacementPresent(nullptr, status);
        break;
    case BuildingStatus::CANCALE:
        if (m_HandBuilding) {
            if (engine::Node* root = m_HandBuilding->CursorOnBuilding.Get())
                GetWorld().Destroy(root);
            // Also covers a hand that had been placed, which would otherwise leave an entry
            // without a node.
            m_BuildPlaceDic.erase(m_HandBuilding->BuildingID);
        }
        m_HandBuilding.reset();
        RefreshPlacementPresent(nullptr, status);
        break;
    case BuildingStatus::RECOVERY:
        break;
    }
    // PLACE and CANCALE have emptied the hand by now, so a building released by them keeps its
    // earlier status.
    if (m_HandBuilding)
        m_HandBuilding->BuildingStatus = status;
}

// True if the id is free, meaning not in hand, not placed and not loading. While 7 is loading, a
// second command for 7 is refused.
bool GISBuildingPlacementModule::CheckCurrentBuildState(int id) const
{
    if (m_HandBuilding && m_HandBuilding->BuildingID == id)
        return false;
    return !m_BuildPlaceDic.contains(id) && !m_TempBuildLoadDic.contains(id);
}

// Contrary to the name, true allows the camera gestures and false blocks them.
void GISBuildingPlacementModule::LockCameraCtrl(bool on)
{
    if (TBGisRoaming* roaming = m_TBGisRoaming.Get()) {
        roaming->allowPanning = on;
        roaming->allowPinchZoom = on;
        roaming->allowRotate = on;
    }
}

void GISBuildingPlacementModule::OnLoadPlaceBuilding(int, QMsg* msg)
{
    std::shared_ptr<CommandLoadBuild> command = msg ? msg->Body.Share<CommandLoadBuild>() : nullptr;
    if (!command)
        return;
    const int id = command->building_id;
    if (!CheckCurrentBuildState(id)) {
        engine::LogError("!CheckCurrentBuildState(cmdLoadBuild.building_id) " + std::to_string(id));
        return;
    }
    const std::string tag = command->building_bim_tag;
    if (!services::IsPlainAssetName(tag)) {
        engine::LogError("Refused asset name: " + tag);
        return;
    }
    // Reserved before the load starts, so CheckCurrentBuildState refuses the id meanwhile. If the
    // entry is gone when the copy arrives, as after Dispose, the copy is not used.
    m_TempBuildLoadDic[id] = id;
    m_HandBuilding.reset();
    ChangeBuildingStateMachine(BuildingStatus::NONE);
    LockCameraCtrl(false);
    engine::Handle<GISBuildingPlacementModule> self(this);
    LoadPrefabAsync(
        tag,
        [self, command](engine::Node* copy) {
            GISBuildingPlacementModule* m = self.Get();
            const int id = command->building_id;
            if (!m || !m->m_IsShow || !m->m_TempBuildLoadDic.contains(id)) {
                // The copy belongs to this callback, so one that cannot be used has to be
                // destroyed here.
                if (copy)
                    copy->GetWorld().Destroy(copy);
                if (m)
                    m->m_TempBuildLoadDic.erase(id);
                return;
            }
            auto hand = std::make_shared<CurOperateBuilding>();
            hand->BuildingID = id;
            hand->CursorOnBuilding = copy;
            // The root carries position and name, its first child the model. Without a child the
            // model handle stays empty.
            hand->Building = copy->ChildCount() > 0 ? copy->GetChild(0) : nullptr;
            hand->BuildType = command->building_type;
            hand->Build_BIM_Tag = command->building_bim_tag;
            hand->StructuresID = command->building_structures_id;
            // CREATOR works on m_HandBuilding, so the hand has to be set first.
            m->m_HandBuilding = hand;
            m->ChangeBuildingStateMachine(BuildingStatus::CREATOR);
            // Parked after CREATOR has measured it, until the drag moves it. The name set next is
            // the id that picking and overlap detection read back from the collider's parent.
            copy->SetPosition(kParkedPosition);
            copy->SetName(std::to_string(id));
            m->SendEvent(QEventID::StartToPlaceBuilding);
            m->m_TempBuildLoadDic.erase(id);
        },
        [self, command] {
            GISBuildingPlacementModule* m = self.Get();
            if (!m)
                return;
            m->ChangeBuildingStateMachine(BuildingStatus::NONE);
            engine::LogError("Loading the Building Fail : " + command->building_bim_tag);
            // Nothing arrives: the id, the camera and the bar's drag lock are given back.
            m->m_TempBuildLoadDic.erase(command->building_id);
            m->LockCameraCtrl(true);
            m->SendEvent(QEventID::CancleMovingBuilding, QBody(command->building_id));
        });
}

// Switches between NORMAL and EDITOR. Leaving is refused while a placed building overlaps another,
// and the mode then stays as it is.
void GISBuildingPlacementModule::ChangeBuildingModeStateMachine(BuildingMode mode, QBody data)
{
    if (mode == BuildingMode::NORMAL) {
        if (!CheckAllBuildingPlaceState())
            return;
        if (m_CurBuildingMode == BuildingMode::EDITOR) {
            for (const auto& [id, b] : m_BuildPlaceDic) {
                if (engine::Node* panel = b->Operator3DUI.Get())
                    panel->SetActive(false);
                DisableCoilder(b->Building.Get());
                ResetBuildingRenderMode(b.get());
                ChangeBuildingStateMachine(BuildingStatus::NONE);
                if (engine::Node* model = b->Building.Get()) {
                    // Destroyed at once: on a quick return to the editor TryAddColiderContract
                    // would otherwise still find the old components and add no new ones.
                    if (auto* trigger = model->GetComponent<BuildingColiderTrigger>())
                        GetWorld().DestroyImmediate(trigger);
                    if (auto* body = model->GetComponent<engine::Rigidbody>())
                        GetWorld().DestroyImmediate(body);
                }
                if (m_IsShow)
                    if (engine::Node* root = b->CursorOnBuilding.Get())
                        root->SetActive(true);
            }
            // ExitBuildingEditorModel supplies this state. A cancelled session comes without it,
            // so the bar is not hidden here and nothing is saved.
            std::shared_ptr<BuildEditorUIState> state = data.Share<BuildEditorUIState>();
            if (state)
                if (engine::Node* bar = state->EditorUI.Get())
                    bar->SetActive(false);
            BuildStateInfo info { true, 0 };
            SendEvent(QEventID::SendCommand,
                QBody(APICommandData::Allocate(APICommand::ExitBuildingEditorMode, QBody(CommandText::Dump(WriteJsonRecord(info))))));
            if (state) {
                SaveBuildingsData(state->UnFinishedBuild ? *state->UnFinishedBuild : std::vector<BuildItemUI> {});
                // Roads, bars and markers learn of the buildings placed in this session too.
                SendRefreshBuildingState();
            } else {
                SendRefreshBuildingState();
            }
        }
        m_CurBuildingMode = BuildingMode::NORMAL;
        return;
    }
    // A second entry is ignored; it would replace the snapshot with a half-edited scene.
    if (m_CurBuildingMode != BuildingMode::NORMAL)
        return;
    // Emptied first, so the snapshot holds just the buildings at the start of this session and a
    // later cancel does not bring back older ones.
    m_BuildingTimeMachine->Reset();
    for (const auto& [id, b] : m_BuildPlaceDic) {
        if (engine::Node* root = b->CursorOnBuilding.Get())
            root->SetActive(true);
        if (engine::Node* panel = b->Operator3DUI.Get())
            panel->SetActive(true);
        EnableColider(b->Building.Get());
        ChangeBuildingRenderMode(b.get(), true);
        TryAddColiderContract(b);
        ChangeBuildingStateMachine(BuildingStatus::ROTATION);
        m_BuildingTimeMachine->TakeSnapShot(*b);
    }
    SendEvent(QEventID::SendCommand, QBody(APICommandData::Allocate(APICommand::ToggleBuildState, QBody(std::string("1")))));
    // From here on CatchRaycastSuccessCallback lets taps pick buildings up.
    m_CurBuildingMode = BuildingMode::EDITOR;
}

void GISBuildingPlacementModule::EnterBuildingEditorModel(int, QMsg*)
{
    ChangeBuildingModeStateMachine(BuildingMode::EDITOR);
}

// Discards a building that is still in CREATOR or MOVE; one that has reached ROTATION is placed
// and stays. With notify, CancleMovingBuilding carries the id out before the node is destroyed.
void GISBuildingPlacementModule::DropUnplacedHand(bool notify)
{
    if (!m_HandBuilding)
        return;
    const BuildingStatus status = m_HandBuilding->BuildingStatus;
    if (status != BuildingStatus::CREATOR && status != BuildingStatus::MOVE)
        return;
    // Copied because the hand is released before the id is used for the last time.
    const int id = m_HandBuilding->BuildingID;
    if (notify)
        SendEvent(QEventID::CancleMovingBuilding, QBody(id));
    if (engine::Node* root = m_HandBuilding->CursorOnBuilding.Get())
        GetWorld().Destroy(root);
    m_HandBuilding.reset();
    m_TempBuildLoadDic.erase(id);
    ResetBuildContractState(id);
    ChangeBuildingStateMachine(BuildingStatus::NONE);
}

void GISBuildingPlacementModule::ExitBuildingEditorModel(int, QMsg* msg)
{
    // Comes first, so the notice of the dropped building is out before the unfinished list is
    // asked for.
    DropUnplacedHand(true);
    auto unfinished = std::make_shared<std::vector<BuildItemUI>>();
    // The answer is written into the vector that the message carries, and it is read further down
    // in this same call, so listeners must fill it before SendEvent returns.
    SendEvent(QEventID::GetUnFinishedBuildList, QBody(unfinished));
    auto state = std::make_shared<BuildEditorUIState>();
    if (msg)
        if (const auto* bar = msg->Body.As<engine::Handle<engine::Node>>())
            state->EditorUI = *bar;
    state->UnFinishedBuild = unfinished;
    ChangeBuildingModeStateMachine(BuildingMode::NORMAL, QBody(state));
}

void GISBuildingPlacementModule::CancleBuildingEditorModel(int, QMsg*)
{
    DropUnplacedHand(false);
    // No mode change is needed here, since RecoveryScene asks for NORMAL when it has finished.
    RecoveryScene(nullptr);
}

// Removes a placed building on request. An id that is not placed changes no building, but the hand
// is still released.
void GISBuildingPlacementModule::CanclePlaceBuilding(int, QMsg* msg)
{
    std::shared_ptr<BuildingPlacementInfo> info = msg ? msg->Body.Share<BuildingPlacementInfo>() : nullptr;
    if (!info)
        return;
    if (std::shared_ptr<CurOperateBuilding>* found = m_BuildPlaceDic.get(info->BuildingID)) {
        // This copy holds the building while its map entry, which found points into, is erased.
        std::shared_ptr<CurOperateBuilding> building = *found;
        building->Destory();
        m_BuildPlaceDic.erase(info->BuildingID);
        // Its neighbours stop counting it as an obstacle.
        ResetBuildContractState(info->BuildingID);
    }
    ChangeBuildingStateMachine(BuildingStatus::NONE);
    m_HandBuilding.reset();
}

void GISBuildingPlacementModule::ToggleBuildingState(int, QMsg* msg)
{
    const std::string* text = msg ? msg->Body.As<std::string>() : nullptr;
    int value = 0;
    if (!text || !ParseBuildingId(*text, value))
        return;
    // "1" shows the buildings, other numbers hide them, and text that is no number changes
    // nothing. Load and recovery callbacks read m_IsShow for buildings that arrive later.
    m_IsShow = value == 1;
    bEnabled(m_IsShow);
}

// Gathers placed buildings, with pose and IsBuild true, and unfinished ones, with IsBuild false
// and no pose, into one list and sends it out. A placed building whose node is gone keeps the
// default pose.
void GISBuildingPlacementModule::SaveBuildingsData(const std::vector<BuildItemUI>& unfinished)
{
    auto data = std::make_shared<BuildingData>();
    for (const auto& [id, b] : m_BuildPlaceDic) {
        auto item = std::make_shared<BuildingItem>();
        item->BuildingID = b->BuildingID;
        item->BuildBIMTag = b->Build_BIM_Tag;
        item->BuildingType = b->BuildType;
        if (engine::Node* root = b->CursorOnBuilding.Get()) {
            item->Position = root->GetPosition();
            item->Rotation = engine::QuatToEuler(root->GetRotation());
            item->Scale = root->GetLossyScale();
        }
        item->IsBuild = true;
        item->PlaceAreaName = b->PlaceAreaName;
        item->StructuresID = b->StructuresID;
        // Sent before the item is copied into the list, so that what listeners write into it is
        // saved too.
        SendEvent(QEventID::CollectBuildingItemData, QBody(item));
        data->BuildingItemDataList.push_back(*item);
    }
    for (const BuildItemUI& entry : unfinished) {
        BuildingItem item;
        item.BuildingID = entry.BuildID;
        item.BuildBIMTag = entry.BuildBIMTag;
        item.BuildingType = entry.BuildType;
        item.StructuresID = entry.StructuresID;
        item.IsBuild = false;
        data->BuildingItemDataList.push_back(std::move(item));
    }
    SendEvent(QEventID::SaveBuildingsData, QBody(data));
}

// An id other than that of the hand is ignored, and so is a building already placed, through the
// status check in DropUnplacedHand.
void GISBuildingPlacementModule::CancleDragBuilding(int id)
{
    if (m_HandBuilding && m_HandBuilding->BuildingID == id)
        DropUnplacedHand(true);
}

// Contrary to the name, true shows the placed buildings and false hides them.
void GISBuildingPlacementModule::HideAll(bool show)
{
    for (const auto& [id, b] : m_BuildPlaceDic)
        if (engine::Node* root = b->CursorOnBuilding.Get())
            root->SetActive(show);
}

void GISBuildingPlacementModule::OnEnabled() { HideAll(true); }

void GISBuildingPlacementModule::OnDisabled() { HideAll(false); }

void GISBuildingPlacementModule::Dispose()
{
    if (m_HandBuilding) {
        // CANCALE destroys the node of the hand and takes it out of the placed map, so the loop
        // below does not meet it again.
        ChangeBuildingStateMachine(BuildingStatus::CANCALE);
        ChangeBuildingStateMachine(BuildingStatus::NONE);
        m_HandBuilding.reset();
    }
    for (const auto& [id, b] : m_BuildPlaceDic)
        if (engine::Node* root = b->CursorOnBuilding.Get())
            GetWorld().Destroy(root);
    m_BuildingInfoDic.clear();
    m_BuildPlaceDic.clear();
    m_TempBuildLoadDic.clear();
    m_BuildPosDic.clear();
    UnRegisterEvent<&GISBuildingPlacementModule::OnLoadPlaceBuilding>(QEventID::LoadPlaceBuilding);
    UnRegisterEvent<&GISBuildingPlacementModule::EnterBuildingEditorModel>(QEventID::EnterBuildingEditorMode);
    UnRegisterEvent<&GISBuildingPlacementModule::ExitBuildingEditorModel>(QEventID::ExitBuildingEditorMode);
    UnRegisterEvent<&GISBuildingPlacementModule::CancleBuildingEditorModel>(QEventID::CancleBuildingEditorMode);
    UnRegisterEvent<&GISBuildingPlacementModule::CanclePlaceBuilding>(QEventID::CanclePlaceBuilding);
    UnRegisterEvent<&GISBuildingPlacementModule::ToggleBuildingState>(QEventID::ToggleBuildingState);
    UnRegisterEvent<&GISBuildingPlacementModule::FoucsOnFinishedBuild>(QEventID::FoucsOnFinishedBuild);
    UnRegisterEvent<&GISBuildingPlacementModule::RegionIsOccupied>(QEventID::RegionIsOccupied);
    UnRegisterEvent<&GISBuildingPlacementModule::OnSaveBuildingsData>(QEventID::OnSaveBuildingsData);
    // A later tap must not reach a closed module, and restores still loading must stop.
    if (m_TapAction) {
        SendEvent(QEventIDCamera::RemoveRaycastSuccessAction,
            QBody(std::make_shared<CameraRaycastHitActionData>(m_TapAction, "")));
        m_TapAction.reset();
    }
    m_BuildingTimeMachine->Reset();
    m_BuildingTimeMachine = std::make_shared<BuildingTimeMachine>(GetWorld());
    m_BuildingRaycastMachine = std::make_unique<BuildingRaycastMatrix>(GetWorld());
    m_CurBuildingMode = BuildingMode::NORMAL;
    // With this cleared, the next completion of the conditions loads everything anew instead of
    // just announcing the buildings.
    bInit(false);
    bEnabled(true);
    ResetAllInternalConditions();
}

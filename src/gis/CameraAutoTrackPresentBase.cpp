/*
 * Waits for the configuration and the streamed scene, then collects the tunnel objects, finds the
 * camera controller and loads the path prefab, whose root goes to the derived present. Host
 * commands arrive as events, are unpacked here and end in bEnabled, ChangeProgress or ChangeSpeed,
 * or set the path index for the next run. Tunnel models may load before or during a track, so both
 * their load callback and the shading swap go through one map of recorded shaders. Closing cancels
 * loads, unregisters the events and drops the path root, the callbacks and that map.
 */
#include "CameraAutoTrackPresentBase.h"

#include "GisOverlaySupport.h"

#include "app/APICommandData.h"
#include "app/InternalConditionType.h"
#include "app/TagData.h"

#include "framework/ClassExtention.h"
#include "framework/Keystone.h"

#include "services/camera/CameraController.h"
#include "services/camera/CameraManager.h"
#include "services/streaming/DynamicSceneManager.h"
#include "services/streaming/DynamicSceneObject.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderLibrary.h"

#include <cmath>

using Trellis::Runtime::DynamicSceneManager;
using Trellis::Runtime::DynamicSceneObject;

namespace {
constexpr const char* kLitShader = "Pipeline/Lit";

// Euler angles read back from a rotation lie in 0..360; the touch controller wants -180..180.
float SignedAngle(float degrees)
{
    // The remainder keeps the sign of the input, hence a correction on both sides: 350 becomes
    // -10, -190 becomes 170, and 540 becomes 180, which stays as it is.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f)
        a -= 360.0f;
    else if (a < -180.0f)
        a += 360.0f;
    return a;
}
} // namespace

void CameraAutoTrackPresentBase::InitViewModulePresent(OnInitFinished onInitFinished)
{
    AddInternalCondition(InternalConditionType::BIM_CONFIG_LOADED, true);
    AddInternalCondition(InternalConditionType::DYNAMIC_SCENE_LOADED, true);
    RegisterEvent<&CameraAutoTrackPresentBase::APISetCameraAutoTrackEnabled>(QEventID::APISetCameraAutoTrackEnabled);
    RegisterEvent<&CameraAutoTrackPresentBase::APISetCameraAutoTrackProgress>(QEventID::APISetCameraAutoTrackProgress);
    RegisterEvent<&CameraAutoTrackPresentBase::APISetCameraAutoTrackProgressWithTag>(
        QEventID::APISetCameraAutoTrackProgressWithTag);
    RegisterEvent<&CameraAutoTrackPresentBase::APISetCameraAutoTrackPath>(QEventID::APISetCameraAutoTrackPath);
    RegisterEvent<&CameraAutoTrackPresentBase::APISetCameraAutoTrackSpeed>(QEventID::APISetCameraAutoTrackSpeed);
    // This reports only that conditions and events are registered; the path asset is requested
    // later, once both conditions are met.
    if (onInitFinished)
        onInitFinished({});
}

// Each missing piece ends the set-up early. The path asset is then not requested, so
// OnPathAssetLoaded does not run from here.
void CameraAutoTrackPresentBase::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    const QBody* configData = GisOverlaySupport::ConditionData(conditions, InternalConditionType::BIM_CONFIG_LOADED);
    std::shared_ptr<GisConfig> config = configData ? configData->Share<GisConfig>() : nullptr;
    if (ClassExtention::IsNull<GisConfig>(config.get()))
        return;
    if (config->cameraAutoTrack.empty()) {
        engine::LogError("Gis config cameraAutoTrack is null or empty.");
        return;
    }
    // Stored before the remaining steps because the model root lookup, LoadPathAsset and the later
    // jump by tag read it from the member.
    m_Config = config;
    const QBody* streaming = GisOverlaySupport::ConditionData(conditions, InternalConditionType::DYNAMIC_SCENE_LOADED);
    const auto* manager = streaming ? streaming->As<engine::Handle<DynamicSceneManager>>() : nullptr;
    if (ClassExtention::IsNull<DynamicSceneManager>(manager ? manager->Get() : nullptr))
        return;
    engine::Node* root = GisOverlaySupport::FindModelRoot(m_Config.get(), streaming);
    if (!root)
        return;
    CollectTunnelObjects(root);
    Keystone* keystone = Keystone::Instance();
    auto* cameras = keystone ? dynamic_cast<CameraManager*>(keystone->GetManager(int(QMgrID::Camera))) : nullptr;
    CameraController* controller = cameras ? cameras->CurrentCameraController() : nullptr;
    if (ClassExtention::IsNull<::TBGisRoaming>(controller ? controller->TBGisRoaming() : nullptr))
        return;
    // Held weakly, so the present does not keep the controller alive; the helpers below then find
    // null and do nothing.
    m_CameraController = controller->weak_from_this();
    OnSetUp();
    LoadPathAsset();
}

void CameraAutoTrackPresentBase::CollectTunnelObjects(engine::Node* root)
{
    // Starting from an empty list keeps a repeated set-up from listing a tunnel twice.
    ClearTunnelObjects();
    engine::Node* tunnels = root->Find("Model/Tunnels");
    // A model without this node is accepted: the list stays empty and the set-up goes on to the
    // path asset.
    if (!tunnels)
        return;
    engine::Handle<CameraAutoTrackPresentBase> self(this);
    tunnels->Walk([&](engine::Node& node) {
        for (DynamicSceneObject* dso : node.GetComponents<DynamicSceneObject>()) {
            // Bound to this present by a handle and cleared on close: never a closed present.
            dso->OnLoaded = [self](engine::Node* model) {
                if (CameraAutoTrackPresentBase* present = self.Get())
                    present->OnTunnelLoaded(model);
            };
            m_ListTunnelDSO.emplace_back(dso);
        }
    });
}

void CameraAutoTrackPresentBase::ClearTunnelObjects()
{
    // Objects that have been destroyed in the meantime no longer resolve and are skipped; the
    // others lose the callback that refers to this present.
    for (auto& handle : m_ListTunnelDSO)
        if (DynamicSceneObject* dso = handle.Get())
            dso->OnLoaded = nullptr;
    m_ListTunnelDSO.clear();
}

std::vector<std::shared_ptr<engine::Material>> CameraAutoTrackPresentBase::RecordMaterials(engine::Node* model)
{
    std::vector<std::shared_ptr<engine::Material>> materials;
    // Only the first child is looked at. A null model, one without children or one whose first
    // child has no renderer gives an empty list, so callers may pass a tunnel that has not loaded
    // yet.
    engine::Node* first = model && model->ChildCount() > 0 ? model->GetChild(0) : nullptr;
    auto* renderer = first ? first->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer)
        return materials;
    for (const auto& material : renderer->sharedMaterials) {
        if (!material)
            continue;
        // try_emplace keeps the first record. When two tunnels share a material, the second visit
        // may already see the lit shader, and overwriting would lose the shader to go back to.
        m_DictOriginalShader.try_emplace(material, material->GetShader());
        materials.push_back(material);
    }
    return materials;
}

void CameraAutoTrackPresentBase::ApplyShading(engine::Node* model, bool lit)
{
    std::shared_ptr<engine::Shader> litShader = lit ? engine::ShaderLibrary::Find(kLitShader) : nullptr;
    // Recording comes first in both directions, so a material's own shader is in the map before
    // the lit one can replace it.
    for (const auto& material : RecordMaterials(model)) {
        if (lit) {
            // When the lit shader is not found, the materials keep what they have.
            if (litShader)
                material->SetShader(litShader);
        } else if (auto it = m_DictOriginalShader.find(material); it != m_DictOriginalShader.end() && it->second) {
            // Reached only with a recorded shader that is not null; a material recorded without
            // one is left alone.
            material->SetShader(it->second);
        }
    }
}

void CameraAutoTrackPresentBase::OnTunnelLoaded(engine::Node* model)
{
    CameraAutoTrackConfig* path = m_CameraAutoTrackConfig.Get();
    // Outside a track the model keeps its own look and is only recorded. With a current path, a
    // model that streams in during the flight gets the shading that path asks for.
    if (!path) {
        RecordMaterials(model);
        return;
    }
    ApplyShading(model, path->hideGISTunnelProgress);
}

void CameraAutoTrackPresentBase::SetTunnelShading(bool lit)
{
    // Tunnels that have not loaded yet are passed over here and caught up by OnTunnelLoaded.
    for (auto& handle : m_ListTunnelDSO)
        if (DynamicSceneObject* dso = handle.Get())
            ApplyShading(dso->ModelObj(), lit);
}

void CameraAutoTrackPresentBase::LoadPathAsset()
{
    engine::Handle<CameraAutoTrackPresentBase> self(this);
    // A copy, so that the failure message below needs neither the present nor its configuration to
    // be alive still.
    const std::string name = m_Config->cameraAutoTrack;
    LoadPrefabAsync(
        name,
        [self](engine::Node* root) {
            // The load finishes later, when the present may be gone; the handle then gives null
            // and the root is not taken over.
            CameraAutoTrackPresentBase* present = self.Get();
            if (!present || !root)
                return;
            if (engine::Node* old = present->m_PathRoot.Get())
                ObjectExtension::DestroySelf(old);
            present->m_PathRoot = root;
            // The old entries belong to the root being replaced, and OnPathAssetLoaded appends, so
            // the list must be empty before the call.
            present->m_ListCameraAutoTrackConfig.clear();
            present->OnPathAssetLoaded(root);
        },
        [name] { engine::LogError("Load prefab failed! " + name); });
}

void CameraAutoTrackPresentBase::OnClosed()
{
    // Cancelled first, so that a pending load does not bring in a new path root after the old one
    // has been dropped.
    CancelAllLoadingRequest();
    UnRegisterEvent<&CameraAutoTrackPresentBase::APISetCameraAutoTrackEnabled>(QEventID::APISetCameraAutoTrackEnabled);
    UnRegisterEvent<&CameraAutoTrackPresentBase::APISetCameraAutoTrackProgress>(
        QEventID::APISetCameraAutoTrackProgress);
    UnRegisterEvent<&CameraAutoTrackPresentBase::APISetCameraAutoTrackProgressWithTag>(
        QEventID::APISetCameraAutoTrackProgressWithTag);
    UnRegisterEvent<&CameraAutoTrackPresentBase::APISetCameraAutoTrackPath>(QEventID::APISetCameraAutoTrackPath);
    UnRegisterEvent<&CameraAutoTrackPresentBase::APISetCameraAutoTrackSpeed>(QEventID::APISetCameraAutoTrackSpeed);
    StopApproach();
    if (engine::Node* root = m_PathRoot.Get())
        ObjectExtension::DestroySelf(root);
    m_PathRoot.Reset();
    m_ListCameraAutoTrackConfig.clear();
    ClearTunnelObjects();
    // The map holds materials and shaders by shared pointer and would keep them alive until
    // cleared.
    m_DictOriginalShader.clear();
}

void CameraAutoTrackPresentBase::Reply(APICommand command, QBody data)
{
    SendEvent(QEventID::SendCommand, QBody(APICommandData::Allocate(command, std::move(data))));
}

CameraController* CameraAutoTrackPresentBase::Controller() const
{
    // The temporary shared pointer ends with this statement, so the result lasts only while
    // another owner holds the controller. Callers ask again each time and do not store it.
    return m_CameraController.lock().get();
}

::TBGisRoaming* CameraAutoTrackPresentBase::Roaming() const
{
    CameraController* controller = Controller();
    return controller ? controller->TBGisRoaming() : nullptr;
}

engine::Camera* CameraAutoTrackPresentBase::ControllerCamera() const
{
    CameraController* controller = Controller();
    return controller ? controller->Camera() : nullptr;
}

void CameraAutoTrackPresentBase::SetRoamingEnabled(bool enabled)
{
    if (::TBGisRoaming* tb = Roaming())
        tb->SetEnabled(enabled);
}

void CameraAutoTrackPresentBase::SetNearClip(float value)
{
    if (engine::Camera* camera = ControllerCamera())
        camera->nearClipPlane = value;
}

void CameraAutoTrackPresentBase::SyncCameraTransform(const engine::Node& node)
{
    ::TBGisRoaming* tb = Roaming();
    if (!tb)
        return;
    // Only pitch and yaw are handed over, so a roll of the node does not reach the touch
    // controller.
    const glm::vec3 euler = engine::QuatToEuler(node.GetRotation());
    tb->IdealPosition(node.GetPosition());
    tb->IdealPitch(SignedAngle(euler.x));
    tb->IdealYaw(SignedAngle(euler.y));
    // Touch control resumes from here, without smoothing back to where it left off.
    tb->position = node.GetPosition();
    // Read back from the ideal angles, so that current and ideal agree on whatever the setters
    // have stored.
    tb->pitch = tb->IdealPitch();
    tb->yaw = tb->IdealYaw();
}

void CameraAutoTrackPresentBase::StopApproach()
{
    m_ApproachTween.Kill();
    m_ApproachTween = {};
}

void CameraAutoTrackPresentBase::HideTunnelsForFlight()
{
    CameraAutoTrackConfig* path = m_CameraAutoTrackConfig.Get();
    // Without the flag the flight leaves the tunnels as they are and sends no start event;
    // StopTrack tests the same flag for the end event.
    if (!path || !path->hideGISTunnelProgress)
        return;
    SetTunnelShading(true);
    SendEvent(QEventID::CameraAutoTrackStart);
}

bool CameraAutoTrackPresentBase::FirstTouchBegan() const
{
    const engine::Finger* finger = engine::Input::Of(GetWorld()).FindFinger(0);
    return finger && finger->phase == engine::TouchPhase::Began;
}

void CameraAutoTrackPresentBase::APISetCameraAutoTrackEnabled(int, QMsg* msg)
{
    const int* value = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(value))
        return;
    // Any value other than 0 enables, so -1 works like 1.
    bEnabled(*value != 0);
}

void CameraAutoTrackPresentBase::APISetCameraAutoTrackProgress(int, QMsg* msg)
{
    const float* value = msg ? msg->Body.As<float>() : nullptr;
    if (ClassExtention::IsNull<float>(value))
        return;
    ChangeProgress(*value);
}

void CameraAutoTrackPresentBase::APISetCameraAutoTrackProgressWithTag(int, QMsg* msg)
{
    // The tags come from the configuration, so before the set-up has stored it the command ends
    // without a reply.
    if (ClassExtention::IsNull<GisConfig>(m_Config.get()))
        return;
    const std::string* tag = msg ? msg->Body.As<std::string>() : nullptr;
    const std::string text = tag ? *tag : std::string();
    // Names must match exactly, and the first match wins when a name occurs twice.
    for (const TagData& data : m_Config->arrayTagData)
        if (data.name == text) {
            ChangeProgress(data.cameraAutoTrackProgress);
            return;
        }
    engine::LogError("Can not find unit project tag. " + text);
    // Only an unknown tag is answered under this command, with -1; a known one is left to
    // ChangeProgress to answer.
    Reply(APICommand::APISetCameraAutoTrackProgressWithTag, QBody(-1));
}

void CameraAutoTrackPresentBase::APISetCameraAutoTrackPath(int, QMsg* msg)
{
    // Until the path asset has loaded the list is empty, and no index could be checked against it.
    if (!bInit()) {
        engine::LogError("CameraAutoTrack has not been initialized!");
        return;
    }
    const int* value = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(value))
        return;
    // The running track is stopped while the index still names its path. The new path does not
    // start by itself: it waits for the next enable or jump.
    if (bEnabled())
        bEnabled(false);
    int index = *value;
    const int count = int(PathCount());
    if (index < 0 || index >= count) {
        engine::LogError(
            "APISetCameraAutoTrackPath index is out of range! Range between 0 - " + std::to_string(count - 1));
        // The first path stands in for a bad index: with 3 paths, both 3 and -1 select 0. The
        // reply carries the index actually chosen, so the host can see the change.
        index = 0;
    }
    m_PathIndex = index;
    Reply(APICommand::APISetCameraAutoTrackPath, QBody(index));
}

void CameraAutoTrackPresentBase::APISetCameraAutoTrackSpeed(int, QMsg* msg)
{
    const float* value = msg ? msg->Body.As<float>() : nullptr;
    if (ClassExtention::IsNull<float>(value))
        return;
    ChangeSpeed(*value);
}

/*
 * Runs the check view, in which a translucent copy of a picked beam is shown with its steel model
 * in the same pose under a separate camera. The camera and the panel are prepared once the yard
 * model is loaded. EnableCheckMode then validates the picked unit, and StartCheck poses the
 * camera, makes the copy and requests the steel model. DisableCheckMode undoes this, and
 * ClearCheck removes both models along with a pending load. A failed start leads back to the
 * Roaming state one frame later, unless another start succeeds first.
 */
#include "BIMBeamSteelPresent.h"

#include "BIMBeamProgressPresent.h"
#include "BIMBeamRecords.h"
#include "XFSMBIMBeam.h"

#include "app/InternalConditionType.h"

#include "framework/UIMgr.h"

#include "modelgen/PipeHighlightableObject.h"

#include "services/AssetName.h"
#include "services/camera/CameraControllerData.h"
#include "services/camera/TBOrbitExtends.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

#include <glm/gtc/quaternion.hpp>

namespace {

// Searches the active root nodes in turn and accepts a match if the node and all its parents are
// active. A match that is switched off sends the search on to the next root.
engine::Node* FindActiveNode(engine::World& world, std::string_view name)
{
    for (engine::Node* root : world.RootNodes()) {
        if (!root->ActiveInHierarchy())
            continue;
        engine::Node* found = root->GetName() == name ? root : root->FindDeep(name);
        if (found && found->ActiveInHierarchy())
            return found;
    }
    return nullptr;
}

void SetCheckLayer(engine::Node* node)
{
    if (!node)
        return;
    const int layer = node->GetWorld().NameToLayer(BIMBeamSteelPresent::CHECK_LAYER_MASK);
    // A negative number means that the project has no such layer; the node then keeps the layer it
    // has.
    if (layer < 0)
        return;
    // The whole tree: models whose meshes sit on child nodes are drawn by the check camera too.
    node->Walk([layer](engine::Node& n) { n.SetLayer(layer); });
}

} // namespace

void BIMBeamSteelPresent::InitInternalCondition()
{
    AddInternalCondition(InternalConditionType::MODEL_LOAD_SUCCESS, true);
}

// The handlers are member functions with the event signature (id, message); the message or its
// body may be missing, so they check both.
void BIMBeamSteelPresent::InitRegisterEvents()
{
    RegisterEvent<&BIMBeamSteelPresent::EnableCheckMode>(QEventID::EnableCheckMode);
    RegisterEvent<&BIMBeamSteelPresent::HideBeamModel>(QEventID::HideBeamModel);
    RegisterEvent<&BIMBeamSteelPresent::DisableCheckMode>(QEventID::DisableCheckMode);
}

void BIMBeamSteelPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    m_ShaderTransparent = engine::Shader::Find(TRANSPARENT_SHADER);
    if (onInitFinished)
        onInitFinished({});
}

void BIMBeamSteelPresent::OnAllInternalConditionsFinished(InternalConditionMap&)
{
    InitCheckMode();
    engine::Handle<BIMBeamSteelPresent> self(this);
    // The panel can open later than this call, so the callback goes through a handle and gives up
    // if this object is gone by then.
    UIMgr::OpenPanel<UI_CheckMode>(UI_CheckMode::NAME, nullptr, UILevel::Common, [self](IPanel* panel) {
        BIMBeamSteelPresent* present = self.Get();
        auto* check = dynamic_cast<UI_CheckMode*>(panel);
        if (!present || !check)
            return;
        present->m_PanelCheckMode = check;
        // Going back merely requests the Roaming state. The view itself is put back when
        // DisableCheckMode arrives.
        check->BindBackAction([self] {
            if (BIMBeamSteelPresent* p = self.Get())
                p->BackToRoaming();
        });
    });
}

void BIMBeamSteelPresent::InitCheckMode()
{
    // Finds active nodes only, so the check camera has to be switched on in the loaded scene. It
    // is switched off at the end of this method.
    engine::Node* node = FindActiveNode(GetWorld(), CHECK_CAMERA_OBJECT_NAME);
    if (!node)
        return;
    m_CheckCamera = node->GetComponent<engine::Camera>();
    TBOrbitExtends* orbit = node->GetComponent<TBOrbitExtends>();
    // Uses the orbit already on the camera if there is one, so that no second one fights over the
    // same node.
    if (!orbit)
        orbit = node->AddComponent<TBOrbitExtends>();
    orbit->allowPanning = false;
    orbit->clampPitchAngle = false;
    orbit->pinchZoomSensitivity = 0.25f;
    orbit->originalDistance = CHECK_DISTANCE;
    // The current and the ideal angle are set together, leaving no difference for the orbit to
    // close.
    orbit->pitch = orbit->idealPitch = CHECK_PITCH;
    orbit->yaw = orbit->idealYaw = CHECK_YAW;
    m_Orbit = orbit;
    node->SetActive(false);
}

void BIMBeamSteelPresent::EnableCheckMode(int, QMsg* msg)
{
    auto data = msg ? msg->Body.Share<UI_BeamInfoData>() : nullptr;
    // CheckUnit also covers missing data, so data is known to be set once a unit comes back.
    engine::Node* unit = CheckUnit(data.get());
    if (!unit)
        return;
    std::string steelName;
    QueryWisdomBeamPieceInfoResult piece = data->result;
    // The steel model is the same beam at the binding stage: a picked YZL_Z_30_3 asks for
    // YZL_Z_30_1.
    piece.wisdom_beam_piece_status = BeamState::SteelBinding;
    // Without a steel name the check still starts, and shows the translucent copy alone.
    if (!BIMBeamProgressPresent::GetBeamModelName(piece, steelName))
        steelName.clear();
    StartCheck(unit, CHECK_YAW, nullptr, steelName);
}

void BIMBeamSteelPresent::StartCheck(
    engine::Node* unit, float idealYaw, const std::vector<std::string>* lines, const std::string& steelModelName)
{
    // Withdraws a return to Roaming that a failed start in this frame may have left waiting.
    m_bFailedStart = false;
    SendEvent(QEventIDCamera::SetCameraEnabled, std::make_shared<CameraEnabledData>(false));
    const glm::vec3 position = unit->GetPosition();
    if (engine::Camera* camera = m_CheckCamera.Get()) {
        // An orbit that has not started yet takes its first pose from its node.
        camera->GetNode()->SetPosition(position);
        camera->GetNode()->SetRotation(engine::EulerToQuat({ CHECK_PITCH, idealYaw, 0.0f }));
        if (!camera->GetNode()->ActiveSelf())
            camera->GetNode()->SetActive(true);
    }
    if (TBOrbitExtends* orbit = m_Orbit.Get()) {
        // Ideal and current values are both written and then applied, so the view starts at the
        // unit and doesn't travel there from the last one.
        orbit->IdealPosition(position);
        orbit->position = position;
        orbit->IdealDistance(CHECK_DISTANCE);
        // Read back from the orbit and not taken from the constant, so that it equals what the
        // setter stored.
        orbit->distance = orbit->IdealDistance();
        orbit->IdealPitch(CHECK_PITCH);
        orbit->pitch = CHECK_PITCH;
        orbit->IdealYaw(idealYaw);
        orbit->yaw = idealYaw;
        orbit->Apply();
    }
    if (UI_CheckMode* panel = m_PanelCheckMode.Get()) {
        panel->Refresh(lines);
        panel->Show();
    }

    // A copy of a unit still outlined by the picker would carry the outline.
    engine::Node* copy = engine::Instantiate(*unit, nullptr);
    copy->SetName(unit->GetName());
    // Destroyed at once, not at a later point, so the outlines are gone before the materials are
    // changed below.
    for (auto* outline : copy->GetComponentsInChildren<modelgen::PipeHighlightableObject>(true))
        GetWorld().DestroyImmediate(outline);
    copy->SetPosition(position);
    // The copy has no parent, so these local values are its world pose: upright and at scale 1,
    // however the original lies in the yard.
    copy->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    copy->SetLocalScale(glm::vec3(1.0f));
    SetCheckLayer(copy);
    for (engine::MeshRenderer* renderer : copy->GetComponentsInChildren<engine::MeshRenderer>(false))
        for (const std::shared_ptr<engine::Material>& material : renderer->Materials()) {
            if (!material)
                continue;
            if (m_ShaderTransparent)
                material->SetShader(m_ShaderTransparent);
            material->SetColor("_Color", engine::Color { 1.0f, 1.0f, 1.0f, COPY_ALPHA });
        }
    // Must come before the copy is stored and the new load begins, or it would destroy the new
    // copy and cancel its steel model.
    ClearCheck();
    m_CloneModel = copy;

    if (steelModelName.empty())
        return;
    if (!services::IsPlainAssetName(steelModelName)) {
        engine::LogError("Steel model name is not a plain name! " + steelModelName);
        return;
    }
    engine::Handle<BIMBeamSteelPresent> self(this);
    // The request is kept so that ClearCheck can cancel it; both callbacks drop it once the load
    // has ended.
    m_LoadingRequestSteel = LoadPrefabAsync(
        steelModelName,
        [self](engine::Node* model) {
            if (BIMBeamSteelPresent* present = self.Get())
                present->OnSteelModelLoaded(model);
        },
        [self] {
            if (BIMBeamSteelPresent* present = self.Get())
                present->m_LoadingRequestSteel = nullptr;
        });
}

void BIMBeamSteelPresent::OnSteelModelLoaded(engine::Node* model)
{
    m_LoadingRequestSteel = nullptr;
    engine::Node* copy = m_CloneModel.Get();
    if (!model)
        return;
    // The check has ended meanwhile, so nothing would own the loaded model and it is destroyed
    // here.
    if (!copy) {
        GetWorld().Destroy(model);
        return;
    }
    // Takes the pose from the copy and not from the picked unit, so that both models coincide even
    // though the copy was straightened.
    model->SetPosition(copy->GetPosition());
    model->SetRotation(copy->GetRotation());
    model->SetLocalScale(copy->GetLocalScale());
    SetCheckLayer(copy);
    SetCheckLayer(model);
    if (engine::Node* old = m_SteelModel.Get())
        GetWorld().Destroy(old);
    m_SteelModel = model;
}

engine::Node* BIMBeamSteelPresent::CheckUnit(const UI_UnitInfoBaseData* data)
{
    engine::Node* unit = data ? data->unitTransform.Get() : nullptr;
    // A unit without a parent is refused like a missing one.
    if (!unit || !unit->GetParent()) {
        FailCheck("SetCheckModeEnabled data or unitTransform is null!");
        return nullptr;
    }
    if (!m_CheckCamera) {
        FailCheck("Check camera is null!");
        return nullptr;
    }
    return unit;
}

void BIMBeamSteelPresent::FailCheck(const std::string& error)
{
    engine::LogError(error);
    // One waiting return is enough: repeated failures are logged but start no second routine.
    if (m_bFailedStart)
        return;
    m_bFailedStart = true;
    StartRoutine(ReturnNextFrame());
}

engine::Routine BIMBeamSteelPresent::ReturnNextFrame()
{
    co_await engine::NextFrame {};
    // The flag is the only link to the routine. StartCheck, DisableCheckMode and
    // CloseViewModulePresent clear it, and the return is then dropped.
    if (!m_bFailedStart)
        co_return;
    m_bFailedStart = false;
    BackToRoaming();
}

void BIMBeamSteelPresent::CancelSteelLoad()
{
    if (m_LoadingRequestSteel)
        CancelLoadingRequest(m_LoadingRequestSteel);
    m_LoadingRequestSteel = nullptr;
}

void BIMBeamSteelPresent::ClearCheck()
{
    // Cancelled first, so that no steel model arrives for a copy that is about to go.
    CancelSteelLoad();
    if (engine::Node* copy = m_CloneModel.Get())
        GetWorld().Destroy(copy);
    if (engine::Node* steel = m_SteelModel.Get())
        GetWorld().Destroy(steel);
    m_CloneModel.Reset();
    m_SteelModel.Reset();
}

// Can also run when no check was started: the camera, the panel and both models are each tested
// before use.
void BIMBeamSteelPresent::DisableCheckMode(int, QMsg*)
{
    m_bFailedStart = false;
    SendEvent(QEventIDCamera::SetCameraEnabled, std::make_shared<CameraEnabledData>(true));
    if (engine::Camera* camera = m_CheckCamera.Get())
        if (camera->GetNode()->ActiveSelf())
            camera->GetNode()->SetActive(false);
    if (UI_CheckMode* panel = m_PanelCheckMode.Get())
        panel->Hide();
    ClearCheck();
}

void BIMBeamSteelPresent::HideBeamModel(int, QMsg* msg)
{
    // The body must hold a bool: true hides the translucent copy and leaves the steel visible,
    // false shows it again.
    const bool* hide = msg ? msg->Body.As<bool>() : nullptr;
    engine::Node* copy = m_CloneModel.Get();
    if (!hide || !copy)
        return;
    copy->SetActive(!*hide);
}

void BIMBeamSteelPresent::BackToRoaming()
{
    SendEvent(QEventID::ChangeFSMStateBIMBeam, XFSMStateDataBIMBeam::Allocate(XFSMStateBIMBeam::Roaming, QBody()));
}

void BIMBeamSteelPresent::CloseViewModulePresent()
{
    // Lets a routine that is still waiting end without changing the state.
    m_bFailedStart = false;
    ClearCheck();
    UIMgr::ClosePanel(UI_CheckMode::NAME);
    m_PanelCheckMode.Reset();
}

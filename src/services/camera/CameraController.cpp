/*
 * Applies a CameraConfig to a camera of the world and then steers that camera on each Update.
 * SetCameraConfig has to come first: it picks the camera and its touch controller and builds the
 * raycast and axis-move helpers, without which moves log an error and raycast calls do nothing.
 * Update refreshes streaming, adjusts limits and field of view, runs the helpers and lastly lets
 * the touch controller place the camera. Moves and resets go through that touch controller rather
 * than the node. Engine objects are held by handles and tested before use, since they can be gone
 * by then.
 */
#include "CameraController.h"

#include "CameraStreaming.h"
#include "TBOrbitExtends.h"

#include "framework/ClassExtention.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Screen.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr const char* kNoCamera = "Current camera is null! Need set camera config first.";

// Gives hi when lo is above hi, a case in which std::clamp is undefined.
float Clamp(float v, float lo, float hi)
{
    return std::min(std::max(v, lo), hi);
}

// The camera and every camera below it, active or not.
std::vector<engine::Camera*> CamerasOf(engine::Camera* camera)
{
    // The camera is dereferenced at once, so callers test it for null first.
    std::vector<engine::Camera*> list;
    camera->GetNode()->Walk([&](engine::Node& n) {
        for (auto* c : n.GetComponents<engine::Camera>())
            list.push_back(c);
    });
    return list;
}

// Takes the first match under each root. If that node is inactive or has no camera, the search
// goes on with the next root, not with a second match under the same one.
engine::Camera* FindNamedCamera(engine::World& world, const std::string& name)
{
    for (engine::Node* root : world.RootNodes()) {
        engine::Node* found = root->GetName() == name ? root : root->FindDeep(name);
        while (found) {
            if (found->ActiveInHierarchy())
                if (auto* c = found->GetComponent<engine::Camera>())
                    return c;
            found = nullptr; // the first node of that name decides
        }
    }
    return nullptr;
}
} // namespace

// Switches this controller's Update and the touch controller together. SetCameraConfig later takes
// the flag back from the touch controller it selects.
void CameraController::bEnabled(bool enabled)
{
    m_bEnabled = enabled;
    if (auto* tb = m_TBGisRoaming.Get())
        tb->SetEnabled(enabled);
}

// A design height of 1080 on a screen 2160 high gives 0.5. Without a world, a configuration or a
// screen height the ratio is a neutral 1.
float CameraController::GetSensitivityRatio(const CameraConfig* config) const
{
    engine::World* world = engine::World::Current();
    int height = world ? engine::Screen::Of(*world).Height() : 0;
    if (!config || height == 0)
        return 1.0f;
    return config->designHeight / float(height);
}

void CameraController::SetCameraConfig(const std::shared_ptr<CameraConfig>& config)
{
    if (!config) {
        engine::LogError("Camera config is null!");
        return;
    }
    engine::World& world = engine::CurrentWorld();
    engine::Camera* camera = config->cameraObjName.empty() ? nullptr : FindNamedCamera(world, config->cameraObjName);
    // An empty name, or one that leads to no active camera, falls back to the main camera.
    if (!camera)
        camera = engine::Camera::Main(world);
    if (!camera) {
        engine::LogError(kNoCamera);
        return;
    }
    engine::Node* node = camera->GetNode();

    ::TBGisRoaming* tb = nullptr;
    if (config->cameraControlType == CameraControlType::Roaming) {
        // Reusing the component keeps a repeated configuration from stacking a second touch
        // controller on the node.
        tb = node->GetComponent<::TBGisRoaming>();
        if (!tb)
            tb = node->AddComponent<::TBGisRoaming>();
    } else if (config->cameraControlType == CameraControlType::Orbit) {
        tb = node->GetComponent<TBOrbitExtends>();
        if (!tb) {
            node->SetPosition(config->originalPosition);
            auto* orbit = node->AddComponent<TBOrbitExtends>();
            orbit->target = world.CreateNode("TBOrbitExtends");
            orbit->originalDistance = config->originalDistance;
            orbit->minDistance = config->minDistance;
            orbit->maxDistance = config->maxDistance;
            tb = orbit;
        }
    } else {
        // Another type keeps the touch controller of an earlier configuration.
        tb = m_TBGisRoaming.Get();
        if (!tb) {
            engine::LogError("TBGisRoaming is null!");
            return;
        }
    }
    // A replaced touch controller is released from this controller's steering; otherwise two could
    // count as driven by it.
    if (auto* old = m_TBGisRoaming.Get(); old && old != tb)
        old->SetDrivenByController(false);
    // Assigned only after the early returns above, so a refused configuration leaves the earlier
    // camera in charge.
    m_Camera = camera;
    m_TBGisRoaming = tb;
    tb->SetDrivenByController(true);
    m_bEnabled = tb->IsEnabled();

    float s = GetSensitivityRatio(config.get());
    // std::clamp changes the caller's configuration object too, as it is shared.
    config->targetDisplay = std::clamp(config->targetDisplay, 0, 7);
    for (engine::Camera* c : CamerasOf(camera)) {
        c->nearClipPlane = config->nearClipPlane;
        c->farClipPlane = config->farClipPlane;
        c->depthTextureMode = config->depthTextureMode;
        c->targetDisplay = config->targetDisplay;
    }

    tb->clampRange = config->clampRange;
    tb->clampX = config->clampX;
    tb->clampY = config->clampY;
    tb->clampZ = config->clampZ;
    tb->range = config->range.ToBounds();
    tb->clampYawAngle = config->clampYawAngle;
    tb->minYaw = config->minYaw;
    tb->maxYaw = config->maxYaw;
    tb->clampPitchAngle = config->clampPitchAngle;
    tb->minPitch = config->minPitch;
    tb->maxPitch = config->maxPitch;
    tb->yawSensitivity = s * config->yawSensitivity;
    tb->pitchSensitivity = s * config->pitchSensitivity;
    tb->pinchZoomSensitivity = s * config->pinchZoomSensitivity;
    tb->panningSensitivity = s * config->panningSensitivity;
    tb->MinSensitivityRatio(config->minSensitivityRatio);

    // Names on layers 8 and 10 add the bits 256 and 1024 to those already in the mask. Without a
    // list, both mask and interval stay untouched.
    if (config->collisionLayerMask) {
        for (const std::string& name : *config->collisionLayerMask) {
            int layer = world.NameToLayer(name);
            // An unknown layer (-1) has no bit.
            if (layer >= 0 && layer < 32)
                tb->collisionLayerMask |= int(1u << unsigned(layer));
        }
        tb->collisionInterval = config->nearClipPlane * (config->collisionIntervalRatio + 1.0f);
    }

    node->SetPosition(config->originalPosition);
    tb->IdealPosition(config->originalPosition);
    // The angles are pitch about x and yaw about y, with no roll.
    node->SetLocalRotation(engine::EulerToQuat({ config->originalPitch, config->originalYaw, 0.0f }));
    tb->IdealPitch(config->originalPitch);
    tb->IdealYaw(config->originalYaw);
    // The camera starts at the original pose: no smoothing from an earlier (or unset) one, which
    // the touch controller's start would then take as its ideal pose.
    tb->position = tb->IdealPosition();
    tb->pitch = tb->IdealPitch();
    tb->yaw = tb->IdealYaw();

    m_Config = config;

    if (m_CameraRaycast)
        m_CameraRaycast->Dispose();
    // Built with the camera's culling mask at this moment; SetRaycastLayerMask can set another one
    // afterwards.
    m_CameraRaycast = std::make_unique<CameraRaycast>(camera, camera->cullingMask);
    if (m_CameraAxisMove)
        m_CameraAxisMove->Dispose();
    m_CameraAxisMove = std::make_unique<CameraAxisMove>(
        tb, config->axisMoveEnabled, config->axisMoveSpeed, config->axisMoveAccelerate);
    // No real screen is 0 by 0, so the next Update sees a size change and recomputes the field of
    // view if the configuration asks for it.
    m_Width = 0;
    m_Height = 0;
}

void CameraController::Update()
{
    if (!m_bEnabled)
        return;
    AutoRefresh();
    ::TBGisRoaming* tb = m_TBGisRoaming.Get();
    engine::Camera* camera = m_Camera.Get();
    if (m_Config && m_Config->updatePitchByPosY && tb && camera && camera->GetNode()->ActiveInHierarchy()) {
        float S = tb->SensitivityRatio();
        float m = tb->MinSensitivityRatio();
        // With a lowest ratio of 1 the relative height is undefined: the limits stay as they are.
        if (m < 1.0f) {
            // Maps the sensitivity ratio from m..1 to 0..1: with m at 0.2, a ratio of 0.6 gives
            // 0.5.
            float r = (S - m) / (1.0f - m);
            float lo = m_Config->minPitch, hi = m_Config->maxPitch;
            // With configured limits of 20 and 60 and r at 0.5 the lower limit becomes 40; at r of
            // 1 it meets the upper one. The min and max calls keep the bounds in order even if the
            // configuration has them reversed.
            tb->minPitch = Clamp(lo + r * (hi - lo), std::min(lo, hi), std::max(lo, hi));
            tb->IdealPitch(tb->IdealPitch());
            engine::Bounds configured = m_Config->range.ToBounds();
            // The margin shrinks to nothing as r reaches 1. For a range 100 high, a field of view
            // of 60 degrees and r at 0.5 it is 50 * tan(30°), about 28.9.
            float w = (1.0f - r) * configured.Size().y * std::tan(camera->fieldOfView / 2.0f * kDegToRad);
            // Starts from the configured extents, not the current ones, so the margin doesn't pile
            // up from one Update to the next. The vertical extent is kept.
            tb->range.extents = { configured.extents.x + w, tb->range.extents.y, configured.extents.z + w };
        }
    }
    if (m_Config && m_Config->updateFieldOfView && camera) {
        const engine::Screen& screen = engine::Screen::Of(camera->GetWorld());
        // The field of view is recomputed only when the screen size changes, so a value set
        // elsewhere lasts until then.
        if (screen.Width() != m_Width || screen.Height() != m_Height) {
            RefreshFieldOfView(screen.Width(), screen.Height());
            m_Width = screen.Width();
            m_Height = screen.Height();
        }
    }
    if (m_CameraRaycast)
        m_CameraRaycast->Update();
    if (m_CameraAxisMove)
        m_CameraAxisMove->Update();
    // The touch controller places the camera after this step, so taps, keys and moves show at once.
    if (tb && tb->IsActiveAndEnabled())
        tb->ApplyOnce();
}

// Runs from Update and also from the callback set in BindDynamicSceneManager, which does not look
// at m_bEnabled. Even frames are skipped: frame 7 refreshes, frame 8 does not.
void CameraController::AutoRefresh()
{
    engine::Component* dsm = m_DynamicSceneManager.Get();
    if (!dsm || dsm->GetWorld().Time().FrameCount() % 2 == 0)
        return;
    CameraStreaming::Refresh(dsm, GetFocusPosition());
}

glm::vec3 CameraController::GetFocusPosition() const
{
    auto* tb = m_TBGisRoaming.Get();
    return tb ? tb->GetFocusPosition() : glm::vec3(0.0f);
}

float CameraController::GetHeight() const
{
    auto* tb = m_TBGisRoaming.Get();
    return tb ? tb->GetNode()->GetPosition().y : 0.0f;
}

// Height within the configured range, 0 at its bottom and 1 at its top: from 10 to 110, a camera
// at 60 gives 0.5. The result is not clamped, so a camera outside the range goes below 0 or above
// 1. Without a controller, a configuration or any range height it is 1.
float CameraController::GetHeightRatio() const
{
    auto* tb = m_TBGisRoaming.Get();
    if (!tb || !m_Config)
        return 1.0f;
    engine::Bounds range = m_Config->range.ToBounds();
    float h = range.Size().y;
    return h == 0.0f ? 1.0f : (tb->GetNode()->GetPosition().y - range.Min().y) / h;
}

void CameraController::RefreshFieldOfView(int width, int height)
{
    engine::Camera* camera = m_Camera.Get();
    // A zero size has no aspect.
    if (!camera || width <= 0 || height <= 0)
        return;
    // The field of view grows in proportion to height over width, reaching the default at the
    // default ratio; half that ratio gives half the angle. The casts avoid an integer division,
    // which would give 0 on a landscape screen.
    float fov = (float(height) / float(width)) / DEFAULT_SCREEN_RATIO * DEFAULT_FEILD_OF_VIEW;
    for (engine::Camera* c : CamerasOf(camera))
        c->fieldOfView = fov;
}

void CameraController::SetCameraCullingMask(int layer)
{
    engine::Camera* camera = m_Camera.Get();
    if (!camera) {
        engine::LogError("Camera is null! Set camera layer failed! Need set camera config first.");
        return;
    }
    for (engine::Camera* c : CamerasOf(camera))
        c->cullingMask = layer;
}

void CameraController::BindDynamicSceneManager(engine::Component* dsm)
{
    if (!dsm) {
        engine::LogError("Bind DynamicSceneManager is null");
        return;
    }
    // The manager may keep the callback longer than this controller lives, so it gets a weak
    // pointer. This requires the controller to be owned by a shared_ptr; otherwise the lock fails
    // and the callback does nothing.
    std::weak_ptr<CameraController> self = weak_from_this();
    CameraStreaming::SetAutoRefresh(dsm, [self] {
        if (auto controller = self.lock())
            controller->AutoRefresh();
    });
    m_DynamicSceneManager = dsm;
}

void CameraController::BindLODManager(const BindLODData* data)
{
    if (!data) {
        engine::LogError("Bind LODManager failed! bindLODData is null.");
        return;
    }
    // The earlier manager is reset before the new one is stored, while its handle is still known.
    // Data with a null manager therefore just unbinds.
    if (engine::Component* old = m_LODManager.Get())
        CameraStreaming::ResetLOD(old);
    m_LODManager = data->manager;
    engine::Component* lod = m_LODManager.Get();
    if (!lod)
        return;
    std::weak_ptr<CameraController> self = weak_from_this();
    CameraStreaming::InitializeLOD(
        lod, data->arrayLODData.get(),
        [self] {
            auto controller = self.lock();
            // Once the controller is gone, the manager gets height 0 and, from the second
            // callback, the origin.
            return controller ? controller->GetHeight() : 0.0f;
        },
        [self] {
            auto controller = self.lock();
            return controller ? controller->GetFocusPosition() : glm::vec3(0.0f);
        });
}

void CameraController::AddComponentToCamera(const AddComponentData& data)
{
    engine::Camera* camera = m_Camera.Get();
    if (!camera) {
        engine::LogError("Current camera is null! Add component to camera failed! Need set camera config first.");
        return;
    }
    if (!data.find || !data.add) {
        engine::LogError("Type asigned is null");
        return;
    }
    engine::Node& node = *camera->GetNode();
    // An existing component is reused, and OnAdded runs for it just as for a new one, so that
    // action has to cope with repeated calls.
    engine::Component* component = data.find(node);
    if (!component)
        component = data.add(node);
    if (data.OnAdded)
        data.OnAdded(component);
}

// Switches the whole node, so everything below the camera goes on or off with it.
void CameraController::SetCameraEnabled(bool enabled)
{
    if (engine::Camera* camera = m_Camera.Get())
        if (camera->GetNode()->ActiveSelf() != enabled)
            camera->GetNode()->SetActive(enabled);
}

// Lasts until the next SetCameraConfig, which rebuilds the helper from axisMoveEnabled.
void CameraController::SetAxisMoveEnabled(bool enabled)
{
    if (m_CameraAxisMove)
        m_CameraAxisMove->bEnabled(enabled);
}

::TBGisRoaming* CameraController::MoveTarget(const CameraAnimationData* data) const
{
    if (!m_Camera) {
        engine::LogError(kNoCamera);
        return nullptr;
    }
    if (ClassExtention::IsNull<CameraAnimationData>(data))
        return nullptr;
    ::TBGisRoaming* tb = m_TBGisRoaming.Get();
    if (!tb)
        engine::LogError("TBGisRoaming is null!");
    return tb;
}

void CameraController::MoveCameraToPositionZoom(const std::shared_ptr<CameraAnimationData>& data)
{
    ::TBGisRoaming* tb = MoveTarget(data.get());
    if (!tb)
        return;
    // Keeps the caller's object itself, not a copy, so later changes to it show up in
    // MoveToLastCameraPosition.
    if (data->bSaveData)
        m_LastCameraPositionData = data;
    float d = glm::length(m_Camera->GetNode()->GetPosition() - data->position);
    // Picks the zoom limit in steps: the caller's own, else the configured one, else 64. It is
    // then cut to the distance still to travel but never below the final distance. With a
    // configured 50, 30 units to go and a final distance of 40, it goes 50, 30, 40.
    float z = data->maxZoomDistance;
    if (z <= 0.0f)
        z = m_Config && m_Config->maxDistance != 0.0f ? m_Config->maxDistance : 64.0f;
    data->maxZoomDistance = z;
    if (d < z)
        z = d;
    if (data->distance > z)
        z = data->distance;
    data->maxZoomDistance = z;
    tb->MoveCameraToPosition(data->position, data->distance, z, data->onFinished);
}

void CameraController::MoveCameraToPositionDirectly(const std::shared_ptr<CameraAnimationData>& data)
{
    ::TBGisRoaming* tb = MoveTarget(data.get());
    if (!tb)
        return;
    if (data->bSaveData)
        m_LastCameraPositionData = data;
    tb->MoveCameraToPosition(data->position, data->rotation, data->distance, data->time, data->onFinished);
}

void CameraController::SaveCameraPositionData()
{
    ::TBGisRoaming* tb = m_TBGisRoaming.Get();
    if (!tb) {
        engine::LogError("TBGisRoaming is null! Save camera position failed!");
        return;
    }
    auto data = std::make_shared<CameraAnimationData>();
    // Saves the ideal pose, not the current one, so a save during a smoothed movement records
    // where the camera is heading.
    data->position = tb->IdealPosition();
    data->rotation = { tb->IdealPitch(), tb->IdealYaw(), 0.0f };
    // Only an orbit controller has a distance; for a roaming one the field keeps its default.
    if (auto* orbit = dynamic_cast<TBOrbitExtends*>(tb))
        data->distance = orbit->IdealDistance();
    m_LastCameraPositionData = data;
}

void CameraController::MoveToLastCameraPosition()
{
    ::TBGisRoaming* tb = m_TBGisRoaming.Get();
    if (!tb || !m_LastCameraPositionData)
        return;
    // The local copy keeps the data alive even if the move or its callback replaces the saved one.
    // The move takes a fixed time of 1, whatever the data says, and the saved pose stays for
    // further calls.
    auto last = m_LastCameraPositionData;
    tb->MoveCameraToPosition(last->position, last->rotation, last->distance, 1.0f, last->onFinished);
}

void CameraController::ResetCamera()
{
    if (!m_Camera) {
        engine::LogError(kNoCamera);
        return;
    }
    ::TBGisRoaming* tb = m_TBGisRoaming.Get();
    if (!tb || !m_Config) {
        engine::LogError("TBGisRoaming is null!");
        return;
    }
    // Angles from 180 up are turned back by one full circle, 190 becoming -170, which is the same
    // direction. The result is stored in the shared configuration.
    if (m_Config->originalPitch >= 180.0f)
        m_Config->originalPitch -= 360.0f;
    if (m_Config->originalYaw >= 180.0f)
        m_Config->originalYaw -= 360.0f;
    // Only the ideal values are set, unlike in SetCameraConfig, which also sets the current pose.
    tb->IdealPosition(m_Config->originalPosition);
    if (auto* orbit = dynamic_cast<TBOrbitExtends*>(tb))
        orbit->IdealDistance(m_Config->originalDistance);
    tb->IdealPitch(m_Config->originalPitch);
    tb->IdealYaw(m_Config->originalYaw);
}

// This and the other raycast methods below forward to the helper made by SetCameraConfig. Before
// that call, or after Dispose, they are dropped without a log, so actions have to be added after
// the configuration.
void CameraController::AddRaycastSuccessAction(const RaycastHitAction& action)
{
    if (m_CameraRaycast)
        m_CameraRaycast->AddRaycastSuccessAction(action);
}
void CameraController::AddRaycastFailedAction(const RaycastMissAction& action)
{
    if (m_CameraRaycast)
        m_CameraRaycast->AddRaycastFailedAction(action);
}
void CameraController::RemoveRaycastSuccessAction(const RaycastHitAction& action)
{
    if (m_CameraRaycast)
        m_CameraRaycast->RemoveRaycastSuccessAction(action);
}
void CameraController::RemoveRaycastFailedAction(const RaycastMissAction& action)
{
    if (m_CameraRaycast)
        m_CameraRaycast->RemoveRaycastFailedAction(action);
}
void CameraController::RemoveAllRaycastSuccessAction()
{
    if (m_CameraRaycast)
        m_CameraRaycast->RemoveAllRaycastSuccessAction();
}
void CameraController::RemoveAllRaycastFailedAction()
{
    if (m_CameraRaycast)
        m_CameraRaycast->RemoveAllRaycastFailedAction();
}
void CameraController::SetRaycastLayerMask(int layerMask)
{
    if (m_CameraRaycast)
        m_CameraRaycast->SetRaycastLayerMask(layerMask);
}

// Lets go of everything SetCameraConfig and the Bind methods stored; the touch component stays on
// its node. Callbacks that managers still hold do no harm to the state: AutoRefresh returns at
// once, and height and focus come back as zero.
void CameraController::Dispose()
{
    m_LastCameraPositionData.reset();
    m_DynamicSceneManager.Reset();
    m_LODManager.Reset();
    cameraObjName.clear();
    // Has to come before the handle is reset, as the touch controller can't be reached from here
    // afterwards.
    if (auto* tb = m_TBGisRoaming.Get())
        tb->SetDrivenByController(false);
    m_Camera.Reset();
    m_TBGisRoaming.Reset();
    m_Config.reset();
    if (m_CameraRaycast)
        m_CameraRaycast->Dispose();
    m_CameraRaycast.reset();
    if (m_CameraAxisMove)
        m_CameraAxisMove->Dispose();
    m_CameraAxisMove.reset();
}

/*
 * Turns simulation events into changes of the roaming camera: input switches, a toggled top view,
 * and flights to a structure, a position or a path's head. InitViewModulePresent declares two
 * conditions and registers the handlers; once the conditions are met,
 * OnAllInternalConditionsFinished takes the settings and finds the camera the handlers work on. A
 * handler does nothing when the message body has another type or the camera handle is empty.
 * Flights go through FlyTo, which sends an event instead of moving the camera itself.
 */
#include "SimCameraControlPresent.h"

#include "SimConfig.h"

#include "app/InternalConditionType.h"

#include "services/camera/CameraController.h"
#include "services/camera/CameraControllerData.h"
#include "services/camera/CameraManager.h"
#include "services/camera/TBGisRoaming.h"
#include "services/camera/TBOrbitExtends.h"

#include "framework/ClassExtention.h"
#include "framework/Keystone.h"
#include "framework/QEventID.h"
#include "framework/QMsg.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/Camera.h"

using IC = InternalConditionType;

void SimCameraControlPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    AddInternalCondition(IC::BIM_CONFIG_LOADED, true);
    AddInternalCondition(IC::BIM_SCENE_LOADED, true);
    RegisterEvent<&SimCameraControlPresent::SetPanningEnabled>(QEventID::SetPanningEnabled);
    RegisterEvent<&SimCameraControlPresent::SetRatateWithFinger0Enabled>(QEventID::SetRatateWithFinger0Enabled);
    RegisterEvent<&SimCameraControlPresent::SimPitchCamera>(QEventID::SimPitchCamera);
    RegisterEvent<&SimCameraControlPresent::SimMoveCameraToStructure>(QEventID::SimMoveCameraToStructure);
    RegisterEvent<&SimCameraControlPresent::SimMoveCameraToPosition>(QEventID::SimMoveCameraToPosition);
    RegisterEvent<&SimCameraControlPresent::SimMoveCameraToPathHead>(QEventID::SimMoveCameraToPathHead);
    // The callback is optional and runs last, when the conditions and handlers are already in
    // place.
    if (onInitFinished)
        onInitFinished({});
}

void SimCameraControlPresent::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    const InternalConditionData* condition = conditions.get(std::string(IC::BIM_CONFIG_LOADED));
    if (const SimConfig* config = condition ? condition->data.As<SimConfig>() : nullptr) {
        m_CameraLocationDistance = config->cameraLocationDistance;
        m_CameraLocationRotation = config->cameraLocationRotation;
    } else {
        // Without a usable config the distance returns to 400, so a value from an earlier config
        // does not linger.
        m_CameraLocationDistance = DEFAULT_CAMERA_LOCATION_DISTANCE;
    }
    // Emptied before the search, so a failed search leaves no camera rather than the previous one.
    m_TBGisRoaming.Reset();
    Keystone* root = Keystone::Instance();
    // The camera manager takes precedence. The world's main camera is consulted only when there is
    // no manager; a manager without a current controller leaves the handle empty.
    if (auto* cameras = root ? dynamic_cast<CameraManager*>(root->GetManager(int(QMgrID::Camera))) : nullptr) {
        CameraController* controller = cameras->CurrentCameraController();
        m_TBGisRoaming = controller ? controller->TBGisRoaming() : nullptr;
    } else if (engine::Camera* camera = engine::Camera::Main(GetNode()->GetWorld())) {
        m_TBGisRoaming = camera->GetNode()->GetComponent<TBGisRoaming>();
    }
}

void SimCameraControlPresent::CloseViewModulePresent()
{
    m_TBGisRoaming.Reset();
    // With the flag cleared, the first request for the top view after reopening counts as a change
    // and stores a fresh pose.
    m_bPitchCamera = false;
}

void SimCameraControlPresent::SetPanningEnabled(int, QMsg* msg)
{
    // The switch travels as an int, 0 for off and anything else for on. SimPitchCamera expects a
    // bool instead, so senders must match the type per event.
    const int* value = msg ? msg->Body.As<int>() : nullptr;
    if (TBGisRoaming* controller = m_TBGisRoaming.Get(); controller && value)
        controller->allowPanning = *value != 0;
}

void SimCameraControlPresent::SetRatateWithFinger0Enabled(int, QMsg* msg)
{
    const int* value = msg ? msg->Body.As<int>() : nullptr;
    if (TBGisRoaming* controller = m_TBGisRoaming.Get(); controller && value)
        controller->enableRatateWithFinger0 = *value != 0;
}

void SimCameraControlPresent::SimPitchCamera(int, QMsg* msg)
{
    const bool* value = msg ? msg->Body.As<bool>() : nullptr;
    TBGisRoaming* controller = m_TBGisRoaming.Get();
    // A repeated request is dropped. Otherwise a second "true" would store the top view itself as
    // the pose to return to.
    if (ClassExtention::IsNull<bool>(value) || !controller || *value == m_bPitchCamera)
        return;
    m_bPitchCamera = *value;
    if (m_bPitchCamera) {
        // The pose is saved before the move is requested, because the move changes the ideal
        // values read here.
        m_LastPosition = controller->IdealPosition();
        m_LastRotation = { controller->Pitch(), controller->Yaw(), 0.0f };
        // An orbit camera's position is its pivot: coming back needs the distance it stood off.
        auto* orbit = dynamic_cast<TBOrbitExtends*>(controller);
        m_LastDistance = orbit ? orbit->IdealDistance() : 0.0f;
        // Looks at the world origin with the steepest pitch the controller allows, from 0.8 of the
        // range's upper y: a limit of 500 gives a distance of 400. The move takes one second.
        controller->MoveCameraToPosition(glm::vec3(0.0f), { controller->maxPitch, 0.0f, 0.0f },
            controller->range.Max().y * PITCH_HEIGHT_RATIO, PITCH_TIME, nullptr);
    } else {
        controller->MoveCameraToPosition(m_LastPosition, m_LastRotation, m_LastDistance, PITCH_TIME, nullptr);
    }
}

engine::Node* SimCameraControlPresent::FindSceneObject(engine::World& world, const std::string& name)
{
    const std::vector<engine::Node*> roots = world.RootNodes();
    for (engine::Node* root : roots)
        if (root->GetName() == name)
            return root;
    for (engine::Node* root : roots)
        if (engine::Node* found = root->FindDeep(name))
            return found;
    return nullptr;
}

engine::Node* SimCameraControlPresent::FindPath(const QMsg* msg) const
{
    const std::string* tag = msg ? msg->Body.As<std::string>() : nullptr;
    if (ClassExtention::IsNull<std::string>(tag))
        return nullptr;
    engine::Node* path = FindSceneObject(GetNode()->GetWorld(), *tag);
    if (!path) {
        engine::LogError(NOT_FOUND + *tag);
        return nullptr;
    }
    // A path without points, or a missing camera, gives null without a log line. Callers rely on a
    // returned path having at least one child: one divides by the child count, another takes child
    // 0.
    return m_TBGisRoaming && path->ChildCount() > 0 ? path : nullptr;
}

void SimCameraControlPresent::FlyTo(const glm::vec3& target, float distance)
{
    TBGisRoaming* controller = m_TBGisRoaming.Get();
    if (!controller)
        return;
    auto data = std::make_shared<CameraAnimationData>();
    data->position = target;
    // The current ideal pitch and yaw are passed on, so a flight changes place and distance but
    // keeps the viewing direction.
    data->rotation = { controller->IdealPitch(), controller->IdealYaw(), 0.0f };
    data->distance = distance;
    data->bSaveData = false;
    SendEvent(QEventIDCamera::MoveCameraToPositionDirectly, QBody(data));
}

void SimCameraControlPresent::SimMoveCameraToStructure(int, QMsg* msg)
{
    engine::Node* path = FindPath(msg);
    if (!path)
        return;
    glm::vec3 sum(0.0f);
    for (engine::Node* point : path->Children())
        sum += point->GetPosition();
    // The target is the plain mean of the points, not the middle of their extent: points at x 0,
    // 10 and 50 give 20, not 25. Closely spaced points pull the target towards them.
    FlyTo(sum / float(path->ChildCount()), m_CameraLocationDistance);
}

void SimCameraControlPresent::SimMoveCameraToPosition(int, QMsg* msg)
{
    const glm::vec3* position = msg ? msg->Body.As<glm::vec3>() : nullptr;
    if (!ClassExtention::IsNull<glm::vec3>(position))
        FlyTo(*position, POSITION_DISTANCE);
}

void SimCameraControlPresent::SimMoveCameraToPathHead(int, QMsg* msg)
{
    if (engine::Node* path = FindPath(msg))
        FlyTo(path->GetChild(0)->GetPosition(), m_CameraLocationDistance);
}

/*
 * Routes camera events to controllers kept in a map from camera object name to shared controller.
 * A typical handler unpacks the message body, looks up the controller by the name it carries and
 * forwards one call; an unknown name is logged and the event dropped. SetCameraConfig is what
 * fills the map, so it has to come before other events for that name. The current controller is a
 * second shared reference to a map entry, moved by SetCameraConfig and
 * ChangeCurrentCameraController, and a resolution change refreshes that one alone. LateUpdate
 * prunes the map, then steps what remains.
 */
#include "CameraManager.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"

#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/TypeName.h"
#include "engine/World.h"

#include <cmath>

void CameraManager::OnAwake()
{
    using E = QEventIDCamera;
    // Bound to an empty handler, so this event creates nothing; a controller first appears with
    // SetCameraConfig.
    RegisterEvent<&CameraManager::OnInitCamera>(E::InitCamera);
    RegisterEvent<&CameraManager::OnSetCameraConfig>(E::SetCameraConfig);
    RegisterEvent<&CameraManager::OnChangeScreenResolution>(E::ChangeScreenResolution);
    RegisterEvent<&CameraManager::OnBindDynamicSceneManager>(E::BindDynamicSceneManager);
    RegisterEvent<&CameraManager::OnMoveCameraToPositionZoom>(E::MoveCameraToPositionZoom);
    RegisterEvent<&CameraManager::OnMoveCameraToPositionDirectly>(E::MoveCameraToPositionDirectly);
    RegisterEvent<&CameraManager::OnResetCamera>(E::ResetCamera);
    RegisterEvent<&CameraManager::OnAddRaycastSuccessAction>(E::AddRaycastSuccessAction);
    RegisterEvent<&CameraManager::OnAddRaycastFailedAction>(E::AddRaycastFailedAction);
    RegisterEvent<&CameraManager::OnRemoveRaycastSuccessAction>(E::RemoveRaycastSuccessAction);
    RegisterEvent<&CameraManager::OnRemoveRaycastFailedAction>(E::RemoveRaycastFailedAction);
    RegisterEvent<&CameraManager::OnRemoveAllRaycastSuccessAction>(E::RemoveAllRaycastSuccessAction);
    RegisterEvent<&CameraManager::OnRemoveAllRaycastFailedAction>(E::RemoveAllRaycastFailedAction);
    RegisterEvent<&CameraManager::OnSetRaycastLayerMask>(E::SetRaycastLayerMask);
    RegisterEvent<&CameraManager::OnAddComponentToCamera>(E::AddComponentToCamera);
    RegisterEvent<&CameraManager::OnSetCameraEnabled>(E::SetCameraEnabled);
    RegisterEvent<&CameraManager::OnSetCameraControlEnabled>(E::SetCameraControlEnabled);
    RegisterEvent<&CameraManager::OnMoveToLastCameraPosition>(E::MoveToLastCameraPosition);
    RegisterEvent<&CameraManager::OnSaveCameraPositionData>(E::SaveCameraPositionData);
    RegisterEvent<&CameraManager::OnBindLODManager>(E::BindLODManager);
    RegisterEvent<&CameraManager::OnChangeCurrentCameraController>(E::ChangeCurrentCameraController);
    RegisterEvent<&CameraManager::OnSetAxisMoveEnabled>(E::SetAxisMoveEnabled);
    RegisterEvent<&CameraManager::OnSetCameraCullingMask>(E::SetCameraCullingMask);
}

// The fallback is stored, so the resolution handler, which reads the field directly, sees it from
// then on. The returned pointer does not own the controller: fetch it again each time, since
// LateUpdate may drop the controller behind it.
CameraController* CameraManager::CurrentCameraController()
{
    if (!m_CurrentCameraController) {
        if (auto* fallback = m_DictCameraController.get(std::string()))
            m_CurrentCameraController = *fallback;
    }
    if (!m_CurrentCameraController)
        engine::LogError("No camera controllers found!");
    return m_CurrentCameraController.get();
}

// The empty string is an ordinary key here, not a wildcard. A miss returns null after the log, and
// callers have to test for it.
CameraController* CameraManager::GetCameraController(const std::string& cameraObjName)
{
    if (auto* found = m_DictCameraController.get(cameraObjName))
        return found->get();
    engine::LogError("Camera is not found! " + cameraObjName);
    return nullptr;
}

// Null data yields null and does not fall back to the "" controller; only a record whose name is
// empty reaches that one.
CameraController* CameraManager::GetCameraController(const CameraControllerData* data)
{
    if (ClassExtention::IsNull<CameraControllerData>(data, "Get camera controller failed!"))
        return nullptr;
    return GetCameraController(data->cameraObjName);
}

// The pointers are borrowed from the map, in its iteration order, and hold only until an entry is
// dropped.
std::vector<CameraController*> CameraManager::GetAllCameraController() const
{
    std::vector<CameraController*> all;
    for (const auto& [name, controller] : m_DictCameraController)
        all.push_back(controller.get());
    return all;
}

void CameraManager::LateUpdate()
{
    // Names are gathered first because erasing inside the loop over the map would disturb its
    // iteration.
    std::vector<std::string> gone;
    for (const auto& [name, controller] : m_DictCameraController)
        if (!controller->Camera())
            gone.push_back(name);
    for (const std::string& name : gone) {
        auto it = m_DictCameraController.find(name);
        // This extra reference keeps the controller alive past the erase, so it can still be
        // compared with the current one below.
        std::shared_ptr<CameraController> controller = it->second;
        controller->Dispose();
        m_DictCameraController.erase(name);
        // A dropped current controller is forgotten, so the "" controller stands in.
        if (m_CurrentCameraController == controller)
            m_CurrentCameraController.reset();
    }
    // Over a copy: a step may send camera events that add controllers.
    std::vector<std::shared_ptr<CameraController>> controllers;
    // The copied shared pointers also keep each controller alive until its step is over, even if
    // the map changes meanwhile.
    for (const auto& [name, controller] : m_DictCameraController)
        controllers.push_back(controller);
    for (const auto& controller : controllers)
        controller->Update();
}

// Used by events that carry only a name. A missing message or a body that is not a string still
// addresses the "" controller, unlike Addressed, which drops such an event.
CameraController* CameraManager::NamedByString(QMsg* msg)
{
    const std::string* name = msg ? msg->Body.As<std::string>() : nullptr;
    return GetCameraController(name ? *name : std::string());
}

// Works for any record with a cameraObjName, whether or not it derives from CameraControllerData;
// BindLODData does not. The body is set before the lookup, so a non-null return guarantees a
// non-null body and handlers may dereference it without a second test. With a null return the body
// may be either.
template <class T> CameraController* CameraManager::Addressed(QMsg* msg, T*& body)
{
    body = msg ? msg->Body.As<T>() : nullptr;
    if (ClassExtention::IsNull<T>(body))
        return nullptr;
    return GetCameraController(body->cameraObjName);
}

// A known name keeps its controller object and is given the new config; an unknown name gets a new
// controller. Either way it ends up current, so configuring a second camera also redirects later
// resolution changes to it.
void CameraManager::OnSetCameraConfig(int, QMsg* msg)
{
    // Share is used because the controller takes the config as a shared pointer and can hold it
    // beyond this event.
    std::shared_ptr<CameraConfig> config = msg ? msg->Body.Share<CameraConfig>() : nullptr;
    if (ClassExtention::IsNull<CameraConfig>(config))
        return;
    std::shared_ptr<CameraController> controller;
    if (auto* found = m_DictCameraController.get(config->cameraObjName)) {
        controller = *found;
    } else {
        controller = std::make_shared<CameraController>(config->cameraObjName);
        // Inserted before it is configured, so an event sent during SetCameraConfig can already
        // find it by name.
        m_DictCameraController.insert(config->cameraObjName, controller);
    }
    controller->SetCameraConfig(config);
    m_CurrentCameraController = controller;
}

// Accepts a ScreenResolutionData, or a glm::vec2 that counts as scale 1; any other body is
// dropped. Width and height are multiplied by the scale and cut to whole pixels, then given to
// both the screen and the current controller.
void CameraManager::OnChangeScreenResolution(int, QMsg* msg)
{
    // Reads the field rather than calling CurrentCameraController, so the "" controller does not
    // stand in here.
    CameraController* current = m_CurrentCameraController.get();
    if (!current || !current->Camera()) {
        engine::LogError("Current camera controller is null! Need set camera config first.");
        return;
    }
    int width = 0, height = 0;
    float scale = 1.0f;
    bool fromRecord = false;
    const ScreenResolutionData* data = msg ? msg->Body.As<ScreenResolutionData>() : nullptr;
    if (!ClassExtention::IsNull<ScreenResolutionData>(data, "Transform to the type Vector2.")) {
        width = data->width;
        height = data->height;
        scale = data->scale;
        fromRecord = true;
    } else if (const glm::vec2* v = msg ? msg->Body.As<glm::vec2>() : nullptr) {
        // Converting a NaN or an out-of-range float to int is undefined in C++, so these values
        // are turned away first. The 2e9 limit lies just under the int maximum of 2147483647.
        if (!std::isfinite(v->x) || !std::isfinite(v->y) || std::abs(v->x) > 2e9f || std::abs(v->y) > 2e9f)
            return;
        width = int(v->x);
        height = int(v->y);
    } else {
        return;
    }
    // A NaN scale fails this comparison too and ends in the error below, as do zero and negative
    // sizes.
    if (scale > 0.0f && width > 0 && height > 0) {
        // Worked in double, which represents every int exactly, so the range test holds at its
        // upper limit. Scale 0.5 on 1921 x 1080 gives 960.5 and 540, cut to 960 x 540; scale 0.5
        // on a width of 1 gives 0 and is refused.
        double w = std::trunc(double(scale) * width), h = std::trunc(double(scale) * height);
        // A scaled size below one pixel or beyond the int range is no size.
        if (w >= 1.0 && h >= 1.0 && w <= 2147483647.0 && h <= 2147483647.0) {
            width = int(w);
            height = int(h);
            engine::LogInfo("Change screen resolution to " + std::to_string(width) + " : " + std::to_string(height));
            engine::Screen::Of(GetWorld()).SetResolution(width, height);
            current->RefreshFieldOfView(width, height);
            return;
        }
    }
    std::string text = "ChangeScreenResolution : Width or Height or Scale must be greater than 0! ";
    if (fromRecord)
        text += engine::FullTypeName<ScreenResolutionData>();
    engine::LogError(text);
}

void CameraManager::OnBindDynamicSceneManager(int, QMsg* msg)
{
    DynamicSceneManagerData* body = nullptr;
    if (CameraController* c = Addressed(msg, body))
        c->BindDynamicSceneManager(body->dsm.Get());
}

void CameraManager::OnMoveCameraToPositionZoom(int, QMsg* msg)
{
    // Taken as a shared pointer because the controller's move call expects one; the request can
    // then outlive the message, along with its onFinished callback.
    auto data = msg ? msg->Body.Share<CameraAnimationData>() : nullptr;
    if (ClassExtention::IsNull<CameraAnimationData>(data))
        return;
    if (CameraController* c = GetCameraController(data->cameraObjName))
        c->MoveCameraToPositionZoom(data);
}

void CameraManager::OnMoveCameraToPositionDirectly(int, QMsg* msg)
{
    auto data = msg ? msg->Body.Share<CameraAnimationData>() : nullptr;
    if (ClassExtention::IsNull<CameraAnimationData>(data))
        return;
    if (CameraController* c = GetCameraController(data->cameraObjName))
        c->MoveCameraToPositionDirectly(data);
}

void CameraManager::OnResetCamera(int, QMsg* msg)
{
    if (CameraController* c = NamedByString(msg))
        c->ResetCamera();
}

void CameraManager::OnAddRaycastSuccessAction(int, QMsg* msg)
{
    CameraRaycastHitActionData* body = nullptr;
    if (CameraController* c = Addressed(msg, body))
        c->AddRaycastSuccessAction(body->action);
}

void CameraManager::OnAddRaycastFailedAction(int, QMsg* msg)
{
    CameraActionData* body = nullptr;
    if (CameraController* c = Addressed(msg, body))
        c->AddRaycastFailedAction(body->action);
}

void CameraManager::OnRemoveRaycastSuccessAction(int, QMsg* msg)
{
    CameraRaycastHitActionData* body = nullptr;
    if (CameraController* c = Addressed(msg, body))
        c->RemoveRaycastSuccessAction(body->action);
}

void CameraManager::OnRemoveRaycastFailedAction(int, QMsg* msg)
{
    CameraActionData* body = nullptr;
    if (CameraController* c = Addressed(msg, body))
        c->RemoveRaycastFailedAction(body->action);
}

void CameraManager::OnRemoveAllRaycastSuccessAction(int, QMsg* msg)
{
    if (CameraController* c = NamedByString(msg))
        c->RemoveAllRaycastSuccessAction();
}

void CameraManager::OnRemoveAllRaycastFailedAction(int, QMsg* msg)
{
    if (CameraController* c = NamedByString(msg))
        c->RemoveAllRaycastFailedAction();
}

void CameraManager::OnSetRaycastLayerMask(int, QMsg* msg)
{
    RaycastLayerMaskData* body = nullptr;
    if (CameraController* c = Addressed(msg, body))
        c->SetRaycastLayerMask(body->layerMask);
}

void CameraManager::OnAddComponentToCamera(int, QMsg* msg)
{
    AddComponentData* body = nullptr;
    if (CameraController* c = Addressed(msg, body))
        c->AddComponentToCamera(*body);
}

void CameraManager::OnSetCameraEnabled(int, QMsg* msg)
{
    CameraEnabledData* body = nullptr;
    if (CameraController* c = Addressed(msg, body))
        c->SetCameraEnabled(body->enabled);
}

// Shares its body type with OnSetCameraEnabled but goes through bEnabled, the same switch that
// OnChangeCurrentCameraController flips.
void CameraManager::OnSetCameraControlEnabled(int, QMsg* msg)
{
    CameraEnabledData* body = nullptr;
    if (CameraController* c = Addressed(msg, body))
        c->bEnabled(body->enabled);
}

void CameraManager::OnMoveToLastCameraPosition(int, QMsg* msg)
{
    if (CameraController* c = NamedByString(msg))
        c->MoveToLastCameraPosition();
}

void CameraManager::OnSaveCameraPositionData(int, QMsg* msg)
{
    if (CameraController* c = NamedByString(msg))
        c->SaveCameraPositionData();
}

void CameraManager::OnBindLODManager(int, QMsg* msg)
{
    BindLODData* body = nullptr;
    if (CameraController* c = Addressed(msg, body))
        c->BindLODManager(body);
}

// Makes the named controller current and leaves it the enabled one among those that have a touch
// controller. An unknown name returns before anything is switched, so the previous state stays
// whole.
void CameraManager::OnChangeCurrentCameraController(int, QMsg* msg)
{
    const std::string* text = msg ? msg->Body.As<std::string>() : nullptr;
    std::string name = text ? *text : std::string();
    CameraController* target = GetCameraController(name);
    if (!target)
        return;
    // Controllers without a touch controller are passed over and keep their flag. Those switched
    // off stay in the map and still get their frame step.
    for (const auto& [key, controller] : m_DictCameraController)
        if (key != name && controller->TBGisRoaming())
            controller->bEnabled(false);
    target->bEnabled(true);
    // Looked up again because the map holds the shared pointer, while target is only a raw one.
    // The entry exists, as the lookup above found it.
    m_CurrentCameraController = *m_DictCameraController.get(name);
}

void CameraManager::OnSetAxisMoveEnabled(int, QMsg* msg)
{
    CameraEnabledData* body = nullptr;
    if (CameraController* c = Addressed(msg, body))
        c->SetAxisMoveEnabled(body->enabled);
}

void CameraManager::OnSetCameraCullingMask(int, QMsg* msg)
{
    CameraIndexData* body = nullptr;
    if (CameraController* c = Addressed(msg, body))
        c->SetCameraCullingMask(body->index);
}

#pragma once
// The camera manager (8000): one CameraController per camera object name, made by the first
// configuration for that name; turns the camera events 8000 to 8022 into controller calls and
// runs every controller's frame step in the late pass, after dropping those whose camera is gone.

#include "CameraController.h"

#include "framework/OrderedMap.h"
#include "framework/QMgrBehaviour.h"

#include <memory>
#include <string>
#include <vector>

class CameraManager : public QMgrBehaviour {
public:
    static constexpr float DEFAULT_SCREEN_RATIO = 0.5625f;
    static constexpr float DEFAULT_FEILD_OF_VIEW = 60.0f;

    int ManagerId() const override { return int(QMgrID::Camera); }
    void OnAwake() override;

    // The current controller; else the "" one, which becomes current; else none (logged).
    CameraController* CurrentCameraController();
    CameraController* GetCameraController(const std::string& cameraObjName);
    CameraController* GetCameraController(const CameraControllerData* data);
    std::vector<CameraController*> GetAllCameraController() const;

protected:
    void LateUpdate() override;

private:
    // The controller an event addresses: a string body names it, any other body means "".
    CameraController* NamedByString(QMsg* msg);
    template <class T> CameraController* Addressed(QMsg* msg, T*& body);

    void OnInitCamera(int, QMsg*) { }
    void OnSetCameraConfig(int, QMsg* msg);
    void OnChangeScreenResolution(int, QMsg* msg);
    void OnBindDynamicSceneManager(int, QMsg* msg);
    void OnMoveCameraToPositionZoom(int, QMsg* msg);
    void OnMoveCameraToPositionDirectly(int, QMsg* msg);
    void OnResetCamera(int, QMsg* msg);
    void OnAddRaycastSuccessAction(int, QMsg* msg);
    void OnAddRaycastFailedAction(int, QMsg* msg);
    void OnRemoveRaycastSuccessAction(int, QMsg* msg);
    void OnRemoveRaycastFailedAction(int, QMsg* msg);
    void OnRemoveAllRaycastSuccessAction(int, QMsg* msg);
    void OnRemoveAllRaycastFailedAction(int, QMsg* msg);
    void OnSetRaycastLayerMask(int, QMsg* msg);
    void OnAddComponentToCamera(int, QMsg* msg);
    void OnSetCameraEnabled(int, QMsg* msg);
    void OnSetCameraControlEnabled(int, QMsg* msg);
    void OnMoveToLastCameraPosition(int, QMsg* msg);
    void OnSaveCameraPositionData(int, QMsg* msg);
    void OnBindLODManager(int, QMsg* msg);
    void OnChangeCurrentCameraController(int, QMsg* msg);
    void OnSetAxisMoveEnabled(int, QMsg* msg);
    void OnSetCameraCullingMask(int, QMsg* msg);

    std::shared_ptr<CameraController> m_CurrentCameraController;
    OrderedMap<std::string, std::shared_ptr<CameraController>> m_DictCameraController;
};

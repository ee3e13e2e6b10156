#pragma once
// Binds one camera to its touch controller and applies a CameraConfig to both; runs the tap ray
// caster, the keyboard axis move, streaming refresh at the focus point, pitch by height and the
// field of view in its frame step, and carries out camera move requests. Made by CameraManager,
// one per camera object name.

#include "CameraAxisMove.h"
#include "CameraConfig.h"
#include "CameraControllerData.h"
#include "CameraRaycast.h"
#include "TBGisRoaming.h"

#include "engine/Object.h"
#include "engine/render/Camera.h"

#include <memory>
#include <string>

class CameraController : public std::enable_shared_from_this<CameraController> {
public:
    static constexpr float DEFAULT_SCREEN_RATIO = 0.5625f;
    static constexpr float DEFAULT_FEILD_OF_VIEW = 60.0f;

    explicit CameraController(std::string name)
        : cameraObjName(std::move(name))
    {
    }

    std::string cameraObjName;

    engine::Camera* Camera() const { return m_Camera.Get(); }
    ::TBGisRoaming* TBGisRoaming() const { return m_TBGisRoaming.Get(); }
    const std::shared_ptr<CameraConfig>& Config() const { return m_Config; }
    bool bEnabled() const { return m_bEnabled; }
    void bEnabled(bool enabled);
    CameraRaycast* Raycast() const { return m_CameraRaycast.get(); }
    CameraAxisMove* AxisMove() const { return m_CameraAxisMove.get(); }
    const std::shared_ptr<CameraAnimationData>& LastCameraPositionData() const { return m_LastCameraPositionData; }

    void SetCameraConfig(const std::shared_ptr<CameraConfig>& config);
    void Update();
    void AutoRefresh();
    glm::vec3 GetFocusPosition() const;
    float GetHeight() const;
    float GetHeightRatio() const;
    float GetSensitivityRatio(const CameraConfig* config) const;
    void RefreshFieldOfView(int width, int height);
    void SetCameraCullingMask(int layer);
    void BindDynamicSceneManager(engine::Component* dsm);
    void BindLODManager(const BindLODData* data);
    void AddComponentToCamera(const AddComponentData& data);
    void SetCameraEnabled(bool enabled);
    void SetAxisMoveEnabled(bool enabled);
    void MoveCameraToPositionZoom(const std::shared_ptr<CameraAnimationData>& data);
    void MoveCameraToPositionDirectly(const std::shared_ptr<CameraAnimationData>& data);
    void SaveCameraPositionData();
    void MoveToLastCameraPosition();
    void ResetCamera();

    void AddRaycastSuccessAction(const RaycastHitAction& action);
    void AddRaycastFailedAction(const RaycastMissAction& action);
    void RemoveRaycastSuccessAction(const RaycastHitAction& action);
    void RemoveRaycastFailedAction(const RaycastMissAction& action);
    void RemoveAllRaycastSuccessAction();
    void RemoveAllRaycastFailedAction();
    void SetRaycastLayerMask(int layerMask);

    void Dispose();

private:
    // The three checks of a move; the touch controller, or none (logged).
    ::TBGisRoaming* MoveTarget(const CameraAnimationData* data) const;

    engine::Handle<engine::Camera> m_Camera;
    engine::Handle<::TBGisRoaming> m_TBGisRoaming;
    std::shared_ptr<CameraConfig> m_Config;
    engine::Handle<engine::Component> m_DynamicSceneManager;
    engine::Handle<engine::Component> m_LODManager;
    std::shared_ptr<CameraAnimationData> m_LastCameraPositionData;
    bool m_bEnabled = true;
    std::unique_ptr<CameraRaycast> m_CameraRaycast;
    std::unique_ptr<CameraAxisMove> m_CameraAxisMove;
    int m_Width = 0;
    int m_Height = 0;
};

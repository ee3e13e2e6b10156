#pragma once
// What both auto-track presents of the GIS view share: the set-up from the view's conditions, the
// host commands 9085 to 9089, the tunnel shading swap, the touch controller's hand-over, the
// approach's bookkeeping, the jump by tag, the path choice and the close. The presents fly the
// camera; everything runs on the main thread.

#include "CameraAutoTrackConfig.h"
#include "GisConfig.h"

#include "app/APICommand.h"

#include "framework/QEventID.h"
#include "framework/QMsg.h"
#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CameraController;
class TBGisRoaming;

namespace engine {
class Camera;
class Material;
class Node;
class Shader;
}

namespace Trellis::Runtime {
class DynamicSceneObject;
}

class CameraAutoTrackPresentBase : public QViewModulePresentEnabledBase {
public:
    static constexpr float CAMERA_AUTO_TRACK_NEAR_CLIP = 1.0f;
    static constexpr float APPROACH_TIME = 2.0f;

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void Refresh(QBody) override { }
    void OnClosed() override;

    bool IsRunning() const { return m_IsRunning; }
    int PathIndex() const { return m_PathIndex; }
    float Speed() const { return m_Speed; }
    float StartProgress() const { return m_StartProgress; }
    CameraAutoTrackConfig* CurrentPath() const { return m_CameraAutoTrackConfig.Get(); }
    engine::Node* PathRoot() const { return m_PathRoot.Get(); }
    size_t PathCount() const { return m_ListCameraAutoTrackConfig.size(); }
    size_t TunnelObjectCount() const { return m_ListTunnelDSO.size(); }

protected:
    // The path asset has loaded: take its paths, reply 1303 and mark the present initialised.
    virtual void OnPathAssetLoaded(engine::Node* root) = 0;
    // Event 9086 and the jump by tag.
    virtual void ChangeProgress(float fraction) = 0;
    virtual void ChangeSpeed(float speed) = 0;
    // After the shared set-up steps, before the path asset loads.
    virtual void OnSetUp() { }

    void Reply(APICommand command, QBody data = {});
    CameraController* Controller() const;
    ::TBGisRoaming* Roaming() const;
    engine::Camera* ControllerCamera() const;
    void SetRoamingEnabled(bool enabled);
    void SetNearClip(float value);
    // Copies the node's pose into the touch controller's target (and current) pose.
    void SyncCameraTransform(const engine::Node& node);
    // The tunnels' materials: the lit shader (each one's own recorded first) or back.
    void SetTunnelShading(bool lit);
    void StopApproach();
    // Hides the tunnels when the current path asks to (9090).
    void HideTunnelsForFlight();
    // The track's common stop: touch control back and 8006 when running, the near clip, the
    // tunnels back (9091), no current path, reply 1300 with 0. before runs first when running.
    template <class F> void StopTrack(F&& before);
    // A touch beginning with the first finger this frame.
    bool FirstTouchBegan() const;

    std::shared_ptr<GisConfig> m_Config;
    engine::Handle<CameraAutoTrackConfig> m_CameraAutoTrackConfig;
    engine::Handle<engine::Node> m_PathRoot;
    bool m_IsRunning = false;
    std::weak_ptr<CameraController> m_CameraController;
    int m_PathIndex = 0;
    float m_StartProgress = 0.0f;
    float m_Speed = 1.0f;
    std::vector<engine::Handle<CameraAutoTrackConfig>> m_ListCameraAutoTrackConfig;
    std::vector<engine::Handle<Trellis::Runtime::DynamicSceneObject>> m_ListTunnelDSO;
    std::map<std::shared_ptr<engine::Material>, std::shared_ptr<engine::Shader>> m_DictOriginalShader;
    engine::Sequence m_ApproachTween;
    bool m_State = true; // idle

private:
    void APISetCameraAutoTrackEnabled(int, QMsg* msg);
    void APISetCameraAutoTrackProgress(int, QMsg* msg);
    void APISetCameraAutoTrackProgressWithTag(int, QMsg* msg);
    void APISetCameraAutoTrackPath(int, QMsg* msg);
    void APISetCameraAutoTrackSpeed(int, QMsg* msg);
    void CollectTunnelObjects(engine::Node* root);
    void OnTunnelLoaded(engine::Node* model);
    // The shared materials of the model's first child's mesh renderer, each shader recorded once.
    std::vector<std::shared_ptr<engine::Material>> RecordMaterials(engine::Node* model);
    void ApplyShading(engine::Node* model, bool lit);
    void ClearTunnelObjects();
    void LoadPathAsset();
};

template <class F> void CameraAutoTrackPresentBase::StopTrack(F&& before)
{
    CameraAutoTrackConfig* path = m_CameraAutoTrackConfig.Get();
    if (!path)
        return;
    if (m_IsRunning) {
        before();
        StopApproach();
        m_IsRunning = false;
        m_StartProgress = 0.0f;
        SetRoamingEnabled(true);
        SendEvent(QEventIDCamera::ResetCamera);
    }
    m_State = true;
    if (m_Config)
        SetNearClip(m_Config->cameraConfig.nearClipPlane);
    if (path->hideGISTunnelProgress) {
        SetTunnelShading(false);
        SendEvent(QEventID::CameraAutoTrackEnd);
    }
    m_CameraAutoTrackConfig.Reset();
    Reply(APICommand::APISetCameraAutoTrackEnabled, QBody(0));
}

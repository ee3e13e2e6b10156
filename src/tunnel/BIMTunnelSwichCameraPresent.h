#pragma once
// Moves the camera to one of three presets of a sub-unit (0 overview, 1 near the face, 2 inside
// at the face): first when the tunnel has been built (then host reply 3001 with the state), again
// on 11043 (host 3001: the preset), 11044 (host 3005: the sub-unit) and 4006 (the device turned:
// the landscape or the portrait distance).

#include "BIMTunnelSwichCameraPresentData.h"

#include "framework/QViewModulePresentBase.h"

#include <memory>

class BIMTunnelSwichCameraPresent : public QViewModulePresentBase {
public:
    static constexpr float PORTARITSCALEVALUE = 1.5f;

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitRegisterEvents() override;
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody data) override;
    void CloseViewModulePresent() override;

    void MoveCameraPos(int cameraState, int subTunnelID, bool isLandScreen);

    int CurrentCameraState() const { return m_CurrentCameraState; }
    int SubTunnelID() const { return m_SubTunnelID; }
    bool IsLandScape() const { return m_IsLandScape; }

private:
    void ResetTunnelSwitchCamera(int, QMsg* msg);
    void SwitchSubTunnelSwitchCamera(int, QMsg* msg);
    void ChangeScreenOrientationInsideEvent(int, QMsg* msg);

    std::shared_ptr<BIMTunnelSwichCameraPresentData> m_CData;
    int m_CurrentCameraState = 1;
    int m_SubTunnelID = -1;
    bool m_IsLandScape = true;
};

/*
 * Turns a preset number, a sub-unit id and the screen orientation into one camera move event.
 * Refresh stores the data record, sets those three values from the configuration and the screen,
 * and reports the state to the host. The event handlers then change the remembered values and go
 * back through MoveCameraPos, which reads the shared record and sends the move. Without a record
 * MoveCameraPos logs and returns, which holds before the first Refresh and again after
 * CloseViewModulePresent.
 */
#include "BIMTunnelSwichCameraPresent.h"

#include "TunnelText.h"

#include "app/APICommand.h"
#include "app/APICommandData.h"

#include "framework/ClassExtention.h"
#include "framework/QEventID.h"

#include "services/camera/CameraControllerData.h"

#include "engine/Log.h"
#include "engine/Screen.h"

namespace {

// Takes a plain int because the orientation arrives either as the engine's enum or as a number.
// Whatever is not one of the two portrait values counts as landscape, unknown values included.
bool IsLandscape(int orientation)
{
    return orientation != int(engine::ScreenOrientation::Portrait)
        && orientation != int(engine::ScreenOrientation::PortraitUpsideDown);
}

// The decimal integer a host text carries, else none.
std::optional<int> TextNumber(const QMsg* msg)
{
    const std::string* text = msg ? msg->Body.As<std::string>() : nullptr;
    return text ? tunneltext::ParseInt(*text) : std::nullopt;
}

// Outside 0 to 2 the configured or requested state falls back to the near view.
int CheckedState(int state)
{
    if (state >= 0 && state <= 2)
        return state;
    engine::LogError("相机模式数据配置有误 ：" + std::to_string(state));
    return 1;
}

} // namespace

void BIMTunnelSwichCameraPresent::InitRegisterEvents()
{
    RegisterEvent<&BIMTunnelSwichCameraPresent::ResetTunnelSwitchCamera>(QEventID::ResetTunnelSwitchCamera);
    RegisterEvent<&BIMTunnelSwichCameraPresent::SwitchSubTunnelSwitchCamera>(QEventID::SwitchSubTunnelSwitchCamera);
    RegisterEvent<&BIMTunnelSwichCameraPresent::ChangeScreenOrientationInsideEvent>(
        QEventID::ChangeScreenOrientationInternalEvent);
}

void BIMTunnelSwichCameraPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    // There is nothing to load here, so the callback runs at once.
    if (onInitFinished)
        onInitFinished({});
}

void BIMTunnelSwichCameraPresent::Refresh(QBody body)
{
    auto data = body.Share<BIMTunnelSwichCameraPresentData>();
    if (ClassExtention::IsNull<BIMTunnelSwichCameraPresentData>(data))
        return;
    // Stored before the Config test, so a record without a configuration still replaces the
    // previous one; MoveCameraPos then stops at its own Config test.
    m_CData = data;
    if (ClassExtention::IsNull<BIMTunnelBaseConfig>(data->Config))
        return;
    m_SubTunnelID = data->Config->SubUnitID;
    m_IsLandScape = IsLandscape(int(engine::Screen::Current().Orientation()));
    m_CurrentCameraState = CheckedState(data->Config->CameraViewType);
    MoveCameraPos(m_CurrentCameraState, m_SubTunnelID, m_IsLandScape);
    engine::LogInfo(
        "发送相机切换状态消息! " + std::to_string(m_CurrentCameraState) + " 子隧道ID " + std::to_string(m_SubTunnelID));
    // The host gets the checked state: a configured 5 is reported as 1.
    SendEvent(QEventID::SendCommand,
        APICommandData::Allocate(APICommand::ResetTunnelSwitchCamera, std::to_string(m_CurrentCameraState)));
}

void BIMTunnelSwichCameraPresent::MoveCameraPos(int cameraState, int subTunnelID, bool isLandScreen)
{
    engine::LogInfo("MoveCameraPos cameraState :" + std::to_string(cameraState)
        + "subTunnelID :" + std::to_string(subTunnelID) + " isLandScreen " + (isLandScreen ? "True" : "False"));
    if (!m_CData) {
        engine::LogError("m_CData 为空！");
        return;
    }
    if (!m_CData->Config) {
        engine::LogError("隧道子场景的配置文件的空！");
        return;
    }
    if (!m_CData->CameraViewerInfoDic) {
        engine::LogError("m_CData.CameraViewerInfoDic 为空！");
        return;
    }
    BIMTunnelBaseConfig& config = *m_CData->Config;
    // -1 means the sub-unit the configuration names. Other ids are written back to the shared
    // configuration, so its other holders see the switch too; this happens before the node lookup
    // and stays even if no node is found.
    if (subTunnelID == -1)
        subTunnelID = config.SubUnitID;
    else
        config.SubUnitID = subTunnelID;

    // The id is an integer, so the path is made of digits only.
    engine::Node* root = m_CData->TunnelPivot.Get();
    engine::Node* pivot = root ? root->Find("Tunnel3DPiovt/" + std::to_string(subTunnelID)) : nullptr;
    if (!pivot) {
        engine::LogError("没有找到对应的子单位工程节点！：" + std::to_string(subTunnelID));
        return;
    }
    // A sub-unit without a face entry leaves the camera where it is, for preset 0 as well,
    // although that one does not use the face.
    const BIMTunnelSwichCameraModule::CameraViewerInfo* info = m_CData->CameraViewerInfoDic->get(subTunnelID);
    if (!info)
        return;
    // The face lies along z from the pivot, on the side the digging goes: pivot z 10 and length 4
    // give 14 when digging forward and 6 otherwise.
    glm::vec3 face = pivot->GetPosition();
    face.z += float(info->IsDigForward ? info->CameraFaceLength : -info->CameraFaceLength);

    // Only a positive configured factor counts, else 1.5 is used. A distance of 20 then stays 20
    // in landscape and becomes 30 in portrait.
    const float portrait = config.CameraProtaitScaleValue > 0.0f ? config.CameraProtaitScaleValue : PORTARITSCALEVALUE;
    auto move = std::make_shared<CameraAnimationData>();
    move->bSaveData = false;
    float distance = 0.0f;
    switch (cameraState) {
    case 0: {
        const CameraConfig& camera = config.cameraConfig;
        move->position = camera.originalPosition;
        move->rotation = { camera.originalPitch, camera.originalYaw, 0.0f };
        distance = camera.originalDistance;
        break;
    }
    case 1:
        move->position = face;
        move->rotation = config.NearRotation;
        // Digging the other way turns the near view by a quarter: a configured y of 45 becomes
        // -45. Preset 2 keeps its configured rotation for both directions.
        if (!info->IsDigForward)
            move->rotation.y -= 90.0f;
        distance = float(config.NearDistance);
        break;
    case 2:
        move->position = face;
        move->rotation = config.TunnelFaceInsideRotation;
        distance = config.TunnelFaceInsideDistance;
        break;
    default:
        break;
    }
    move->distance = isLandScreen ? distance : distance * portrait;
    SendEvent(QEventIDCamera::MoveCameraToPositionDirectly, move);
}

void BIMTunnelSwichCameraPresent::ResetTunnelSwitchCamera(int, QMsg* msg)
{
    std::optional<int> state = TextNumber(msg);
    if (!state)
        return;
    m_CurrentCameraState = CheckedState(*state);
    MoveCameraPos(m_CurrentCameraState, m_SubTunnelID, m_IsLandScape);
}

void BIMTunnelSwichCameraPresent::SwitchSubTunnelSwitchCamera(int, QMsg* msg)
{
    std::optional<int> id = TextNumber(msg);
    if (!id)
        return;
    // -1 is logged but not refused; MoveCameraPos resolves it to the configured sub-unit.
    if (*id == -1)
        engine::LogError("切换的子单位工程ID为 -1");
    m_SubTunnelID = *id;
    // A switch starts at the near view, whichever preset was in use before.
    m_CurrentCameraState = 1;
    MoveCameraPos(m_CurrentCameraState, m_SubTunnelID, m_IsLandScape);
}

void BIMTunnelSwichCameraPresent::ChangeScreenOrientationInsideEvent(int, QMsg* msg)
{
    // The sender may put the enum or a plain int into the body, so both types are tried.
    const auto* orientation = msg ? msg->Body.As<engine::ScreenOrientation>() : nullptr;
    const int* number = msg ? msg->Body.As<int>() : nullptr;
    if (!orientation && !number) {
        ClassExtention::IsNull<engine::ScreenOrientation>(nullptr);
        return;
    }
    m_IsLandScape = IsLandscape(orientation ? int(*orientation) : *number);
    MoveCameraPos(m_CurrentCameraState, m_SubTunnelID, m_IsLandScape);
}

void BIMTunnelSwichCameraPresent::CloseViewModulePresent()
{
    UnRegisterEvent<&BIMTunnelSwichCameraPresent::ResetTunnelSwitchCamera>(QEventID::ResetTunnelSwitchCamera);
    UnRegisterEvent<&BIMTunnelSwichCameraPresent::SwitchSubTunnelSwitchCamera>(QEventID::SwitchSubTunnelSwitchCamera);
    UnRegisterEvent<&BIMTunnelSwichCameraPresent::ChangeScreenOrientationInsideEvent>(
        QEventID::ChangeScreenOrientationInternalEvent);
    m_CData.reset();
}

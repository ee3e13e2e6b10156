/*
 * Moves the touch camera's node along one of the loaded paths. Enabling copies the path's points
 * and starts the approach, whose completion creates the path tween; that tween's waypoints start
 * the turns, and its end disables the present again. On updates of the approach and the flight,
 * the node's pose is copied into the touch controller. The base class calls in here for host
 * commands and holds the path list, the current path and the running flag. Tween callbacks reach
 * the present through a handle and do nothing once it is gone.
 */
#include "CameraAutoTrackPresent.h"

#include "app/APICommandData.h"

#include "framework/ClassExtention.h"

#include "services/camera/TBGisRoaming.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/tween/TweenService.h"

#include <algorithm>

void CameraAutoTrackPresent::OnPathAssetLoaded(engine::Node* root)
{
    root->SetActive(false);
    // Only direct children with the component are taken, so a path index counts configs, not
    // children.
    for (size_t i = 0; i < root->ChildCount(); ++i)
        if (auto* config = root->GetChild(i)->GetComponent<CameraAutoTrackConfig>())
            m_ListCameraAutoTrackConfig.emplace_back(config);
    Reply(APICommand::APISetCameraAutoTrackPathCount, QBody(int(m_ListCameraAutoTrackConfig.size())));
    bInit(true);
}

engine::Node* CameraAutoTrackPresent::ControllerObject() const
{
    ::TBGisRoaming* tb = Roaming();
    return tb ? tb->GetNode() : nullptr;
}

void CameraAutoTrackPresent::OnEnabled()
{
    engine::Node* root = m_PathRoot.Get();
    if (!root || m_PathIndex > int(root->ChildCount()))
        return;
    if (m_PathIndex >= int(PathCount())) {
        engine::LogError("Path index is out of range! Path count is " + std::to_string(PathCount()));
        return;
    }
    CameraAutoTrackConfig* path = m_ListCameraAutoTrackConfig[size_t(m_PathIndex)].Get();
    if (ClassExtention::IsNull<CameraAutoTrackConfig>(path))
        return;
    engine::Node* pathNode = path->GetNode();
    if (pathNode->ChildCount() < 2) {
        // One point or none has no stretch to divide the flight time over.
        engine::LogError("Path needs at least two points! " + std::to_string(m_PathIndex));
        Reply(APICommand::APISetCameraAutoTrackEnabled, QBody(0));
        return;
    }
    m_CameraAutoTrackConfig = path;
    m_PathList.clear();
    for (size_t i = 0; i < pathNode->ChildCount(); ++i)
        m_PathList.push_back(pathNode->GetChild(i)->GetPosition() + path->cameraOffsetPosition);
    root->SetActive(false);
    // Every stretch gets the same time whatever its length: 5 points make 4 stretches, so a 60 s
    // flight gives 15 s each.
    m_EachTime = path->FlightTime() / float(m_PathList.size() - 1);
    SetNearClip(CAMERA_AUTO_TRACK_NEAR_CLIP);
    // Enabling during a run refreshes the points but starts no second approach.
    if (!m_IsRunning) {
        PerpareCameraStatue();
        m_IsRunning = true;
        m_State = false;
    }
}

void CameraAutoTrackPresent::PerpareCameraStatue()
{
    engine::Node* object = ControllerObject();
    CameraAutoTrackConfig* path = m_CameraAutoTrackConfig.Get();
    if (!object || !path)
        return;
    // The tweens now drive the node, so touch control stays off until StopTrack turns it on again.
    SetRoamingEnabled(false);
    StopApproach();
    auto& tweens = engine::TweenService::Of(GetWorld());
    engine::Handle<CameraAutoTrackPresent> self(this);
    engine::Handle<engine::Node> target(object);
    m_ApproachTween = tweens.CreateSequence();
    // Join runs the move beside the rotation, so the approach takes 2 s rather than 4.
    m_ApproachTween.Append(tweens.Rotate(object, engine::EulerToQuat(path->initRotation), APPROACH_TIME))
        .Join(tweens.Move(object, path->initPosition + path->cameraOffsetPosition, APPROACH_TIME));
    m_ApproachTween.SetLink(this)
        .OnUpdate([self, target] {
            if (CameraAutoTrackPresent* present = self.Get(); present && target)
                present->SyncCameraTransform(*target.Get());
        })
        .OnComplete([self] {
            if (CameraAutoTrackPresent* present = self.Get())
                present->CreatePathAnimation();
        });
}

void CameraAutoTrackPresent::CreatePathAnimation()
{
    // Clearing before the checks leaves no active path tween when a check fails, which is how
    // ChangeProgress notices the failure.
    m_HeadingTween.Kill();
    m_PathTween.Kill();
    m_PathTween = {};
    engine::Node* object = ControllerObject();
    CameraAutoTrackConfig* path = m_CameraAutoTrackConfig.Get();
    if (!object || !path || m_PathList.size() < 2)
        return;
    const float totalTime = path->FlightTime();
    engine::Handle<CameraAutoTrackPresent> self(this);
    engine::Handle<engine::Node> target(object);
    m_PathTween = engine::TweenService::Of(GetWorld())
                      .Path(object, m_PathList, totalTime, CameraAutoTrackConfig::FlightOptions());
    m_PathTween.SetEase(engine::Ease::Linear)
        .SetTimeScale(std::max(m_Speed, 0.0f))
        .SetLink(this)
        .OnStart([self, totalTime] {
            // The host hears of the start when the flight begins, not when the approach does. The
            // time sent ignores the speed: a 60 s path at speed 2 still reports 60.
            if (CameraAutoTrackPresent* present = self.Get()) {
                present->HideTunnelsForFlight();
                present->Reply(APICommand::APISetCameraAutoTrackEnabled, QBody(totalTime));
            }
        })
        .OnUpdate([self, target] {
            if (CameraAutoTrackPresent* present = self.Get(); present && target)
                present->SyncCameraTransform(*target.Get());
        })
        .OnWaypoint([self](int index) {
            if (CameraAutoTrackPresent* present = self.Get())
                present->OnWaypoint(index);
        })
        .OnComplete([self] {
            if (CameraAutoTrackPresent* present = self.Get())
                present->bEnabled(false);
        });
}

void CameraAutoTrackPresent::OnWaypoint(int index)
{
    CameraAutoTrackConfig* path = m_CameraAutoTrackConfig.Get();
    engine::Node* object = ControllerObject();
    // The last point has no next stretch to turn towards: with 5 points, only 0 to 3 pass. The
    // cast comes before the subtraction so that an empty list gives -1 and not a huge unsigned
    // value.
    if (!path || !object || index < 0 || index >= int(m_PathList.size()) - 1)
        return;
    m_HeadingTween.Kill();
    m_HeadingTween = path->StartTurn(*object, m_PathList, index, m_EachTime, this);
}

void CameraAutoTrackPresent::OnDisabled()
{
    // StopTrack runs this only for a running track and before touch control returns, so no flight
    // tween still moves the node by then.
    StopTrack([this] {
        m_PathTween.Kill();
        m_PathTween = {};
        m_HeadingTween.Kill();
        m_HeadingTween = {};
    });
}

void CameraAutoTrackPresent::ChangeProgress(float fraction)
{
    if (!bEnabled())
        bEnabled(true);
    // Enabling can fail, for example on a bad path index; without a current path there is nothing
    // to jump in.
    if (!m_CameraAutoTrackConfig)
        return;
    m_StartProgress = fraction;
    // A jump skips the approach, including one that enabling has just started above.
    StopApproach();
    if (!m_PathTween.IsActive()) {
        CreatePathAnimation();
        if (!m_PathTween.IsActive())
            return;
    }
    if (!m_IsRunning)
        return;
    engine::Node* object = ControllerObject();
    if (!object)
        return;
    object->SetPosition(m_PathList.front());
    SyncCameraTransform(*object);
    // A fraction of 0.25 on a 60 s path lands at 15 s; values outside 0 to 1 land on the nearer
    // end.
    m_PathTween.Place(m_CameraAutoTrackConfig->FlightTime() * std::clamp(fraction, 0.0f, 1.0f));
    Reply(APICommand::APISetCameraAutoTrackProgress, QBody(fraction));
}

void CameraAutoTrackPresent::ChangeSpeed(float speed)
{
    // Kept even without a flight, since CreatePathAnimation applies it to the next one.
    m_Speed = speed;
    // A negative speed holds the flight, as 0 does: the tween never runs back before its start.
    if (m_PathTween.IsActive())
        m_PathTween.SetTimeScale(std::max(speed, 0.0f));
}

void CameraAutoTrackPresent::Update()
{
    if (m_PathTween.IsActive() && FirstTouchBegan())
        Reply(APICommand::APIGisSceneTouched);
}

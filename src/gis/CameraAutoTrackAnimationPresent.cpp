/*
 * OnPathAssetLoaded collects a config and an animator from the path nodes, and OnEnabled picks the
 * pair at m_PathIndex. PerpareCameraStatue tweens the camera to the clip's first pose, then
 * StartFlight switches the animator on. From then on Update copies the animated node to the camera
 * until the clip reaches its end, and ends the track through bEnabled(false). ChangeProgress cuts
 * the approach short and jumps into the clip. The animator's enabled state is what separates
 * flight from approach, so it must stay off until the flight begins.
 */
#include "CameraAutoTrackAnimationPresent.h"

#include "app/APICommandData.h"

#include "framework/ClassExtention.h"

#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenService.h"

#include <algorithm>

void CameraAutoTrackAnimationPresent::OnSetUp()
{
    // Created once, however often setup runs; OnClosed destroys it.
    if (!m_FirstFrameObj)
        m_FirstFrameObj = GetWorld().CreateNode("FirstFrameObj");
}

void CameraAutoTrackAnimationPresent::OnPathAssetLoaded(engine::Node* root)
{
    m_ListAnimator.clear();
    for (size_t i = 0; i < root->ChildCount(); ++i) {
        engine::Node* child = root->GetChild(i);
        // Both lists are later read with the same m_PathIndex, so a path node needs both
        // components for its entries to line up.
        if (auto* config = child->GetComponent<CameraAutoTrackConfig>())
            m_ListCameraAutoTrackConfig.emplace_back(config);
        if (auto* animator = child->GetComponent<engine::Animator>()) {
            // Off until its path is flown; otherwise it would already be playing and Update would
            // take it for a running flight once selected.
            animator->SetEnabled(false);
            m_ListAnimator.emplace_back(animator);
        }
    }
    Reply(APICommand::APISetCameraAutoTrackPathCount, QBody(int(m_ListAnimator.size())));
    bInit(true);
}

void CameraAutoTrackAnimationPresent::OnEnabled()
{
    if (!m_PathRoot)
        return;
    if (m_PathIndex >= int(PathCount())) {
        engine::LogError("Path config index is out of range! Path config count is " + std::to_string(PathCount()));
        return;
    }
    if (m_PathIndex >= int(m_ListAnimator.size())) {
        engine::LogError(
            "Path anim index is out of range! Path anim count is " + std::to_string(m_ListAnimator.size()));
        return;
    }
    // Cleared at the end of a successful start, so a repeated call changes nothing until it is set
    // again. The early returns below leave it set.
    if (!m_State)
        return;
    // Switches off the animator of the path chosen before, so that only the current one plays.
    if (engine::Animator* previous = m_Animator.Get())
        previous->SetEnabled(false);
    m_Animator = m_ListAnimator[size_t(m_PathIndex)];
    engine::Animator* animator = m_Animator.Get();
    if (ClassExtention::IsNull<engine::Animator>(animator))
        return;
    if (!animator->CurrentClip()) {
        engine::LogError("arrayClipInfo.Length == 0");
        return;
    }
    m_CameraAutoTrackConfig = m_ListCameraAutoTrackConfig[size_t(m_PathIndex)];
    SetNearClip(CAMERA_AUTO_TRACK_NEAR_CLIP);
    // While a track is already running, the new animator and config are taken over without another
    // approach.
    if (!m_IsRunning) {
        PerpareCameraStatue();
        m_IsRunning = true;
    }
    m_State = false;
}

void CameraAutoTrackAnimationPresent::PerpareCameraStatue()
{
    engine::Camera* camera = ControllerCamera();
    engine::Animator* animator = m_Animator.Get();
    const engine::AnimationClip* clip = AnimationClip();
    if (!camera || !animator || !clip)
        return;
    SetRoamingEnabled(false);
    StopApproach();
    engine::Node* animated = animator->GetNode();
    // Puts the animated node into the clip's first pose while its animator is still off, which
    // gives the approach its target position and rotation.
    engine::SampleClip(*clip, *animated, 0.0f);
    engine::Node* object = camera->GetNode();
    auto& tweens = engine::TweenService::Of(GetWorld());
    engine::Handle<CameraAutoTrackAnimationPresent> self(this);
    engine::Handle<engine::Node> target(object);
    m_ApproachTween = tweens.CreateSequence();
    m_ApproachTween.Append(tweens.Move(object, animated->GetPosition(), APPROACH_TIME))
        .Join(tweens.Rotate(object, engine::EulerToQuat(animated->GetEulerAngles()), APPROACH_TIME));
    // The touch controller is synced on every step of the approach, so its target keeps up with
    // the moving camera.
    m_ApproachTween.SetLink(this)
        .OnUpdate([self, target] {
            if (CameraAutoTrackAnimationPresent* present = self.Get(); present && target)
                present->SyncCameraTransform(*target.Get());
        })
        .OnComplete([self] {
            if (CameraAutoTrackAnimationPresent* present = self.Get())
                present->StartFlight();
        });
}

void CameraAutoTrackAnimationPresent::StartFlight()
{
    engine::Animator* animator = m_Animator.Get();
    const engine::AnimationClip* clip = AnimationClip();
    // Checked again because the approach took time and the animator or its clip may have gone
    // meanwhile.
    if (!animator || !clip)
        return;
    HideTunnelsForFlight();
    animator->SetEnabled(true);
    animator->Play(0.0f);
    // Sent when the flight itself begins, not the approach, and carries the clip's length.
    Reply(APICommand::APISetCameraAutoTrackEnabled, QBody(clip->Length()));
}

const engine::AnimationClip* CameraAutoTrackAnimationPresent::AnimationClip() const
{
    engine::Animator* animator = m_Animator.Get();
    return animator ? animator->CurrentClip() : nullptr;
}

void CameraAutoTrackAnimationPresent::FollowAnimatedNode()
{
    engine::Animator* animator = m_Animator.Get();
    engine::Camera* camera = ControllerCamera();
    if (!animator || !camera)
        return;
    engine::Node* object = camera->GetNode();
    object->SetPosition(animator->GetNode()->GetPosition());
    object->SetRotation(animator->GetNode()->GetRotation());
    SyncCameraTransform(*object);
}

void CameraAutoTrackAnimationPresent::Update()
{
    engine::Animator* animator = m_Animator.Get();
    // During the approach the animator is off, so the camera is left to the tweens.
    if (!animator || !animator->IsEnabled())
        return;
    const float speed = animator->GetFloat("Speed");
    const float time = animator->NormalizedTime();
    // A speed of -1 ends the flight at time 0 and a speed of 1 at time 1; zero counts as forward.
    if ((speed < 0.0f && time <= 0.0f) || (speed >= 0.0f && time >= 1.0f)) {
        bEnabled(false);
        return;
    }
    FollowAnimatedNode();
    if (FirstTouchBegan())
        Reply(APICommand::APIGisSceneTouched);
}

void CameraAutoTrackAnimationPresent::OnDisabled()
{
    StopTrack([this] {
        if (engine::Animator* animator = m_Animator.Get()) {
            // Rewinds and applies the pose before switching off, so the node rests at the clip's
            // start and not where the flight stopped.
            animator->Play(0.0f);
            animator->ApplyPose();
            animator->SetEnabled(false);
        }
    });
}

void CameraAutoTrackAnimationPresent::ChangeProgress(float fraction)
{
    // Enabling may begin an approach, which StopApproach then cancels so that it cannot pull the
    // camera away from the requested point.
    if (!bEnabled())
        bEnabled(true);
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    m_StartProgress = fraction;
    StopApproach();
    engine::Animator* animator = m_Animator.Get();
    // Enabling can fail, for example on an index out of range, and then there is nothing to seek.
    if (!animator || !m_IsRunning)
        return;
    animator->SetEnabled(true);
    animator->Play(fraction);
    // The pose has to be applied now, because FollowAnimatedNode copies the node at once. A
    // request of 1.4 is clamped and reported as 1.
    animator->ApplyPose();
    FollowAnimatedNode();
    Reply(APICommand::APISetCameraAutoTrackProgress, QBody(fraction));
}

void CameraAutoTrackAnimationPresent::ChangeSpeed(float speed)
{
    // Kept even when no animator is selected. The sign passed on here decides which end of the
    // clip Update treats as the finish.
    m_Speed = speed;
    if (engine::Animator* animator = m_Animator.Get())
        animator->SetFloat("Speed", speed);
}

void CameraAutoTrackAnimationPresent::OnClosed()
{
    CameraAutoTrackPresentBase::OnClosed();
    m_ListAnimator.clear();
    m_Animator.Reset();
    if (engine::Node* first = m_FirstFrameObj.Get())
        ObjectExtension::DestroySelf(first);
    m_FirstFrameObj.Reset();
}

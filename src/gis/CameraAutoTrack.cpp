/*
 * Enabling the component starts a flight: OnEnable settles the config and path root, gathers the
 * points and claims the world's shared running flag. PerpareCameraStatue then either tweens the
 * camera to the start pose and builds the path tween on completion, or builds it at once and
 * places it part-way. The path tween records progress and starts a turn at each waypoint that has
 * a following point. When it completes it disables the component, and OnDisable kills the tweens
 * and releases the flag.
 */
#include "CameraAutoTrack.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenService.h"

#include <algorithm>

bool CameraAutoTrack::IsRunning(engine::World& world)
{
    return world.Service<Shared>().IsRunning;
}

void CameraAutoTrack::Awake()
{
    // Stays off after creation, since being enabled is what launches the flight.
    SetEnabled(false);
}

void CameraAutoTrack::OnEnable()
{
    engine::World& world = GetWorld();
    engine::Camera* camera = engine::Camera::Main(world);
    if (!camera)
        return;
    if (!config) {
        CameraAutoTrackConfig* own = GetNode()->GetComponent<CameraAutoTrackConfig>();
        config = own ? own : GetNode()->AddComponent<CameraAutoTrackConfig>();
    }
    if (!pathRoot)
        pathRoot = GetNode();
    engine::Node* root = pathRoot.Get();
    if (root->ChildCount() == 0) {
        engine::LogError("没有发现漫游路径节点" + root->GetName(), root->GetName());
        return;
    }
    // Rebuilt on each start from the children in their order. With 5 points and 10 seconds there
    // are 4 stretches of 2.5 seconds each.
    m_PathList.clear();
    for (size_t i = 0; i < root->ChildCount(); ++i)
        m_PathList.push_back(root->GetChild(i)->GetPosition() + config->cameraOffsetPosition);
    // One point has no stretch: the flight holds there for its time.
    m_EachTime = config->FlightTime() / float(std::max<size_t>(m_PathList.size() - 1, 1));
    Shared& shared = world.Service<Shared>();
    // Another track is flying. Leaving before m_Running is set keeps this instance's OnDisable
    // from clearing a flag it does not own.
    if (shared.IsRunning)
        return;
    root->SetActive(true);
    PerpareCameraStatue(camera->GetNode());
    shared.IsRunning = true;
    m_Running = true;
}

void CameraAutoTrack::PerpareCameraStatue(engine::Node* camera)
{
    // Any value other than zero skips the approach: 0.25 of a 10 second flight places the tween at
    // 2.5 seconds. Negative values are clamped to the beginning but still skip it.
    if (startProgress != 0.0f) {
        CreatePathAnimation(camera);
        camera->SetPosition(m_PathList.front());
        m_PathTween.Place(config->FlightTime() * std::clamp(startProgress, 0.0f, 1.0f));
        m_CurrentProgress = m_PathTween.Elapsed() / config->FlightTime();
        return;
    }
    auto& tweens = engine::TweenService::Of(GetWorld());
    // The callbacks run later, when the component or the camera may be gone, so they hold handles
    // and check them instead of keeping raw pointers.
    engine::Handle<CameraAutoTrack> self(this);
    engine::Handle<engine::Node> target(camera);
    m_ApproachTween = tweens.CreateSequence();
    m_ApproachTween.Append(tweens.Rotate(camera, engine::EulerToQuat(config->initRotation), 2.0f))
        .Join(tweens.Move(camera, config->initPosition + config->cameraOffsetPosition, 2.0f));
    m_ApproachTween.SetLink(this).OnComplete([self, target] {
        if (CameraAutoTrack* track = self.Get(); track && target)
            track->CreatePathAnimation(target.Get());
    });
}

void CameraAutoTrack::CreatePathAnimation(engine::Node* camera)
{
    // Ends earlier tweens first, so that no two path or heading tweens drive the same camera.
    m_HeadingTween.Kill();
    m_PathTween.Kill();
    const float totalTime = config->FlightTime();
    engine::Handle<CameraAutoTrack> self(this);
    engine::Handle<engine::Node> target(camera);
    auto& tweens = engine::TweenService::Of(GetWorld());
    m_PathTween = tweens.Path(camera, m_PathList, totalTime, CameraAutoTrackConfig::FlightOptions());
    m_PathTween.SetEase(engine::Ease::Linear)
        .SetLink(this)
        .OnUpdate([self, totalTime] {
            if (CameraAutoTrack* track = self.Get())
                track->m_CurrentProgress = track->m_PathTween.Elapsed() / totalTime;
        })
        .OnWaypoint([self, target](int index) {
            CameraAutoTrack* track = self.Get();
            // The last waypoint has no following stretch to turn towards.
            if (!track || !target || !track->config || index < 0 || index >= int(track->m_PathList.size()) - 1)
                return;
            // A turn lasts two stretches, so the previous one is normally still running at the
            // next waypoint and would compete for the rotation.
            track->m_HeadingTween.Kill();
            track->m_HeadingTween
                = track->config->StartTurn(*target.Get(), track->m_PathList, index, track->m_EachTime, track);
        })
        .OnComplete([self] {
            if (CameraAutoTrack* track = self.Get())
                track->SetEnabled(false);
        });
}

void CameraAutoTrack::StopTweens()
{
    m_ApproachTween.Kill();
    m_PathTween.Kill();
    m_HeadingTween.Kill();
}

void CameraAutoTrack::OnDisable()
{
    // Only the instance that started a flight may stop it and free the shared flag.
    if (!m_Running)
        return;
    StopTweens();
    m_Running = false;
    GetWorld().Service<Shared>().IsRunning = false;
}

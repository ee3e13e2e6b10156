#pragma once
// The auto-track over animated paths: each path node's animator plays the flight clip, and the
// camera copies the animated node every frame; the "Speed" parameter's sign tells which end of
// the clip ends the flight.

#include "CameraAutoTrackPresentBase.h"

#include "engine/Animator.h"

#include <vector>

class CameraAutoTrackAnimationPresent : public CameraAutoTrackPresentBase {
public:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnClosed() override;

    engine::Animator* CurrentAnimator() const { return m_Animator.Get(); }
    engine::Node* FirstFrameObj() const { return m_FirstFrameObj.Get(); }

protected:
    void OnSetUp() override;
    void OnPathAssetLoaded(engine::Node* root) override;
    void ChangeProgress(float fraction) override;
    void ChangeSpeed(float speed) override;
    void Update() override;

private:
    void PerpareCameraStatue();
    void StartFlight();
    // The camera takes the animated node's pose, and the touch controller its target.
    void FollowAnimatedNode();
    // The clip of the current animator's layer 0 state, looked up anew: the animator may be gone.
    const engine::AnimationClip* AnimationClip() const;

    std::vector<engine::Handle<engine::Animator>> m_ListAnimator;
    engine::Handle<engine::Animator> m_Animator;
    engine::Handle<engine::Node> m_FirstFrameObj;
};

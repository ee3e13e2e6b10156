#pragma once
// The auto-track over a path of points: a 2 s approach to the path's start pose, then a path tween
// along a Catmull-Rom curve through the points that turns towards each next stretch, then the
// touch camera back at its configured start pose.

#include "CameraAutoTrackPresentBase.h"

#include <glm/glm.hpp>

#include <vector>

class CameraAutoTrackPresent : public CameraAutoTrackPresentBase {
public:
    void OnEnabled() override;
    void OnDisabled() override;

    const std::vector<glm::vec3>& PathList() const { return m_PathList; }
    float EachTime() const { return m_EachTime; }
    const engine::Tween& PathTween() const { return m_PathTween; }
    const engine::Tween& HeadingTween() const { return m_HeadingTween; }

protected:
    void OnPathAssetLoaded(engine::Node* root) override;
    void ChangeProgress(float fraction) override;
    void ChangeSpeed(float speed) override;
    void Update() override;

private:
    void PerpareCameraStatue();
    void CreatePathAnimation();
    void OnWaypoint(int index);
    engine::Node* ControllerObject() const;

    std::vector<glm::vec3> m_PathList;
    float m_EachTime = 0.0f;
    engine::Tween m_PathTween;
    engine::Tween m_HeadingTween;
};

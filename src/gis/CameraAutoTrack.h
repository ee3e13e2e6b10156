#pragma once
// Flies the main camera through the children of a node without host commands, for prepared scene
// content: the approach (or a start part-way along), then the flight with its turns; switching
// the component off stops it. One track runs at a time in a world.

#include "CameraAutoTrackConfig.h"

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Node;
}

class CameraAutoTrack : public engine::Component {
public:
    // Shared by every instance of a world.
    struct Shared {
        bool IsRunning = false;
    };
    static bool IsRunning(engine::World& world);

    engine::Handle<CameraAutoTrackConfig> config;
    engine::Handle<engine::Node> pathRoot;
    float startProgress = 0.0f;
    float currentProgress() const { return m_CurrentProgress; }

    const std::vector<glm::vec3>& PathList() const { return m_PathList; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PerpareCameraStatue(engine::Node* camera);
    void CreatePathAnimation(engine::Node* camera);
    void StopTweens();

    std::vector<glm::vec3> m_PathList;
    float m_EachTime = 0.0f;
    float m_CurrentProgress = 0.0f;
    bool m_Running = false; // this instance's track holds the shared flag
    engine::Sequence m_ApproachTween;
    engine::Tween m_PathTween;
    engine::Tween m_HeadingTween;
};

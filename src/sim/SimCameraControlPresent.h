#pragma once
// The simulation's camera control: the editing modes' switches of the roaming camera (panning,
// turning with finger 0), the top view, and camera flights to a structure, a position or the head
// of a structure's path.

#include "services/camera/TBGisRoaming.h"

#include "framework/QViewModulePresentBase.h"

#include "engine/Object.h"

#include <glm/vec3.hpp>

#include <string>

namespace engine {
class Node;
class World;
}

class SimCameraControlPresent : public QViewModulePresentBase {
public:
    static constexpr float DEFAULT_CAMERA_LOCATION_DISTANCE = 400.0f;
    static constexpr float POSITION_DISTANCE = 200.0f;
    static constexpr float PITCH_TIME = 1.0f;
    static constexpr float PITCH_HEIGHT_RATIO = 0.8f;
    static constexpr const char* NOT_FOUND = "Can not find temp building with tag ";

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody) override { }
    void CloseViewModulePresent() override;

    bool bPitchCamera() const { return m_bPitchCamera; }
    float CameraLocationDistance() const { return m_CameraLocationDistance; }
    TBGisRoaming* Controller() const { return m_TBGisRoaming.Get(); }

    // The first node of that name, top-level nodes first, then each one's subtree.
    static engine::Node* FindSceneObject(engine::World& world, const std::string& name);

private:
    void SetPanningEnabled(int, QMsg* msg);
    void SetRatateWithFinger0Enabled(int, QMsg* msg);
    void SimPitchCamera(int, QMsg* msg);
    void SimMoveCameraToStructure(int, QMsg* msg);
    void SimMoveCameraToPosition(int, QMsg* msg);
    void SimMoveCameraToPathHead(int, QMsg* msg);

    // The structure's path object with at least one point; none logs when no object has the name.
    engine::Node* FindPath(const QMsg* msg) const;
    void FlyTo(const glm::vec3& target, float distance);

    float m_CameraLocationDistance = DEFAULT_CAMERA_LOCATION_DISTANCE;
    glm::vec3 m_CameraLocationRotation { 0.0f };
    engine::Handle<TBGisRoaming> m_TBGisRoaming;
    glm::vec3 m_LastPosition { 0.0f };
    glm::vec3 m_LastRotation { 0.0f };
    // The orbit distance before the top view (0 for a camera that stands at its position).
    float m_LastDistance = 0.0f;
    bool m_bPitchCamera = false;
};

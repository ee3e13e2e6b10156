#pragma once
// The roaming touch camera: a one-finger drag pans over the ground, a drag with finger 1 (or any
// finger with panning off) and a two-finger drag turn the view, a pinch flies along the view.
// Gestures, moves and other code set the ideal pose; the current pose follows it in the late
// pass, above the ground layers and inside the range box. Camera moves run as routines.

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/input/Gesture.h"
#include "engine/render/RenderTypes.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string_view>

class TBGisRoaming : public engine::Component, public engine::IGestureHandler {
public:
    using Action = std::function<void()>;

    bool clampRange = false;
    bool clampX = false;
    bool clampY = false;
    bool clampZ = false;
    engine::Bounds range;
    float yawSensitivity = 0.1f;
    float pitchSensitivity = 0.1f;
    bool allowRotate = true;
    bool clampYawAngle = false;
    float minYaw = -75.0f;
    float maxYaw = 75.0f;
    bool clampPitchAngle = true;
    float minPitch = -20.0f;
    float maxPitch = 80.0f;
    bool allowPinchZoom = true;
    float pinchZoomSensitivity = 2.0f;
    bool smoothMotion = true;
    float smoothZoomSpeed = 5.0f;
    float smoothOrbitSpeed = 10.0f;
    bool allowPanning = true;
    bool invertPanningDirections = false;
    float panningSensitivity = 0.5f;
    bool smoothPanning = true;
    float smoothPanningSpeed = 12.0f;
    bool enableRatateWithFinger0 = true;
    int collisionLayerMask = 0;
    float collisionInterval = 5.0f;
    bool keepPositionWhenCollision = false;
    float yaw = 0.0f;
    float pitch = 0.0f;
    glm::vec3 position { 0.0f };
    float idealYaw = 0.0f;
    float idealPitch = 0.0f;
    glm::vec3 idealPosition { 0.0f };
    float minSensitivityRatio = 0.01f;
    float m_SensitivityRatio = 1.0f;
    float nextDragTime = 0.0f;
    bool OnlyRotateWhenDragStartsOnObject = false;

    float Yaw() const { return yaw; }
    float Pitch() const { return pitch; }
    const glm::vec3& Position() const { return position; }
    float IdealYaw() const { return idealYaw; }
    void IdealYaw(float value);
    float IdealPitch() const { return idealPitch; }
    void IdealPitch(float value);
    virtual glm::vec3 IdealPosition() const { return idealPosition; }
    virtual void IdealPosition(const glm::vec3& value);
    float MinSensitivityRatio() const { return minSensitivityRatio; }
    void MinSensitivityRatio(float value);
    float SensitivityRatio() const { return m_SensitivityRatio; }
    void SensitivityRatio(float value);

    // Zoom move: back out along the view, cross over, come in `distance` before the target.
    void MoveCameraToPosition(const glm::vec3& targetPos, float distance, float zoomDistance, Action action);
    // Direct move to a pose over `time` seconds.
    void MoveCameraToPosition(
        const glm::vec3& targetPos, const glm::vec3& rotation, float distance, float time, Action action);
    // Stops the running move without its action.
    virtual void StopCameraMoving();
    bool IsMoving() const { return !m_MoveRoutine.IsDone(); }
    virtual glm::vec3 GetFocusPosition() const;

    // The frame placement; runs in the late pass (through the camera manager when it drives this).
    virtual void Apply();
    // Apply, at most once per frame.
    void ApplyOnce();
    // Set by the camera controller that runs Apply after its own frame step.
    void SetDrivenByController(bool driven) { m_DrivenByController = driven; }

    void HandleGesture(std::string_view eventName, engine::Gesture& gesture) override;

    float ClampAngle(float angle, float min, float max) const;

protected:
    void Start() override;
    void LateUpdate() override;

    virtual engine::Routine MoveCameraToPositionInternal(
        glm::vec3 targetPos, float distance, float zoomDistance, Action action);
    virtual engine::Routine MoveCameraToPositionInternal(
        glm::vec3 targetPos, glm::vec3 rotation, float distance, float time, Action action);
    virtual void InstallGestureRecognizers();
    virtual void StartStep();
    virtual void OnDrag(engine::DragGesture& gesture);
    virtual void OnPinch(engine::PinchGesture& gesture);
    virtual void OnTwoFingerDrag(engine::DragGesture& gesture);
    virtual void Rotate(engine::DragGesture& gesture);
    virtual void Panning(engine::DragGesture& gesture);
    virtual void UpdateSensitivityRatio(float value);

    // Seconds since the world started.
    float Now() const;
    float FrameTime() const;
    // The ideal position after the box limits; roaming also refuses y outside a clampY box.
    glm::vec3 ClampedPosition(const glm::vec3& value, bool testY) const;
    // Ends the running move: forgets the routine, then runs the action.
    void FinishMove(const Action& action);
    void KeepMove(engine::RoutineHandle routine);
    bool RotateStartCheck(engine::DragGesture& gesture);
    void FreezeRigidbodyRotation();
    // Angles and position toward the ideal pose (smoothed when asked), and the camera's rotation.
    void FollowIdealPose();

    engine::RoutineHandle m_MoveRoutine;

private:
    bool m_DrivenByController = false;
    uint64_t m_AppliedFrame = ~uint64_t(0);
    // A controller may place the camera before its Start: the start pose is taken first then.
    bool m_bStarted = false;
};

// Linear interpolation of angles in degrees along the shorter way round.
float LerpAngle(float from, float to, float t);

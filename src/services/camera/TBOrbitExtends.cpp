/*
 * Reuses the roaming pose but treats its position as a pivot, with the camera placed behind it
 * along the view. Pinching changes the ideal distance and panning the ideal pivot; Apply eases
 * toward both, then places the camera and the target node. Step sizes follow the distance instead
 * of the height, so gestures get finer close to the pivot.
 */
#include "TBOrbitExtends.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>

namespace {
float Clamp(float v, float lo, float hi)
{
    return std::min(std::max(v, lo), hi);
}
} // namespace

void TBOrbitExtends::IdealDistance(float value)
{
    // Limited first, so the ratio is computed from the distance really used.
    idealDistance = Clamp(value, minDistance, maxDistance);
    UpdateSensitivityRatio(idealDistance);
}

void TBOrbitExtends::UpdateSensitivityRatio(float value)
{
    // With limits 1 and 30, a distance of 15.5 gives 14.5 / 29 = 0.5, halving pan and pinch steps.
    float span = maxDistance - minDistance;
    // Equal limits leave nothing to scale by.
    SensitivityRatio(span == 0.0f ? 1.0f : Clamp((value - minDistance) / span, minSensitivityRatio, 1.0f));
}

void TBOrbitExtends::IdealPosition(const glm::vec3& value)
{
    // Unlike roaming, a y outside the box is pulled to its edge even with clampY, and the
    // sensitivity is left alone because it depends on the distance.
    idealPosition = clampRange ? ClampedPosition(value, false) : value;
}

void TBOrbitExtends::ResetPanning()
{
    IdealPosition(glm::vec3(0.0f));
}

glm::vec3 TBOrbitExtends::GetFocusPosition() const
{
    if (engine::Node* t = target.Get())
        return t->GetPosition();
    return position;
}

void TBOrbitExtends::OnPinch(engine::PinchGesture& gesture)
{
    if (!allowPinchZoom)
        return;
    // A positive Delta brings the camera closer: 3 at sensitivity 2 and ratio 0.5 takes 3 units
    // off the distance.
    IdealDistance(idealDistance - gesture.Delta * pinchZoomSensitivity * m_SensitivityRatio);
    nextDragTime = Now() + 0.25f;
}

void TBOrbitExtends::Rotate(engine::DragGesture& gesture)
{
    if (OnlyRotateWhenDragStartsOnObject && gesture.State == engine::GestureRecognitionState::Started) {
        if (!RotateStartCheck(gesture))
            return;
        // A ray can only select a target that has a collider. Without one the option is switched
        // off, so the warning comes once and later events can turn the view.
        if (target && !target->GetComponent<engine::Collider>()) {
            engine::LogWarning("The target object has no collider set. OnlyRotateWhenDragStartsOnObject won't work.");
            OnlyRotateWhenDragStartsOnObject = false;
            return;
        }
    }
    if (!target)
        return;
    // Tested on every event, so a drag begun elsewhere never turns the view, even when it passes
    // over the target.
    if (OnlyRotateWhenDragStartsOnObject && gesture.StartSelection.Get() != target.Get())
        return;
    if (Now() < nextDragTime)
        return;
    TBGisRoaming::IdealYaw(idealYaw + gesture.DeltaMove.x * yawSensitivity);
    TBGisRoaming::IdealPitch(idealPitch - gesture.DeltaMove.y * pitchSensitivity);
}

void TBOrbitExtends::Apply()
{
    engine::Node* node = GetNode();
    if (smoothMotion)
        distance = distance + (idealDistance - distance) * Clamp(FrameTime() * smoothZoomSpeed, 0.0f, 1.0f);
    else
        distance = idealDistance;
    // Has to come before the camera position is computed, since it updates both the pivot and the
    // rotation that Forward depends on.
    FollowIdealPose();
    glm::vec3 c = position - node->Forward() * distance;
    if (collisionLayerMask != 0) {
        glm::vec3 toCamera = c - position;
        float length = glm::length(toCamera);
        // A camera sitting on its pivot has no direction to normalize.
        if (length > 0.0f) {
            glm::vec3 dir = toCamera / length;
            engine::RaycastHit hit;
            if (engine::PhysicsScene::Of(GetWorld())
                    .Raycast({ position, dir }, hit, length, uint32_t(collisionLayerMask))) {
                // Stops 0.1 units in front of the obstacle: with the camera 20 units out and a hit
                // at 12, it is placed at 11.9. The ideal distance is untouched, so the camera
                // moves out again once the way is clear.
                c = hit.point - dir * 0.1f;
                distance = hit.distance;
            }
        }
    }
    node->SetPosition(c);
    // Without a target only the camera is placed.
    if (engine::Node* t = target.Get())
        t->SetPosition(position);
}

void TBOrbitExtends::StartStep()
{
    TBGisRoaming::StartStep();
    IdealDistance(originalDistance);
    distance = originalDistance;
}

engine::Routine TBOrbitExtends::MoveCameraToPositionInternal(
    glm::vec3 targetPos, float targetDistance, float zoomDistance, Action action)
{
    float maxD = zoomDistance == 0.0f ? maxDistance : zoomDistance;
    glm::vec3 startPivot = IdealPosition();
    glm::vec3 offset = targetPos - startPivot;
    // Within 4 units of both the pivot and the distance, the move counts as done and only the
    // action runs.
    if (glm::dot(offset, offset) <= 16.0f && std::abs(targetDistance - idealDistance) <= 4.0f) {
        FinishMove(action);
        co_return;
    }
    const float zoomTime = 0.5f, moveTime = 0.3f;
    float startDistance = idealDistance;
    for (float e = 0.0f; e < zoomTime; e += FrameTime()) {
        IdealDistance(startDistance + (maxD - startDistance) * (e / zoomTime));
        // The loop already eases the distance, so the current value is set along with the ideal
        // one; otherwise smoothing would lag behind the move.
        distance = idealDistance;
        co_await engine::NextFrame {};
    }
    IdealDistance(maxD);
    for (float e = 0.0f; e < moveTime; e += FrameTime()) {
        IdealPosition(startPivot + offset * (e / moveTime));
        co_await engine::NextFrame {};
    }
    IdealPosition(startPivot + offset);
    for (float e = 0.0f; e < zoomTime; e += FrameTime()) {
        IdealDistance(maxD + (targetDistance - maxD) * (e / zoomTime));
        distance = idealDistance;
        co_await engine::NextFrame {};
    }
    IdealDistance(targetDistance);
    FinishMove(action);
}

engine::Routine TBOrbitExtends::MoveCameraToPositionInternal(
    glm::vec3 targetPos, glm::vec3 rotation, float targetDistance, float time, Action action)
{
    rotation = { std::fmod(rotation.x, 360.0f), std::fmod(rotation.y, 360.0f), std::fmod(rotation.z, 360.0f) };
    glm::vec3 startPivot = IdealPosition();
    float startDistance = idealDistance, startPitch = idealPitch, startYaw = idealYaw;
    // Here targetPos is the pivot itself and is not moved back along the view as in roaming,
    // because the distance is interpolated on its own.
    glm::vec3 offset = targetPos - startPivot;
    float distanceOffset = targetDistance - startDistance;
    float pitchOffset = rotation.x - startPitch, yawOffset = rotation.y - startYaw;
    if (glm::dot(offset, offset) <= 16.0f && std::abs(distanceOffset) <= 4.0f && std::abs(pitchOffset) <= 4.0f
        && std::abs(yawOffset) <= 4.0f) {
        m_MoveRoutine = {};
        co_return;
    }
    for (float e = 0.0f; e < time; e += FrameTime()) {
        float t = e / time;
        IdealPosition(startPivot + offset * t);
        IdealDistance(startDistance + distanceOffset * t);
        TBGisRoaming::IdealPitch(startPitch + t * pitchOffset);
        TBGisRoaming::IdealYaw(startYaw + t * yawOffset);
        co_await engine::NextFrame {};
    }
    // The exact end values, also reached at once when time is zero and the loop is skipped.
    IdealPosition(targetPos);
    IdealDistance(targetDistance);
    TBGisRoaming::IdealPitch(rotation.x);
    TBGisRoaming::IdealYaw(rotation.y);
    FinishMove(action);
}

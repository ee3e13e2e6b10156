/*
 * Keeps two poses: an ideal one, which gestures, move routines and setters write within the
 * limits, and a current one, which Apply eases toward it and puts on the node. StartStep has to
 * read the node's pose before the first Apply, or the camera would start from a zero pose;
 * ApplyOnce sees to that when it runs before Start. Move routines write the ideal pose one step
 * per frame, so smoothing and ground collision still act on them. Panning and pinching share
 * nextDragTime, which holds off turning for a moment after either.
 */
#include "TBGisRoaming.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/input/DragRecognizer.h"
#include "engine/input/PinchRecognizer.h"
#include "engine/input/ScreenRaycaster.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kDegToRad = 0.017453292f;
// How long Rotate stays blocked after the last pan or pinch step.
constexpr float kDragBlockSeconds = 0.25f;

// With crossed limits hi wins, whereas std::clamp leaves that case undefined.
float Clamp(float v, float lo, float hi)
{
    return std::min(std::max(v, lo), hi);
}

// Flat direction on the ground plane; zero stays zero.
glm::vec3 Flat(glm::vec3 v)
{
    v.y = 0.0f;
    float len = glm::length(v);
    // Lengths up to 1e-6 count as zero, so a nearly vertical vector is not blown up into an
    // arbitrary direction.
    return len > 1e-6f ? v / len : glm::vec3(0.0f);
}
} // namespace

float LerpAngle(float from, float to, float t)
{
    // From 350 to 10 the difference is -340, which becomes 20 after adding a turn; at t = 0.5 the
    // result is 360. The result is not folded back into 0 to 360.
    float delta = std::fmod(to - from, 360.0f);
    if (delta < 0.0f)
        delta += 360.0f;
    if (delta > 180.0f)
        delta -= 360.0f;
    return from + delta * Clamp(t, 0.0f, 1.0f);
}

float TBGisRoaming::Now() const
{
    return float(GetWorld().Time().Time());
}
float TBGisRoaming::FrameTime() const
{
    return GetWorld().Time().DeltaTime();
}

namespace {
// One turn off a value beyond a full turn, and the same off the current angle, so the smoothing
// does not spin; then the limits.
float FoldAngle(float value, float& current, bool clamp, float lo, float hi)
{
    // The current angle shifts by the same turn, so the distance left to smooth stays equal: 365
    // with a current 358 becomes 5 with -2, still 7 degrees apart. Only one turn is removed per
    // call, so callers with larger values reduce them first.
    if (value > 360.0f) {
        value -= 360.0f;
        current -= 360.0f;
    } else if (value < -360.0f) {
        value += 360.0f;
        current += 360.0f;
    }
    return clamp ? Clamp(value, lo, hi) : value;
}
} // namespace

void TBGisRoaming::IdealYaw(float value)
{
    idealYaw = FoldAngle(value, yaw, clampYawAngle, minYaw, maxYaw);
}
void TBGisRoaming::IdealPitch(float value)
{
    idealPitch = FoldAngle(value, pitch, clampPitchAngle, minPitch, maxPitch);
}

// There are two kinds of limit. An axis whose clamp flag is off is pulled to the box edge, but
// leaving the box on a flagged axis refuses the whole step and keeps the last ideal position. With
// x limited to 0 to 100, a value of 105 gives 100 when clampX is off, and no movement on any axis
// when it is on.
glm::vec3 TBGisRoaming::ClampedPosition(const glm::vec3& value, bool testY) const
{
    glm::vec3 mn = range.Min(), mx = range.Max();
    glm::vec3 p = glm::clamp(value, mn, mx);
    auto outside = [&](int axis) { return value[axis] < mn[axis] || value[axis] > mx[axis]; };
    if ((clampX && outside(0)) || (testY && clampY && outside(1)) || (clampZ && outside(2)))
        p = idealPosition;
    return p;
}

void TBGisRoaming::IdealPosition(const glm::vec3& value)
{
    if (!clampRange) {
        idealPosition = value;
        return;
    }
    // The ratio is taken from the limited height, not from the requested one. Without clampRange
    // the function has already returned and the ratio stays as it was.
    idealPosition = ClampedPosition(value, true);
    UpdateSensitivityRatio(idealPosition.y);
}

void TBGisRoaming::MinSensitivityRatio(float value)
{
    minSensitivityRatio = Clamp(value, 0.01f, 1.0f);
}
void TBGisRoaming::SensitivityRatio(float value)
{
    // The lower bound keeps pan and pinch steps from shrinking to nothing at the bottom of the
    // box.
    m_SensitivityRatio = Clamp(value, minSensitivityRatio, 1.0f);
}

void TBGisRoaming::UpdateSensitivityRatio(float height)
{
    // The share of the box height sets the step size: in a box from 0 to 200, a height of 50 gives
    // 0.25, so pans and pinches move a quarter as far as at the top. A box without height gives 1
    // instead of a division by zero.
    float h = range.Size().y;
    SensitivityRatio(h == 0.0f ? 1.0f : Clamp((height - range.Min().y) / h, minSensitivityRatio, 1.0f));
}

float TBGisRoaming::ClampAngle(float angle, float min, float max) const
{
    return Clamp(std::fmod(angle, 360.0f), min, max);
}

void TBGisRoaming::MoveCameraToPosition(const glm::vec3& targetPos, float distance, float zoomDistance, Action action)
{
    // The old move has to end first, or two routines would write the ideal pose in turn.
    StopCameraMoving();
    KeepMove(StartRoutine(MoveCameraToPositionInternal(targetPos, distance, zoomDistance, std::move(action))));
}

void TBGisRoaming::MoveCameraToPosition(
    const glm::vec3& targetPos, const glm::vec3& rotation, float distance, float time, Action action)
{
    StopCameraMoving();
    KeepMove(StartRoutine(MoveCameraToPositionInternal(targetPos, rotation, distance, time, std::move(action))));
}

void TBGisRoaming::StopCameraMoving()
{
    if (!m_MoveRoutine.IsDone())
        StopRoutine(m_MoveRoutine);
    m_MoveRoutine = {};
}

void TBGisRoaming::KeepMove(engine::RoutineHandle routine)
{
    // A move that ended at once may have started the next one from its action: keep that one.
    if (!routine.IsDone())
        m_MoveRoutine = routine;
}

void TBGisRoaming::FinishMove(const Action& action)
{
    // The handle is cleared before the action because the action may start another move.
    // StopCameraMoving would otherwise stop the very routine the action runs in, and clearing
    // afterwards would lose the new handle.
    m_MoveRoutine = {};
    if (action)
        action();
}

engine::Routine TBGisRoaming::MoveCameraToPositionInternal(
    glm::vec3 targetPos, float distance, float zoomDistance, Action action)
{
    // The view direction is read once, so backing out and coming in follow parallel lines even if
    // the camera turns meanwhile.
    glm::vec3 f = GetNode()->Forward();
    float z = zoomDistance == 0.0f ? 64.0f : zoomDistance;
    glm::vec3 zoomIn = targetPos - f * distance;
    glm::vec3 d = IdealPosition() - zoomIn;
    // Already within one unit of the end point: nothing moves, but the action still runs.
    if (glm::dot(d, d) <= 1.0f) {
        FinishMove(action);
        co_return;
    }
    const float zoomTime = 0.5f, moveTime = 0.3f;
    glm::vec3 start = IdealPosition();
    glm::vec3 zoomOut = start - f * z;
    glm::vec3 moveEnd = zoomIn - f * z;
    for (float e = 0.0f; e < zoomTime; e += FrameTime()) {
        IdealPosition(start + (zoomOut - start) * (e / zoomTime));
        co_await engine::NextFrame {};
    }
    // The next leg starts from the position actually reached. The box limits may have held the
    // camera short of the planned point, and the loop ends before its fraction gets to 1; starting
    // from the planned point would cause a jump.
    zoomOut = IdealPosition();
    for (float e = 0.0f; e < moveTime; e += FrameTime()) {
        IdealPosition(zoomOut + (moveEnd - zoomOut) * (e / moveTime));
        co_await engine::NextFrame {};
    }
    moveEnd = IdealPosition();
    for (float e = 0.0f; e < zoomTime; e += FrameTime()) {
        IdealPosition(moveEnd + (zoomIn - moveEnd) * (e / zoomTime));
        co_await engine::NextFrame {};
    }
    // Sets the exact end point, which the last loop step does not reach.
    IdealPosition(zoomIn);
    FinishMove(action);
}

engine::Routine TBGisRoaming::MoveCameraToPositionInternal(
    glm::vec3 targetPos, glm::vec3 rotation, float distance, float time, Action action)
{
    rotation = { std::fmod(rotation.x, 360.0f), std::fmod(rotation.y, 360.0f), std::fmod(rotation.z, 360.0f) };
    // The target is what the camera shall look at, so the end position lies distance behind it
    // along the new view direction. Roll does not affect that direction and is left out.
    targetPos -= (engine::EulerToQuat({ rotation.x, rotation.y, 0.0f }) * glm::vec3(0, 0, 1)) * distance;
    glm::vec3 startPos = IdealPosition();
    float startPitch = idealPitch, startYaw = idealYaw;
    glm::vec3 offset = targetPos - startPos;
    float pitchOffset = rotation.x - startPitch, yawOffset = rotation.y - startYaw;
    if (glm::dot(offset, offset) <= 0.01f && std::abs(pitchOffset) <= 1.0f && std::abs(yawOffset) <= 1.0f) {
        m_MoveRoutine = {};
        co_return;
    }
    // With a time of zero the loop is skipped, so nothing is divided by zero and the lines below
    // set the end pose at once.
    for (float e = 0.0f; e < time; e += FrameTime()) {
        float t = e / time;
        IdealPosition(startPos + offset * t);
        IdealPitch(startPitch + t * pitchOffset);
        IdealYaw(startYaw + t * yawOffset);
        co_await engine::NextFrame {};
    }
    IdealPosition(targetPos);
    IdealPitch(rotation.x);
    IdealYaw(rotation.y);
    FinishMove(action);
}

void TBGisRoaming::InstallGestureRecognizers()
{
    engine::Node* node = GetNode();
    engine::GestureRecognizer *drag = nullptr, *twoDrag = nullptr, *pinch = nullptr;
    // Recognizers already on the node are found by their event name and kept with their own
    // settings; only missing ones are added below. The first match of each name counts.
    for (auto* r : node->GetComponents<engine::GestureRecognizer>()) {
        if (!drag && r->eventMessageName == "OnDrag")
            drag = r;
        else if (!twoDrag && r->eventMessageName == "OnTwoFingerDrag")
            twoDrag = r;
        else if (!pinch && r->eventMessageName == "OnPinch")
            pinch = r;
    }
    if (!drag) {
        auto* d = node->AddComponent<engine::DragRecognizer>();
        d->requiredFingerCount = 1;
        d->isExclusive = true;
        d->maxSimultaneousGestures = 1;
        d->sendMessageToSelection = engine::SelectionTarget::None;
        // HandleGesture chooses the handler by this exact text.
        d->eventMessageName = "OnDrag";
    }
    if (!pinch)
        node->AddComponent<engine::PinchRecognizer>();
    if (!twoDrag) {
        auto* d = node->AddComponent<engine::DragRecognizer>();
        d->requiredFingerCount = 2;
        d->isExclusive = true;
        d->maxSimultaneousGestures = 1;
        d->applySameDirectionConstraint = true;
        d->eventMessageName = "OnTwoFingerDrag";
    }
    if (OnlyRotateWhenDragStartsOnObject && !node->GetComponent<engine::ScreenRaycaster>())
        node->AddComponent<engine::ScreenRaycaster>();
}

void TBGisRoaming::HandleGesture(std::string_view eventName, engine::Gesture& gesture)
{
    if (eventName == "OnDrag") {
        // The name alone does not prove the gesture's type, so a mismatch is ignored.
        if (auto* d = dynamic_cast<engine::DragGesture*>(&gesture))
            OnDrag(*d);
    } else if (eventName == "OnTwoFingerDrag") {
        if (auto* d = dynamic_cast<engine::DragGesture*>(&gesture))
            OnTwoFingerDrag(*d);
    } else if (eventName == "OnPinch") {
        if (auto* p = dynamic_cast<engine::PinchGesture*>(&gesture))
            OnPinch(*p);
    }
}

void TBGisRoaming::OnDrag(engine::DragGesture& gesture)
{
    // A gesture without fingers counts as not being finger 1, so it pans when both panning and
    // turning are allowed.
    bool finger1 = !gesture.Fingers.empty() && gesture.Fingers[0].index == 1;
    if (allowPanning && allowRotate) {
        if (finger1)
            Rotate(gesture);
        else
            Panning(gesture);
    } else if (allowPanning) {
        Panning(gesture);
    } else if (allowRotate) {
        if (enableRatateWithFinger0 || finger1)
            Rotate(gesture);
    }
}

void TBGisRoaming::OnTwoFingerDrag(engine::DragGesture& gesture)
{
    if (allowRotate)
        Rotate(gesture);
}

bool TBGisRoaming::RotateStartCheck(engine::DragGesture& gesture)
{
    // The check concerns only the first event of a drag; later events pass.
    if (!OnlyRotateWhenDragStartsOnObject || gesture.State != engine::GestureRecognitionState::Started)
        return true;
    if (!gesture.Recognizer || !gesture.Recognizer->Raycaster()) {
        std::string owner = gesture.Recognizer ? gesture.Recognizer->GetNode()->GetName() : std::string("?");
        engine::LogWarning("The drag gesture recognizer on " + owner
            + " has no ScreenRaycaster set. OnlyRotateWhenDragStartsOnObject won't work.");
        // Switching the option off makes the warning appear once. This first event is dropped,
        // while the following ones turn the view freely.
        OnlyRotateWhenDragStartsOnObject = false;
        return false;
    }
    return true;
}

void TBGisRoaming::Rotate(engine::DragGesture& gesture)
{
    if (!RotateStartCheck(gesture))
        return;
    // Movement during the block is dropped, not saved up, so the view does not jump when the block
    // ends.
    if (Now() < nextDragTime)
        return;
    // A DeltaMove.x of 30 at a sensitivity of 0.1 turns the view by 3 degrees. A positive
    // DeltaMove.y lowers the pitch.
    IdealYaw(idealYaw + gesture.DeltaMove.x * yawSensitivity);
    IdealPitch(idealPitch - gesture.DeltaMove.y * pitchSensitivity);
}

void TBGisRoaming::Panning(engine::DragGesture& gesture)
{
    engine::Node* node = GetNode();
    glm::vec3 r = Flat(node->Right());
    glm::vec3 f = Flat(node->Forward());
    // Looking straight down the forward axis has no ground direction: the top of the view has.
    if (f == glm::vec3(0.0f))
        f = Flat(node->Up());
    // The camera moves against the drag, so the ground seems to follow the finger. A DeltaMove.x
    // of 10 at sensitivity 0.5 and ratio 0.25 shifts it 1.25 units to the left. Both directions
    // are flat, so a pan does not ask for another height.
    glm::vec3 m = -(r * gesture.DeltaMove.x + f * gesture.DeltaMove.y) * panningSensitivity * m_SensitivityRatio;
    IdealPosition(IdealPosition() + (invertPanningDirections ? -m : m));
    nextDragTime = Now() + kDragBlockSeconds;
}

void TBGisRoaming::OnPinch(engine::PinchGesture& gesture)
{
    if (!allowPinchZoom)
        return;
    nextDragTime = Now() + kDragBlockSeconds;
    // The step follows the full view direction, so it also changes the height, and with clampRange
    // the ratio for the next step.
    IdealPosition(IdealPosition() + GetNode()->Forward() * (gesture.Delta * pinchZoomSensitivity * m_SensitivityRatio));
}

glm::vec3 TBGisRoaming::GetFocusPosition() const
{
    if (!clampRange)
        return idealPosition;
    float L = glm::length(range.Size());
    if (L == 0.0f)
        L = 1.0f;
    engine::Node* node = GetNode();
    float s = std::abs(std::sin(node->GetEulerAngles().x * kDegToRad));
    // A level view never reaches the floor: it looks the whole box ahead.
    float d = s > 0.0f ? std::min((idealPosition.y - range.Min().y) / s, L) : L;
    if (!std::isfinite(d))
        d = L;
    return glm::clamp(idealPosition + node->Forward() * d, range.Min(), range.Max());
}

void TBGisRoaming::FollowIdealPose()
{
    float dt = FrameTime();
    if (smoothMotion) {
        // The step is a share of the remaining way: a frame of 0.016 s at speed 10 covers 16
        // percent. Capping it at 1 keeps a long frame from overshooting.
        float t = Clamp(dt * smoothOrbitSpeed, 0.0f, 1.0f);
        // Plain interpolation works for the yaw because FoldAngle shifts both yaw values by the
        // same turn.
        yaw = yaw + (idealYaw - yaw) * t;
        pitch = LerpAngle(pitch, idealPitch, t);
    } else {
        yaw = idealYaw;
        pitch = idealPitch;
    }
    if (smoothPanning)
        position = position + (idealPosition - position) * Clamp(dt * smoothPanningSpeed, 0.0f, 1.0f);
    else
        position = idealPosition;
    GetNode()->SetRotation(engine::EulerToQuat({ pitch, yaw, 0.0f }));
}

void TBGisRoaming::Apply()
{
    engine::Node* node = GetNode();
    FollowIdealPose();
    if (collisionLayerMask != 0) {
        float top = range.Max().y;
        // The ray drops from the top of the box and ends collisionInterval below the camera, so a
        // hit means the ground is too close. With top 200, camera height 12 and interval 5 it
        // reaches down to 7; ground at 9 lifts the camera to 14.
        engine::Ray ray { { position.x, top, position.z }, { 0.0f, -1.0f, 0.0f } };
        engine::RaycastHit hit;
        if (engine::PhysicsScene::Of(GetWorld())
                .Raycast(ray, hit, top - position.y + collisionInterval, uint32_t(collisionLayerMask))) {
            position = { hit.point.x, hit.point.y + collisionInterval, hit.point.z };
            // Raising the ideal height too stops the smoothing from pulling the camera down again
            // each frame. With keepPositionWhenCollision the old height stays wanted, and the
            // camera returns to it over lower ground.
            if (!keepPositionWhenCollision)
                idealPosition.y = hit.point.y + collisionInterval;
        }
    }
    node->SetPosition(position);
}

void TBGisRoaming::StartStep()
{
    InstallGestureRecognizers();
    engine::Node* node = GetNode();
    glm::vec3 e = engine::QuatToEuler(node->GetRotation());
    IdealYaw(std::fmod(e.y, 360.0f));
    // The current value is copied after the setter has applied the limits, so the first frame has
    // nothing to smooth.
    yaw = idealYaw;
    IdealPitch(std::fmod(e.x, 360.0f));
    pitch = idealPitch;
    IdealPosition(node->GetPosition());
    position = IdealPosition();
    m_bStarted = true;
}

void TBGisRoaming::FreezeRigidbodyRotation()
{
    // Keeps physics from turning the camera, whose rotation is set by FollowIdealPose.
    if (auto* body = GetNode()->GetComponent<engine::Rigidbody>())
        body->freezeRotation = true;
}

void TBGisRoaming::Start()
{
    StartStep();
    FreezeRigidbodyRotation();
    Apply();
}

void TBGisRoaming::ApplyOnce()
{
    uint64_t frame = GetWorld().Time().FrameCount();
    // A second Apply in the same frame would advance the smoothing twice, so the controller's call
    // and the late pass share this mark.
    if (frame == m_AppliedFrame)
        return;
    m_AppliedFrame = frame;
    if (!m_bStarted)
        StartStep();
    Apply();
}

void TBGisRoaming::LateUpdate()
{
    if (!m_DrivenByController)
        ApplyOnce();
}

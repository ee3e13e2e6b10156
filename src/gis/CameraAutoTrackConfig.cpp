/*
 * Turns a pair of path points into a camera heading and a tween towards it, and supplies the curve
 * options for the flight. StartTurn relies on Heading, whose angles are in degrees.
 */
#include "CameraAutoTrackConfig.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/tween/TweenService.h"

#include <cmath>

glm::vec3 CameraAutoTrackConfig::Heading(const glm::vec3& from, const glm::vec3& to) const
{
    const glm::vec3 d = to - from;
    // Height is ignored: a step of (5, 3, 5) gives a yaw of 45, and a vertical one gives 0.
    // Locking Y drops only the offset, never this yaw.
    const float yaw = d.x == 0.0f && d.z == 0.0f ? 0.0f : std::atan2(d.x, d.z) * 57.29578f;
    return { lockRotationX ? 0.0f : cameraOffsetRotation.x, yaw + (lockRotationY ? 0.0f : cameraOffsetRotation.y),
        lockRotationZ ? 0.0f : cameraOffsetRotation.z };
}

engine::PathOptions CameraAutoTrackConfig::FlightOptions()
{
    engine::PathOptions options;
    options.type = engine::PathType::CatmullRom;
    options.resolution = 1;
    return options;
}

engine::Tween CameraAutoTrackConfig::StartTurn(
    engine::Node& object, const std::vector<glm::vec3>& points, int index, float eachTime, engine::Object* link) const
{
    // Returns an empty tween, as there is no next point to face.
    if (index < 0 || index >= int(points.size()) - 1)
        return {};
    const glm::vec3 heading = Heading(points[size_t(index)], points[size_t(index) + 1]);
    return engine::TweenService::Of(object.GetWorld())
        .Rotate(&object, engine::EulerToQuat(heading), 2.0f * eachTime)
        .SetEase(engine::Ease::Linear)
        .SetLink(link);
}

#include "CameraAutoTrackConfig.h"

#include <cmath>

glm::vec3 CameraAutoTrackConfig::Heading(const glm::vec3& from, const glm::vec3& to) const
{
    const glm::vec3 d = to - from;
    const float yaw = d.x == 0.0f && d.z == 0.0f ? 0.0f : std::atan2(d.x, d.z) * 57.29578f;
    return { lockRotationX ? 0.0f : cameraOffsetRotation.x, yaw + (lockRotationY ? 0.0f : cameraOffsetRotation.y),
        lockRotationZ ? 0.0f : cameraOffsetRotation.z };
}

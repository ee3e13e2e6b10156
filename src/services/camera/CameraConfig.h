/*
 * Holds the values that CameraController::SetCameraConfig applies to a camera and its touch
 * controller, and ties each one to its JSON key. JsonFields lists the pairs, and JsonBase names
 * the base type. The controller keeps the configuration after applying it and reads the range,
 * pitch limits and original pose again later, so changes to a shared object can still take effect.
 */
#pragma once
// The camera section of a scene configuration: clip planes, display, move limits, sensitivities,
// ground collision and start pose, read from JSON field by field.

#include "CameraControllerData.h"

#include "engine/render/RenderTypes.h"

#include <optional>

enum class CameraControlType : int { Roaming = 0, Orbit = 1 };

// A bounding box on the wire: centre and half size.
struct CameraBounds {
    glm::vec3 m_Center { 0.0f };
    // Half the size on each axis: an extent of (50, 10, 50) spans 100 by 20 by 100 around the
    // centre.
    glm::vec3 m_Extent { 0.0f };
    engine::Bounds ToBounds() const
    {
        engine::Bounds b;
        b.center = m_Center;
        b.extents = m_Extent;
        return b;
    }
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("m_Center", &CameraBounds::m_Center),
            JsonField("m_Extent", &CameraBounds::m_Extent) };
    }
};

struct CameraConfig : CameraControllerData {
    using JsonBase = CameraControllerData;

    // Brought into 0 to 7 when the configuration is applied, and the corrected value is written
    // back here.
    int targetDisplay = 0;
    // A value outside the enum keeps the touch controller of the previous configuration, and is an
    // error when there is none.
    CameraControlType cameraControlType = CameraControlType::Roaming;
    float nearClipPlane = 0.0f;
    float farClipPlane = 0.0f;
    int depthTextureMode = 0;
    bool clampRange = false;
    bool clampX = false;
    bool clampY = false;
    bool clampZ = false;
    CameraBounds range;
    bool clampYawAngle = false;
    bool clampPitchAngle = false;
    // This and the pitch, pinch and panning sensitivities are multiplied by designHeight over the
    // screen height when applied.
    float yawSensitivity = 0.0f;
    float minYaw = 0.0f;
    float maxYaw = 0.0f;
    float pitchSensitivity = 0.0f;
    float minPitch = 0.0f;
    float maxPitch = 0.0f;
    float pinchZoomSensitivity = 0.0f;
    float panningSensitivity = 0.0f;
    float minSensitivityRatio = 0.0f;
    float designDpi = 0.0f;
    float designWidth = 0.0f;
    // Screen height the sensitivities were tuned for; at 0 all four scaled sensitivities become 0
    // on a screen with a height.
    float designHeight = 0.0f;
    // Holds layer names. An empty list adds no layer but still sets the collision interval.
    std::optional<std::vector<std::string>> collisionLayerMask; // absent: collision left as it is
    // The collision interval is nearClipPlane times this value plus one: 0.3 with a ratio of 0.5
    // gives 0.45.
    float collisionIntervalRatio = 0.0f;
    glm::vec3 originalPosition { 0.0f };
    float originalPitch = 0.0f;
    float originalYaw = 0.0f;
    // Makes CameraController::Update raise the lower pitch limit and narrow the sideways range as
    // the sensitivity ratio grows.
    bool updatePitchByPosY = false;
    float originalDistance = 0.0f;
    float minDistance = 0.0f;
    // Also the zoom limit for MoveCameraToPositionZoom when the move brings none of its own; 0
    // here means the fixed fallback in that method.
    float maxDistance = 0.0f;
    bool updateFieldOfView = false;
    bool axisMoveEnabled = false;
    float axisMoveSpeed = 0.0f;
    float axisMoveAccelerate = 0.0f;

    // A new member needs an entry here as well, under the key used in the JSON. The keys are part
    // of the file format, so renaming a member must leave its string alone.
    static constexpr auto JsonFields()
    {
        using C = CameraConfig;
        return std::tuple { JsonField("targetDisplay", &C::targetDisplay),
            JsonField("cameraControlType", &C::cameraControlType), JsonField("nearClipPlane", &C::nearClipPlane),
            JsonField("farClipPlane", &C::farClipPlane), JsonField("depthTextureMode", &C::depthTextureMode),
            JsonField("clampRange", &C::clampRange), JsonField("clampX", &C::clampX), JsonField("clampY", &C::clampY),
            JsonField("clampZ", &C::clampZ), JsonField("range", &C::range),
            JsonField("clampYawAngle", &C::clampYawAngle), JsonField("clampPitchAngle", &C::clampPitchAngle),
            JsonField("yawSensitivity", &C::yawSensitivity), JsonField("minYaw", &C::minYaw),
            JsonField("maxYaw", &C::maxYaw), JsonField("pitchSensitivity", &C::pitchSensitivity),
            JsonField("minPitch", &C::minPitch), JsonField("maxPitch", &C::maxPitch),
            JsonField("pinchZoomSensitivity", &C::pinchZoomSensitivity),
            JsonField("panningSensitivity", &C::panningSensitivity),
            JsonField("minSensitivityRatio", &C::minSensitivityRatio), JsonField("designDpi", &C::designDpi),
            JsonField("designWidth", &C::designWidth), JsonField("designHeight", &C::designHeight),
            JsonField("collisionLayerMask", &C::collisionLayerMask),
            JsonField("collisionIntervalRatio", &C::collisionIntervalRatio),
            JsonField("originalPosition", &C::originalPosition), JsonField("originalPitch", &C::originalPitch),
            JsonField("originalYaw", &C::originalYaw), JsonField("updatePitchByPosY", &C::updatePitchByPosY),
            JsonField("originalDistance", &C::originalDistance), JsonField("minDistance", &C::minDistance),
            JsonField("maxDistance", &C::maxDistance), JsonField("updateFieldOfView", &C::updateFieldOfView),
            JsonField("axisMoveEnabled", &C::axisMoveEnabled), JsonField("axisMoveSpeed", &C::axisMoveSpeed),
            JsonField("axisMoveAccelerate", &C::axisMoveAccelerate) };
    }
};

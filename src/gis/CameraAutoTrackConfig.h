#pragma once
// One prepared camera path of the auto-track: its flight time, start pose, offsets, axis locks and
// whether the tunnel strips and the tunnels' state colouring hide during the flight. Sits on each
// path node of the path asset.

#include "engine/Component.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

class CameraAutoTrackConfig : public engine::Component {
public:
    std::string name;
    float totalTime = 10.0f;
    glm::vec3 initPosition { 0.0f };
    glm::vec3 initRotation { 30.0f, 0.0f, 0.0f };
    glm::vec3 cameraOffsetPosition { 0.0f };
    glm::vec3 cameraOffsetRotation { 30.0f, 0.0f, 0.0f };
    bool lockRotationX = false;
    bool lockRotationY = false;
    bool lockRotationZ = false;
    bool hideGISTunnelProgress = false;

    // Seconds of a flight: a value of 0 or less flies for 10.
    float FlightTime() const { return totalTime > 0.0f ? totalTime : 10.0f; }
    // The heading along the stretch from one point to the next (its yaw only) plus the offset
    // rotation, with the locked axes' offsets dropped.
    glm::vec3 Heading(const glm::vec3& from, const glm::vec3& to) const;

    // The flight's path: a Catmull-Rom curve with one subdivision per stretch.
    static engine::PathOptions FlightOptions();
    // The turn on reaching waypoint index of points: to the next stretch's heading over two
    // stretches' time, linear, bound to link; none at the last point.
    engine::Tween StartTurn(engine::Node& object, const std::vector<glm::vec3>& points, int index, float eachTime,
        engine::Object* link) const;
};

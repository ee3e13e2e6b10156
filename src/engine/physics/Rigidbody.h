#pragma once
// A kinematic rigid body: it groups the colliders on its node and below (a hit names the body's
// node) and is moved by code, never by forces. Non-kinematic simulation does not exist yet.

#include "engine/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Rigidbody : public Component {
public:
    bool isKinematic = true;
    bool freezeRotation = false;
    float mass = 1.0f;

    // Moves the body's node in world space (MoveRotation is refused while freezeRotation is set).
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);
};

} // namespace engine

/*
 * Hands each move straight to the node's setters, with no sweep or contact test on the way.
 */
#include "Rigidbody.h"

#include "engine/Node.h"

namespace engine {

void Rigidbody::MovePosition(const glm::vec3& position) { GetNode()->SetPosition(position); }

void Rigidbody::MoveRotation(const glm::quat& rotation)
{
    if (!freezeRotation)
        GetNode()->SetRotation(rotation);
}

} // namespace engine

#pragma once
// Finds the node under a screen point for the gesture recognizers on its node: a physics ray
// from each of its cameras (the main camera when none is set), nearest hit first.

#include "engine/Component.h"
#include "engine/Object.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Camera;
class Node;

class ScreenRaycaster : public Component {
public:
    std::vector<Handle<Camera>> cameras;
    int layerMask = ~(1 << 2); // every layer but "Ignore Raycast"

    // The node hit first under the screen position, or none.
    Node* Pick(const glm::vec2& screenPosition) const;
};

} // namespace engine

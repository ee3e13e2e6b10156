#pragma once
// Marks a canvas as hit by pointers: graphics of a canvas without one receive no pointer events.
// Screen canvases are hit in screen space, world canvases through the event camera's ray.

#include "engine/Component.h"

namespace engine::ui {

class GraphicRaycaster : public Component {
public:
    bool ignoreReversedGraphics = true;
};

} // namespace engine::ui

#pragma once
// Clips the graphics below it to its rect (nested masks intersect); graphics wholly outside are
// not drawn and pointers outside the rect do not hit them.

#include "engine/Component.h"

#include <glm/glm.hpp>

namespace engine::ui {

class RectMask2D : public Component {
public:
    glm::vec4 padding { 0.0f }; // left, bottom, right, top
};

// A mask by the rect of its graphic; the graphic itself is drawn unless showMaskGraphic is false.
class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

} // namespace engine::ui

#pragma once
// A scene script for prepared content: its line passes through its children, in child order.

#include "engine/Component.h"

class AutoCaculateLinePosition : public engine::Component {
public:
    // Sets the node's line to the world positions of its children; nothing without a line.
    void RecalcutionLinePoint();
};

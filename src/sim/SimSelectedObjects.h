#pragma once
// Body of 19035 SimEditPoints: the scene objects selected when a gizmo drag updates or ends.

#include "engine/Node.h"
#include "engine/Object.h"

#include <vector>

using SimSelectedObjects = std::vector<engine::Handle<engine::Node>>;

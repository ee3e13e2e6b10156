#pragma once
// Base of the info panels' records: the unit the panel is anchored to (not serialised).

#include "framework/IUIData.h"

#include "engine/Node.h"
#include "engine/Object.h"

struct UI_UnitInfoBaseData : UIPanelData {
    engine::Handle<engine::Node> unitTransform;
};

#pragma once
// The switch the GIS presents share: a node's own active flag, set only when it exists and differs.

#include "engine/Node.h"

namespace NodeSwitch {
inline void SetActiveIfChanged(engine::Node* node, bool active)
{
    if (node && node->ActiveSelf() != active)
        node->SetActive(active);
}
} // namespace NodeSwitch

#pragma once
// Marks its node to survive scene loads when created.

#include "engine/Component.h"
#include "engine/Node.h"

class DontDestroyOnLoad : public engine::Component {
protected:
    void Awake() override { GetNode()->MarkDontDestroyOnLoad(); }
};

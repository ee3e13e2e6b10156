#pragma once
// Deactivates its own node when created (prepared models keep templates hidden with it).

#include "engine/Component.h"
#include "engine/Node.h"

class Hide : public engine::Component {
protected:
    void Awake() override { GetNode()->SetActive(false); }
};

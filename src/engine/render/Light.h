#pragma once
// A directional light shining along its node's forward axis. The renderer uses the first active one.

#include "RenderTypes.h"

#include "engine/Component.h"

namespace engine {

class Light : public Component {
public:
    Color color = Colors::White;
    float intensity = 1.0f;
    Color ambient { 0.2f, 0.2f, 0.2f, 1.0f };

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine

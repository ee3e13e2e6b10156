#pragma once
// Keeps the main texture's tiling of its object's own material equal to the object's scale
// (local z along the first texture axis, local x along the second), every frame.

#include "engine/Component.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class Material;
}

class TilingUpdate : public engine::Component {
public:
    std::shared_ptr<engine::Material> material;
    glm::vec2 size { 1.0f, 1.0f };

protected:
    void Start() override;
    void Update() override;
};

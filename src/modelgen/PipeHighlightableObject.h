#pragma once
// Marks a node for outlining: while enabled it is in the highlight list with its own mask material.

#include "engine/Component.h"
#include "engine/render/Material.h"

#include <memory>

namespace modelgen {

class PipeHighlightableObject : public engine::Component {
public:
    std::shared_ptr<engine::Material> material;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace modelgen

#pragma once
// Marks a node for outlining: while enabled it is in the highlight list with its own mask material.
// A node that goes inactive keeps it listed (drawing nothing); disabling or destroying it removes it.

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
    void OnDestroy() override;
};

} // namespace modelgen

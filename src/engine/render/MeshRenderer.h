#pragma once
// Draws the mesh of the node's MeshFilter, sub-mesh i with material i.

#include "MeshFilter.h"
#include "RendererComponent.h"

#include "engine/Node.h"

namespace engine {

class MeshRenderer : public RendererComponent {
public:
    std::shared_ptr<Mesh> GetMeshForCamera(const Camera&) override
    {
        auto* filter = GetNode()->GetComponent<MeshFilter>();
        return filter ? filter->sharedMesh : nullptr;
    }
};

} // namespace engine

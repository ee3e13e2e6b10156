#pragma once
// Holds the mesh a node's mesh renderer draws.

#include "Mesh.h"

#include "engine/Component.h"

#include <memory>

namespace engine {

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;
};

} // namespace engine

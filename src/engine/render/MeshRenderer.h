#pragma once
// Draws the mesh of the node's MeshFilter, sub-mesh i with material i.

#include "MeshFilter.h"
#include "RendererComponent.h"

#include "engine/Node.h"

namespace engine {

class MeshRenderer : public RendererComponent {
public:
    std::shared_ptr<Mesh> GetMeshForCamera(const Camera&) override { return SharedMesh(); }
    const std::shared_ptr<Mesh>& MeshForDraw(const Camera&, std::shared_ptr<Mesh>&) override { return SharedMesh(); }
    const Mesh* CullingMesh() override { return SharedMesh().get(); }

private:
    // The filter is looked up once and kept while it lives.
    const std::shared_ptr<Mesh>& SharedMesh()
    {
        static const std::shared_ptr<Mesh> s_None;
        MeshFilter* filter = m_Filter.Get();
        if (!filter || filter->GetNode() != GetNode()) {
            filter = GetNode() ? GetNode()->GetComponent<MeshFilter>() : nullptr;
            m_Filter = filter;
        }
        return filter ? filter->sharedMesh : s_None;
    }
    Handle<MeshFilter> m_Filter;
};

} // namespace engine

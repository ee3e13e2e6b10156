#pragma once
// The temporary-target pool and the named temporaries of the camera being drawn: a name asked for
// again returns its old target to the pool; all go back when the camera finishes.

#include "Texture.h"

#include <memory>
#include <unordered_map>

namespace engine {

class TemporaryTargets {
public:
    RenderTexturePool& Pool() { return m_Pool; }

    const std::shared_ptr<RenderTexture>& Get(int nameId, const RenderTextureDescriptor& desc, FilterMode filter);
    void Release(int nameId);
    // The live temporary of that name, or none.
    std::shared_ptr<RenderTexture> Find(int nameId) const;
    void ReleaseAll();

private:
    RenderTexturePool m_Pool;
    std::unordered_map<int, std::shared_ptr<RenderTexture>> m_Named;
};

} // namespace engine

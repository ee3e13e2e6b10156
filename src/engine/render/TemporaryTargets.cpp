/*
 * Maps name ids to targets on loan from the pool, at most one per name.
 */
#include "TemporaryTargets.h"

namespace engine {

const std::shared_ptr<RenderTexture>& TemporaryTargets::Get(
    int nameId, const RenderTextureDescriptor& desc, FilterMode filter)
{
    auto it = m_Named.find(nameId);
    if (it != m_Named.end())
        m_Pool.Release(it->second);
    // The old target is already back in the pool, so an equal descriptor may receive the same one
    // again. The returned reference is valid until the name is released.
    auto& slot = m_Named[nameId];
    slot = m_Pool.Get(desc, filter);
    return slot;
}

void TemporaryTargets::Release(int nameId)
{
    auto it = m_Named.find(nameId);
    if (it == m_Named.end())
        return;
    m_Pool.Release(it->second);
    m_Named.erase(it);
}

std::shared_ptr<RenderTexture> TemporaryTargets::Find(int nameId) const
{
    auto it = m_Named.find(nameId);
    return it == m_Named.end() ? nullptr : it->second;
}

void TemporaryTargets::ReleaseAll()
{
    for (auto& [id, rt] : m_Named)
        m_Pool.Release(rt);
    m_Named.clear();
}

} // namespace engine

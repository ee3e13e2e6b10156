/*
 * Stores floats and textures by id and hands them out at lookup. SetTarget notes the loan a pooled
 * target was bound under, and ResolveTexture compares that note with the target's present state on
 * each read.
 */
#include "GlobalShaderValues.h"

namespace engine {

float GlobalShaderValues::GetFloat(int id) const
{
    const float* v = FindFloat(id);
    return v ? *v : 0.0f;
}

const float* GlobalShaderValues::FindFloat(int id) const
{
    auto it = m_Floats.find(id);
    return it == m_Floats.end() ? nullptr : &it->second;
}

void GlobalShaderValues::SetTexture(int id, std::shared_ptr<Texture> texture)
{
    // The null target marks an ordinary texture, which skips the loan check in ResolveTexture.
    m_Textures[id] = { std::move(texture), nullptr, 0 };
}

void GlobalShaderValues::SetTarget(int id, const std::shared_ptr<RenderTexture>& target)
{
    if (target && target->IsLoaned())
        m_Textures[id] = { target, target, target->Generation() };
    else
        m_Textures[id] = { target, nullptr, 0 };
}

Texture* GlobalShaderValues::ResolveTexture(int id) const
{
    auto it = m_Textures.find(id);
    if (it == m_Textures.end() || !it->second.texture)
        return nullptr;
    const GlobalTexture& g = it->second;
    // Both tests are needed: a target bound at generation 4 and lent again at 5 is on loan once
    // more, but no longer holds what was bound.
    if (g.target && (!g.target->IsLoaned() || g.target->Generation() != g.generation))
        return Texture2D::BlackTexture().get(); // the loan ended: never sample a reused target
    return g.texture.get();
}

} // namespace engine

/*
 * Holds a drawn component's materials and property overrides, and keeps it registered with the
 * world's Renderer while it is enabled. Overrides live in immutable shared blocks, one common to
 * all slots and an optional one per slot, and a slot's own block is looked up before the common
 * one.
 */
#include "RendererComponent.h"

#include "Renderer.h"

#include "engine/Node.h"
#include "engine/World.h"

namespace engine {

const std::shared_ptr<Material>& RendererComponent::SharedMaterial() const
{
    static const std::shared_ptr<Material> s_None;
    return sharedMaterials.empty() ? s_None : sharedMaterials[0];
}

void RendererComponent::SetSharedMaterial(std::shared_ptr<Material> material)
{
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(material));
    else
        sharedMaterials[0] = std::move(material);
}

const std::vector<std::shared_ptr<Material>>& RendererComponent::Materials()
{
    // The copies replace the shared entries in place, once; a material set afterwards is returned
    // as it is, not copied.
    if (!m_Instanced) {
        for (auto& m : sharedMaterials)
            if (m)
                m = std::make_shared<Material>(*m);
        m_Instanced = true;
    }
    return sharedMaterials;
}

void RendererComponent::GetPropertyOverrides(MaterialOverrides& out, int slot) const
{
    const std::shared_ptr<const MaterialOverrides>& held
        = slot < 0 ? m_AllOverrides : OverridesAt(static_cast<size_t>(slot));
    out = held ? *held : MaterialOverrides();
}

void RendererComponent::SetPropertyOverrides(const MaterialOverrides& overrides, int slot)
{
    // A new block each time: a draw list may still hold the previous one.
    auto block = overrides.IsEmpty() ? nullptr : std::make_shared<const MaterialOverrides>(overrides);
    if (slot < 0) {
        m_AllOverrides = std::move(block);
        m_SlotOverrides.clear();
        return;
    }
    // Setting slot 2 on an empty list makes three entries, and the null ones at 0 and 1 fall back
    // to m_AllOverrides. Empty overrides are stored as null too, which restores that fallback for
    // the slot.
    if (m_SlotOverrides.size() <= static_cast<size_t>(slot))
        m_SlotOverrides.resize(static_cast<size_t>(slot) + 1);
    m_SlotOverrides[static_cast<size_t>(slot)] = std::move(block);
}

const std::shared_ptr<const MaterialOverrides>& RendererComponent::OverridesAt(size_t slot) const
{
    if (slot < m_SlotOverrides.size() && m_SlotOverrides[slot])
        return m_SlotOverrides[slot];
    return m_AllOverrides;
}

void RendererComponent::OnEnable()
{
    GetWorld().Service<Renderer>().RegisterRenderer(this);
}
void RendererComponent::OnDisable()
{
    GetWorld().Service<Renderer>().UnregisterRenderer(this);
}

glm::mat4 RendererComponent::DrawMatrix() const
{
    return GetNode()->LocalToWorld();
}

} // namespace engine

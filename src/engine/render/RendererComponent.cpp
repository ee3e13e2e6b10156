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
    if (!m_Instanced) {
        for (auto& m : sharedMaterials)
            if (m)
                m = std::make_shared<Material>(*m);
        m_Instanced = true;
    }
    return sharedMaterials;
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

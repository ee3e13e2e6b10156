/*
 * Start fetches the mesh renderer's material and each Update writes the scale to it; a scale of x
 * 10, z 4 gives tiling (4, 10).
 */
#include "TilingUpdate.h"

#include "engine/Node.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void TilingUpdate::Start()
{
    if (auto* renderer = GetNode()->GetComponent<engine::MeshRenderer>())
        material = renderer->GetMaterial();
}

void TilingUpdate::Update()
{
    const glm::vec3& scale = GetNode()->GetLocalScale();
    size = { scale.z, scale.x };
    if (material)
        material->SetTextureScale("_MainTex", size);
}

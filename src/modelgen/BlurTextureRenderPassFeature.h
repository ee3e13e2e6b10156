#pragma once
// Adds the screen blur pass for every camera; its settings come from the renderer configuration.

#include "BlurTextureRenderPass.h"

#include "engine/render/Material.h"

#include <memory>
#include <string>

namespace modelgen {

struct BlurTextureSettings {
    engine::RenderPassEvent renderEvent = engine::RenderPassEvent::AfterRenderingTransparents;
    std::shared_ptr<engine::Material> blurMaterial;
    std::string cmdName = "BlurTexture";
    int iterationsCount = 5;
    int downSample = 2;
};

class BlurTextureRenderPassFeature : public engine::ScriptableRendererFeature {
public:
    using Settings = BlurTextureSettings;

    void Create() override;
    void AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData& renderingData) override;

    std::unique_ptr<BlurTextureRenderPass> m_ScriptablePass;
    Settings settings;
};

} // namespace modelgen

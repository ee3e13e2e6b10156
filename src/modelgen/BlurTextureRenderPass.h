#pragma once
// Blurs the camera image at reduced resolution, ping-ponging between two pooled temporaries, and
// publishes the last one written as the global texture "_BlurTex".

#include "engine/render/RenderPipeline.h"

#include <memory>
#include <string>

namespace modelgen {

struct BlurTextureSettings;

class BlurTextureRenderPass : public engine::ScriptableRenderPass {
public:
    explicit BlurTextureRenderPass(const BlurTextureSettings& settings);

    void Setup(const engine::RenderTargetIdentifier& colorSource) { source = colorSource; }
    void Configure(engine::CommandBuffer& cmd, const engine::RenderTextureDescriptor& cameraTextureDescriptor) override;
    void FrameCleanup(engine::CommandBuffer&) override { }
    void Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) override;

    std::shared_ptr<engine::CommandBuffer> cmd;
    std::string cmdName;
    std::shared_ptr<engine::Material> m_BlurMaterial;
    engine::RenderTargetIdentifier source;
    int tmpId1 = -1;
    int tmpId2 = -1;
    engine::RenderTargetIdentifier tmpRT1;
    engine::RenderTargetIdentifier tmpRT2;
    int m_IterationsCount = 5;
    int m_DownSample = 2;
};

} // namespace modelgen

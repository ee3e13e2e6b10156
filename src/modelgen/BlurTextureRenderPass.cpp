/*
 * Blurs the camera colour in several material passes between two small temporary targets and
 * publishes the result as a global texture. The feature builds the pass from its settings in
 * Create and sets the source for the current camera before queueing it; Configure then prepares
 * the targets and Execute records the blits. The pass copies the settings, so a later change to
 * them shows after Create has run again.
 */
#include "BlurTextureRenderPass.h"

#include "BlurTextureRenderPassFeature.h"

#include "engine/render/Shader.h"

#include <algorithm>

namespace modelgen {

BlurTextureRenderPass::BlurTextureRenderPass(const BlurTextureSettings& settings)
    : cmdName(settings.cmdName)
    , m_BlurMaterial(settings.blurMaterial)
    , m_IterationsCount(settings.iterationsCount)
    , m_DownSample(settings.downSample)
{
    renderPassEvent = settings.renderEvent;
}

void BlurTextureRenderPass::Configure(
    engine::CommandBuffer& configureCmd, const engine::RenderTextureDescriptor& cameraTextureDescriptor)
{
    tmpId1 = engine::PropertyToID("tmpBlurRT1");
    tmpId2 = engine::PropertyToID("tmpBlurRT2");
    // only the low five bits of the shift count: shifting an int by 32 or more is undefined
    int shift = m_DownSample & 31;
    // Each step of the shift halves the size: a shift of 2 turns 1920 x 1080 into 480 x 270. The
    // lower bound of 1 keeps a small camera target from giving an empty texture.
    int w = std::max(1, cameraTextureDescriptor.width >> shift);
    int h = std::max(1, cameraTextureDescriptor.height >> shift);
    configureCmd.GetTemporaryRT(tmpId1, w, h, 0, engine::FilterMode::Bilinear, engine::RenderTextureFormat::ARGBHalf);
    configureCmd.GetTemporaryRT(tmpId2, w, h, 0, engine::FilterMode::Bilinear, engine::RenderTextureFormat::ARGBHalf);
    tmpRT1 = engine::RenderTargetIdentifier(tmpId1);
    tmpRT2 = engine::RenderTargetIdentifier(tmpId2);
    ConfigureTarget(tmpRT1);
    ConfigureTarget(tmpRT2);
}

void BlurTextureRenderPass::Execute(engine::ScriptableRenderContext& context, engine::RenderingData&)
{
    cmd = engine::CommandBufferPool::Get(cmdName);
    // fewer than one pass would publish a target that was never written
    int iterations = std::max(1, m_IterationsCount);
    cmd->SetGlobalFloat("_Offset", 1.5f);
    cmd->Blit(source, tmpRT1, m_BlurMaterial.get(), -1);
    // Pass i gets the offset i + 0.5. Even passes write tmpRT2 and odd ones tmpRT1, so the last
    // target written follows from the parity of the count: five passes end in tmpRT1.
    for (int i = 2; i <= iterations; ++i) {
        cmd->SetGlobalFloat("_Offset", static_cast<float>(i) + 0.5f);
        if (i % 2 == 0)
            cmd->Blit(tmpRT1, tmpRT2, m_BlurMaterial.get(), -1);
        else
            cmd->Blit(tmpRT2, tmpRT1, m_BlurMaterial.get(), -1);
    }
    cmd->SetGlobalTexture("_BlurTex", iterations % 2 == 1 ? tmpRT1 : tmpRT2);
    context.ExecuteCommandBuffer(*cmd);
    cmd->Clear();
    engine::CommandBufferPool::Release(cmd);
    cmd.reset();
}

void BlurTextureRenderPassFeature::Create()
{
    m_ScriptablePass = std::make_unique<BlurTextureRenderPass>(settings);
}

void BlurTextureRenderPassFeature::AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData&)
{
    m_ScriptablePass->source = renderer.cameraColorTarget();
    // The renderer gets a plain pointer while the feature keeps ownership, so the pass must stay
    // alive until the renderer is done with it.
    renderer.EnqueuePass(m_ScriptablePass.get());
}

} // namespace modelgen

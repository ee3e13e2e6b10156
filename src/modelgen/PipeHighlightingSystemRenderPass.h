#pragma once
// Draws every highlighted object into a mask, blurs or extends it at reduced resolution and
// composites the outline over the main camera's finished image.

#include "PipeHighlightingSystem.h"

#include "engine/Object.h"
#include "engine/render/RenderPipeline.h"

#include <memory>
#include <vector>

namespace engine {
class Camera;
class Shader;
class VolumeStack;
class World;
} // namespace engine

namespace modelgen {

class PipeHighlightableObject;

class PipeHighlightingSystemRenderPass : public engine::ScriptableRenderPass {
public:
    PipeHighlightingSystemRenderPass();

    // The highlight list of the target's world, in order of enabling.
    static void AddTarget(PipeHighlightableObject* target);
    static void RemoveTarget(PipeHighlightableObject* target);
    // The live entries of a world's list (of the current world without one; empty with no world).
    static std::vector<PipeHighlightableObject*> TargetObjects();
    static std::vector<PipeHighlightableObject*> TargetObjects(engine::World& world);

    // volumes: the stack the settings come from (the current world's without one).
    void Setup(const engine::RenderTargetIdentifier& currentTarget, const engine::RenderTargetHandle& dest,
        engine::VolumeStack* volumes = nullptr);
    void Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) override;
    void RefreshCommandBuff(engine::CommandBuffer& cmd, engine::Camera& camera);
    void RenderPocessing(engine::CommandBuffer& cmd, engine::RenderingData& renderingData);
    void DownSample4x(engine::CommandBuffer& cmd, const engine::RenderTargetIdentifier& source,
        const engine::RenderTargetIdentifier& dest);
    void DrawOutLine(engine::CommandBuffer& cmd, const engine::RenderTargetIdentifier& buffer);
    void FourTapCone(engine::CommandBuffer& cmd, const engine::RenderTargetIdentifier& source,
        const engine::RenderTargetIdentifier& dest, int iteration);

    int m_Iterations = 2;
    int m_StencilZBufferDepth = 0;
    float m_BlurMinSpread = 0.65f;
    float m_BlurSpread = 0.25f;
    int m_DownsampleFactor = 4;
    engine::Color m_OutLineColor = engine::Colors::Green;
    bool m_IsSwitchNormal = false;
    float m_OutLineWidth = 1.1f;
    engine::RenderTargetHandle m_Destination;
    engine::RenderTargetIdentifier m_CurrentTarget;
    std::shared_ptr<engine::RenderTexture> m_StencilBuffer;
    engine::RenderTargetHandle m_TemporaryColorTexture;
    std::shared_ptr<PipeHighlightingSystem> m_HighlightingSystem;

    static int m_StencilTexPropID;
    static int m_BlurTexPropID;
    static const std::shared_ptr<engine::Shader>& m_OutlineShader();
    static engine::Material& BlurMaterial();
    static engine::Material& ExtendMaterial();
    static engine::Material& CompositeMaterial();

private:
    // The down-sampled ping-pong pair, pooled temporaries released at the end of the pass.
    int m_TempA;
    int m_TempB;
    // the objects of the mask being drawn (taken by RefreshCommandBuff)
    std::vector<engine::Handle<PipeHighlightableObject>> m_FrameTargets;
};

} // namespace modelgen

/*
 * Draws an outline around marked objects over the main camera's image. Enabling a marker component
 * enters it in its world's list; the feature sets up and enqueues the pass, which draws the listed
 * objects into a mask, shrinks it, then either blurs it or redraws the objects with the extend
 * material, and composites the result. Setup has to run before Execute because it supplies the
 * targets and settings. The mask step has to run before the processing step, which reads its
 * texture and its object list. The blur, extend and composite materials are shared by all
 * instances of the pass.
 */
#include "PipeHighlightableObject.h"
#include "PipeHighlightingSystemFeature.h"
#include "PipeHighlightingSystemRenderPass.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Shader.h"

#include <algorithm>

namespace modelgen {

namespace {
// The highlight list lives with the world, so every world starts without highlights.
struct HighlightTargets {
    std::vector<engine::Handle<PipeHighlightableObject>> list;
};

HighlightTargets& Targets(engine::World& world)
{
    return world.Service<HighlightTargets>();
}

engine::Material& CachedMaterial(const char* shaderName)
{
    // one material per shader, made on first use and kept for the run
    static std::vector<std::pair<std::string, std::unique_ptr<engine::Material>>> s_Cache;
    for (auto& [name, material] : s_Cache)
        if (name == shaderName)
            return *material;
    // The materials are held by pointer, so references handed out earlier stay valid when the
    // vector grows.
    s_Cache.emplace_back(shaderName, std::make_unique<engine::Material>(engine::Shader::Find(shaderName)));
    s_Cache.back().second->name = shaderName;
    return *s_Cache.back().second;
}

// Active renderers of the object's node and its descendants.
std::vector<engine::RendererComponent*> ActiveRenderers(PipeHighlightableObject& object)
{
    std::vector<engine::RendererComponent*> out;
    // An object whose node is inactive can still be listed; this filter is what keeps it from
    // being drawn.
    for (auto* r : object.GetNode()->GetComponentsInChildren<engine::RendererComponent>())
        if (r->IsActiveAndEnabled())
            out.push_back(r);
    return out;
}
} // namespace

void PipeHighlightableObject::OnEnable()
{
    PipeHighlightingSystemRenderPass::AddTarget(this);
}
void PipeHighlightableObject::OnDisable()
{
    // only its node went inactive: it stays listed (drawing nothing) until enabled again
    if (IsEnabled() && !GetNode()->ActiveInHierarchy())
        return;
    PipeHighlightingSystemRenderPass::RemoveTarget(this);
}
void PipeHighlightableObject::OnDestroy()
{
    PipeHighlightingSystemRenderPass::RemoveTarget(this); // destroyed while its node was inactive
}

int PipeHighlightingSystemRenderPass::m_StencilTexPropID = engine::PropertyToID("_StencilTex");
int PipeHighlightingSystemRenderPass::m_BlurTexPropID = engine::PropertyToID("_BlurTex");

const std::shared_ptr<engine::Shader>& PipeHighlightingSystemRenderPass::m_OutlineShader()
{
    // Looked up on the first call and then held, so every outline material is made from the same
    // shader.
    static const auto s_Shader = engine::Shader::Find("Hidden/PipeHighlighted/StencilOpaque");
    return s_Shader;
}
engine::Material& PipeHighlightingSystemRenderPass::BlurMaterial()
{
    return CachedMaterial("Hidden/Highlighted/Blur");
}
engine::Material& PipeHighlightingSystemRenderPass::ExtendMaterial()
{
    return CachedMaterial("Hidden/PipeHighlighted/Extend");
}
engine::Material& PipeHighlightingSystemRenderPass::CompositeMaterial()
{
    return CachedMaterial("Hidden/Highlighted/Composite");
}

PipeHighlightingSystemRenderPass::PipeHighlightingSystemRenderPass()
    : m_TempA(engine::PropertyToID("_PipeHighlightTempA"))
    , m_TempB(engine::PropertyToID("_PipeHighlightTempB"))
{
    m_TemporaryColorTexture.Init("_TemporaryColorTexture");
}

void PipeHighlightingSystemRenderPass::AddTarget(PipeHighlightableObject* target)
{
    if (!target)
        return;
    auto& list = Targets(target->GetWorld()).list;
    if (std::any_of(list.begin(), list.end(), [target](const auto& h) { return h.Key() == target; }))
        return; // one entry at a time (still listed while its node was inactive)
    // A material set beforehand is kept; only an object without one gets a new outline material of
    // its own.
    if (!target->material)
        target->material = std::make_shared<engine::Material>(m_OutlineShader());
    list.emplace_back(target);
}

void PipeHighlightingSystemRenderPass::RemoveTarget(PipeHighlightableObject* target)
{
    if (!target)
        return;
    auto& list = Targets(target->GetWorld()).list;
    auto it = std::find_if(list.begin(), list.end(), [target](const auto& h) { return h.Key() == target; });
    // Disabling and destroying both lead here, so the entry may already be gone; the second call
    // then changes nothing.
    if (it == list.end())
        return;
    // The material goes with the entry, even one that was set from outside, so enabling the object
    // again makes a new one in AddTarget.
    target->material.reset();
    list.erase(it);
}

std::vector<PipeHighlightableObject*> PipeHighlightingSystemRenderPass::TargetObjects()
{
    engine::World* world = engine::World::Current();
    return world ? TargetObjects(*world) : std::vector<PipeHighlightableObject*>();
}

std::vector<PipeHighlightableObject*> PipeHighlightingSystemRenderPass::TargetObjects(engine::World& world)
{
    std::vector<PipeHighlightableObject*> out;
    // Handles whose object no longer exists are left out of the result but stay in the list, so
    // callers should test this result for emptiness and not the list itself.
    for (const auto& h : Targets(world).list)
        if (PipeHighlightableObject* o = h.Get())
            out.push_back(o);
    return out;
}

void PipeHighlightingSystemRenderPass::Setup(const engine::RenderTargetIdentifier& currentTarget,
    const engine::RenderTargetHandle& dest, engine::VolumeStack* volumes)
{
    m_Destination = dest;
    m_CurrentTarget = currentTarget;
    // A stack passed in wins; the current world's is only the fallback. With neither, an earlier
    // found settings component or the defaults are used.
    if (!volumes)
        if (engine::World* world = engine::World::Current())
            volumes = &world->Service<engine::Renderer>().Volumes();
    // The component is looked up until one is found and then kept, while its values are copied
    // again on every Setup, so changed settings take effect at the next one.
    if (!m_HighlightingSystem && volumes)
        m_HighlightingSystem = volumes->GetComponent<PipeHighlightingSystem>();
    // without a settings component in the volume stack the defaults apply
    static const PipeHighlightingSystem s_Defaults;
    const PipeHighlightingSystem& s = m_HighlightingSystem ? *m_HighlightingSystem : s_Defaults;
    m_BlurMinSpread = s.BlurMinSpread;
    m_BlurSpread = s.BlurSpread;
    // The factor is a divisor and the iteration count a loop bound; zero or negative settings
    // become 1, so there is at least one blur step.
    m_DownsampleFactor = s.DownsampleFactor.value <= 0 ? 1 : s.DownsampleFactor.value;
    m_Iterations = s.Iterations.value <= 0 ? 1 : s.Iterations.value;
    m_OutLineColor = s.ColorFactor;
    m_IsSwitchNormal = s.IsSwitchNormalState;
    m_OutLineWidth = s.OutLineWidth;
}

void PipeHighlightingSystemRenderPass::Execute(
    engine::ScriptableRenderContext& context, engine::RenderingData& renderingData)
{
    engine::Camera* camera = renderingData.cameraData.camera;
    // The null test has to come first because the others read the camera's world. Cameras other
    // than the main one, and worlds without live targets, get no outline and cost no command
    // buffer.
    if (!camera || TargetObjects(camera->GetWorld()).empty() || camera != engine::Camera::Main(camera->GetWorld()))
        return;
    auto cmd = engine::CommandBufferPool::Get("DrawRender");
    // This creates the mask and records the frame's objects, both of which RenderPocessing needs.
    RefreshCommandBuff(*cmd, *camera);
    RenderPocessing(*cmd, renderingData);
    context.ExecuteCommandBuffer(*cmd);
    engine::CommandBufferPool::Release(cmd);
}

void PipeHighlightingSystemRenderPass::RefreshCommandBuff(engine::CommandBuffer& cmd, engine::Camera& camera)
{
    auto& renderer = camera.GetWorld().Service<engine::Renderer>();
    // The mask is kept after the pass and given back only when the next one is drawn, so each pass
    // instance holds at most one.
    if (m_StencilBuffer)
        renderer.ReleaseTemporary(m_StencilBuffer);
    m_StencilBuffer = renderer.GetTemporary(
        { camera.PixelWidth(), camera.PixelHeight(), m_StencilZBufferDepth, engine::RenderTextureFormat::ARGB32 });
    cmd.SetRenderTarget(engine::RenderTargetIdentifier(m_StencilBuffer));
    cmd.ClearRenderTarget(true, true, engine::Colors::Clear);
    m_FrameTargets.clear();
    for (PipeHighlightableObject* object : TargetObjects(camera.GetWorld())) {
        // Recorded before the material test, so an object without a material is missing from the
        // mask but is still drawn by DrawOutLine.
        m_FrameTargets.emplace_back(object);
        if (!object->material)
            continue;
        for (engine::RendererComponent* r : ActiveRenderers(*object)) {
            object->material->SetColor("_Outline", m_OutLineColor);
            cmd.DrawRenderer(r, *object->material, 0, -1);
        }
    }
}

void PipeHighlightingSystemRenderPass::RenderPocessing(engine::CommandBuffer& cmd, engine::RenderingData& renderingData)
{
    // Without a mask there is nothing to outline, so the image is passed on unchanged.
    if (!m_StencilBuffer) {
        engine::LogInfo("stencilBuffer is null");
        cmd.Blit(m_CurrentTarget, m_Destination.Identifier());
        return;
    }
    engine::RenderTextureDescriptor desc = renderingData.cameraData.cameraTargetDescriptor;
    desc.colorFormat = engine::RenderTextureFormat::ARGB32;
    // a factor larger than the mask would give a zero-sized target
    int w = std::max(1, m_StencilBuffer->Width() / std::max(1, m_DownsampleFactor));
    // A 1920 by 1080 mask with factor 4 gives 480 by 270; with factor 4000 both divisions give 0
    // and the size becomes 1 by 1.
    int h = std::max(1, m_StencilBuffer->Height() / std::max(1, m_DownsampleFactor));
    cmd.GetTemporaryRT(m_TempA, w, h, m_StencilZBufferDepth, engine::FilterMode::Bilinear);
    cmd.GetTemporaryRT(m_TempB, w, h, m_StencilZBufferDepth, engine::FilterMode::Bilinear);
    engine::RenderTargetIdentifier mask(m_StencilBuffer), a(m_TempA), b(m_TempB);

    DownSample4x(cmd, mask, a);
    bool resultInA = true;
    if (m_IsSwitchNormal) {
        // DrawOutLine clears A and draws into it directly, so the result stays in A.
        DrawOutLine(cmd, a);
    } else {
        // The pair swaps roles at each step, as a target cannot be read while it is written: step
        // 0 goes from A to B, step 1 from B to A. Two iterations therefore end in A and three in
        // B, which is what the parity test below works out.
        for (int i = 0; i < m_Iterations; ++i)
            FourTapCone(cmd, i % 2 == 0 ? a : b, i % 2 == 0 ? b : a, i);
        resultInA = m_Iterations % 2 == 0;
    }

    cmd.GetTemporaryRT(m_StencilTexPropID, desc, engine::FilterMode::Bilinear);
    cmd.GetTemporaryRT(m_BlurTexPropID, desc, engine::FilterMode::Bilinear);
    // The composite blit names only the camera image as its source; the mask and the outline are
    // provided in targets under these two property ids.
    cmd.Blit(mask, engine::RenderTargetIdentifier(m_StencilTexPropID));
    cmd.Blit(resultInA ? a : b, engine::RenderTargetIdentifier(m_BlurTexPropID));

    // Source and destination are the same image here, so the composite goes into a temporary first
    // and is then copied back.
    if (m_Destination == engine::RenderTargetHandle::CameraTarget()) {
        cmd.GetTemporaryRT(m_TemporaryColorTexture.id, desc, engine::FilterMode::Bilinear);
        cmd.Blit(m_CurrentTarget, m_TemporaryColorTexture.Identifier(), &CompositeMaterial(), 0);
        cmd.Blit(m_TemporaryColorTexture.Identifier(), m_CurrentTarget);
    } else {
        cmd.Blit(m_CurrentTarget, m_Destination.Identifier(), &CompositeMaterial(), 0);
    }
    cmd.ReleaseTemporaryRT(m_TempA);
    cmd.ReleaseTemporaryRT(m_TempB);
}

void PipeHighlightingSystemRenderPass::DownSample4x(engine::CommandBuffer& cmd,
    const engine::RenderTargetIdentifier& source, const engine::RenderTargetIdentifier& dest)
{
    // FourTapCone sets the same property on this shared material, so each of the two sets its own
    // value before its blit.
    BlurMaterial().SetFloat("_OffsetScale", 1.0f);
    cmd.Blit(source, dest, &BlurMaterial(), 0);
}

void PipeHighlightingSystemRenderPass::DrawOutLine(
    engine::CommandBuffer& cmd, const engine::RenderTargetIdentifier& buffer)
{
    cmd.SetRenderTarget(buffer);
    cmd.ClearRenderTarget(true, true, engine::Colors::Clear);
    for (const auto& h : m_FrameTargets) {
        // Handles are used because an object can be gone since the mask was drawn; such an entry
        // is skipped.
        PipeHighlightableObject* object = h.Get();
        if (!object)
            continue;
        for (engine::RendererComponent* r : ActiveRenderers(*object)) {
            ExtendMaterial().SetFloat("_Expand", m_OutLineWidth);
            ExtendMaterial().SetColor("_Outline", m_OutLineColor);
            cmd.DrawRenderer(r, ExtendMaterial(), 0, -1);
        }
    }
}

void PipeHighlightingSystemRenderPass::FourTapCone(engine::CommandBuffer& cmd,
    const engine::RenderTargetIdentifier& source, const engine::RenderTargetIdentifier& dest, int iteration)
{
    // The spread widens with each step: with the defaults 0.65 and 0.25, iteration 0 uses 0.65 and
    // iteration 1 uses 0.90.
    BlurMaterial().SetFloat("_OffsetScale", m_BlurMinSpread + m_BlurSpread * static_cast<float>(iteration));
    cmd.Blit(source, dest, &BlurMaterial(), 0);
}

void PipeHighlightingSystemFeature::Create()
{
    m_HighlightingSystemPass = std::make_unique<PipeHighlightingSystemRenderPass>();
    m_HighlightingSystemPass->renderPassEvent = engine::RenderPassEvent::AfterRendering;
}

void PipeHighlightingSystemFeature::AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData&)
{
    // Create has to have run, since the pass is used without a test. Naming the camera target as
    // destination selects the route through the temporary colour texture in RenderPocessing.
    m_HighlightingSystemPass->Setup(
        renderer.cameraColorTarget(), engine::RenderTargetHandle::CameraTarget(), &renderer.GetRenderer().Volumes());
    renderer.EnqueuePass(m_HighlightingSystemPass.get());
}

} // namespace modelgen

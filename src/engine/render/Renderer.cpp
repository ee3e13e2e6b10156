/*
 * Draws the world's cameras once per frame and replays recorded command buffers. The frame hook
 * refreshes the registry's cached bounds, then each camera in turn hands its matrices and light to
 * the executor, collects the features' passes and draws the opaque and transparent queues between
 * the passes' event ranges. Replaying a command calls back into this object, so passes and queues
 * share the executor's bound target and current camera. Bounds must be current before a camera's
 * draw list is built.
 */
#include "Renderer.h"

#include "Camera.h"
#include "GLContext.h"
#include "Light.h"
#include "Mesh.h"
#include "RendererComponent.h"
#include "Shader.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Screen.h"
#include "engine/World.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <climits>

namespace engine {

Renderer::Renderer()
{
    m_World = World::Current();
    m_ScriptableRenderer = std::make_unique<ScriptableRenderer>(*this);
    if (m_World) {
        m_HookId = m_World->AddFrameHook(FramePhase::Render, [this] { RenderFrame(); });
        // Slots of renderers destroyed in the frame go at its end, before later ones follow them.
        m_DropHookId = m_World->AddFrameHook(FramePhase::AfterDestroys, [this] { m_Registry.DropRemoved(); });
    }
}

// The hooks capture this, so they must be gone before the members they use are destroyed; an id of
// 0 means none was added.
Renderer::~Renderer()
{
    if (m_World && m_HookId)
        m_World->RemoveFrameHook(m_HookId);
    if (m_World && m_DropHookId)
        m_World->RemoveFrameHook(m_DropHookId);
}

bool Renderer::IsAvailable() const
{
    return GLContext::Get() != nullptr;
}

void Renderer::AddFeature(std::shared_ptr<ScriptableRendererFeature> feature)
{
    if (!feature)
        return;
    feature->Create();
    m_Features.push_back(std::move(feature));
}

RenderTexture* Renderer::ScreenTarget()
{
    int width = 1920, height = 1080;
    if (m_World) {
        const Screen& screen = Screen::Of(*m_World);
        width = screen.Width();
        height = screen.Height();
    }
    // A new target is made only when the size differs, so the returned pointer is good until a
    // call finds another size; m_Screen is the owner here.
    if (!m_Screen || m_Screen->Width() != width || m_Screen->Height() != height)
        m_Screen = std::make_shared<RenderTexture>(RenderTextureDescriptor { width, height, 24 });
    return m_Screen.get();
}

bool Renderer::CaptureScreen(const std::string& path)
{
    if (!IsAvailable()) {
        LogError("Cannot capture the screen without a GL context: " + path);
        return false;
    }
    return ScreenTarget()->WritePNG(path);
}

void Renderer::RenderFrame()
{
    // Done even without a GL context, so the draw-call count then reads 0 and not an older
    // frame's.
    m_Registry.ActiveVolumes(m_ActiveVolumes);
    m_Volumes.Update(m_ActiveVolumes);
    m_Executor.ResetDrawCalls();
    if (!IsAvailable())
        return;
    std::vector<Camera*> cameras = Cameras();
    if (cameras.empty()) {
        // Nothing reads the bounds before a camera draws, and the first one refreshes them all.
        m_Registry.DropRemoved();
        Pool().EndFrame();
        return;
    }
    m_Registry.Refresh();
    for (Camera* camera : cameras) {
        m_Registry.Refresh(true); // a pass of the camera before may have moved nodes
        DrawCamera(*camera);
    }
    Pool().EndFrame();
}

// Neither resets the draw-call count nor updates the volume stack, so both carry on from the last
// RenderFrame.
void Renderer::RenderCamera(Camera& camera)
{
    if (!IsAvailable())
        return;
    m_Registry.Refresh();
    DrawCamera(camera);
}

void Renderer::SetGlobalFloat(std::string_view name, float value)
{
    m_Globals.SetFloat(PropertyToID(name), value);
}

float Renderer::GetGlobalFloat(std::string_view name) const
{
    return m_Globals.GetFloat(PropertyToID(name));
}

void Renderer::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture)
{
    m_Globals.SetTexture(PropertyToID(name), std::move(texture));
}

void Renderer::SetGlobalTexture(int nameId, const RenderTargetIdentifier& target)
{
    // Stays null for other kinds of target and for a temporary that is not live, and is handed on
    // as null.
    std::shared_ptr<RenderTexture> rt;
    if (target.kind == RenderTargetIdentifier::Kind::Temporary)
        rt = FindTemporary(target.nameId);
    else if (target.kind == RenderTargetIdentifier::Kind::Texture)
        rt = target.texture;
    m_Globals.SetTarget(nameId, rt);
}

Texture* Renderer::ResolveGlobalTexture(int nameId) const
{
    return m_Globals.ResolveTexture(nameId);
}

void Renderer::DrawCamera(Camera& camera)
{
    if (RenderTexture* target = camera.ColorTarget(); !target || !target->Framebuffer())
        return; // its target could not be made (logged there)
    glm::mat4 viewProj = camera.ProjectionMatrix() * camera.ViewMatrix();
    glm::vec3 lightDir { 0, 1, 0 }, lightColor { 0.0f }, ambient { 1.0f };
    if (Light* light = m_Registry.FirstLight()) {
        // Negated to point towards the light: one facing (0, -1, 0) gives (0, 1, 0), the same as
        // the default.
        lightDir = -light->GetNode()->Forward();
        lightColor = glm::vec3(light->color) * light->intensity;
        ambient = glm::vec3(light->ambient);
    }
    m_Executor.BeginCamera(&camera, viewProj, lightDir, lightColor, ambient);

    RenderingData data;
    data.cameraData.camera = &camera;
    data.cameraData.cameraTargetDescriptor
        = { camera.PixelWidth(), camera.PixelHeight(), 24, RenderTextureFormat::ARGB32 };
    m_ScriptableRenderer->ClearPasses();
    for (const auto& feature : m_Features)
        if (feature->isActive)
            feature->AddRenderPasses(*m_ScriptableRenderer, data);

    m_Executor.BindTarget(camera.ColorTarget());
    // glClear leaves depth untouched while depth writes are masked off, as an earlier draw may
    // have left them.
    glDepthMask(GL_TRUE);
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        glClearColor(
            camera.backgroundColor.x, camera.backgroundColor.y, camera.backgroundColor.z, camera.backgroundColor.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClearFlags::DepthOnly)
        glClear(GL_DEPTH_BUFFER_BIT);

    // Built once, before any pass runs, so IsCurrent is asked again ahead of each queue in case a
    // pass moved or removed something.
    m_DrawList.Build(m_Registry, camera, viewProj);

    m_ScriptableRenderer->SortPasses();
    const auto& passes = m_ScriptableRenderer->Passes();

    // Ranges include their start and exclude their end, so no pass runs twice: event 250 comes
    // before the opaque queue, 300 and 450 between the queues, 500 after the transparent queue and
    // the hooks, 1000 last.
    RunPasses(INT_MIN, static_cast<int>(RenderPassEvent::AfterRenderingOpaques), data);
    // While nothing moved or went since the build, its matrices hold and every slot is live.
    m_Executor.DrawQueue(
        m_DrawList.Opaque(), m_DrawList.OpaqueMatrices(), m_DrawList.IsCurrent(m_Registry), m_Registry);
    RunPasses(static_cast<int>(RenderPassEvent::AfterRenderingOpaques),
        static_cast<int>(RenderPassEvent::AfterRenderingTransparents), data);
    m_Executor.DrawQueue(
        m_DrawList.Transparent(), m_DrawList.TransparentMatrices(), m_DrawList.IsCurrent(m_Registry), m_Registry);
    if (!m_RenderObjectHooks.empty())
        RunRenderObjectHooks(camera);
    RunPasses(static_cast<int>(RenderPassEvent::AfterRenderingTransparents),
        static_cast<int>(RenderPassEvent::AfterRendering), data);
    RunPasses(static_cast<int>(RenderPassEvent::AfterRendering), INT_MAX, data);
    m_DrawList.Clear();

    // One buffer gathers the cleanup of all passes and runs before ReleaseAll, so commands that
    // release a temporary by name still find it.
    auto cleanup = CommandBufferPool::Get("FrameCleanup");
    for (ScriptableRenderPass* pass : passes)
        pass->FrameCleanup(*cleanup);
    Execute(*cleanup);
    CommandBufferPool::Release(cleanup);
    m_Temporaries.ReleaseAll();
    m_ScriptableRenderer->ClearPasses();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_Executor.EndCamera();
}

void Renderer::SetRenderObjectHook(RendererComponent* renderer, std::function<void(Camera&)> hook)
{
    if (!renderer)
        return;
    auto it = std::find_if(m_RenderObjectHooks.begin(), m_RenderObjectHooks.end(),
        [renderer](const RenderObjectHook& h) { return h.renderer.Get() == renderer; });
    if (!hook) {
        if (it != m_RenderObjectHooks.end())
            m_RenderObjectHooks.erase(it);
        return;
    }
    if (it != m_RenderObjectHooks.end())
        it->hook = std::move(hook);
    else
        m_RenderObjectHooks.push_back({ Handle<RendererComponent>(renderer), std::move(hook) });
}

void Renderer::RunRenderObjectHooks(Camera& camera)
{
    std::erase_if(m_RenderObjectHooks, [](const RenderObjectHook& h) { return !h.renderer; });
    // A hook may set or remove hooks: walk a copy.
    std::vector<RenderObjectHook> hooks = m_RenderObjectHooks;
    // Each renderer is checked again just before its hook, since an earlier hook may have disabled
    // or destroyed it. A hook removed during the walk still runs for this camera, and one added
    // waits for the next.
    for (const RenderObjectHook& h : hooks) {
        RendererComponent* renderer = h.renderer.Get();
        if (!renderer || !renderer->IsEnabled() || !renderer->GetNode()->ActiveInHierarchy())
            continue;
        if ((camera.cullingMask & (1 << renderer->GetNode()->GetLayer())) == 0)
            continue;
        h.hook(camera);
    }
}

size_t Renderer::DrawLinesNow(const Material& material, std::span<const glm::vec3> points)
{
    // Integer division drops an odd last point: 5 points give 5 / 2 * 2 = 4, hence two segments.
    const size_t count = points.size() / 2 * 2;
    if (count == 0 || !material.GetShader())
        return 0;
    if (!m_LineMesh) {
        m_LineMesh = std::make_shared<Mesh>();
        m_LineMesh->name = "ImmediateLines";
    }
    m_LineMesh->SetVertices(std::vector<glm::vec3>(points.begin(), points.begin() + count));
    std::vector<uint32_t> indices(count);
    for (size_t i = 0; i < count; ++i)
        indices[i] = static_cast<uint32_t>(i);
    m_LineMesh->SetIndices(std::move(indices), MeshTopology::Lines);
    // The points are already in world space, hence the identity matrix.
    m_Executor.DrawMesh(*m_LineMesh, 0, glm::mat4(1.0f), material, 0);
    return count / 2;
}

void Renderer::RunPasses(int fromEvent, int toEvent, RenderingData& data)
{
    bool ran = false;
    for (ScriptableRenderPass* pass : m_ScriptableRenderer->Passes()) {
        int e = static_cast<int>(pass->renderPassEvent);
        if (e < fromEvent || e >= toEvent)
            continue;
        ran = true;
        // The order matters: the old attachment is reset, Configure records what the pass needs,
        // and that is executed before the attachment is bound, so a temporary requested in
        // Configure exists by then.
        pass->ResetTarget();
        auto cmd = CommandBufferPool::Get("Configure");
        pass->Configure(*cmd, data.cameraData.cameraTargetDescriptor);
        Execute(*cmd);
        CommandBufferPool::Release(cmd);
        CmdSetRenderTarget(pass->ColorAttachment());
        ScriptableRenderContext context(*this);
        pass->Execute(context, data);
    }
    // A pass may have left another target bound, and the next queue or hook draws into whatever is
    // bound. This reads the current camera, so passes run only between BeginCamera and EndCamera.
    if (ran)
        m_Executor.BindTarget(m_Executor.CurrentCamera()->ColorTarget());
}

void Renderer::Execute(CommandBuffer& cmd)
{
    if (!IsAvailable())
        return;
    for (auto& c : cmd.m_Commands) {
        // Noted before the command runs; the list grows until ClearExecutedCommands is called.
        if (recordCommands)
            m_Executed.push_back({ c.text, c.material });
        c.run(*this);
    }
}

} // namespace engine

#include "Renderer.h"

#include "Camera.h"
#include "GLContext.h"
#include "Light.h"
#include "Mesh.h"
#include "RendererComponent.h"
#include "Shader.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <climits>

namespace engine {

namespace {
GLenum BlendFactor(int f)
{
    switch (f) {
    case 0:
        return GL_ZERO;
    case 1:
        return GL_ONE;
    case 2:
        return GL_DST_COLOR;
    case 3:
        return GL_SRC_COLOR;
    case 4:
        return GL_ONE_MINUS_DST_COLOR;
    case 5:
        return GL_SRC_ALPHA;
    case 6:
        return GL_ONE_MINUS_SRC_COLOR;
    case 7:
        return GL_DST_ALPHA;
    case 8:
        return GL_ONE_MINUS_DST_ALPHA;
    case 9:
        return GL_SRC_ALPHA_SATURATE;
    case 10:
        return GL_ONE_MINUS_SRC_ALPHA;
    default:
        return GL_ONE;
    }
}

struct BuiltinIds {
    int model = PropertyToID("u_Model");
    int viewProj = PropertyToID("u_ViewProj");
    int lightDir = PropertyToID("u_LightDir");
    int lightColor = PropertyToID("u_LightColor");
    int ambient = PropertyToID("u_Ambient");
    int targetSize = PropertyToID("u_TargetSize");
    int mainTex = PropertyToID("_MainTex");
    int baseMap = PropertyToID("_BaseMap");
};
const BuiltinIds& Ids()
{
    static const BuiltinIds s_Ids;
    return s_Ids;
}

template <class T> void EraseHandle(World* world, std::vector<Handle<T>>& list, T* item)
{
    if (world && world->IsShuttingDown()) // the whole registry goes with the world
        return;
    std::erase_if(list, [item](const Handle<T>& h) { return h.Key() == item || !h; });
}
} // namespace

Renderer::Renderer()
{
    m_World = World::Current();
    m_ScriptableRenderer = std::make_unique<ScriptableRenderer>(*this);
    if (m_World)
        m_HookId = m_World->AddFrameHook(FramePhase::Render, [this] { RenderFrame(); });
}

Renderer::~Renderer()
{
    if (m_World && m_HookId)
        m_World->RemoveFrameHook(m_HookId);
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

void Renderer::RegisterRenderer(RendererComponent* r)
{
    m_Renderers.emplace_back(r);
}
void Renderer::UnregisterRenderer(RendererComponent* r)
{
    EraseHandle(m_World, m_Renderers, r);
}
void Renderer::RegisterCamera(Camera* c)
{
    m_Cameras.emplace_back(c);
}
void Renderer::UnregisterCamera(Camera* c)
{
    EraseHandle(m_World, m_Cameras, c);
}
void Renderer::RegisterLight(Light* l)
{
    m_Lights.emplace_back(l);
}
void Renderer::UnregisterLight(Light* l)
{
    EraseHandle(m_World, m_Lights, l);
}
void Renderer::RegisterVolume(Volume* v)
{
    m_VolumeList.emplace_back(v);
}
void Renderer::UnregisterVolume(Volume* v)
{
    EraseHandle(m_World, m_VolumeList, v);
}

std::vector<Camera*> Renderer::Cameras() const
{
    std::vector<Camera*> out;
    for (const auto& h : m_Cameras)
        if (Camera* c = h.Get(); c && c->IsActiveAndEnabled())
            out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

void Renderer::RenderFrame()
{
    std::vector<Volume*> volumes;
    for (const auto& h : m_VolumeList)
        if (Volume* v = h.Get(); v && v->IsActiveAndEnabled())
            volumes.push_back(v);
    m_Volumes.Update(volumes);
    m_DrawCalls = 0;
    if (!IsAvailable())
        return;
    for (Camera* camera : Cameras())
        RenderCamera(*camera);
    m_Pool.EndFrame();
}

void Renderer::SetGlobalFloat(std::string_view name, float value)
{
    m_GlobalFloats[PropertyToID(name)] = value;
}

float Renderer::GetGlobalFloat(std::string_view name) const
{
    auto it = m_GlobalFloats.find(PropertyToID(name));
    return it == m_GlobalFloats.end() ? 0.0f : it->second;
}

void Renderer::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture)
{
    m_GlobalTextures[PropertyToID(name)] = { std::move(texture), nullptr, 0 };
}

void Renderer::SetGlobalTexture(int nameId, const RenderTargetIdentifier& target)
{
    std::shared_ptr<RenderTexture> rt;
    if (target.kind == RenderTargetIdentifier::Kind::Temporary)
        rt = FindTemporary(target.nameId);
    else if (target.kind == RenderTargetIdentifier::Kind::Texture)
        rt = target.texture;
    if (rt && rt->IsLoaned())
        m_GlobalTextures[nameId] = { rt, rt, rt->Generation() };
    else
        m_GlobalTextures[nameId] = { rt, nullptr, 0 };
}

Texture* Renderer::ResolveGlobalTexture(int nameId) const
{
    auto it = m_GlobalTextures.find(nameId);
    if (it == m_GlobalTextures.end() || !it->second.texture)
        return nullptr;
    const GlobalTexture& g = it->second;
    if (g.target && (!g.target->IsLoaned() || g.target->Generation() != g.generation))
        return Texture2D::BlackTexture().get(); // the loan ended: never sample a reused target
    return g.texture.get();
}

std::shared_ptr<RenderTexture> Renderer::FindTemporary(int nameId) const
{
    auto it = m_Temporaries.find(nameId);
    return it == m_Temporaries.end() ? nullptr : it->second;
}

RenderTexture* Renderer::Resolve(const RenderTargetIdentifier& id)
{
    switch (id.kind) {
    case RenderTargetIdentifier::Kind::CameraTarget:
        return m_Camera ? m_Camera->ColorTarget() : nullptr;
    case RenderTargetIdentifier::Kind::Temporary:
        return FindTemporary(id.nameId).get();
    case RenderTargetIdentifier::Kind::Texture:
        return id.texture.get();
    default:
        return nullptr;
    }
}

void Renderer::BindTarget(RenderTexture* target)
{
    m_BoundProgram = 0;
    m_BoundMaterial = nullptr;
    unsigned framebuffer = target ? target->Framebuffer() : 0;
    m_Target = framebuffer ? target : nullptr; // a target that could not be made takes no drawing
    if (!m_Target)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, target->Width(), target->Height());
}

void Renderer::RenderCamera(Camera& camera)
{
    if (!IsAvailable())
        return;
    if (RenderTexture* target = camera.ColorTarget(); !target || !target->Framebuffer())
        return; // its target could not be made (logged there)
    m_Camera = &camera;
    m_ViewProj = camera.ProjectionMatrix() * camera.ViewMatrix();
    m_LightColor = glm::vec3(0.0f);
    m_Ambient = glm::vec3(1.0f);
    for (const auto& h : m_Lights)
        if (Light* light = h.Get(); light && light->IsActiveAndEnabled()) {
            m_LightDir = -light->GetNode()->Forward();
            m_LightColor = glm::vec3(light->color) * light->intensity;
            m_Ambient = glm::vec3(light->ambient);
            break;
        }

    RenderingData data;
    data.cameraData.camera = &camera;
    data.cameraData.cameraTargetDescriptor
        = { camera.PixelWidth(), camera.PixelHeight(), 24, RenderTextureFormat::ARGB32 };
    m_ScriptableRenderer->ClearPasses();
    for (const auto& feature : m_Features)
        if (feature->isActive)
            feature->AddRenderPasses(*m_ScriptableRenderer, data);

    BindTarget(camera.ColorTarget());
    glDepthMask(GL_TRUE);
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        glClearColor(
            camera.backgroundColor.x, camera.backgroundColor.y, camera.backgroundColor.z, camera.backgroundColor.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClearFlags::DepthOnly)
        glClear(GL_DEPTH_BUFFER_BIT);

    std::vector<DrawItem> opaque, transparent;
    glm::vec3 eye = camera.GetNode()->GetPosition();
    for (const auto& h : m_Renderers) {
        RendererComponent* r = h.Get();
        if (!r || !r->IsActiveAndEnabled() || !(camera.cullingMask & (1 << r->GetNode()->GetLayer())))
            continue;
        std::shared_ptr<Mesh> mesh = r->GetMeshForCamera(camera);
        if (!mesh)
            continue;
        size_t n = std::min(mesh->SubMeshCount(), r->sharedMaterials.size());
        for (size_t i = 0; i < n; ++i) {
            const std::shared_ptr<Material>& m = r->sharedMaterials[i];
            if (!m || !m->GetShader())
                continue;
            int queue = m->GetRenderQueue();
            if (queue <= RenderQueue::TransparentThreshold)
                opaque.push_back({ r, mesh, i, m, queue, 0.0f });
            else {
                glm::vec3 centre = glm::vec3(r->DrawMatrix() * glm::vec4(mesh->GetBounds().center, 1.0f));
                transparent.push_back({ r, mesh, i, m, queue, glm::length(centre - eye) });
            }
        }
    }
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.queue != b.queue ? a.queue < b.queue : a.material.get() < b.material.get();
    });
    std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.queue != b.queue ? a.queue < b.queue : a.distance > b.distance;
    });

    m_ScriptableRenderer->SortPasses();
    const auto& passes = m_ScriptableRenderer->Passes();

    RunPasses(INT_MIN, static_cast<int>(RenderPassEvent::AfterRenderingOpaques), data);
    DrawQueue(opaque);
    RunPasses(static_cast<int>(RenderPassEvent::AfterRenderingOpaques),
        static_cast<int>(RenderPassEvent::AfterRenderingTransparents), data);
    DrawQueue(transparent);
    RunPasses(static_cast<int>(RenderPassEvent::AfterRenderingTransparents),
        static_cast<int>(RenderPassEvent::AfterRendering), data);
    RunPasses(static_cast<int>(RenderPassEvent::AfterRendering), INT_MAX, data);

    auto cleanup = CommandBufferPool::Get("FrameCleanup");
    for (ScriptableRenderPass* pass : passes)
        pass->FrameCleanup(*cleanup);
    Execute(*cleanup);
    CommandBufferPool::Release(cleanup);
    for (auto& [id, rt] : m_Temporaries)
        m_Pool.Release(rt);
    m_Temporaries.clear();
    m_ScriptableRenderer->ClearPasses();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_Target = nullptr;
    m_Camera = nullptr;
}

void Renderer::RunPasses(int fromEvent, int toEvent, RenderingData& data)
{
    bool ran = false;
    for (ScriptableRenderPass* pass : m_ScriptableRenderer->Passes()) {
        int e = static_cast<int>(pass->renderPassEvent);
        if (e < fromEvent || e >= toEvent)
            continue;
        ran = true;
        pass->ResetTarget();
        auto cmd = CommandBufferPool::Get("Configure");
        pass->Configure(*cmd, data.cameraData.cameraTargetDescriptor);
        Execute(*cmd);
        CommandBufferPool::Release(cmd);
        CmdSetRenderTarget(pass->ColorAttachment());
        ScriptableRenderContext context(*this);
        pass->Execute(context, data);
    }
    if (ran)
        BindTarget(m_Camera->ColorTarget());
}

void Renderer::DrawQueue(std::vector<DrawItem>& items)
{
    m_BoundProgram = 0;
    m_BoundMaterial = nullptr;
    Mesh* boundMesh = nullptr; // meshes do not change while a queue draws
    for (const DrawItem& item : items) {
        RendererComponent* renderer = item.renderer.Get();
        if (!renderer) // destroyed by a pass earlier in the frame
            continue;
        const Shader& shader = *item.material->GetShader();
        for (size_t p = 0; p < shader.PassCount(); ++p) {
            const ShaderPass& pass = shader.Pass(p);
            if (pass.lightMode != "Forward" || !item.material->GetShaderPassEnabled(pass.lightMode))
                continue;
            glm::mat4 model = renderer->DrawMatrix();
            if (item.mesh.get() != boundMesh) {
                if (!item.mesh->Bind())
                    continue;
                boundMesh = item.mesh.get();
            }
            if (m_BoundProgram && m_BoundMaterial == item.material.get() && m_BoundPass == p) {
                glUniformMatrix4fv(m_ModelLocation, 1, GL_FALSE, &model[0][0]);
            } else if (!UsePass(*item.material, p, model)) {
                continue;
            } else {
                m_BoundMaterial = item.material.get(); // valid only within this queue
            }
            size_t offset = 0, count = 0;
            item.mesh->SubMeshRange(item.subMesh, offset, count);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                reinterpret_cast<const void*>(offset * sizeof(uint32_t)));
            ++m_DrawCalls;
        }
    }
    m_BoundProgram = 0;
    m_BoundMaterial = nullptr;
}

bool Renderer::UsePass(const Material& material, size_t passIndex, const glm::mat4& model)
{
    Shader& shader = *material.GetShader();
    std::vector<std::string> keywords(material.Keywords().begin(), material.Keywords().end());
    const Shader::Program* program = shader.GetProgram(passIndex, keywords);
    if (!program)
        return false;
    const ShaderPass& pass = shader.Pass(passIndex);
    glUseProgram(program->program);

    if (pass.cull == CullMode::Off)
        glDisable(GL_CULL_FACE);
    else {
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW); // clockwise fronts in our left-handed space stay clockwise on screen
        glCullFace(pass.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    bool depthTarget = m_Target && m_Target->Descriptor().depthBufferBits > 0;
    if (depthTarget && pass.zTest != ZTest::Always) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else
        glDisable(GL_DEPTH_TEST);
    bool zWrite = pass.zWriteProperty.empty()
        ? pass.zWrite
        : material.GetNumber(PropertyToID(pass.zWriteProperty), pass.zWrite ? 1.0f : 0.0f) > 0.5f;
    glDepthMask(zWrite ? GL_TRUE : GL_FALSE);
    int src = pass.srcBlend, dst = pass.dstBlend;
    if (!pass.srcBlendProperty.empty())
        src = static_cast<int>(material.GetNumber(PropertyToID(pass.srcBlendProperty), static_cast<float>(src)));
    if (!pass.dstBlendProperty.empty())
        dst = static_cast<int>(material.GetNumber(PropertyToID(pass.dstBlendProperty), static_cast<float>(dst)));
    if (src == 1 && dst == 0)
        glDisable(GL_BLEND);
    else {
        glEnable(GL_BLEND);
        glBlendFunc(BlendFactor(src), BlendFactor(dst));
    }

    const BuiltinIds& ids = Ids();
    int unit = 0;
    auto textureFor = [&](int id) -> Texture* {
        if (id == ids.mainTex && m_BlitSource)
            return m_BlitSource;
        if (const auto* t = material.FindTexture(id); t && *t)
            return t->get();
        if (Texture* g = ResolveGlobalTexture(id))
            return g;
        return id == ids.baseMap ? Texture2D::WhiteTexture().get() : Texture2D::BlackTexture().get();
    };
    m_ModelLocation = -1;
    for (const auto& u : program->uniforms) {
        if (u.id == ids.model) {
            glUniformMatrix4fv(u.location, 1, GL_FALSE, &model[0][0]);
            m_ModelLocation = u.location;
        } else if (u.id == ids.viewProj)
            glUniformMatrix4fv(u.location, 1, GL_FALSE, &m_ViewProj[0][0]);
        else if (u.id == ids.lightDir)
            glUniform3f(u.location, m_LightDir.x, m_LightDir.y, m_LightDir.z);
        else if (u.id == ids.lightColor)
            glUniform3f(u.location, m_LightColor.x, m_LightColor.y, m_LightColor.z);
        else if (u.id == ids.ambient)
            glUniform3f(u.location, m_Ambient.x, m_Ambient.y, m_Ambient.z);
        else if (u.id == ids.targetSize)
            glUniform2f(u.location, m_Target ? static_cast<float>(m_Target->Width()) : 1.0f,
                m_Target ? static_cast<float>(m_Target->Height()) : 1.0f);
        else if (u.type == GL_SAMPLER_2D) {
            Texture* t = textureFor(u.id);
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            glBindTexture(GL_TEXTURE_2D, t->GLName());
            glUniform1i(u.location, unit++);
        } else if (u.type == GL_FLOAT) {
            float v = material.GetNumber(u.id, 0.0f);
            if (!material.FindFloat(u.id) && !material.FindInt(u.id)) {
                auto it = m_GlobalFloats.find(u.id);
                v = it == m_GlobalFloats.end() ? 0.0f : it->second;
            }
            glUniform1f(u.location, v);
        } else if (u.type == GL_FLOAT_VEC4) {
            glm::vec4 v(0.0f);
            if (u.textureId >= 0) {
                Texture* t = textureFor(u.textureId);
                v = { 1.0f / static_cast<float>(t->Width()), 1.0f / static_cast<float>(t->Height()),
                    static_cast<float>(t->Width()), static_cast<float>(t->Height()) };
            } else if (const glm::vec4* mv = material.FindVector(u.id))
                v = *mv;
            glUniform4f(u.location, v.x, v.y, v.z, v.w);
        } else if (u.type == GL_INT) {
            glUniform1i(u.location, static_cast<int>(material.GetNumber(u.id, 0.0f)));
        }
    }
    m_BoundProgram = program->program;
    m_BoundPass = passIndex;
    return true;
}

void Renderer::DrawMesh(
    Mesh& mesh, size_t subMesh, const glm::mat4& model, const Material& material, int pass, bool forwardOnly)
{
    const Shader& shader = *material.GetShader();
    if (!mesh.Bind())
        return;
    for (size_t p = 0; p < shader.PassCount(); ++p) {
        const ShaderPass& sp = shader.Pass(p);
        if (pass >= 0 && static_cast<size_t>(pass) != p)
            continue;
        if (pass < 0 && (sp.lightMode == "ShadowCaster" || (forwardOnly && sp.lightMode != "Forward")))
            continue;
        if (!sp.lightMode.empty() && !material.GetShaderPassEnabled(sp.lightMode))
            continue;
        if (!UsePass(material, p, model))
            continue;
        mesh.Bind();
        size_t offset = 0, count = 0;
        mesh.SubMeshRange(subMesh, offset, count);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(offset * sizeof(uint32_t)));
        ++m_DrawCalls;
    }
    m_BoundProgram = 0;
}

void Renderer::Execute(CommandBuffer& cmd)
{
    if (!IsAvailable())
        return;
    for (auto& c : cmd.m_Commands) {
        if (recordCommands)
            m_Executed.push_back({ c.text, c.material });
        c.run(*this);
    }
}

void Renderer::CmdGetTemporary(int nameId, const RenderTextureDescriptor& desc, FilterMode filter)
{
    auto it = m_Temporaries.find(nameId);
    if (it != m_Temporaries.end())
        m_Pool.Release(it->second);
    auto rt = m_Pool.Get(desc, filter);
    m_Temporaries[nameId] = rt;
    SetGlobalTexture(nameId, RenderTargetIdentifier(nameId));
}

void Renderer::CmdReleaseTemporary(int nameId)
{
    auto it = m_Temporaries.find(nameId);
    if (it == m_Temporaries.end())
        return;
    m_Pool.Release(it->second);
    m_Temporaries.erase(it);
}

void Renderer::CmdSetRenderTarget(const RenderTargetIdentifier& target)
{
    BindTarget(Resolve(target));
}

void Renderer::CmdClear(bool depth, bool color, const Color& value)
{
    if (!m_Target)
        return;
    GLbitfield bits = 0;
    if (color) {
        glClearColor(value.x, value.y, value.z, value.w);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    glClear(bits);
}

void Renderer::CmdDrawRenderer(RendererComponent* renderer, const Material& material, int subMesh, int pass)
{
    if (!renderer || !m_Target || !m_Camera || !material.GetShader())
        return;
    std::shared_ptr<Mesh> mesh = renderer->GetMeshForCamera(*m_Camera);
    if (!mesh || subMesh < 0 || static_cast<size_t>(subMesh) >= mesh->SubMeshCount())
        return;
    DrawMesh(*mesh, static_cast<size_t>(subMesh), renderer->DrawMatrix(), material, pass, false);
}

void Renderer::CmdBlit(
    const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest, const Material* material, int pass)
{
    RenderTexture* src = Resolve(source);
    RenderTexture* dst = Resolve(dest);
    if (!src || !dst)
        return;
    std::shared_ptr<RenderTexture> copy;
    if (src == dst) { // reading and writing one texture is undefined in GL: go through a copy
        copy = m_Pool.Get({ src->Width(), src->Height(), 0, src->Descriptor().colorFormat });
        RenderTargetIdentifier copyId(copy);
        CmdBlit(source, copyId, nullptr, -1);
        src = copy.get();
    }
    static const auto s_Copy = std::make_shared<Material>(Shader::Find("Hidden/Blit"));
    const Material& m = material && material->GetShader() ? *material : *s_Copy;
    BindTarget(dst); // stays the active target after the blit
    if (!m_Target) {
        if (copy)
            m_Pool.Release(copy);
        return;
    }
    m_BlitSource = src;
    const Shader& shader = *m.GetShader();
    static unsigned s_EmptyVao = 0;
    if (!s_EmptyVao)
        glGenVertexArrays(1, &s_EmptyVao);
    for (size_t p = 0; p < shader.PassCount(); ++p) {
        if (pass >= 0 && static_cast<size_t>(pass) != p)
            continue;
        if (!UsePass(m, p, glm::mat4(1.0f)))
            continue;
        glBindVertexArray(s_EmptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++m_DrawCalls;
    }
    m_BlitSource = nullptr;
    m_BoundProgram = 0;
    if (copy)
        m_Pool.Release(copy);
}

} // namespace engine

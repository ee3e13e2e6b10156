/*
 * Turns materials, meshes and target identifiers into GL calls for one camera at a time.
 * BeginCamera stores the values that UsePass later uploads, and BindTarget sets the target that
 * decides viewport, depth testing and the size uniform. Mesh draws then run UsePass for program,
 * state and uniforms, followed by Issue for the geometry. DrawQueue skips UsePass while material
 * and pass stay the same, which relies on nothing else changing GL state in between. Blit also
 * goes through UsePass, with m_BlitSource taking the place of the material's main texture.
 */
#include "CommandExecutor.h"

#include "Camera.h"
#include "CameraDrawList.h"
#include "Mesh.h"
#include "RenderRegistry.h"
#include "Renderer.h"
#include "RendererComponent.h"
#include "Shader.h"

#include <GLES3/gl3.h>

namespace engine {

namespace {
// Maps a pass's blend number to a GL factor. Numbers outside 0 to 10 give GL_ONE, so a stray
// material property still yields a valid enum.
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
    // Built on the first call, so the names are not looked up during static initialization, when
    // other statics may not exist yet.
    static const BuiltinIds s_Ids;
    return s_Ids;
}
} // namespace

void CommandExecutor::BeginCamera(Camera* camera, const glm::mat4& viewProj, const glm::vec3& lightDir,
    const glm::vec3& lightColor, const glm::vec3& ambient)
{
    m_Camera = camera;
    m_ViewProj = viewProj;
    m_LightDir = lightDir;
    m_LightColor = lightColor;
    m_Ambient = ambient;
}

void CommandExecutor::EndCamera()
{
    // With no target or camera, Clear and DrawRenderer do nothing until both are set again.
    m_Target = nullptr;
    m_Camera = nullptr;
}

// The result is a borrowed pointer, to be used before its owner lets go of the texture. Null means
// there is nothing to draw into or read from.
RenderTexture* CommandExecutor::Resolve(const RenderTargetIdentifier& id)
{
    switch (id.kind) {
    case RenderTargetIdentifier::Kind::CameraTarget:
        return m_Camera ? m_Camera->ColorTarget() : nullptr;
    case RenderTargetIdentifier::Kind::Temporary:
        return m_Renderer.FindTemporary(id.nameId).get();
    case RenderTargetIdentifier::Kind::Texture:
        return id.texture.get();
    default:
        return nullptr;
    }
}

void CommandExecutor::BindTarget(RenderTexture* target)
{
    // Depth testing and u_TargetSize depend on the target, so the next draw has to go through
    // UsePass again.
    m_BoundProgram = 0;
    m_BoundMaterial = nullptr;
    unsigned framebuffer = target ? target->Framebuffer() : 0;
    m_Target = framebuffer ? target : nullptr; // a target that could not be made takes no drawing
    // GL still has the previous framebuffer bound here, which is why Clear, DrawRenderer and Blit
    // test m_Target before drawing.
    if (!m_Target)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, target->Width(), target->Height());
}

void CommandExecutor::Issue(const Mesh& mesh, size_t subMesh)
{
    size_t offset = 0, count = 0;
    mesh.SubMeshRange(subMesh, offset, count);
    // Expects the mesh and a program to be bound. The range is in indices while GL wants bytes:
    // offset 36 becomes byte 144.
    glDrawElements(mesh.Topology() == MeshTopology::Lines ? GL_LINES : GL_TRIANGLES, static_cast<GLsizei>(count),
        GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(offset * sizeof(uint32_t)));
    ++m_DrawCalls;
}

void CommandExecutor::DrawQueue(const std::vector<DrawCommand>& items, const std::vector<glm::mat4>& matrices,
    bool current, const RenderRegistry& registry)
{
    // Other passes may have changed GL state since the last queue, so nothing bound earlier is
    // reused.
    m_BoundProgram = 0;
    m_BoundMaterial = nullptr;
    const int forward = ForwardLightModeId();
    Mesh* boundMesh = nullptr; // meshes do not change while a queue draws
    for (size_t k = 0; k < items.size(); ++k) {
        const DrawCommand& item = items[k];
        // While the list is current the stored matrices hold and the registry lookup is skipped.
        // Otherwise the slot is asked again, and a null renderer drops the item.
        RendererComponent* renderer = current ? nullptr : registry.RendererAt(item.slot);
        if (!current && !renderer) // destroyed or switched off by a pass earlier in the frame
            continue;
        const Material& material = *item.material;
        const Shader& shader = *material.GetShader();
        for (size_t p = 0; p < shader.PassCount(); ++p) {
            const ShaderPass& pass = shader.Pass(p);
            if (pass.lightModeId != forward || !material.IsShaderPassEnabled(forward))
                continue;
            const glm::mat4 model = current ? matrices[k] : renderer->DrawMatrix();
            if (item.mesh != boundMesh) {
                if (!item.mesh->Bind())
                    continue;
                boundMesh = item.mesh;
            }
            // Same program, material and pass: only the model matrix differs. Ten objects in a row
            // sharing a one-pass material cost one UsePass and nine matrix uploads. A material
            // with two forward passes alternates between them and gets no such saving.
            if (m_BoundProgram && m_BoundMaterial == &material && m_BoundPass == p) {
                glUniformMatrix4fv(m_ModelLocation, 1, GL_FALSE, &model[0][0]);
            } else if (!UsePass(material, p, model)) {
                continue;
            } else {
                m_BoundMaterial = &material; // valid only within this queue
            }
            Issue(*item.mesh, item.subMesh);
        }
    }
    m_BoundProgram = 0;
    m_BoundMaterial = nullptr;
}

// Selects the program variant for the material's keywords, then sets cull, depth and blend state
// and uploads the uniforms. Returns false before touching that state when there is no program, and
// the caller skips the pass.
bool CommandExecutor::UsePass(const Material& material, size_t passIndex, const glm::mat4& model)
{
    Shader& shader = *material.GetShader();
    m_Keywords.assign(material.Keywords().begin(), material.Keywords().end());
    const Shader::Program* program = shader.GetProgram(passIndex, m_Keywords);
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
    // A named material property takes precedence over the pass's fixed setting, which remains the
    // fallback. The property is a number, and anything above 0.5 counts as on.
    bool zWrite = pass.zWriteProperty.empty()
        ? pass.zWrite
        : material.GetNumber(PropertyToID(pass.zWriteProperty), pass.zWrite ? 1.0f : 0.0f) > 0.5f;
    glDepthMask(zWrite ? GL_TRUE : GL_FALSE);
    // Blend factors can come from material properties in the same way. Values 5 and 10, for
    // example, give ordinary alpha blending.
    int src = pass.srcBlend, dst = pass.dstBlend;
    if (!pass.srcBlendProperty.empty())
        src = static_cast<int>(material.GetNumber(PropertyToID(pass.srcBlendProperty), static_cast<float>(src)));
    if (!pass.dstBlendProperty.empty())
        dst = static_cast<int>(material.GetNumber(PropertyToID(pass.dstBlendProperty), static_cast<float>(dst)));
    // One and zero simply replace the destination, so blending can be off with the same result.
    if (src == 1 && dst == 0)
        glDisable(GL_BLEND);
    else {
        glEnable(GL_BLEND);
        glBlendFunc(BlendFactor(src), BlendFactor(dst));
    }

    const BuiltinIds& ids = Ids();
    const GlobalShaderValues& globals = m_Renderer.Globals();
    int unit = 0;
    // Looks for a texture in order: the blit source for _MainTex, the material, the globals, then
    // a plain default, white for _BaseMap and black for other names. The blit source comes first
    // so that a material's own _MainTex cannot hide it.
    auto textureFor = [&](int id) -> Texture* {
        if (id == ids.mainTex && m_BlitSource)
            return m_BlitSource;
        if (const auto* t = material.FindTexture(id); t && *t)
            return t->get();
        if (Texture* g = globals.ResolveTexture(id))
            return g;
        return id == ids.baseMap ? Texture2D::WhiteTexture().get() : Texture2D::BlackTexture().get();
    };
    // Stays -1 if the program has no u_Model. GL ignores uploads to location -1, so DrawQueue's
    // short path needs no check.
    m_ModelLocation = -1;
    // Walks the uniforms listed for the program. Built-in ids are tested before types, so a
    // material value under a built-in name is not used.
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
            // Texture units are handed out from 0 in the order the samplers appear.
            glUniform1i(u.location, unit++);
        } else if (u.type == GL_FLOAT) {
            float v = material.GetNumber(u.id, 0.0f);
            // A second check is needed because a 0 from GetNumber may be a real value or the
            // default; the global applies only if the material has neither a float nor an int.
            if (!material.FindFloat(u.id) && !material.FindInt(u.id))
                v = globals.GetFloat(u.id);
            glUniform1f(u.location, v);
        } else if (u.type == GL_FLOAT_VEC4) {
            glm::vec4 v(0.0f);
            // A vector tied to a texture describes its size: 256 by 128 gives (1/256, 1/128, 256,
            // 128).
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

// The material must have a shader, which DrawRenderer checks before calling.
void CommandExecutor::DrawMesh(Mesh& mesh, size_t subMesh, const glm::mat4& model, const Material& material, int pass)
{
    const Shader& shader = *material.GetShader();
    if (!mesh.Bind())
        return;
    const int shadowCaster = ShadowCasterLightModeId();
    for (size_t p = 0; p < shader.PassCount(); ++p) {
        const ShaderPass& sp = shader.Pass(p);
        if (pass >= 0 && static_cast<size_t>(pass) != p)
            continue;
        if (pass < 0 && sp.lightModeId == shadowCaster)
            continue;
        // A pass without a light mode cannot be switched off by the material here.
        if (!sp.lightMode.empty() && !material.IsShaderPassEnabled(sp.lightModeId))
            continue;
        if (!UsePass(material, p, model))
            continue;
        mesh.Bind();
        Issue(mesh, subMesh);
    }
    // Makes the next queue draw set up its pass in full.
    m_BoundProgram = 0;
}

void CommandExecutor::GetTemporary(int nameId, const RenderTextureDescriptor& desc, FilterMode filter)
{
    m_Renderer.Temporaries().Get(nameId, desc, filter);
    // Also publishes the temporary as a global under the same id, so shaders can sample it by name
    // without the material holding it.
    m_Renderer.SetGlobalTexture(nameId, RenderTargetIdentifier(nameId));
}

void CommandExecutor::ReleaseTemporary(int nameId)
{
    m_Renderer.Temporaries().Release(nameId);
}

void CommandExecutor::SetRenderTarget(const RenderTargetIdentifier& target)
{
    BindTarget(Resolve(target));
}

void CommandExecutor::Clear(bool depth, bool color, const Color& value)
{
    if (!m_Target)
        return;
    GLbitfield bits = 0;
    if (color) {
        glClearColor(value.x, value.y, value.z, value.w);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        // glClear obeys the depth mask, and an earlier pass may have left depth writes off;
        // without this the depth would stay uncleared.
        glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    glClear(bits);
}

void CommandExecutor::DrawRenderer(RendererComponent* renderer, const Material& material, int subMesh, int pass)
{
    if (!renderer || !m_Target || !m_Camera || !material.GetShader())
        return;
    // The local shared pointer keeps the mesh alive until the draw is issued.
    std::shared_ptr<Mesh> mesh = renderer->GetMeshForCamera(*m_Camera);
    if (!mesh || subMesh < 0 || static_cast<size_t>(subMesh) >= mesh->SubMeshCount())
        return;
    DrawMesh(*mesh, static_cast<size_t>(subMesh), renderer->DrawMatrix(), material, pass);
}

// Draws the source into the destination with the given material, or as a plain copy when there is
// none or it has no shader. A negative pass runs the shader's passes in turn, with no light mode
// check.
void CommandExecutor::Blit(
    const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest, const Material* material, int pass)
{
    RenderTexture* src = Resolve(source);
    RenderTexture* dst = Resolve(dest);
    if (!src || !dst)
        return;
    RenderTexturePool& pool = m_Renderer.Pool();
    std::shared_ptr<RenderTexture> copy;
    if (src == dst) { // reading and writing one texture is undefined in GL: go through a copy
        copy = pool.Get({ src->Width(), src->Height(), 0, src->Descriptor().colorFormat });
        RenderTargetIdentifier copyId(copy);
        // Recurses once only, since the copy differs from the source. It has to run before
        // m_BlitSource is set, because the inner blit clears that field.
        Blit(source, copyId, nullptr, -1);
        src = copy.get();
    }
    static const auto s_Copy = std::make_shared<Material>(Shader::Find("Hidden/Blit"));
    const Material& m = material && material->GetShader() ? *material : *s_Copy;
    BindTarget(dst); // stays the active target after the blit
    // The destination could not be bound, so the copy goes back to the pool before leaving.
    if (!m_Target) {
        if (copy)
            pool.Release(copy);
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
        // No vertex data is supplied: the vertex shader has to derive the three positions itself.
        // The empty vertex array keeps the last mesh's attributes out of the draw.
        glBindVertexArray(s_EmptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++m_DrawCalls;
    }
    // Later draws must find _MainTex through the material again, not through a texture that may
    // since be gone.
    m_BlitSource = nullptr;
    m_BoundProgram = 0;
    // Returned only after the passes that read it have been issued, so the pool cannot hand it out
    // in the middle of the blit.
    if (copy)
        pool.Release(copy);
}

} // namespace engine

/*
 * Keeps the list of canvases, orders them and draws the screen-space ones straight through GL. The
 * constructor adds a hook to the world's Render phase; each run updates the active screen
 * canvases, then draws their batch meshes into the screen target, lowest sort key first.
 * World-space canvases are listed but not drawn here. MaterialFor supplies materials built on the
 * same UI shader, one per live texture.
 */
#include "UISystem.h"

#include "Canvas.h"
#include "EventSystem.h"

#include "engine/Node.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GLContext.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine::ui {

namespace {

// v_Local is the position before u_Model, so clipping compares in the mesh's own space and still
// works when the canvas is rotated or scaled. DrawScreenCanvases finds u_ViewProj, u_Model and
// _MainTex by name, so rename them in both places.
const char* kUIVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec4 a_Tangent;
layout(location = 3) in vec2 a_UV;
layout(location = 4) in vec4 a_Color;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
out vec2 v_UV;
out vec4 v_Color;
out vec2 v_Local;
out vec4 v_Clip;
void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    v_Local = a_Position.xy;
    v_Clip = a_Tangent;
    gl_Position = u_ViewProj * (u_Model * vec4(a_Position, 1.0));
}
)";

// The clip rect rides in the tangent attribute (min x, min y, max x, max y in canvas space), so
// clipped and unclipped graphics share one batch.
const char* kUIFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
in vec2 v_Local;
in vec4 v_Clip;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() {
    if (v_Local.x < v_Clip.x || v_Local.y < v_Clip.y || v_Local.x > v_Clip.z || v_Local.y > v_Clip.w)
        discard;
    o_Color = texture(_MainTex, v_UV) * v_Color;
}
)";

} // namespace

UISystem::UISystem()
{
    m_World = World::Current();
    // Without a world there is no hook, which is why the methods below test m_World before using
    // it.
    if (!m_World)
        return;
    m_World->Service<Renderer>(); // its camera hook runs before the screen canvases draw
    m_RenderHook = m_World->AddFrameHook(FramePhase::Render, [this] { DrawScreenCanvases(); });
}

UISystem::~UISystem()
{
    // The hook captures this, so it must not outlive the system.
    if (m_World && m_RenderHook)
        m_World->RemoveFrameHook(m_RenderHook);
}

UISystem& UISystem::Of(World& world)
{
    return world.Service<UISystem>();
}

const std::shared_ptr<Shader>& UISystem::DefaultShader()
{
    static const std::shared_ptr<Shader> s_Shader = [] {
        ShaderPass pass;
        pass.name = "Default";
        pass.lightMode = "Forward";
        pass.vertex = kUIVertex;
        pass.fragment = kUIFragment;
        // Without culling, graphics mirrored by a negative scale or turned around still show.
        pass.cull = CullMode::Off;
        pass.srcBlend = 5; // src alpha
        pass.dstBlend = 10; // one minus src alpha
        pass.zWrite = false;
        return std::make_shared<Shader>("UI/Default", std::vector<ShaderPass> { pass }, RenderQueue::Transparent);
    }();
    return s_Shader;
}

std::shared_ptr<Material> UISystem::MaterialFor(const std::shared_ptr<Texture>& texture)
{
    // Runs before the search because the key is a raw address: a new texture could be allocated
    // where a dead one was and would match its old material.
    std::erase_if(m_Materials, [](const MaterialEntry& e) { return e.texture.expired(); });
    for (const MaterialEntry& e : m_Materials)
        if (e.key == texture.get())
            return e.material;
    auto material = std::make_shared<Material>(DefaultShader());
    material->name = "UI/Default";
    material->SetTexture("_MainTex", texture);
    material->SetRenderQueue(RenderQueue::Transparent);
    m_Materials.push_back({ texture, texture.get(), material });
    return material;
}

void UISystem::Register(Canvas* canvas)
{
    for (const auto& h : m_Canvases)
        if (h.Key() == canvas)
            return;
    m_Canvases.emplace_back(canvas);
}

void UISystem::Unregister(Canvas* canvas)
{
    // Also sweeps out handles whose canvas is already gone.
    std::erase_if(m_Canvases, [canvas](const Handle<Canvas>& h) { return h.Key() == canvas || !h; });
}

std::vector<Canvas*> UISystem::Canvases() const
{
    std::vector<Canvas*> screen, world;
    // The root canvas decides the group, so a nested canvas goes where its root goes.
    for (const auto& h : m_Canvases)
        if (Canvas* c = h.Get(); c && c->IsActiveAndEnabled())
            (c->RootCanvas()->IsScreenSpace() ? screen : world).push_back(c);
    auto key = [](Canvas* c) {
        return c->IsRootCanvas() || c->overrideSorting ? c->sortingOrder : c->RootCanvas()->sortingOrder;
    };
    // Stable, so equal keys keep their registration order. A nested canvas with sortingOrder 5 but
    // no override under a root of 0 sorts as 0, level with its root.
    std::stable_sort(screen.begin(), screen.end(), [&](Canvas* a, Canvas* b) { return key(a) < key(b); });
    screen.insert(screen.end(), world.begin(), world.end());
    return screen;
}

void UISystem::UpdateCanvases()
{
    for (Canvas* c : Canvases())
        c->UpdateCanvas();
}

glm::vec2 UISystem::ScreenSize() const
{
    // An explicit target wins over the window size; the fixed size at the end of the chain applies
    // only when there is no world.
    if (m_ScreenTarget)
        return { m_ScreenTarget->Width(), m_ScreenTarget->Height() };
    if (!m_World)
        return { 1920.0f, 1080.0f };
    const Screen& screen = Screen::Of(*m_World);
    return { screen.Width(), screen.Height() };
}

void UISystem::SetScreenTarget(std::shared_ptr<RenderTexture> target)
{
    m_ScreenTarget = std::move(target);
}

RenderTexture* UISystem::ScreenTarget() const
{
    if (m_ScreenTarget)
        return m_ScreenTarget.get();
    if (!m_World)
        return nullptr;
    return m_World->Service<Renderer>().ScreenTarget();
}

void UISystem::DrawScreenCanvases()
{
    std::vector<Canvas*> screen;
    for (Canvas* c : Canvases())
        if (c->RootCanvas()->IsScreenSpace()) {
            // Updated before the GL checks below, so layout and meshes stay current even when
            // nothing can be drawn.
            c->UpdateCanvas();
            screen.push_back(c);
        }
    RenderTexture* target = ScreenTarget();
    if (screen.empty() || !target || !GLContext::Get() || !target->Framebuffer())
        return;
    const Shader::Program* program = DefaultShader()->GetProgram(0, {});
    if (!program)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, target->Framebuffer());
    glViewport(0, 0, target->Width(), target->Height());
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE as its source factor so that coverage adds up in the target: 0.5 over an
    // empty pixel leaves 0.5, where GL_SRC_ALPHA would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program->program);
    // One unit is one target pixel with the origin at the bottom left, so the canvas node's world
    // matrix must place it in pixels. The wide depth range keeps tilted or offset elements from
    // being cut.
    glm::mat4 viewProj = glm::ortho(0.0f, float(target->Width()), 0.0f, float(target->Height()), -1.0e5f, 1.0e5f);
    int modelLocation = -1, texLocation = -1;
    for (const auto& u : program->uniforms) {
        if (u.name == "u_ViewProj")
            glUniformMatrix4fv(u.location, 1, GL_FALSE, &viewProj[0][0]);
        else if (u.name == "u_Model")
            modelLocation = u.location;
        else if (u.name == "_MainTex")
            texLocation = u.location;
    }
    glActiveTexture(GL_TEXTURE0);
    if (texLocation >= 0)
        glUniform1i(texLocation, 0);
    for (Canvas* c : screen) {
        const auto& textures = c->m_BatchTextures;
        if (textures.empty() || !c->BatchMesh()->Bind())
            continue;
        glm::mat4 model = c->GetNode()->LocalToWorld();
        if (modelLocation >= 0)
            glUniformMatrix4fv(modelLocation, 1, GL_FALSE, &model[0][0]);
        // Texture i belongs to submesh i. The order of the batches is the paint order, as there is
        // no depth test.
        for (size_t i = 0; i < textures.size(); ++i) {
            glBindTexture(GL_TEXTURE_2D, textures[i]->GLName());
            size_t offset = 0, count = 0;
            c->BatchMesh()->SubMeshRange(i, offset, count);
            // SubMeshRange counts in indices while GL expects bytes: an offset of 6 becomes 24.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                reinterpret_cast<const void*>(offset * sizeof(uint32_t)));
        }
    }
    glBindVertexArray(0);
    // Depth writes go back on because the mask also blocks clearing the depth buffer. Blending,
    // depth test and culling stay as set above.
    glDepthMask(GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace engine::ui

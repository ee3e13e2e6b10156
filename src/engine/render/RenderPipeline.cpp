/*
 * Records rendering work as closures and replays it later on a Renderer. Each recording method of
 * CommandBuffer appends one Command, made of a text line describing the call and a function that
 * captures its arguments by value; nothing is drawn at that point. ScriptableRenderContext passes
 * a filled buffer to Renderer::Execute. CommandBufferPool recycles buffers: Get names one, the
 * caller records and executes it, and Release empties it for the next user.
 */
#include "RenderPipeline.h"

#include "Renderer.h"
#include "RendererComponent.h"
#include "Shader.h"

#include "engine/Node.h"

#include <sstream>

namespace engine {

std::string RenderTargetIdentifier::Describe() const
{
    // Texture targets share one text, so two different render textures cannot be told apart by it.
    switch (kind) {
    case Kind::CameraTarget:
        return "CameraTarget";
    case Kind::Temporary:
        return PropertyName(nameId);
    case Kind::Texture:
        return "RenderTexture";
    default:
        return "None";
    }
}

void RenderTargetHandle::Init(std::string_view name)
{
    id = PropertyToID(name);
}

namespace {
std::string ShaderName(const Material* m)
{
    return m && m->GetShader() ? m->GetShader()->Name() : std::string("-");
}
std::string Number(float v)
{
    // The stream prints six significant digits, so 1.2345678 reads 1.23457 in the command text;
    // the recorded closure keeps the full value.
    std::ostringstream s;
    s << v;
    return s.str();
}
} // namespace

void CommandBuffer::GetTemporaryRT(
    int nameId, int width, int height, int depthBuffer, FilterMode filter, RenderTextureFormat format)
{
    GetTemporaryRT(nameId, RenderTextureDescriptor { width, height, depthBuffer, format }, filter);
}

void CommandBuffer::GetTemporaryRT(int nameId, const RenderTextureDescriptor& desc, FilterMode filter)
{
    m_Commands.push_back({ "GetTemporaryRT " + PropertyName(nameId) + " " + std::to_string(desc.width) + "x"
            + std::to_string(desc.height),
        [nameId, desc, filter](Renderer& r) { r.CmdGetTemporary(nameId, desc, filter); } });
}

void CommandBuffer::ReleaseTemporaryRT(int nameId)
{
    m_Commands.push_back(
        { "ReleaseTemporaryRT " + PropertyName(nameId), [nameId](Renderer& r) { r.CmdReleaseTemporary(nameId); } });
}

void CommandBuffer::SetRenderTarget(const RenderTargetIdentifier& target)
{
    m_Commands.push_back(
        { "SetRenderTarget " + target.Describe(), [target](Renderer& r) { r.CmdSetRenderTarget(target); } });
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& color)
{
    m_Commands.push_back({ "ClearRenderTarget", [=](Renderer& r) { r.CmdClear(clearDepth, clearColor, color); } });
}

void CommandBuffer::DrawRenderer(RendererComponent* renderer, const Material& material, int subMeshIndex, int pass)
{
    // Held as a handle and resolved when the command runs, not when it is recorded.
    Handle<RendererComponent> target(renderer);
    auto snapshot = std::make_shared<Material>(material);
    // A non-null renderer must already belong to a node, whose name goes into the text.
    std::string who = renderer ? renderer->GetNode()->GetName() : std::string("-");
    // The snapshot goes in twice: the closure draws with it, and the Command's material member
    // lets it be read without running the closure.
    m_Commands.push_back({ "DrawRenderer " + who + " " + ShaderName(&material) + " " + std::to_string(subMeshIndex),
        [target, snapshot, subMeshIndex, pass](
            Renderer& r) { r.CmdDrawRenderer(target.Get(), *snapshot, subMeshIndex, pass); },
        snapshot });
}

void CommandBuffer::Blit(
    const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest, const Material* material, int pass)
{
    // No material stays a null snapshot, which reaches CmdBlit as a null pointer.
    std::shared_ptr<Material> snapshot = material ? std::make_shared<Material>(*material) : nullptr;
    m_Commands.push_back(
        { "Blit " + source.Describe() + " " + dest.Describe() + " " + ShaderName(material) + " " + std::to_string(pass),
            [source, dest, snapshot, pass](Renderer& r) { r.CmdBlit(source, dest, snapshot.get(), pass); }, snapshot });
}

void CommandBuffer::SetGlobalFloat(std::string_view property, float value)
{
    // Copied because the closure can outlive the characters the view points to.
    std::string name(property);
    m_Commands.push_back({ "SetGlobalFloat " + name + " " + Number(value),
        [name, value](Renderer& r) { r.SetGlobalFloat(name, value); } });
}

void CommandBuffer::SetGlobalTexture(std::string_view property, const RenderTargetIdentifier& texture)
{
    SetGlobalTexture(PropertyToID(property), texture);
}

void CommandBuffer::SetGlobalTexture(int nameId, const RenderTargetIdentifier& texture)
{
    m_Commands.push_back({ "SetGlobalTexture " + PropertyName(nameId) + " " + texture.Describe(),
        [nameId, texture](Renderer& r) { r.SetGlobalTexture(nameId, texture); } });
}

void CommandBuffer::Clear()
{
    m_Commands.clear();
}

namespace {
std::vector<std::shared_ptr<CommandBuffer>>& FreeBuffers()
{
    static std::vector<std::shared_ptr<CommandBuffer>> s_Free;
    return s_Free;
}
} // namespace

std::shared_ptr<CommandBuffer> CommandBufferPool::Get(std::string_view name)
{
    auto& free = FreeBuffers();
    std::shared_ptr<CommandBuffer> cmd;
    if (free.empty())
        cmd = std::make_shared<CommandBuffer>();
    else {
        // The most recently released buffer is taken first; moving it out leaves the pool without
        // a reference to it.
        cmd = std::move(free.back());
        free.pop_back();
    }
    cmd->name = std::string(name);
    return cmd;
}

void CommandBufferPool::Release(const std::shared_ptr<CommandBuffer>& cmd)
{
    if (!cmd)
        return;
    // Clearing here rather than in Get drops material snapshots and texture references at once, so
    // idle pooled buffers do not keep them alive.
    cmd->Clear();
    FreeBuffers().push_back(cmd);
}

void ScriptableRenderContext::ExecuteCommandBuffer(CommandBuffer& cmd)
{
    m_Renderer.Execute(cmd);
}

} // namespace engine

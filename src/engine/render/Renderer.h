#pragma once
// The world's renderer service: draws every enabled camera in the Render frame phase (in camera
// depth order): clear, opaque queue, transparent queue, with the features' passes injected at their
// events; temporaries requested by name are released when the camera finishes. Cameras without a
// target of their own draw into one shared screen target of the screen's size. Its jobs live in
// their own classes: the scene registry, the global values, the temporary targets, the camera's
// draw list and the command executor. Main thread only.

#include "CameraDrawList.h"
#include "CommandExecutor.h"
#include "GlobalShaderValues.h"
#include "Material.h"
#include "RenderPipeline.h"
#include "RenderRegistry.h"
#include "TemporaryTargets.h"
#include "Texture.h"
#include "Volume.h"

#include "engine/Object.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Camera;
class Light;
class Mesh;
class RendererComponent;
class World;

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False (with the EGL reason logged) when no GL context can be made.
    bool IsAvailable() const;

    void AddFeature(std::shared_ptr<ScriptableRendererFeature> feature);
    const std::vector<std::shared_ptr<ScriptableRendererFeature>>& Features() const { return m_Features; }

    // Draws every enabled camera now (the frame hook calls this).
    void RenderFrame();
    void RenderCamera(Camera& camera);

    // The shared target of the cameras without one, sized as the world's screen.
    RenderTexture* ScreenTarget();
    // Writes the screen target as drawn by the last frame; false (logged) on failure.
    bool CaptureScreen(const std::string& path);

    // Global shader values by name.
    void SetGlobalFloat(std::string_view name, float value);
    float GetGlobalFloat(std::string_view name) const;
    void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture);
    void SetGlobalTexture(int nameId, const RenderTargetIdentifier& target);
    // The texture a shader would sample under that name: a released temporary reads as black.
    Texture* ResolveGlobalTexture(int nameId) const;
    GlobalShaderValues& Globals() { return m_Globals; }

    RenderTexturePool& Pool() { return m_Temporaries.Pool(); }
    std::shared_ptr<RenderTexture> GetTemporary(const RenderTextureDescriptor& desc) { return Pool().Get(desc); }
    void ReleaseTemporary(const std::shared_ptr<RenderTexture>& rt) { Pool().Release(rt); }
    // The live named temporary of the camera being drawn, or none.
    std::shared_ptr<RenderTexture> FindTemporary(int nameId) const { return m_Temporaries.Find(nameId); }
    TemporaryTargets& Temporaries() { return m_Temporaries; }

    VolumeStack& Volumes() { return m_Volumes; }

    // A renderer's own drawing after each camera's queues (while it is enabled and in the camera's
    // culling mask), with that camera: immediate world-space lines. One hook per renderer; an
    // empty one removes it; a destroyed renderer's hook goes with it.
    void SetRenderObjectHook(RendererComponent* renderer, std::function<void(Camera&)> hook);
    size_t RenderObjectHookCount() const { return m_RenderObjectHooks.size(); }
    // Segments (pairs of world points) drawn now as lines in pass 0 of the material, for the
    // camera being drawn (from a render-object hook). Returns the segments drawn.
    size_t DrawLinesNow(const Material& material, std::span<const glm::vec3> points);

    // Registries filled by the components' enable and disable hooks.
    void RegisterRenderer(RendererComponent* r) { m_Registry.AddRenderer(r); }
    void UnregisterRenderer(RendererComponent* r) { m_Registry.RemoveRenderer(r); }
    void RegisterCamera(Camera* c) { m_Registry.AddCamera(c); }
    void UnregisterCamera(Camera* c) { m_Registry.RemoveCamera(c); }
    void RegisterLight(Light* l) { m_Registry.AddLight(l); }
    void UnregisterLight(Light* l) { m_Registry.RemoveLight(l); }
    void RegisterVolume(Volume* v) { m_Registry.AddVolume(v); }
    void UnregisterVolume(Volume* v) { m_Registry.RemoveVolume(v); }
    std::vector<Camera*> Cameras() const { return m_Registry.Cameras(); }
    const RenderRegistry& Registry() const { return m_Registry; }

    // Executed commands, kept while recordCommands is set (for checks of pass order): the text and,
    // for draws and blits, the material as recorded.
    struct ExecutedCommand {
        std::string text;
        std::shared_ptr<const Material> material;
    };
    bool recordCommands = false;
    const std::vector<ExecutedCommand>& ExecutedCommands() const { return m_Executed; }
    void ClearExecutedCommands() { m_Executed.clear(); }
    // Draw calls issued in the last frame.
    size_t DrawCallCount() const { return m_Executor.DrawCalls(); }

    // Command execution (used by command buffers).
    void Execute(CommandBuffer& cmd);
    void CmdGetTemporary(int nameId, const RenderTextureDescriptor& desc, FilterMode filter)
    {
        m_Executor.GetTemporary(nameId, desc, filter);
    }
    void CmdReleaseTemporary(int nameId) { m_Executor.ReleaseTemporary(nameId); }
    void CmdSetRenderTarget(const RenderTargetIdentifier& target) { m_Executor.SetRenderTarget(target); }
    void CmdClear(bool depth, bool color, const Color& value) { m_Executor.Clear(depth, color, value); }
    void CmdDrawRenderer(RendererComponent* renderer, const Material& material, int subMesh, int pass)
    {
        m_Executor.DrawRenderer(renderer, material, subMesh, pass);
    }
    void CmdBlit(
        const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest, const Material* material, int pass)
    {
        m_Executor.Blit(source, dest, material, pass);
    }

private:
    void DrawCamera(Camera& camera);
    void RunPasses(int fromEvent, int toEvent, RenderingData& data);

    void RunRenderObjectHooks(Camera& camera);

    struct RenderObjectHook {
        Handle<RendererComponent> renderer;
        std::function<void(Camera&)> hook;
    };
    std::vector<RenderObjectHook> m_RenderObjectHooks;
    std::shared_ptr<Mesh> m_LineMesh;
    World* m_World = nullptr;
    int m_HookId = 0;
    int m_DropHookId = 0;
    std::vector<std::shared_ptr<ScriptableRendererFeature>> m_Features;
    RenderRegistry m_Registry;
    GlobalShaderValues m_Globals;
    TemporaryTargets m_Temporaries;
    CameraDrawList m_DrawList;
    CommandExecutor m_Executor { *this };
    VolumeStack m_Volumes;
    std::vector<Volume*> m_ActiveVolumes;
    std::vector<ExecutedCommand> m_Executed;
    std::shared_ptr<RenderTexture> m_Screen;
    std::unique_ptr<ScriptableRenderer> m_ScriptableRenderer;
};

} // namespace engine

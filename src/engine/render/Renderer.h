#pragma once
// The world's renderer service: draws every enabled camera in the Render frame phase (in camera
// depth order): clear, opaque queue, transparent queue, with the features' passes injected at their
// events; temporaries requested by name are released when the camera finishes. Also holds the
// global shader values, the temporary-target pool and the volume stack. Main thread only.

#include "Material.h"
#include "RenderPipeline.h"
#include "Texture.h"
#include "Volume.h"

#include "engine/Object.h"

#include <memory>
#include <string>
#include <unordered_map>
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

    // Global shader values by name.
    void SetGlobalFloat(std::string_view name, float value);
    float GetGlobalFloat(std::string_view name) const;
    void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture);
    void SetGlobalTexture(int nameId, const RenderTargetIdentifier& target);
    // The texture a shader would sample under that name: a released temporary reads as black.
    Texture* ResolveGlobalTexture(int nameId) const;

    RenderTexturePool& Pool() { return m_Pool; }
    std::shared_ptr<RenderTexture> GetTemporary(const RenderTextureDescriptor& desc) { return m_Pool.Get(desc); }
    void ReleaseTemporary(const std::shared_ptr<RenderTexture>& rt) { m_Pool.Release(rt); }
    // The live named temporary of the camera being drawn, or none.
    std::shared_ptr<RenderTexture> FindTemporary(int nameId) const;

    VolumeStack& Volumes() { return m_Volumes; }

    // Registries filled by the components' enable and disable hooks.
    void RegisterRenderer(RendererComponent* r);
    void UnregisterRenderer(RendererComponent* r);
    void RegisterCamera(Camera* c);
    void UnregisterCamera(Camera* c);
    void RegisterLight(Light* l);
    void UnregisterLight(Light* l);
    void RegisterVolume(Volume* v);
    void UnregisterVolume(Volume* v);
    std::vector<Camera*> Cameras() const;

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
    size_t DrawCallCount() const { return m_DrawCalls; }

    // Command execution (used by command buffers).
    void Execute(CommandBuffer& cmd);
    void CmdGetTemporary(int nameId, const RenderTextureDescriptor& desc, FilterMode filter);
    void CmdReleaseTemporary(int nameId);
    void CmdSetRenderTarget(const RenderTargetIdentifier& target);
    void CmdClear(bool depth, bool color, const Color& value);
    void CmdDrawRenderer(RendererComponent* renderer, const Material& material, int subMesh, int pass);
    void CmdBlit(
        const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest, const Material* material, int pass);

private:
    // Holds its mesh and material for the camera: a pass may replace a renderer's materials (first
    // per-instance access) or mesh while the queues still wait to draw.
    struct DrawItem {
        Handle<RendererComponent> renderer;
        std::shared_ptr<Mesh> mesh;
        size_t subMesh;
        std::shared_ptr<Material> material;
        int queue;
        float distance;
    };
    RenderTexture* Resolve(const RenderTargetIdentifier& id);
    void BindTarget(RenderTexture* target);
    void DrawQueue(std::vector<DrawItem>& items);
    void DrawMesh(
        Mesh& mesh, size_t subMesh, const glm::mat4& model, const Material& material, int pass, bool forwardOnly);
    bool UsePass(const Material& material, size_t pass, const glm::mat4& model);
    void RunPasses(int fromEvent, int toEvent, RenderingData& data);

    World* m_World = nullptr;
    int m_HookId = 0;
    std::vector<std::shared_ptr<ScriptableRendererFeature>> m_Features;
    std::vector<Handle<RendererComponent>> m_Renderers;
    std::vector<Handle<Camera>> m_Cameras;
    std::vector<Handle<Light>> m_Lights;
    std::vector<Handle<Volume>> m_VolumeList;
    RenderTexturePool m_Pool;
    VolumeStack m_Volumes;
    std::unordered_map<int, float> m_GlobalFloats;
    struct GlobalTexture {
        std::shared_ptr<Texture> texture;
        std::shared_ptr<RenderTexture> target; // set for pooled targets, checked by generation
        uint64_t generation = 0;
    };
    std::unordered_map<int, GlobalTexture> m_GlobalTextures;
    std::unordered_map<int, std::shared_ptr<RenderTexture>> m_Temporaries;
    std::vector<ExecutedCommand> m_Executed;

    // state of the camera being drawn
    Camera* m_Camera = nullptr;
    RenderTexture* m_Target = nullptr;
    glm::mat4 m_ViewProj { 1.0f };
    glm::vec3 m_LightDir { 0, 1, 0 };
    glm::vec3 m_LightColor { 0.0f };
    glm::vec3 m_Ambient { 1.0f };
    std::unique_ptr<ScriptableRenderer> m_ScriptableRenderer;
    // the last program and material bound, to skip redundant uniform uploads
    unsigned m_BoundProgram = 0;
    const Material* m_BoundMaterial = nullptr;
    size_t m_BoundPass = 0;
    int m_ModelLocation = -1;
    RenderTexture* m_BlitSource = nullptr; // "_MainTex" during a blit
    size_t m_DrawCalls = 0;
};

} // namespace engine

#pragma once
// The scriptable pipeline's pieces: render target identifiers, command buffers (recorded, then
// executed on the render context), render passes injected at pipeline events and the features that
// enqueue them for every camera.

#include "Material.h"
#include "RenderTypes.h"
#include "Texture.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Camera;
class Renderer;
class RendererComponent;

struct RenderTargetIdentifier {
    enum class Kind { None, CameraTarget, Temporary, Texture };
    Kind kind = Kind::None;
    int nameId = -1;
    std::shared_ptr<RenderTexture> texture;

    RenderTargetIdentifier() = default;
    explicit RenderTargetIdentifier(int temporaryNameId)
        : kind(Kind::Temporary)
        , nameId(temporaryNameId)
    {
    }
    explicit RenderTargetIdentifier(std::shared_ptr<RenderTexture> rt)
        : kind(Kind::Texture)
        , texture(std::move(rt))
    {
    }
    static RenderTargetIdentifier CameraTarget()
    {
        RenderTargetIdentifier id;
        id.kind = Kind::CameraTarget;
        return id;
    }
    bool operator==(const RenderTargetIdentifier& o) const
    {
        return kind == o.kind && nameId == o.nameId && texture == o.texture;
    }
    // "CameraTarget", the temporary's name, or "RenderTexture".
    std::string Describe() const;
};

struct RenderTargetHandle {
    int id = -1; // -1: the camera target
    void Init(std::string_view name);
    RenderTargetIdentifier Identifier() const
    {
        return id == -1 ? RenderTargetIdentifier::CameraTarget() : RenderTargetIdentifier(id);
    }
    static RenderTargetHandle CameraTarget() { return {}; }
    bool operator==(const RenderTargetHandle& o) const { return id == o.id; }
};

// Commands run in order when the buffer is executed on a render context. Materials are copied when
// recorded, so property changes between two recorded draws apply to each as it was recorded.
class CommandBuffer {
public:
    std::string name;

    void GetTemporaryRT(int nameId, int width, int height, int depthBuffer = 0, FilterMode filter = FilterMode::Point,
        RenderTextureFormat format = RenderTextureFormat::ARGB32);
    void GetTemporaryRT(int nameId, const RenderTextureDescriptor& desc, FilterMode filter = FilterMode::Point);
    void ReleaseTemporaryRT(int nameId);
    void SetRenderTarget(const RenderTargetIdentifier& target);
    void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& color);
    // Draws one sub-mesh of a renderer with the material: pass -1 draws every enabled pass.
    void DrawRenderer(RendererComponent* renderer, const Material& material, int subMeshIndex = 0, int pass = -1);
    // Copies source to dest through the material (the copy shader when none); pass -1: all passes.
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest,
        const Material* material = nullptr, int pass = -1);
    void SetGlobalFloat(std::string_view property, float value);
    void SetGlobalTexture(std::string_view property, const RenderTargetIdentifier& texture);
    void SetGlobalTexture(int nameId, const RenderTargetIdentifier& texture);

    void Clear();
    size_t CommandCount() const { return m_Commands.size(); }

private:
    friend class Renderer;
    struct Command {
        Command(std::string t, std::function<void(Renderer&)> r, std::shared_ptr<const Material> m = nullptr)
            : text(std::move(t)), run(std::move(r)), material(std::move(m))
        {
        }
        std::string text;
        std::function<void(Renderer&)> run;
        std::shared_ptr<const Material> material;
    };
    std::vector<Command> m_Commands;
};

// Pooled command buffers; a released buffer is cleared.
class CommandBufferPool {
public:
    static std::shared_ptr<CommandBuffer> Get(std::string_view name);
    static void Release(const std::shared_ptr<CommandBuffer>& cmd);
};

struct CameraData {
    Camera* camera = nullptr;
    RenderTextureDescriptor cameraTargetDescriptor;
};

struct RenderingData {
    CameraData cameraData;
};

class ScriptableRenderContext {
public:
    explicit ScriptableRenderContext(Renderer& renderer)
        : m_Renderer(renderer)
    {
    }
    void ExecuteCommandBuffer(CommandBuffer& cmd);
    Renderer& GetRenderer() { return m_Renderer; }

private:
    Renderer& m_Renderer;
};

class ScriptableRenderPass {
public:
    virtual ~ScriptableRenderPass() = default;
    RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingOpaques;

    // Before Execute, every frame; the buffer runs before Execute.
    virtual void Configure(CommandBuffer& cmd, const RenderTextureDescriptor& cameraTextureDescriptor)
    {
        (void)cmd;
        (void)cameraTextureDescriptor;
    }
    virtual void Execute(ScriptableRenderContext& context, RenderingData& renderingData) = 0;
    // After the camera finished.
    virtual void FrameCleanup(CommandBuffer& cmd) { (void)cmd; }

    // The target Execute starts on (the camera target unless configured).
    void ConfigureTarget(const RenderTargetIdentifier& colour) { m_ColorAttachment = colour; }
    const RenderTargetIdentifier& ColorAttachment() const { return m_ColorAttachment; }
    void ResetTarget() { m_ColorAttachment = RenderTargetIdentifier::CameraTarget(); }

    void Blit(CommandBuffer& cmd, const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest,
        const Material* material = nullptr, int pass = 0)
    {
        cmd.Blit(source, dest, material, pass);
    }

private:
    RenderTargetIdentifier m_ColorAttachment = RenderTargetIdentifier::CameraTarget();
};

class ScriptableRenderer {
public:
    explicit ScriptableRenderer(Renderer& renderer)
        : m_Renderer(renderer)
    {
    }
    RenderTargetIdentifier cameraColorTarget() const { return RenderTargetIdentifier::CameraTarget(); }
    void EnqueuePass(ScriptableRenderPass* pass) { m_Passes.push_back(pass); }
    const std::vector<ScriptableRenderPass*>& Passes() const { return m_Passes; }
    void ClearPasses() { m_Passes.clear(); }
    // By event, keeping the enqueue order within one event.
    void SortPasses()
    {
        std::stable_sort(m_Passes.begin(), m_Passes.end(), [](auto* a, auto* b) {
            return static_cast<int>(a->renderPassEvent) < static_cast<int>(b->renderPassEvent);
        });
    }
    Renderer& GetRenderer() { return m_Renderer; }

private:
    Renderer& m_Renderer;
    std::vector<ScriptableRenderPass*> m_Passes; // valid for the camera being drawn
};

class ScriptableRendererFeature {
public:
    virtual ~ScriptableRendererFeature() = default;
    bool isActive = true;
    virtual void Create() = 0;
    virtual void AddRenderPasses(ScriptableRenderer& renderer, RenderingData& renderingData) = 0;
};

} // namespace engine

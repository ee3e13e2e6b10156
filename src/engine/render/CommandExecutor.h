#pragma once
// Runs the GL side of a camera's frame: binds targets, sets a pass's program and state, draws the
// sorted queues and executes command buffers (temporaries, targets, clears, renderer draws, blits).
// Part of the renderer; main thread only.

#include "Material.h"
#include "RenderPipeline.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace engine {

class Camera;
class Mesh;
class RenderRegistry;
class Renderer;
class RendererComponent;
class RenderTexture;
struct DrawCommand;

class CommandExecutor {
public:
    explicit CommandExecutor(Renderer& renderer)
        : m_Renderer(renderer)
    {
    }

    // The camera being drawn and its shading inputs; none outside a camera.
    void BeginCamera(Camera* camera, const glm::mat4& viewProj, const glm::vec3& lightDir, const glm::vec3& lightColor,
        const glm::vec3& ambient);
    void EndCamera();
    Camera* CurrentCamera() const { return m_Camera; }

    RenderTexture* Resolve(const RenderTargetIdentifier& id);
    void BindTarget(RenderTexture* target);
    // matrices[i] is items[i]'s draw matrix at build time, used while current; otherwise each
    // renderer is looked up again and asked for its matrix.
    void DrawQueue(const std::vector<DrawCommand>& items, const std::vector<glm::mat4>& matrices, bool current,
        const RenderRegistry& registry);

    void GetTemporary(int nameId, const RenderTextureDescriptor& desc, FilterMode filter);
    void ReleaseTemporary(int nameId);
    void SetRenderTarget(const RenderTargetIdentifier& target);
    void Clear(bool depth, bool color, const Color& value);
    void DrawRenderer(RendererComponent* renderer, const Material& material, int subMesh, int pass);
    void Blit(
        const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest, const Material* material, int pass);

    // A mesh drawn at once with its model matrix, in one pass (pass < 0: every pass but shadows).
    void DrawMesh(Mesh& mesh, size_t subMesh, const glm::mat4& model, const Material& material, int pass);

    size_t DrawCalls() const { return m_DrawCalls; }
    void ResetDrawCalls() { m_DrawCalls = 0; }

private:
    bool UsePass(const Material& material, size_t pass, const glm::mat4& model);
    void Issue(const Mesh& mesh, size_t subMesh);

    Renderer& m_Renderer;
    Camera* m_Camera = nullptr;
    RenderTexture* m_Target = nullptr;
    glm::mat4 m_ViewProj { 1.0f };
    glm::vec3 m_LightDir { 0, 1, 0 };
    glm::vec3 m_LightColor { 0.0f };
    glm::vec3 m_Ambient { 1.0f };
    // the last program and material bound, to skip redundant uniform uploads
    unsigned m_BoundProgram = 0;
    const Material* m_BoundMaterial = nullptr;
    size_t m_BoundPass = 0;
    int m_ModelLocation = -1;
    RenderTexture* m_BlitSource = nullptr; // "_MainTex" during a blit
    std::vector<std::string> m_Keywords;
    size_t m_DrawCalls = 0;
};

} // namespace engine

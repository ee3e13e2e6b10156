// One frame of 10,000 mesh renderers with 10 materials through the renderer, beside a bare GL
// loop that issues the same draws (same program, mesh and uniforms) in the same run.

#include "engine/Component.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GLContext.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kObjects = 10000;
constexpr int kMaterials = 10;

struct Scene {
    engine::World world;
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::Mesh> mesh = engine::Mesh::CreateCube(0.05f);
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::vector<glm::mat4> models;
    std::vector<int> materialOf;

    Scene()
    {
        engine::Node* cam = world.CreateNode("Camera");
        cam->SetTag("MainCamera");
        cam->SetPosition({ 0, 0, -12 });
        camera = cam->AddComponent<engine::Camera>();
        camera->SetPixelSize(128, 128);
        world.CreateNode("Light")->AddComponent<engine::Light>();
        for (int m = 0; m < kMaterials; ++m) {
            auto material = engine::Material::Create("Pipeline/Lit");
            material->SetColor("_Color", { m / 10.0f, 1 - m / 10.0f, 0.5f, 1 });
            materials.push_back(material);
        }
        for (int i = 0; i < kObjects; ++i) {
            engine::Node* node = world.CreateNode("Cube");
            node->SetPosition({ (i % 100) * 0.1f - 5, (i / 100) * 0.1f - 5, 0 });
            node->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
            node->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
                materials[static_cast<size_t>(i % kMaterials)]);
            models.push_back(node->LocalToWorld());
            materialOf.push_back(i % kMaterials);
        }
    }
};

Scene& GetScene()
{
    static Scene s_Scene;
    return s_Scene;
}

void BM_RendererFrame(benchmark::State& state)
{
    if (!engine::GLContext::Get()) {
        state.SkipWithError("no GL context");
        return;
    }
    Scene& scene = GetScene();
    auto& renderer = scene.world.Service<engine::Renderer>();
    for (auto _ : state) {
        renderer.RenderCamera(*scene.camera);
        glFinish();
    }
    state.counters["draws"] = static_cast<double>(kObjects);
}

void BM_BareGLLoop(benchmark::State& state)
{
    if (!engine::GLContext::Get()) {
        state.SkipWithError("no GL context");
        return;
    }
    Scene& scene = GetScene();
    engine::Shader& shader = *scene.materials[0]->GetShader();
    const engine::Shader::Program* program = shader.GetProgram(0, {});
    unsigned prog = program->program;
    int uModel = glGetUniformLocation(prog, "u_Model");
    int uViewProj = glGetUniformLocation(prog, "u_ViewProj");
    int uColor = glGetUniformLocation(prog, "_Color");
    int uST = glGetUniformLocation(prog, "_BaseMap_ST");
    int uLight = glGetUniformLocation(prog, "u_LightDir");
    int uLightColor = glGetUniformLocation(prog, "u_LightColor");
    int uAmbient = glGetUniformLocation(prog, "u_Ambient");
    int uBase = glGetUniformLocation(prog, "_BaseMap");
    unsigned white = engine::Texture2D::WhiteTexture()->GLName();
    engine::RenderTexture* target = scene.camera->ColorTarget();
    glm::mat4 viewProj = scene.camera->ProjectionMatrix() * scene.camera->ViewMatrix();
    size_t offset = 0, count = 0;
    scene.mesh->SubMeshRange(0, offset, count);
    // the draws grouped by material, as the renderer sorts them
    std::vector<std::vector<size_t>> byMaterial(kMaterials);
    for (size_t i = 0; i < scene.models.size(); ++i)
        byMaterial[static_cast<size_t>(scene.materialOf[i])].push_back(i);
    for (auto _ : state) {
        glBindFramebuffer(GL_FRAMEBUFFER, target->Framebuffer());
        glViewport(0, 0, target->Width(), target->Height());
        glClearColor(0, 0, 0, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        scene.mesh->Bind();
        for (int m = 0; m < kMaterials; ++m) {
            glUseProgram(prog);
            glm::vec4 c = scene.materials[static_cast<size_t>(m)]->GetColor("_Color");
            glUniform4f(uColor, c.x, c.y, c.z, c.w);
            glUniform4f(uST, 1, 1, 0, 0);
            glUniformMatrix4fv(uViewProj, 1, GL_FALSE, &viewProj[0][0]);
            glUniform3f(uLight, 0, 0, -1);
            glUniform3f(uLightColor, 1, 1, 1);
            glUniform3f(uAmbient, 0.2f, 0.2f, 0.2f);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, white);
            glUniform1i(uBase, 0);
            for (size_t i : byMaterial[static_cast<size_t>(m)]) {
                glUniformMatrix4fv(uModel, 1, GL_FALSE, &scene.models[i][0][0]);
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                    reinterpret_cast<const void*>(offset * sizeof(uint32_t)));
            }
        }
        glFinish();
    }
    state.counters["draws"] = static_cast<double>(kObjects);
}

BENCHMARK(BM_BareGLLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RendererFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

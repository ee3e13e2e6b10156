// One frame through the renderer beside a bare GL loop that issues the same draws (same program,
// mesh, uniforms and material grouping), in the same run and under the same allocator settings:
// 1,000, 10,000 and 50,000 renderers on nodes 6 levels deep with 100 materials, and 2,500 visible
// renderers among 50,000 beside the bare loop drawing only those 2,500, and both sides at each size
// in the same iterations (the steadiest figure on a loaded machine). Draws are counted.

#include "BenchSupport.h"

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

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMaterials = 100;

struct Scene {
    engine::World world;
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::Mesh> mesh = engine::Mesh::CreateCube(0.05f);
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::vector<glm::mat4> models; // of the renderers the camera sees
    std::vector<int> materialOf;

    // total renderers, of which the first `visible` are in view; the rest lie beside the frustum
    Scene(int total, int visible)
    {
        engine::Node* cam = world.CreateNode("Camera");
        cam->SetTag("MainCamera");
        cam->SetPosition({ 0, 0, -12 });
        camera = cam->AddComponent<engine::Camera>();
        camera->SetPixelSize(128, 128);
        world.CreateNode("Light")->AddComponent<engine::Light>();
        for (int m = 0; m < kMaterials; ++m) {
            auto material = engine::Material::Create("Pipeline/Lit");
            material->SetColor("_Color", { float(m % 10) / 10.0f, 1 - float(m / 10) / 10.0f, 0.5f, 1 });
            materials.push_back(material);
        }
        // levels 1-2: 10 sites of 10 groups; levels 3-5: a chain under each group; level 6: renderers
        std::vector<engine::Node*> holders;
        for (int s = 0; s < 10; ++s) {
            engine::Node* site = world.CreateNode("Site");
            site->SetLocalPosition({ float(s) * 0.3f, 0.1f, 0.2f });
            site->SetLocalEulerAngles({ 0, 0, float(s) });
            for (int g = 0; g < 10; ++g) {
                engine::Node* node = world.CreateNode("Group", site);
                node->SetLocalPosition({ 0.05f, float(g) * 0.2f, 0 });
                for (int level = 3; level <= 5; ++level) {
                    node = world.CreateNode("Level", node);
                    node->SetLocalPosition({ 0.01f * float(level), 0, 0.02f });
                    node->SetLocalEulerAngles({ 0, 0, 1 });
                }
                holders.push_back(node);
            }
        }
        int columns = 1;
        while (columns * columns < visible)
            columns++;
        for (int i = 0; i < total; ++i) {
            engine::Node* node = world.CreateNode("Cube", holders[size_t(i) % holders.size()]);
            glm::vec3 position;
            if (i < visible) {
                float step = 10.0f / float(columns);
                position = { float(i % columns) * step - 5, float(i / columns) * step - 5, 0 };
            } else {
                int k = i - visible;
                float side = k % 2 ? 1.0f : -1.0f;
                position = { side * (20.0f + float((k / 2) % 200) * 0.5f), float(k / 400) * 0.1f - 5, 0 };
            }
            node->SetPosition(position);
            node->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
            int m = i % kMaterials;
            node->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(materials[size_t(m)]);
            if (i < visible) {
                models.push_back(node->LocalToWorld());
                materialOf.push_back(m);
            }
        }
    }
};

std::unique_ptr<Scene> g_Scene;
std::pair<int, int> g_SceneSize;

Scene& GetScene(int total, int visible)
{
    if (!g_Scene || g_SceneSize != std::make_pair(total, visible)) {
        g_Scene.reset();
        g_Scene = std::make_unique<Scene>(total, visible);
        g_SceneSize = { total, visible };
    }
    return *g_Scene;
}

// False, with the benchmark skipped, when there is no GL context.
bool HasContext(benchmark::State& state)
{
    if (engine::GLContext::Get())
        return true;
    state.SkipWithError("no GL context");
    return false;
}

// One frame through the renderer, finished; returns its draw calls.
size_t RenderOneFrame(Scene& scene)
{
    auto& renderer = scene.world.Service<engine::Renderer>();
    size_t before = renderer.DrawCallCount();
    renderer.RenderCamera(*scene.camera);
    glFinish();
    return renderer.DrawCallCount() - before;
}

void RendererFrame(benchmark::State& state, int total, int visible)
{
    if (!HasContext(state))
        return;
    Scene& scene = GetScene(total, visible);
    size_t draws = 0;
    for (auto _ : state)
        draws += RenderOneFrame(scene);
    state.counters["draws"] = benchmark::Counter(double(draws), benchmark::Counter::kAvgIterations);
}

// The bare loop's program, uniforms and draws grouped by material, as the renderer sorts them.
struct BareLoop {
    Scene& scene;
    unsigned prog = 0;
    int uModel = -1, uViewProj = -1, uColor = -1, uST = -1, uLight = -1, uLightColor = -1, uAmbient = -1,
        uBase = -1;
    unsigned white = 0;
    engine::RenderTexture* target = nullptr;
    glm::mat4 viewProj { 1.0f };
    size_t offset = 0, count = 0;
    std::vector<std::vector<size_t>> byMaterial;

    explicit BareLoop(Scene& s)
        : scene(s)
        , byMaterial(kMaterials)
    {
        engine::Shader& shader = *scene.materials[0]->GetShader();
        prog = shader.GetProgram(0, {})->program;
        uModel = glGetUniformLocation(prog, "u_Model");
        uViewProj = glGetUniformLocation(prog, "u_ViewProj");
        uColor = glGetUniformLocation(prog, "_Color");
        uST = glGetUniformLocation(prog, "_BaseMap_ST");
        uLight = glGetUniformLocation(prog, "u_LightDir");
        uLightColor = glGetUniformLocation(prog, "u_LightColor");
        uAmbient = glGetUniformLocation(prog, "u_Ambient");
        uBase = glGetUniformLocation(prog, "_BaseMap");
        white = engine::Texture2D::WhiteTexture()->GLName();
        target = scene.camera->ColorTarget();
        viewProj = scene.camera->ProjectionMatrix() * scene.camera->ViewMatrix();
        scene.mesh->SubMeshRange(0, offset, count);
        for (size_t i = 0; i < scene.models.size(); ++i)
            byMaterial[static_cast<size_t>(scene.materialOf[i])].push_back(i);
    }

    // One frame, finished; returns its draw calls.
    size_t Frame()
    {
        size_t draws = 0;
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
            if (byMaterial[size_t(m)].empty())
                continue;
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
                ++draws;
            }
        }
        glFinish();
        return draws;
    }
};

void BareGLLoop(benchmark::State& state, int total, int visible)
{
    if (!HasContext(state))
        return;
    BareLoop bare(GetScene(total, visible));
    size_t draws = 0;
    for (auto _ : state)
        draws += bare.Frame();
    state.counters["draws"] = benchmark::Counter(double(draws), benchmark::Counter::kAvgIterations);
}

// A bare frame and a renderer frame in each iteration, the order swapped every iteration and each
// timed by the wall clock (the GL work runs on the rasterizer's threads too): a change in the
// machine's load falls on both alike, where the separate benchmarks may catch it on one side only.
// Counters: the renderer's time over the bare loop's, and the draws of each side per frame.
void PairedFrames(benchmark::State& state, int total, int visible)
{
    if (!HasContext(state))
        return;
    Scene& scene = GetScene(total, visible);
    BareLoop bare(scene);
    double bareNs = 0, oursNs = 0;
    size_t bareDraws = 0, ourDraws = 0;
    bool bareFirst = true;
    auto timed = [](double& ns, auto&& frame) {
        auto start = std::chrono::steady_clock::now();
        size_t draws = frame();
        ns += double(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
        return draws;
    };
    for (auto _ : state) {
        for (int side = 0; side < 2; ++side) {
            if ((side == 0) == bareFirst)
                bareDraws += timed(bareNs, [&] { return bare.Frame(); });
            else
                ourDraws += timed(oursNs, [&] { return RenderOneFrame(scene); });
        }
        bareFirst = !bareFirst;
    }
    state.counters["ratio"] = bareNs > 0 ? oursNs / bareNs : 0.0;
    state.counters["draws"] = benchmark::Counter(double(ourDraws), benchmark::Counter::kAvgIterations);
    state.counters["bare_draws"] = benchmark::Counter(double(bareDraws), benchmark::Counter::kAvgIterations);
}

} // namespace

int main(int argc, char** argv)
{
    // Each case: one of the frame functions above at a scene size, timed by the wall clock.
    using Frames = void (*)(benchmark::State&, int, int);
    auto add = [](const std::string& name, Frames frames, int total, int visible) {
        auto* run = benchmark::RegisterBenchmark(
            name.c_str(), [=](benchmark::State& s) { frames(s, total, visible); });
        run->Unit(benchmark::kMillisecond)->UseRealTime();
        if (frames == PairedFrames)
            run->MinTime(1.0); // a few frames at 50,000 otherwise
    };
    std::vector<bench::Ratio> ratios;
    for (int n : { 1000, 10000, 50000 }) {
        std::string bare = "BM_BareGLLoop/" + std::to_string(n);
        std::string ours = "BM_RendererFrame/" + std::to_string(n);
        add(bare, BareGLLoop, n, n);
        add(ours, RendererFrame, n, n);
        ratios.push_back({ ours, bare, 1.2 });
    }
    for (int n : { 1000, 10000, 50000 }) {
        std::string paired = "BM_PairedFrames/" + std::to_string(n);
        add(paired, PairedFrames, n, n);
        ratios.push_back({ paired, "", 1.2, false, "ratio" });
    }
    add("BM_BareGLVisibleOnly/2500", BareGLLoop, 50000, 2500);
    add("BM_RendererCulled/2500of50000", RendererFrame, 50000, 2500);
    ratios.push_back({ "BM_RendererCulled/2500of50000", "BM_BareGLVisibleOnly/2500", 1.5 });
    add("BM_PairedFrames/2500of50000", PairedFrames, 50000, 2500);
    ratios.push_back({ "BM_PairedFrames/2500of50000", "", 1.5, false, "ratio" });
    return bench::Main(argc, argv, std::move(ratios));
}

/*
 * Draws small scenes and compares single pixels with the colours that follow from light and
 * materials, then checks what lies behind them: passes, pooled targets, volumes, textures, PNG
 * files and meshes. The RenderTest cases set up nodes, call Frame and read the result with At,
 * whose rows count down from the top and whose centre is (32, 32); at z = 0, 4 from the camera, a
 * world unit is about 14 pixels. Passes and features defined here are handed to the renderer, run
 * inside Frame and leave notes that the test reads afterwards. The RenderResources cases use no
 * scene.
 */
#include "SceneFixture.h"

#include "engine/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Shader.h"

#include <GLES3/gl3.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

using namespace engine;
using rendertest::Near;
using rendertest::Pixel;

namespace {

class RenderTest : public rendertest::SceneFixture { };

TEST_F(RenderTest, LitCubeFacingTheLightIsFullyLitAndBackgroundStaysClear)
{
    // With 0.2 ambient and 1 light the factor is 1.2: 0.5 becomes 0.6, or 153 of 255, and 0.25
    // becomes 0.3, or 76.5, rounded to 77. The background's blue of 128 is 0.5.
    AddCube("Cube", { 0, 0, 0 }, { 0.5f, 0.25f, 0.0f, 1 }, 2.0f);
    Frame();
    // base * (ambient 0.2 + light 1) on the face towards the camera and the light
    EXPECT_TRUE(Near(At(32, 32), 153, 77, 0)) << At(32, 32);
    EXPECT_TRUE(Near(At(2, 2), 0, 0, 128)) << At(2, 2);
    EXPECT_EQ(At(32, 32).a, 255);
}

TEST_F(RenderTest, FaceTurnedAwayFromTheLightGetsAmbientOnly)
{
    lightNode->SetEulerAngles({ 0, 90, 0 }); // shines along +x, grazing the face towards the camera
    AddCube("Cube", { 0, 0, 0 }, { 0.5f, 0.5f, 0.5f, 1 }, 2.0f);
    Frame();
    // Ambient alone: 0.5 * 0.2 = 0.1, or 25.5 of 255.
    EXPECT_TRUE(Near(At(32, 32), 26, 26, 26)) << At(32, 32);
}

TEST_F(RenderTest, NearerOpaqueObjectHidesFartherOne)
{
    AddCube("Far", { 0, 0, 2 }, { 0, 1, 0, 1 }, 2.0f);
    // The near cube's front face is 3.5 away and reaches about 8 pixels from the centre; the far
    // one's is 5 away and reaches about 11. Row 21 lies between the two edges and so shows the far
    // cube.
    AddCube("Near", { 0, 0, 0 }, { 1, 0, 0, 1 }, 1.0f);
    Frame();
    EXPECT_TRUE(Near(At(32, 32), 255, 0, 0)) << At(32, 32);
    EXPECT_TRUE(Near(At(32, 21), 0, 255, 0)) << At(32, 21); // the far cube around the near one
}

TEST_F(RenderTest, CullingMaskSkipsRenderersOnExcludedLayers)
{
    engine::Node* cube = AddCube("Cube", { 0, 0, 0 }, { 1, 0, 0, 1 }, 2.0f);
    cube->SetLayer(3);
    camera->cullingMask = ~(1 << 3);
    Frame();
    EXPECT_TRUE(Near(At(32, 32), 0, 0, 128)) << At(32, 32);
    // The reverse mask proves that the cube was left out for its layer and not for some other
    // reason.
    camera->cullingMask = 1 << 3;
    Frame();
    EXPECT_TRUE(Near(At(32, 32), 255, 0, 0)) << At(32, 32);
}

TEST_F(RenderTest, TransparentQueueBlendsOverOpaqueBackToFront)
{
    AddCube("Back", { 0, 0, 3 }, { 0, 1, 0, 1 }, 4.0f);
    engine::Node* glass = AddCube("Glass", { 0, 0, 0 }, { 1, 0, 0, 0.5f }, 1.0f);
    // A reference to the renderer's own slot: the material is changed in place and no copy is
    // made.
    auto& m = glass->GetComponent<MeshRenderer>()->sharedMaterials[0];
    m->SetFloat("_Surface", 1);
    m->SetInt("_SrcBlend", 5);
    m->SetInt("_DstBlend", 10);
    m->SetInt("_ZWrite", 0);
    // Moves the cube out of the opaque queue, so the green cube is already in the target when this
    // one blends over it. With alpha 0.5 each colour keeps half, 127.5 of 255.
    m->SetRenderQueue(RenderQueue::Transparent);
    Frame();
    // half red over full green (the back face is lit full too)
    EXPECT_TRUE(Near(At(32, 32), 128, 128, 0, 8)) << At(32, 32);
}

TEST_F(RenderTest, SubMeshesDrawWithTheirOwnMaterials)
{
    auto mesh = std::make_shared<Mesh>();
    // Two squares side by side, x -1 to 0 and 0 to 1, sharing the edge between vertices 2 and 3.
    // On screen they cover about columns 18 to 32 and 32 to 46, so columns 26 and 38 are near
    // their middles.
    mesh->SetVertices({ { -1, -1, 0 }, { -1, 1, 0 }, { 0, 1, 0 }, { 0, -1, 0 }, { 1, 1, 0 }, { 1, -1, 0 } });
    mesh->SetTriangles({ 0, 1, 2, 0, 2, 3 }, 0);
    mesh->SetTriangles({ 3, 2, 4, 3, 4, 5 }, 1);
    mesh->RecalculateNormals();
    engine::Node* node = world.CreateNode("Quads");
    node->AddComponent<MeshFilter>()->sharedMesh = mesh;
    auto* r = node->AddComponent<MeshRenderer>();
    for (const Color& c : { Color(1, 0, 0, 1), Color(0, 1, 0, 1) }) {
        auto m = Material::Create("Pipeline/Unlit");
        m->SetColor("_Color", c);
        r->sharedMaterials.push_back(m);
    }
    Frame();
    EXPECT_TRUE(Near(At(26, 32), 255, 0, 0)) << At(26, 32);
    EXPECT_TRUE(Near(At(38, 32), 0, 255, 0)) << At(38, 32);
}

TEST_F(RenderTest, BaseMapTilingRepeatsTheTexture)
{
    auto texture = std::make_shared<Texture2D>(2, 1);
    texture->SetPixel(0, 0, { 1, 0, 0, 1 });
    texture->SetPixel(1, 0, { 0, 1, 0, 1 });
    // Point filtering keeps the two texels from blending, so a sample is plainly red or green.
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    engine::Node* node = world.CreateNode("Quad");
    node->SetLocalScale({ 2, 2, 1 });
    node->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateQuad();
    auto m = Material::Create("Pipeline/Unlit");
    m->SetTexture("_BaseMap", texture);
    node->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    Frame();
    Pixel left = At(28, 32);
    // Doubling the scale doubles u: a spot at 0.37 read the first texel and now reads 0.74, in the
    // second. The test asks for a difference and no more, so it does not matter which way the
    // quad's u runs.
    m->SetTextureScale("_BaseMap", { 2, 1 });
    Frame();
    Pixel tiled = At(28, 32);
    EXPECT_FALSE(Near(left, tiled.r, tiled.g, tiled.b)) << left << " " << tiled;
}

TEST_F(RenderTest, LineRendererDrawsItsColouredRibbon)
{
    engine::Node* node = world.CreateNode("Line");
    auto* line = node->AddComponent<LineRenderer>();
    line->SetPositions({ { -2, 0, 0 }, { 2, 0, 0 } });
    // A width of 0.3 is about 4 pixels around row 32, so row 10 is well clear of the ribbon.
    line->SetWidth(0.3f);
    line->SetColor({ 1, 1, 0, 1 });
    Frame();
    EXPECT_TRUE(Near(At(32, 32), 255, 255, 0)) << At(32, 32);
    EXPECT_TRUE(Near(At(32, 10), 0, 0, 128)) << At(32, 10);
}

TEST_F(RenderTest, LocalSpaceLineIsPlacedByItsNodeOnce)
{
    engine::Node* node = world.CreateNode("Line");
    // With the node up by 1, points at local y = 0 belong at world y = 1, about 14 rows above the
    // centre: row 18. Row 32 would show the line if the node were ignored.
    node->SetPosition({ 0, 1, 0 });
    auto* line = node->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->SetPositions({ { -2, 0, 0 }, { 2, 0, 0 } });
    line->SetWidth(0.3f);
    line->SetColor({ 1, 1, 0, 1 });
    Frame();
    EXPECT_TRUE(Near(At(32, 18), 255, 255, 0)) << At(32, 18); // world y = 1
    EXPECT_TRUE(Near(At(32, 4), 0, 0, 128)) << At(32, 4); // y = 2 would be the node applied twice
    EXPECT_TRUE(Near(At(32, 32), 0, 0, 128)) << At(32, 32);
}

TEST_F(RenderTest, PerInstanceMaterialsLeaveTheSharedOneUntouched)
{
    engine::Node* a = AddCube("A", { 0, 0, 0 }, { 1, 0, 0, 1 });
    // Held by value, as GetMaterial puts its copy into the renderer's slot; a reference to the
    // slot would then name the copy.
    auto shared = a->GetComponent<MeshRenderer>()->sharedMaterials[0];
    auto instance = a->GetComponent<MeshRenderer>()->GetMaterial();
    ASSERT_NE(instance, shared);
    instance->SetColor("_Color", { 0, 0, 1, 1 });
    EXPECT_EQ(shared->GetColor("_Color"), Color(1, 0, 0, 1));
    EXPECT_EQ(a->GetComponent<MeshRenderer>()->GetMaterial(), instance);
}

TEST_F(RenderTest, CameraConversionsAgree)
{
    glm::vec3 s = camera->WorldToScreenPoint({ 0, 0, 0 });
    EXPECT_NEAR(s.x, 32.0f, 1e-3f);
    EXPECT_NEAR(s.y, 32.0f, 1e-3f);
    // z is the distance along the view in world units, here from -4 to 0, not a depth between 0
    // and 1. The way back to world space further down relies on it.
    EXPECT_NEAR(s.z, 4.0f, 1e-4f);
    glm::vec3 v = camera->WorldToViewportPoint({ 1, 0, 0 });
    EXPECT_GT(v.x, 0.5f); // +x is to the right
    glm::vec3 up = camera->WorldToViewportPoint({ 0, 1, 0 });
    EXPECT_GT(up.y, 0.5f);
    glm::vec3 p { 0.7f, -0.4f, 3.0f };
    glm::vec3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p));
    EXPECT_NEAR(glm::length(back - p), 0.0f, 1e-3f);
    Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(p));
    glm::vec3 toP = glm::normalize(p - ray.origin);
    // Both vectors have unit length, so a dot product of 1 means that the ray passes through p.
    EXPECT_NEAR(glm::dot(toP, ray.direction), 1.0f, 1e-4f);
    // Rays start on the near plane, not at the camera's position.
    EXPECT_NEAR(ray.origin.z, -4.0f + camera->nearClipPlane, 1e-4f);
}

TEST_F(RenderTest, MainCameraIsTheEnabledOneTaggedMainCamera)
{
    engine::Node* other = world.CreateNode("Other");
    // Enabled but not tagged: it must not step in when the tagged camera is switched off.
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), nullptr);
}

TEST_F(RenderTest, ReleasedTemporaryBoundAsGlobalReadsBlack)
{
    auto rt = renderer->GetTemporary({ 8, 8, 0, RenderTextureFormat::ARGB32 });
    int id = PropertyToID("_SomeGlobal");
    renderer->SetGlobalTexture(id, RenderTargetIdentifier(rt));
    EXPECT_EQ(renderer->ResolveGlobalTexture(id), rt.get());
    renderer->ReleaseTemporary(rt);
    // The test still holds rt, so the texture exists; it is the ended loan that makes the binding
    // read black.
    EXPECT_EQ(renderer->ResolveGlobalTexture(id), Texture2D::BlackTexture().get());
    auto again = renderer->GetTemporary({ 8, 8, 0, RenderTextureFormat::ARGB32 });
    EXPECT_EQ(again, rt); // the pool reuses it, the old binding stays stale
    EXPECT_EQ(renderer->ResolveGlobalTexture(id), Texture2D::BlackTexture().get());
}

TEST_F(RenderTest, HalfFloatTargetFallsBackToRGBA8WithoutTheExtension)
{
    RenderTexture rt({ 4, 4, 0, RenderTextureFormat::ARGBHalf });
    ASSERT_NE(rt.Framebuffer(), 0u);
    auto expected
        = GLContext::Get()->SupportsHalfFloatTargets() ? RenderTextureFormat::ARGBHalf : RenderTextureFormat::ARGB32;
    EXPECT_EQ(rt.ActualFormat(), expected);
}

TEST_F(RenderTest, TargetThatCannotBeMadeIsFreedAndTakesNoDrawing)
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // One texel wider than the driver allows, so the texture cannot be created.
    RenderTexture rt({ maxSize + 1, 4, 24, RenderTextureFormat::ARGB32 });
    // Capturing starts after the constructor and still catches the error, which shows that the GL
    // objects are built by the Framebuffer call.
    LogCapture log;
    EXPECT_EQ(rt.Framebuffer(), 0u);
    // The second call must remember the failure: the count below allows one error in the log for
    // both.
    EXPECT_EQ(rt.Framebuffer(), 0u);
    EXPECT_EQ(rt.GLName(), 0u);
    EXPECT_EQ(log.Count(LogType::Error, "Render target incomplete"), 1u) << log.Dump();
    while (glGetError() != GL_NO_ERROR) { } // the refused texture size
    auto cmd = CommandBufferPool::Get("Broken");
    // rt lives on the stack, so the shared pointer gets a deleter that does nothing; the default
    // one would free an object it does not own.
    cmd->SetRenderTarget(RenderTargetIdentifier(std::shared_ptr<RenderTexture>(&rt, [](RenderTexture*) { })));
    cmd->ClearRenderTarget(true, true, Colors::White);
    renderer->Execute(*cmd);
    CommandBufferPool::Release(cmd);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Notes its name when run and takes a temporary target without giving it back, which leaves the
// release to the end of the camera's rendering.
struct OrderPass : ScriptableRenderPass {
    OrderPass(std::string n, RenderPassEvent e, std::vector<std::string>& log)
        : name(std::move(n))
        , out(log)
    {
        renderPassEvent = e;
    }
    void Execute(ScriptableRenderContext& context, RenderingData&) override
    {
        out.push_back(name);
        auto cmd = CommandBufferPool::Get(name);
        cmd->GetTemporaryRT(PropertyToID("_Tmp" + name), 4, 4);
        context.ExecuteCommandBuffer(*cmd);
        CommandBufferPool::Release(cmd);
    }
    std::string name;
    std::vector<std::string>& out;
};

struct OrderFeature : ScriptableRendererFeature {
    explicit OrderFeature(std::vector<std::string>& log)
        : out(log)
    {
    }
    // Makes the passes in the reverse of the expected order, so the order in the log has to come
    // from their events.
    void Create() override
    {
        passes.push_back(std::make_unique<OrderPass>("end", RenderPassEvent::AfterRendering, out));
        passes.push_back(std::make_unique<OrderPass>("transparents", RenderPassEvent::AfterRenderingTransparents, out));
        passes.push_back(std::make_unique<OrderPass>("opaques", RenderPassEvent::AfterRenderingOpaques, out));
    }
    void AddRenderPasses(ScriptableRenderer& renderer, RenderingData&) override
    {
        for (auto& p : passes)
            renderer.EnqueuePass(p.get());
    }
    // Held through unique_ptr so that each pass keeps its address while the vector grows; the
    // renderer receives raw pointers.
    std::vector<std::unique_ptr<OrderPass>> passes;
    std::vector<std::string>& out;
};

TEST_F(RenderTest, PassesRunAtTheirEventsAndTemporariesEndWithTheCamera)
{
    std::vector<std::string> order;
    renderer->AddFeature(std::make_shared<OrderFeature>(order));
    Frame();
    EXPECT_EQ(order, (std::vector<std::string> { "opaques", "transparents", "end" }));
    EXPECT_EQ(renderer->Pool().LoanedCount(), 0u);
    // The name no longer leads to the target that the last pass took, though no pass released it.
    EXPECT_EQ(renderer->ResolveGlobalTexture(PropertyToID("_Tmpend")), Texture2D::BlackTexture().get());
}

// Takes a renderer's per-instance materials between the queues, as gameplay code may do.
struct InstancingPass : ScriptableRenderPass {
    void Execute(ScriptableRenderContext&, RenderingData&) override
    {
        if (RendererComponent* r = target.Get())
            r->GetMaterial()->SetColor("_Color", { 0, 0, 1, 0.5f });
        // Read right after the swap: the renderer has let go of the old material, so it lives on
        // only if something else in the frame still holds it.
        sharedAliveAfter = !shared.expired();
    }
    Handle<RendererComponent> target;
    // Weak, so that watching the material does not itself keep it alive.
    std::weak_ptr<Material> shared;
    bool sharedAliveAfter = false;
};

struct InstancingFeature : ScriptableRendererFeature {
    void Create() override { pass.renderPassEvent = RenderPassEvent::AfterRenderingOpaques; }
    void AddRenderPasses(ScriptableRenderer& renderer, RenderingData&) override { renderer.EnqueuePass(&pass); }
    InstancingPass pass;
};

TEST_F(RenderTest, MaterialReplacedByAPassStaysAliveUntilTheQueueDrewIt)
{
    // Red glass at alpha 0.5 over green gives (128, 128, 0). The copy keeps the blend settings and
    // turns blue, so the next frame gives (0, 128, 128).
    AddCube("Back", { 0, 0, 3 }, { 0, 1, 0, 1 }, 4.0f);
    engine::Node* glass = AddCube("Glass", { 0, 0, 0 }, { 1, 0, 0, 0.5f }, 1.0f);
    auto* glassRenderer = glass->GetComponent<MeshRenderer>();
    {
        auto& m = glassRenderer->sharedMaterials[0];
        m->SetFloat("_Surface", 1);
        m->SetInt("_SrcBlend", 5);
        m->SetInt("_DstBlend", 10);
        m->SetInt("_ZWrite", 0);
        m->SetRenderQueue(RenderQueue::Transparent);
    }
    auto feature = std::make_shared<InstancingFeature>();
    feature->pass.target = glassRenderer;
    feature->pass.shared = glassRenderer->sharedMaterials[0]; // its only owner is the renderer
    renderer->AddFeature(feature);
    Frame();
    EXPECT_TRUE(feature->pass.sharedAliveAfter);
    // this frame's queue drew the material it collected; the next one draws the blue copy
    EXPECT_TRUE(Near(At(32, 32), 128, 128, 0, 8)) << At(32, 32);
    // Keeps the pass out of the second frame, which then draws whatever the slot now holds. The
    // old material must be gone by the end of it, as no queue needs it any more.
    feature->isActive = false;
    Frame();
    EXPECT_TRUE(feature->pass.shared.expired());
    EXPECT_TRUE(Near(At(32, 32), 0, 128, 128, 8)) << At(32, 32);
}

TEST_F(RenderTest, PoolDropsTargetsUnusedForAFewFramesAndKeepsTheOnesInUse)
{
    auto kept = renderer->GetTemporary({ 8, 8, 0, RenderTextureFormat::ARGB32 });
    auto reused = renderer->GetTemporary({ 16, 16, 0, RenderTextureFormat::ARGB32 });
    auto dropped = renderer->GetTemporary({ 32, 32, 0, RenderTextureFormat::ARGB32 });
    renderer->ReleaseTemporary(reused);
    renderer->ReleaseTemporary(dropped);
    std::weak_ptr<RenderTexture> droppedRef = dropped;
    // Leaves the pool as the target's last owner, so droppedRef expires when the pool lets it go.
    dropped.reset();
    // Runs kFramesKept + 1 frames. The size is checked before each one, so the idle target must
    // survive kFramesKept frames and be gone after the next: were the constant 2, it would still
    // be there at i = 0, 1 and 2 and gone after the third frame.
    for (uint64_t i = 0; i <= RenderTexturePool::kFramesKept; ++i) {
        EXPECT_EQ(renderer->Pool().Size(), 3u) << i;
        Frame();
        // Taking and returning it after each frame makes it count as used, though it is free
        // whenever a frame runs.
        reused = renderer->GetTemporary({ 16, 16, 0, RenderTextureFormat::ARGB32 }); // the same target again
        renderer->ReleaseTemporary(reused);
    }
    EXPECT_EQ(renderer->Pool().Size(), 2u);
    EXPECT_TRUE(droppedRef.expired());
    EXPECT_TRUE(kept->IsLoaned());
    EXPECT_EQ(renderer->GetTemporary({ 16, 16, 0, RenderTextureFormat::ARGB32 }), reused);
}

struct Tint : VolumeComponent {
    Tint() { AddParameters({ &strength, &count }); }
    VolumeParameter<float> strength { 1.0f };
    VolumeParameter<int> count { 3 };
};

TEST_F(RenderTest, VolumeStackAppliesOverridesByPriorityAndDropsDisabledVolumes)
{
    auto addVolume = [&](float priority, float strength) {
        auto* v = world.CreateNode("Volume")->AddComponent<Volume>();
        v->priority = priority;
        v->sharedProfile = std::make_shared<VolumeProfile>();
        v->sharedProfile->Add<Tint>()->strength.Override(strength);
        return v;
    };
    EXPECT_EQ(renderer->Volumes().GetComponent<Tint>(), nullptr);
    // The higher priority is created first, so winning must come from the priority and not from
    // being applied last.
    Volume* high = addVolume(5, 9.0f);
    addVolume(1, 4.0f);
    Frame();
    auto tint = renderer->Volumes().GetComponent<Tint>();
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->strength.value, 9.0f);
    EXPECT_EQ(tint->count.value, 3); // not overridden anywhere: the default
    high->SetEnabled(false);
    Frame();
    EXPECT_EQ(renderer->Volumes().GetComponent<Tint>(), tint); // the same component, new values
    EXPECT_EQ(tint->strength.value, 4.0f);
}

TEST_F(RenderTest, LineTextureModesStretchOrTileTheTexture)
{
    engine::Node* node = world.CreateNode("Line");
    auto* line = node->AddComponent<LineRenderer>();
    // Each point gives two vertices, so index 2 belongs to the second point and index 4 to the
    // third. Stretched over the length of 4 they get 1 / 4 and 4 / 4; tiled by the width of 0.5
    // they get 1 / 0.5 = 2 and 4 / 0.5 = 8.
    line->SetPositions({ { 0, 0, 0 }, { 1, 0, 0 }, { 4, 0, 0 } });
    line->SetWidth(0.5f);
    std::shared_ptr<Mesh> mesh = line->GetMeshForCamera(*camera);
    ASSERT_NE(mesh, nullptr);
    EXPECT_FLOAT_EQ(mesh->UVs()[2].x, 0.25f);
    EXPECT_FLOAT_EQ(mesh->UVs()[4].x, 1.0f);
    line->textureMode = LineTextureMode::Tile;
    mesh = line->GetMeshForCamera(*camera);
    EXPECT_FLOAT_EQ(mesh->UVs()[2].x, 2.0f); // one texture length per line width
    EXPECT_FLOAT_EQ(mesh->UVs()[4].x, 8.0f);
    // A single point makes no segment, so there is no mesh.
    line->SetPositions({ { 0, 0, 0 } });
    EXPECT_EQ(line->GetMeshForCamera(*camera), nullptr);
}

TEST_F(RenderTest, RuntimeTexturePixelWritesShowAfterApply)
{
    auto texture = std::make_shared<Texture2D>(1, 1, Color(1, 0, 0, 1));
    engine::Node* node = world.CreateNode("Quad");
    node->SetLocalScale({ 4, 4, 1 });
    node->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateQuad();
    auto m = Material::Create("Pipeline/Unlit");
    m->SetTexture("_BaseMap", texture);
    node->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    Frame();
    EXPECT_TRUE(Near(At(32, 32), 255, 0, 0)) << At(32, 32);
    texture->SetPixel(0, 0, { 0, 0, 1, 1 });
    // The texture has already been drawn in red, so Apply has to replace what the GPU holds.
    texture->Apply();
    Frame();
    EXPECT_TRUE(Near(At(32, 32), 0, 0, 255)) << At(32, 32);
}

TEST(RenderResources, UnknownShaderIsRefusedWithItsName)
{
    LogCapture log;
    EXPECT_EQ(Material::Create("No/Such"), nullptr);
    EXPECT_TRUE(log.Has(LogType::Error, "Shader not found: No/Such")) << log.Dump();
}

TEST(RenderResources, ShadersDeclareTheirPropertiesWithoutCompiling)
{
    // The lookup goes by name and type together: _huanse exists as a Float, so asking for it as a
    // Vector fails.
    auto state = Shader::Find("Pipeline/BridgeStateLit");
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->HasProperty("_huanse", ShaderPropertyType::Float));
    EXPECT_TRUE(state->HasProperty("_Color", ShaderPropertyType::Vector));
    EXPECT_TRUE(state->HasProperty("_BaseMap", ShaderPropertyType::Texture));
    EXPECT_FALSE(state->HasProperty("_huanse", ShaderPropertyType::Vector));
    EXPECT_FALSE(state->HasProperty("u_Model", ShaderPropertyType::Vector)) << "engine uniforms are no properties";
    auto lit = Shader::Find("Pipeline/Lit");
    ASSERT_NE(lit, nullptr);
    EXPECT_FALSE(lit->HasProperty("_huanse", ShaderPropertyType::Float));
    EXPECT_TRUE(lit->HasProperty("_Surface", ShaderPropertyType::Float));
}

TEST(RenderResources, PngRoundTripKeepsPixelsAndMissingFileIsLogged)
{
    std::string path = (std::filesystem::temp_directory_path() / "cv_render_roundtrip.png").string();
    // Four pixels, top row first. The last one is at the bottom right, which the texture calls (1,
    // 0); its low alpha of 40 must leave its colour as it is.
    std::vector<uint8_t> rgba = { 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 40 };
    ASSERT_TRUE(WritePNG(path, 2, 2, rgba));
    auto texture = Texture2D::LoadPNG(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 2);
    // the first file row is the top row, y = 1
    EXPECT_EQ(texture->GetPixel(0, 1), Color(1, 0, 0, 1));
    EXPECT_EQ(texture->GetPixel(1, 0) * 255.0f, Color(10, 20, 30, 40));
    std::remove(path.c_str());
    LogCapture log;
    EXPECT_EQ(Texture2D::LoadPNG(path), nullptr);
    EXPECT_TRUE(log.Has(LogType::Error, "Texture load failed: " + path)) << log.Dump();
}

// A frame-sized picture with flat runs, gradients and noise (every row filter and long and short
// matches) comes back byte for byte; a file that cannot be written is an error.
TEST(RenderResources, PngRoundTripKeepsEveryByteOfALargePicture)
{
    const int width = 257, height = 131;
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    uint32_t noise = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
            noise = noise * 1664525u + 1013904223u;
            p[0] = uint8_t(x);
            // Flat in the upper 65 rows and noise below. The top byte is taken because the low
            // bits of such a generator repeat quickly.
            p[1] = y < height / 2 ? 200 : uint8_t(noise >> 24);
            p[2] = uint8_t(x * y);
            p[3] = x < width / 3 ? 255 : uint8_t(x + y);
        }
    std::string path = (std::filesystem::temp_directory_path() / "cv_render_roundtrip_large.png").string();
    ASSERT_TRUE(WritePNG(path, width, height, rgba));
    int w = 0, h = 0, channels = 0;
    // Read back with stb_image instead of Texture2D, so the rows come in file order and compare
    // directly with rgba. The 4 asks for four channels whatever the file holds.
    uint8_t* back = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    EXPECT_TRUE(std::equal(rgba.begin(), rgba.end(), back));
    stbi_image_free(back);
    std::remove(path.c_str());
    LogCapture log;
    const std::string nowhere = "/nonexistent-folder/frame.png";
    EXPECT_FALSE(WritePNG(nowhere, width, height, rgba));
    EXPECT_TRUE(log.Has(LogType::Error, "PNG write failed: " + nowhere)) << log.Dump();
}

TEST(RenderResources, CubeNormalsMatchRecalculatedOnesAndBoundsAreItsSize)
{
    auto cube = Mesh::CreateCube(2.0f);
    std::vector<glm::vec3> given = cube->Normals();
    cube->RecalculateNormals();
    ASSERT_EQ(given.size(), cube->Normals().size());
    // Unit vectors with a dot product of 1 point the same way. This needs separate corners for
    // each face: shared ones would get an average of the faces that meet there.
    for (size_t i = 0; i < given.size(); ++i)
        EXPECT_NEAR(glm::dot(given[i], cube->Normals()[i]), 1.0f, 1e-5f) << i;
    EXPECT_EQ(cube->GetBounds().Size(), glm::vec3(2.0f));
    for (size_t i = 0; i < cube->Tangents().size(); ++i)
        EXPECT_NEAR(glm::dot(glm::vec3(cube->Tangents()[i]), cube->Normals()[i]), 0.0f, 1e-5f);
}

TEST(RenderResources, OutOfRangeIndicesAreRefusedAndKeepTheSubMesh)
{
    Mesh mesh;
    mesh.SetVertices({ { 0, 0, 0 }, { 0, 1, 0 }, { 1, 0, 0 } });
    ASSERT_TRUE(mesh.SetTriangles({ 0, 1, 2 }));
    LogCapture log;
    // Three vertices allow indices 0 to 2. The refusal must leave the earlier triangle in place.
    EXPECT_FALSE(mesh.SetTriangles({ 0, 1, 3 }));
    EXPECT_TRUE(log.Has(LogType::Error, "Mesh index out of range: 3"));
    EXPECT_EQ(mesh.Triangles(0), (std::vector<uint32_t> { 0, 1, 2 }));
}

TEST(RenderResources, ShrinkingTheVertexListEmptiesSubMeshesThatReachPastIt)
{
    Mesh mesh;
    mesh.SetSubMeshCount(2);
    mesh.SetVertices({ { 0, 0, 0 }, { 0, 1, 0 }, { 1, 1, 0 }, { 1, 0, 0 } });
    ASSERT_TRUE(mesh.SetTriangles({ 0, 1, 2 }, 0));
    ASSERT_TRUE(mesh.SetTriangles({ 0, 2, 3 }, 1));
    // Index 3 no longer exists. Submesh 1 uses it and is emptied; submesh 0 stops at 2 and stays.
    mesh.SetVertices({ { 0, 0, 0 }, { 0, 1, 0 }, { 1, 1, 0 } });
    EXPECT_EQ(mesh.Triangles(0), (std::vector<uint32_t> { 0, 1, 2 }));
    EXPECT_TRUE(mesh.Triangles(1).empty());
    // Recalculating must cope with the empty submesh and still give one entry per vertex.
    mesh.RecalculateNormals();
    mesh.RecalculateTangents();
    EXPECT_EQ(mesh.Normals().size(), 3u);
    EXPECT_EQ(mesh.Tangents().size(), 3u);
    EXPECT_TRUE(mesh.SetTriangles({ 2, 1, 0 }, 1));
}

} // namespace

TEST_F(RenderTest, PropertyOverridesDrawOverASharedMaterialPerRendererAndSlot)
{
    engine::Node* left = AddCube("Left", { -1, 0, 0 }, { 1, 0, 0, 1 }, 1.0f);
    engine::Node* right = AddCube("Right", { 1, 0, 0 }, { 1, 0, 0, 1 }, 1.0f);
    auto shared = left->GetComponent<MeshRenderer>()->sharedMaterials[0];
    // Both cubes now use one material, so the green that follows has to come from the overrides
    // alone.
    right->GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
    MaterialOverrides overrides;
    overrides.SetVector("_Color", { 0, 1, 0, 1 });
    right->GetComponent<MeshRenderer>()->SetPropertyOverrides(overrides);
    Frame();
    EXPECT_TRUE(Near(At(20, 32), 255, 0, 0)) << At(20, 32);
    EXPECT_TRUE(Near(At(44, 32), 0, 255, 0)) << At(44, 32);
    EXPECT_EQ(shared->GetColor("_Color"), Color(1, 0, 0, 1)) << "no copy, no change";
    EXPECT_EQ(right->GetComponent<MeshRenderer>()->sharedMaterials[0], shared);

    // A slot's own block wins over the one for every slot; an empty block removes it.
    MaterialOverrides slot;
    slot.SetVector("_Color", { 0, 0, 1, 1 });
    right->GetComponent<MeshRenderer>()->SetPropertyOverrides(slot, 0);
    MaterialOverrides read;
    right->GetComponent<MeshRenderer>()->GetPropertyOverrides(read, 0);
    EXPECT_EQ(read.GetVector("_Color"), glm::vec4(0, 0, 1, 1));
    Frame();
    EXPECT_TRUE(Near(At(44, 32), 0, 0, 255)) << At(44, 32);
    // Without an index the empty block clears the slot's block as well: were that left, the cube
    // would stay blue.
    right->GetComponent<MeshRenderer>()->SetPropertyOverrides(MaterialOverrides());
    EXPECT_FALSE(right->GetComponent<MeshRenderer>()->HasPropertyOverrides());
    Frame();
    EXPECT_TRUE(Near(At(44, 32), 255, 0, 0)) << At(44, 32);
}

TEST_F(RenderTest, TunnelSegmentLeavesItsFadedShareFromTheFaceEndUndrawn)
{
    // A segment lying across the view: its own +z runs to the right of the screen.
    engine::Node* node = AddCube("Segment", { 0, 0, 0 }, { 1, 1, 1, 1 });
    node->SetEulerAngles({ 0, 90, 0 });
    node->SetLocalScale({ 1, 1, 2 });
    auto material = Material::Create("Scenic/TunnelSegment");
    material->SetColor("_Color", { 1, 1, 1, 1 });
    node->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    const Pixel background = { 0, 0, 128, 255 };
    // A column counts as drawn when its middle row differs from the clear colour. Columns 20 and
    // 44 lie 12 either side of the centre, one in each half of the segment.
    auto drawn = [&](int x) { return !Near(At(x, 32), background.r, background.g, background.b); };
    Frame();
    EXPECT_TRUE(drawn(20) && drawn(44)) << At(20, 32) << " " << At(44, 32);
    material->SetFloat("_Alpha_Distance", 0.5f); // face end at +z: the right half goes
    Frame();
    EXPECT_TRUE(drawn(20));
    EXPECT_FALSE(drawn(44)) << At(44, 32);
    // The share of 0.5 stays set; what changes is the end it is counted from, so the two columns
    // swap.
    material->SetFloat("_Alpha_Direction_Bool", 1.0f); // face end at -z: the left half goes
    Frame();
    EXPECT_FALSE(drawn(20)) << At(20, 32);
    EXPECT_TRUE(drawn(44));
}

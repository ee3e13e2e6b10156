/*
 * Checks what the renderer decides to draw and where cameras without a target of their own draw
 * it. The first group renders through the shared scene fixture and counts draw calls after each
 * frame, reading a pixel where the count alone would not be enough. The second group has its own
 * fixture with a 48 by 32 screen, steps the World and reads the screen target back as bytes.
 * Changes to nodes, meshes or resolution are judged after another frame has run.
 */
#include "SceneFixture.h"

#include "engine/Screen.h"
#include "engine/render/Texture.h"

#include <cstdio>
#include <filesystem>

using namespace engine;
using rendertest::Near;
using rendertest::Pixel;

namespace {

class CullingTest : public rendertest::SceneFixture { };

// The camera at (0, 0, -4) looks along +z with a 60 degree field of view.
TEST_F(CullingTest, RenderersOutsideTheFrustumAreNotDrawn)
{
    struct Row {
        const char* name;
        glm::vec3 position;
        bool drawn;
    };
    // At the distance of 4 the view reaches 4 * tan(30) = 2.3 to each side. The cube at -2.6 has
    // its centre outside but its inner edge at -2.1 inside, so a test of centres alone would
    // wrongly drop it.
    const std::vector<Row> rows = {
        { "in front", { 0, 0, 0 }, true },
        { "behind", { 0, 0, -10 }, false },
        { "far left", { -40, 0, 0 }, false },
        { "straddling the left edge", { -2.6f, 0, 0 }, true },
        { "beyond the far plane", { 0, 0, 1200 }, false },
    };
    for (const Row& row : rows) {
        engine::Node* cube = AddCube(row.name, row.position, { 1, 0, 0, 1 }, 1.0f);
        Frame();
        EXPECT_EQ(renderer->DrawCallCount(), row.drawn ? 1u : 0u) << row.name;
        // Removed at once, so the next row's count is for its own cube.
        world.DestroyImmediate(cube);
    }
}

TEST_F(CullingTest, CachedBoundsFollowAnAncestorsMoveAndAMeshChange)
{
    engine::Node* root = world.CreateNode("Root");
    engine::Node* mid = world.CreateNode("Mid", root);
    engine::Node* cube = AddCube("Cube", { 0, 0, 0 }, { 1, 0, 0, 1 }, 1.0f);
    cube->SetParent(mid, false);
    root->SetPosition({ 0, 0, -10 }); // behind the camera
    // This frame makes the renderer work out bounds before the ancestor moves; the later counts
    // would be wrong if those were kept unchanged.
    Frame();
    EXPECT_EQ(renderer->DrawCallCount(), 0u);
    root->SetPosition({ 0, 0, 0 });
    Frame();
    EXPECT_EQ(renderer->DrawCallCount(), 1u);
    EXPECT_TRUE(Near(At(32, 32), 255, 0, 0)) << At(32, 32);
    // a small mesh far to the side is culled; a large one there reaches into the view
    mid->SetLocalPosition({ 8, 0, 0 });
    Frame();
    EXPECT_EQ(renderer->DrawCallCount(), 0u);
    // At x = 8 a cube of size 1 starts at 7.5, well outside the view. One of size 14 reaches from
    // 1 to 15 and so comes inside, though no node has moved.
    cube->GetComponent<MeshFilter>()->sharedMesh = Mesh::CreateCube(14.0f);
    Frame();
    EXPECT_EQ(renderer->DrawCallCount(), 1u);
}

TEST_F(CullingTest, LayerMaskAppliesToRenderersInTheFrustum)
{
    AddCube("Shown", { 0, 0, 0 }, { 1, 0, 0, 1 }, 1.0f);
    // At x = 1 the cube is well inside the view, so the layer mask alone can leave it out.
    AddCube("Hidden", { 1, 0, 0 }, { 0, 1, 0, 1 }, 1.0f)->SetLayer(4);
    camera->cullingMask = ~(1 << 4);
    Frame();
    EXPECT_EQ(renderer->DrawCallCount(), 1u);
}

TEST_F(CullingTest, RendererSwitchedOffByAPassIsNotDrawnByTheQueue)
{
    struct SwitchOff : ScriptableRenderPass {
        void Execute(ScriptableRenderContext&, RenderingData&) override
        {
            if (engine::Node* n = target.Get())
                n->SetActive(false);
        }
        Handle<engine::Node> target;
    };
    struct Feature : ScriptableRendererFeature {
        void Create() override { pass.renderPassEvent = RenderPassEvent::BeforeRenderingOpaques; }
        // The renderer gets a plain pointer to a member, so the feature must outlive the frame.
        void AddRenderPasses(ScriptableRenderer& r, RenderingData&) override { r.EnqueuePass(&pass); }
        SwitchOff pass;
    };
    engine::Node* cube = AddCube("Cube", { 0, 0, 0 }, { 1, 0, 0, 1 }, 1.0f);
    auto feature = std::make_shared<Feature>();
    feature->pass.target = cube;
    renderer->AddFeature(feature);
    Frame();
    EXPECT_EQ(renderer->DrawCallCount(), 0u);
    EXPECT_TRUE(Near(At(32, 32), 0, 0, 128)) << At(32, 32);
}

class ScreenTargetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        renderer = &world.Service<Renderer>();
        // A fatal failure in SetUp keeps the test body from running, so no test here goes on
        // without a working renderer.
        ASSERT_TRUE(renderer->IsAvailable()) << GLContext::LastError();
        Screen::Of(world).SetResolution(48, 32);
        world.CreateNode("Light")->AddComponent<Light>();
    }
    Camera* AddCamera(const char* name, float depth, CameraClearFlags clear, const Color& background)
    {
        engine::Node* node = world.CreateNode(name);
        node->SetPosition({ 0, 0, -4 });
        auto* camera = node->AddComponent<Camera>();
        camera->depth = depth;
        camera->clearFlags = clear;
        camera->backgroundColor = background;
        return camera;
    }
    engine::Node* AddCube(const glm::vec3& position, const Color& color, int layer)
    {
        engine::Node* node = world.CreateNode("Cube");
        node->SetPosition(position);
        node->SetLayer(layer);
        node->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateCube(1.0f);
        auto material = Material::Create("Pipeline/Lit");
        material->SetColor("_Color", color);
        node->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        return node;
    }
    Pixel At(const std::vector<uint8_t>& pixels, int x, int y) const
    {
        // Four bytes a pixel in rows of 48, the width set in SetUp: (14, 16) starts at (16 * 48 +
        // 14) * 4 = 3128. There is no range check, so the caller confirms the buffer's size first.
        size_t i = (static_cast<size_t>(y) * 48 + static_cast<size_t>(x)) * 4;
        return { pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3] };
    }
    World world;
    Renderer* renderer = nullptr;
};

TEST_F(ScreenTargetTest, CamerasWithoutATargetShareTheScreenInDepthOrder)
{
    // added out of depth order: the overlay (depth 1) keeps the background camera's image
    Camera* overlay = AddCamera("Overlay", 1, CameraClearFlags::DepthOnly, { 1, 1, 1, 1 });
    Camera* back = AddCamera("Back", 0, CameraClearFlags::SolidColor, { 0, 0, 0.5f, 1 });
    // Each camera sees one cube through its own layer bit, so red can come from back alone and
    // green from overlay alone.
    back->cullingMask = 1 << 0;
    overlay->cullingMask = 1 << 3;
    AddCube({ -1.2f, 0, 0 }, { 1, 0, 0, 1 }, 0);
    AddCube({ 1.2f, 0, 0 }, { 0, 1, 0, 1 }, 3);
    EXPECT_TRUE(back->DrawsToScreen());
    EXPECT_EQ(back->PixelWidth(), 48);
    EXPECT_EQ(overlay->ColorTarget(), renderer->ScreenTarget());
    world.Step(1.0f / 60.0f);
    std::vector<uint8_t> pixels = renderer->ScreenTarget()->ReadPixels();
    ASSERT_EQ(pixels.size(), 48u * 32u * 4u);
    // In this corner without cubes, a colour clear by the overlay would show its white. Had back
    // drawn second, its clear would have wiped out the green cube.
    EXPECT_TRUE(Near(At(pixels, 2, 2), 0, 0, 128)) << At(pixels, 2, 2);
    EXPECT_GT(At(pixels, 14, 16).r, 100) << At(pixels, 14, 16); // left cube, back camera
    EXPECT_GT(At(pixels, 34, 16).g, 100) << At(pixels, 34, 16); // right cube, overlay camera

    std::string path = (std::filesystem::temp_directory_path() / "screen_capture_test.png").string();
    ASSERT_TRUE(renderer->CaptureScreen(path));
    auto image = Texture2D::LoadPNG(path);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 48);
    EXPECT_EQ(image->Height(), 32);
    std::remove(path.c_str());
}

TEST_F(ScreenTargetTest, ScreenTargetFollowsTheResolutionAndOwnSizesStayOwn)
{
    Camera* screenCamera = AddCamera("Screen", 0, CameraClearFlags::SolidColor, { 0, 0, 0, 1 });
    Camera* own = AddCamera("Own", 1, CameraClearFlags::SolidColor, { 0, 0, 0, 1 });
    // A size of its own takes the camera off the screen target, so the later resolution change
    // must leave it at 16 wide.
    own->SetPixelSize(16, 8);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(renderer->ScreenTarget()->Width(), 48);
    Screen::Of(world).SetResolution(24, 20);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(screenCamera->ColorTarget()->Width(), 24);
    EXPECT_EQ(screenCamera->ColorTarget()->Height(), 20);
    EXPECT_FLOAT_EQ(screenCamera->Aspect(), 24.0f / 20.0f);
    EXPECT_FALSE(own->DrawsToScreen());
    EXPECT_EQ(own->ColorTarget()->Width(), 16);
    EXPECT_NE(own->ColorTarget(), renderer->ScreenTarget());
}

} // namespace

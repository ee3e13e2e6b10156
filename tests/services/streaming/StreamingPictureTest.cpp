// Draws the streamed sample scene from above at the start pose and after a block crossing, and
// writes both frames as PNG files into the build folder.

#include "StreamingFixture.h"

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GLContext.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "services/MeshSource.h"

#include <filesystem>

using namespace streamingtest;

namespace {

// The boxes' packages name a built-in cube and a material colour; draw them so.
void AttachRenderers(engine::Node* model)
{
    // The return inside the lambda skips only the current node; the walk goes on, so a cube below
    // a node without a mesh source still gets its renderer.
    model->Walk([](engine::Node& node) {
        auto* source = node.GetComponent<services::MeshSource>();
        if (!source || source->mesh != "Cube")
            return;
        node.AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::CreateCube(1.0f);
        auto material = engine::Material::Create("Pipeline/Lit");
        // White remains when the source has no material or its colour is not an array of four
        // numbers. The empty array given as default fails the size check and so takes the same
        // path.
        engine::Color color { 1, 1, 1, 1 };
        if (source->Material()) {
            const auto& c = source->Material()->properties.value("_Color", nlohmann::json::array());
            if (c.is_array() && c.size() == 4)
                color = { c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>() };
        }
        material->SetColor("_Color", color);
        node.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    });
}

// Pixels of one frame sorted by box colour, which tells from the picture alone which site was
// drawn.
struct Counts {
    int blue = 0; // site A
    int orange = 0; // site B
};

class StreamingPictureTest : public StreamingTest {
protected:
    void SetUp() override
    {
        StreamingTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the camera pointer is not
        // used while still null.
        ASSERT_TRUE(world.Service<engine::Renderer>().IsAvailable())
            << "EGL/GLES 3.0 unavailable: " << engine::GLContext::LastError();
        engine::Node* cameraNode = world.CreateNode("Main Camera");
        cameraNode->SetTag("MainCamera");
        cameraNode->SetPosition({ 2250, 5200, -4200 });
        cameraNode->LookAt({ 2250, 0, 500 });
        camera = cameraNode->AddComponent<engine::Camera>();
        camera->SetPixelSize(640, 360);
        // The camera is about 7000 units from the point it looks at, and the far corners of the
        // ground are about 11100 away, so 20000 keeps the whole scene in view.
        camera->farClipPlane = 20000;
        camera->nearClipPlane = 10;
        camera->backgroundColor = { 0.78f, 0.82f, 0.86f, 1 };
        world.CreateNode("Sun")->AddComponent<engine::Light>()->GetNode()->SetEulerAngles({ 55, -35, 0 });

        engine::Node* ground = world.CreateNode("Ground");
        // Turned by 90 degrees about x, the quad lies flat and its local y scale of 7000 runs
        // along world z.
        ground->SetEulerAngles({ 90, 0, 0 });
        ground->SetPosition({ 2250, 0, 450 });
        ground->SetLocalScale({ 11000, 7000, 1 });
        ground->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::CreateQuad();
        auto groundMaterial = engine::Material::Create("Pipeline/Lit");
        groundMaterial->SetColor("_Color", { 0.45f, 0.5f, 0.42f, 1 });
        ground->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(groundMaterial);
    }

    Counts Capture(const std::string& fileName)
    {
        // One frame is stepped before the picture is taken, so changes made since the last step
        // take part in it.
        world.Step(1.0f / 30.0f);
        const std::filesystem::path folder = CV_PICTURE_DIR;
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(camera->WritePNG((folder / fileName).string()));
        std::vector<uint8_t> pixels = camera->ColorTarget()->ReadPixels();
        Counts counts;
        // Four bytes make a pixel, and the fourth is not looked at.
        for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
            const int r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
            // The margins keep out the surroundings. The background is about 199, 209, 219 in
            // bytes, where blue leads red by only 20 instead of more than 50. The ground colour is
            // strongest in green and fails both tests.
            counts.blue += b > r + 50 && b > g + 20 ? 1 : 0;
            counts.orange += r > b + 60 && r > g + 15 ? 1 : 0;
        }
        return counts;
    }

    engine::Camera* camera = nullptr;
};

TEST_F(StreamingPictureTest, SampleSceneAtTheStartPoseAndAfterABlockCrossing)
{
    dsm->SetEachBlockRange(1500);
    dsm->SetInsideOffset(1);
    bool loaded = false;
    dsm->Initialize(
        kSites,
        [&](const Placeholders& all) {
            // The handlers are set as soon as the placeholders exist and before the first refresh,
            // so each model gets its renderers when it loads.
            for (const auto& handle : all)
                handle->OnLoaded = AttachRenderers;
            loaded = true;
        },
        nullptr);
    ASSERT_TRUE(Pump([&] { return loaded; }));

    // With an offset of 1 the kept columns are -1500, 0 and 1500, which hold boxes of site A only.
    RefreshAndWait({ 0, 0, 0 });
    const Counts start = Capture("streaming_start.png");
    EXPECT_GT(start.blue, 2000);
    EXPECT_EQ(start.orange, 0);

    // One block further the columns are 0, 1500 and 3000: the one at -1500 leaves, which lowers
    // the blue count, and the first boxes of site B come into view.
    RefreshAndWait({ 1500, 0, 0 });
    world.Step(1.0f / 30.0f); // the unloaded column goes at the end of a frame
    const Counts crossed = Capture("streaming_crossed.png");
    EXPECT_GT(crossed.orange, 1000);
    EXPECT_LT(crossed.blue, start.blue);
}

} // namespace

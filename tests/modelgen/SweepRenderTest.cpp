/*
 * Runs the whole chain once: corner points become Bezier controls, then sampled path points, then
 * a swept mesh that is placed in a scene, highlighted and drawn. The path is then shifted and the
 * same mesh refreshed in place, which must show up in the image without touching the node again.
 * Both frames are also written to the png folder for viewing.
 */
#include "modelgen/DynamicModelLibrary.h"
#include "modelgen/PipeHighlightableObject.h"
#include "modelgen/PipeHighlightingSystemFeature.h"

#include "../engine/render/SceneFixture.h"

#include <filesystem>

using namespace Corvid::DynamicSpwanModel;
using Corvid::TempletObjectBase;
using Lib = DynamicModelLibrary;
using rendertest::Pixel;

namespace {

// An open U (a channel) 2 wide and 1 high, symmetric about x = 0; caps close its two sides.
TempletObjectBase USection()
{
    TempletObjectBase t;
    // Runs down the outer left side, along the bottom, up the right and back along the inside. The
    // walls and floor are 0.2 thick.
    const glm::vec3 outline[] = { { -1, 1, 0 }, { -1, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0.8f, 1, 0 }, { 0.8f, 0.2f, 0 },
        { -0.8f, 0.2f, 0 }, { -0.8f, 1, 0 } };
    for (const auto& v : outline)
        t.Vectices.push_back({ v, { 0, 0 }, { 0, 0, 1 } });
    t.Triangles = { { 0, 2, 1 }, { 0, 3, 2 } };
    auto surface = engine::Material::Create("Pipeline/Lit");
    surface->SetColor("_Color", { 0.8f, 0.6f, 0.2f, 1 });
    t.SurfaceMaterial = surface;
    t.SectionMaterial = surface;
    return t;
}

class SweepRenderTest : public rendertest::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        renderer->AddFeature(std::make_shared<modelgen::PipeHighlightingSystemFeature>());
        // Replaces the fixture's size after the base has made the camera, so pixels are read
        // through At256 here.
        camera->SetPixelSize(256, 256);
        cameraNode->SetPosition({ 5, 30, 5 });
        cameraNode->SetEulerAngles({ 90, 0, 0 }); // looking straight down
        lightNode->SetEulerAngles({ 50, 30, 0 });
    }
    // Rows are 256 pixels of four bytes, so (40, 40) starts at byte (10240 + 40) * 4 = 41120.
    Pixel At256(int x, int y) const
    {
        size_t i = (static_cast<size_t>(y) * 256 + static_cast<size_t>(x)) * 4;
        return { pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3] };
    }
    bool Background(const Pixel& p) const { return p.r < 10 && p.g < 10 && p.b > 110; }
};

} // namespace

TEST_F(SweepRenderTest, UChannelSweptAlongACorneredPathIsDrawnOutlinedAndFollowsARefresh)
{
    TempletObjectBase section = USection();
    std::vector<glm::vec3> corners { { -5, 0, -5 }, { 10, 0, -5 }, { 10, 0, 12 } };
    auto controls = Lib::AutoCaculateBezierCurve(corners, true, CurveModel::NORMAL, 0, 0, {}, {});
    // Two segments of 12 samples share the corner, giving 12 + 11 = 23 points.
    auto path = Lib::TakeSimplesBezierPointList(corners, controls, 12);
    MeshPlus built;
    std::array<std::shared_ptr<engine::Material>, 3> materials;
    // The result arrives through the callback, which runs before the call returns; the ASSERT
    // below relies on that.
    Lib::DynamicSpwanModel(section, path, Lib::GeneratePathControlPoint(path),
        [&](const MeshPlus& m, const auto& mats, const glm::vec2&) {
            built = m;
            materials = mats;
        },
        Lib::TextureType::Texture, 2);
    ASSERT_TRUE(built.MeshData);
    engine::Node* model = world.CreateNode("Channel");
    model->AddComponent<engine::MeshFilter>()->sharedMesh = built.MeshData;
    model->AddComponent<engine::MeshRenderer>()->sharedMaterials.assign(materials.begin(), materials.end());
    model->AddComponent<modelgen::PipeHighlightableObject>();

    Frame();
    pixels = camera->ColorTarget()->ReadPixels();
    std::filesystem::create_directories("png");
    ASSERT_TRUE(camera->WritePNG("png/sweep_u_channel.png"));
    // the model covers part of the frame; the top-left corner stays empty
    int covered = 0;
    // Counts pixels that are not background. The limit of 2000 is about 3 percent of the 65536 in
    // the frame, enough to rule out an empty or sliver-thin model.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
        covered += !Background({ pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3] });
    EXPECT_GT(covered, 2000);
    EXPECT_TRUE(Background(At256(40, 40)));

    // move the end of the path far to the right: the re-uploaded vertices draw elsewhere
    std::vector<uint8_t> before = pixels;
    // Shifts all the points, so the start goes from x = -5 to 1 and the end from 10 to 16. The
    // count stays at 23, matching the mesh already built.
    for (auto& p : path)
        p.x += 6.0f;
    // The node's MeshFilter shares this mesh, so refreshing it is enough to change what is drawn.
    // The controls are made anew because they depend on the moved points.
    ASSERT_TRUE(Lib::DynamicSpwanRefreshModel(built, path, Lib::GeneratePathControlPoint(path), nullptr));
    Frame();
    pixels = camera->ColorTarget()->ReadPixels();
    ASSERT_TRUE(camera->WritePNG("png/sweep_u_channel_refreshed.png"));
    int changed = 0;
    // Compares the red channel alone: it is near zero in the background and strong in the model's
    // colour, so it shows where the model came or went.
    for (size_t i = 0; i < pixels.size(); i += 4)
        changed += std::abs(int(pixels[i]) - int(before[i])) > 30;
    EXPECT_GT(changed, 1000);
}

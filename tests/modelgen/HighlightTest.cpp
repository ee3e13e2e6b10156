/*
 * Renders small 64 by 64 scenes with the highlight feature installed and checks the outline in two
 * ways, by pixel colour and by the text of the commands the renderer executed. Adding a
 * PipeHighlightableObject lists it with the pass; on the next frame the pass draws the listed
 * objects into a mask, blurs or extends it, and composites the outline over the camera image.
 * Tests that need other settings override them through a volume profile before the frame, and
 * command recording has to be switched on before the frame it should capture.
 */
#include "modelgen/PipeHighlightableObject.h"
#include "modelgen/PipeHighlightingSystemFeature.h"

#include "../engine/render/SceneFixture.h"

#include "engine/Log.h"
#include "engine/render/Shader.h"
#include "engine/render/Volume.h"

#include <cstdlib>

using namespace engine;
using namespace modelgen;
using rendertest::Near;
using rendertest::Pixel;

namespace {

// Shared scene: one grey cube in front of the camera with the feature installed but nothing
// highlighted yet, so a test can take a plain reference frame first.
class HighlightTest : public rendertest::SceneFixture {
protected:
    void SetUp() override
    {
        // The base goes first because the renderer and world used below come from it.
        SceneFixture::SetUp();
        feature = std::make_shared<PipeHighlightingSystemFeature>();
        renderer->AddFeature(feature);
        target = AddCube("Target", { 0, 0, 0 }, { 0.5f, 0.5f, 0.5f, 1 }, 2.0f);
    }
    PipeHighlightingSystemRenderPass& Pass() { return *feature->m_HighlightingSystemPass; }
    // Creates the volume on the first call, so a test that doesn't call it runs on the pass's
    // defaults. Later calls reach the same profile, and overrides made through separate calls add
    // up.
    PipeHighlightingSystem* Settings()
    {
        if (!volume) {
            volume = world.CreateNode("Volume")->AddComponent<Volume>();
            volume->sharedProfile = std::make_shared<VolumeProfile>();
        }
        return volume->sharedProfile->Add<PipeHighlightingSystem>();
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const auto& c : renderer->ExecutedCommands())
            out.push_back(c.text);
        return out;
    }
    // Returns the first match, or null if there is none. The pointer leads into the renderer's own
    // list, so use it before another frame runs or the list is cleared.
    const Renderer::ExecutedCommand* FindCommand(const std::string& text) const
    {
        for (const auto& c : renderer->ExecutedCommands())
            if (c.text == text)
                return &c;
        return nullptr;
    }
    // The margins keep out both other colours in view: the grey cube has equal channels and the
    // background (0, 0, 128) has no green. The margin over blue is smaller because a soft outline
    // blends with that blue; an even mix, about (0, 128, 64), still passes.
    bool Greenish(const Pixel& p) const { return p.g > 100 && p.g > p.r + 60 && p.g > p.b + 30; }

    std::shared_ptr<PipeHighlightingSystemFeature> feature;
    engine::Node* target = nullptr;
    // Null until Settings runs, which is how a test gets the case without any settings.
    Volume* volume = nullptr;
};

TEST_F(HighlightTest, GlowOutlineIsGreenJustOutsideTheSilhouetteAndLeavesTheInterior)
{
    // A frame before the component is added serves as the reference for the interior pixels.
    Frame();
    std::vector<uint8_t> before = pixels;
    target->AddComponent<PipeHighlightableObject>();
    Frame();
    if (std::getenv("CV_KEEP_FRAMES"))
        camera->WritePNG("highlight_glow.png");
    // the cube covers columns 14..49 of row 32
    EXPECT_TRUE(Greenish(At(12, 32))) << At(12, 32);
    // Two columns past the right edge at 49, matching column 12 on the left, two before 14.
    EXPECT_TRUE(Greenish(At(51, 32))) << At(51, 32);
    EXPECT_TRUE(Greenish(At(32, 12))) << At(32, 12);
    // Inside the silhouette the glow must be cut out, so these pixels are compared with the
    // reference. Four bytes per pixel and 64 pixels per row put column 20 at byte (2048 + 20) * 4
    // = 8272.
    for (int x : { 20, 32, 44 })
        EXPECT_TRUE(
            Near(At(x, 32), before[(32 * 64 + x) * 4], before[(32 * 64 + x) * 4 + 1], before[(32 * 64 + x) * 4 + 2], 2))
            << x << " " << At(x, 32);
    // The glow fades out well before the corner, which keeps the background colour.
    EXPECT_TRUE(Near(At(1, 1), 0, 0, 128, 2)) << At(1, 1);
}

TEST_F(HighlightTest, OutlineShowsThroughAnObjectInFront)
{
    AddCube("Wall", { 0, 0, -1.8f }, { 1, 0, 0, 1 }, 2.4f); // fills the whole view in front of the target
    target->AddComponent<PipeHighlightableObject>();
    Frame();
    // Column 12 is covered by the wall, so green can appear here only if the mask ignores the
    // wall's depth.
    EXPECT_TRUE(Greenish(At(12, 32))) << At(12, 32);
    EXPECT_TRUE(Near(At(32, 32), 245, 0, 0, 12)) << At(32, 32); // the wall, not the outline, inside
}

TEST_F(HighlightTest, SharpModeDrawsAnExtendedSilhouette)
{
    // This switch picks the extended silhouette instead of the blurred glow.
    Settings()->IsSwitchNormalState.Override(true);
    Settings()->OutLineWidth.Override(1.1f);
    target->AddComponent<PipeHighlightableObject>();
    renderer->recordCommands = true;
    Frame();
    EXPECT_TRUE(Greenish(At(12, 32))) << At(12, 32);
    // Column 1 lies 13 columns outside the cube, so the extension has to stay narrow.
    EXPECT_TRUE(Near(At(1, 32), 0, 0, 128, 2)) << At(1, 32);
    auto texts = Texts();
    auto draw = std::find(texts.begin(), texts.end(), "DrawRenderer Target Hidden/PipeHighlighted/Extend 0");
    ASSERT_NE(draw, texts.end());
    // Two commands back from the draw, the target must already be the temporary. The ASSERT before
    // it is needed, as stepping back from end() would point at unrelated commands.
    EXPECT_EQ(*(draw - 2), "SetRenderTarget _PipeHighlightTempA");
    const auto* extend = FindCommand("DrawRenderer Target Hidden/PipeHighlighted/Extend 0");
    EXPECT_FLOAT_EQ(extend->material->GetFloat("_Expand"), 1.1f);
    // Sharp mode hands its result on under the same _BlurTex name as the glow. In the command text
    // "-" and -1 stand for a blit with no material.
    EXPECT_NE(FindCommand("Blit _PipeHighlightTempA _BlurTex - -1"), nullptr);
}

TEST_F(HighlightTest, GlowWithTwoIterationsSpreadsThenEndsInA)
{
    target->AddComponent<PipeHighlightableObject>();
    renderer->recordCommands = true;
    Frame();
    std::vector<std::string> blits;
    std::vector<float> spreads;
    // Keeps only the blits that use the blur shader; rfind with position 0 is a starts-with test.
    // The spread is read after the frame, yet differs per blit, so a recorded command must carry
    // the material values of its own moment.
    for (const auto& c : renderer->ExecutedCommands())
        if (c.text.rfind("Blit", 0) == 0 && c.text.find("Hidden/Highlighted/Blur") != std::string::npos) {
            blits.push_back(c.text);
            spreads.push_back(c.material->GetFloat("_OffsetScale"));
        }
    // The first blit shrinks the mask into A, then the iterations swap targets: A to B, B to A. An
    // even count therefore ends in A, which is what gets copied to _BlurTex.
    EXPECT_EQ(blits,
        (std::vector<std::string> { "Blit RenderTexture _PipeHighlightTempA Hidden/Highlighted/Blur 0",
            "Blit _PipeHighlightTempA _PipeHighlightTempB Hidden/Highlighted/Blur 0",
            "Blit _PipeHighlightTempB _PipeHighlightTempA Hidden/Highlighted/Blur 0" }));
    ASSERT_EQ(spreads.size(), 3u);
    EXPECT_FLOAT_EQ(spreads[0], 1.0f);
    // The iterations start at the minimum spread 0.65 and grow by 0.25, so the second has 0.9. The
    // first, shrinking blit uses a fixed 1.
    EXPECT_FLOAT_EQ(spreads[1], 0.65f);
    EXPECT_FLOAT_EQ(spreads[2], 0.9f);
    EXPECT_NE(FindCommand("Blit _PipeHighlightTempA _BlurTex - -1"), nullptr);
    // The composite reads the camera image, so it writes to a temporary that is then copied back,
    // rather than reading and writing one target.
    EXPECT_NE(FindCommand("Blit CameraTarget _TemporaryColorTexture Hidden/Highlighted/Composite 0"), nullptr);
    EXPECT_NE(FindCommand("Blit _TemporaryColorTexture CameraTarget - -1"), nullptr);
    // The default downsample factor is 4, and 64 / 4 = 16.
    EXPECT_NE(FindCommand("GetTemporaryRT _PipeHighlightTempA 16x16"), nullptr);
    EXPECT_NE(FindCommand("DrawRenderer Target Hidden/PipeHighlighted/StencilOpaque 0"), nullptr);
    EXPECT_EQ(renderer->Pool().LoanedCount(), 1u); // only the mask, kept until the next frame
}

TEST_F(HighlightTest, OddIterationCountTakesTheResultFromB)
{
    // Three swaps run A to B, B to A, A to B, so the result must be fetched from B.
    Settings()->Iterations.Override(3);
    target->AddComponent<PipeHighlightableObject>();
    renderer->recordCommands = true;
    Frame();
    EXPECT_NE(FindCommand("Blit _PipeHighlightTempB _BlurTex - -1"), nullptr);
}

TEST_F(HighlightTest, NonPositiveProfileValuesActAsOne)
{
    Settings()->Iterations.Override(0);
    Settings()->DownsampleFactor.Override(0);
    target->AddComponent<PipeHighlightableObject>();
    renderer->recordCommands = true;
    Frame();
    // Zero is raised to 1 in the pass's own copy. One iteration is a single swap from A to B, and
    // a factor of 1 keeps the full 64 by 64 size where 0 would divide by zero.
    EXPECT_EQ(Pass().m_Iterations, 1);
    EXPECT_EQ(Pass().m_DownsampleFactor, 1);
    EXPECT_NE(FindCommand("GetTemporaryRT _PipeHighlightTempA 64x64"), nullptr);
    EXPECT_NE(FindCommand("Blit _PipeHighlightTempB _BlurTex - -1"), nullptr);
}

TEST_F(HighlightTest, ProfileChangesApplyOnTheNextFrame)
{
    // Adds the settings without overriding anything, so the first frame shows their default factor
    // of 4.
    Settings();
    target->AddComponent<PipeHighlightableObject>();
    Frame();
    EXPECT_EQ(Pass().m_DownsampleFactor, 4);
    Settings()->DownsampleFactor.Override(2);
    Settings()->ColorFactor.Override({ 1, 0, 0, 1 });
    // The values are taken again for this frame; nothing has to be rebuilt or told about the
    // change.
    Frame();
    EXPECT_EQ(Pass().m_DownsampleFactor, 2);
    EXPECT_EQ(Pass().m_OutLineColor, Color(1, 0, 0, 1));
}

TEST_F(HighlightTest, WithoutSettingsTheDefaultsApplyAndTinyTargetsStayOnePixel)
{
    target->AddComponent<PipeHighlightableObject>();
    Frame();
    EXPECT_EQ(Pass().m_HighlightingSystem, nullptr);
    EXPECT_FLOAT_EQ(Pass().m_BlurMinSpread, 0.65f);
    EXPECT_EQ(Pass().m_Iterations, 2);
    EXPECT_EQ(Pass().m_OutLineColor, Colors::Green);
    // The integer division 64 / 100 gives 0, which is no valid texture size, so the pass holds it
    // at 1. This call also creates the volume, hence its place after the null check above.
    Settings()->DownsampleFactor.Override(100);
    renderer->recordCommands = true;
    Frame();
    EXPECT_NE(FindCommand("GetTemporaryRT _PipeHighlightTempA 1x1"), nullptr);
}

TEST_F(HighlightTest, NothingHighlightedTakesNoMaskAndLeavesTheImage)
{
    Frame();
    std::vector<uint8_t> before = pixels;
    // Switched on only for the second frame, whose list must stay empty: with no targets the pass
    // adds no work at all.
    renderer->recordCommands = true;
    Frame();
    EXPECT_EQ(Pass().m_StencilBuffer, nullptr);
    EXPECT_EQ(pixels, before);
    EXPECT_EQ(renderer->ExecutedCommands().size(), 0u);
}

TEST_F(HighlightTest, InactiveHighlightedNodeStaysListedButDrawsNothing)
{
    Frame();
    std::vector<uint8_t> before = pixels;
    // Three ways to be listed but invisible: an inactive node, a disabled renderer and an inactive
    // child. None of these cubes shows by itself either, so the image can be compared with the one
    // taken before they existed.
    engine::Node* hidden = AddCube("Hidden", { 0, 3, 0 }, { 1, 1, 1, 1 });
    hidden->AddComponent<PipeHighlightableObject>();
    hidden->SetActive(false);
    engine::Node* off = AddCube("Off", { 0, -3, 0 }, { 1, 1, 1, 1 });
    off->AddComponent<PipeHighlightableObject>();
    off->GetComponent<MeshRenderer>()->SetEnabled(false);
    // a highlight component on an inactive node is not enabled; keep one listed with a hidden child
    engine::Node* holder = world.CreateNode("Holder");
    holder->AddComponent<PipeHighlightableObject>();
    AddCube("Child", { 0, 0, 0 }, { 1, 1, 1, 1 })->SetParent(holder);
    holder->GetChild(0)->SetActive(false);
    renderer->recordCommands = true;
    Frame();
    EXPECT_EQ(PipeHighlightingSystemRenderPass::TargetObjects().size(), 3u); // the hidden one stays listed
    for (const auto& c : renderer->ExecutedCommands())
        EXPECT_EQ(c.text.rfind("DrawRenderer", 0), std::string::npos) << c.text;
    EXPECT_EQ(pixels, before);
}

TEST_F(HighlightTest, ReEnablingKeepsOneEntryWithAFreshMaterial)
{
    auto* h = target->AddComponent<PipeHighlightableObject>();
    // Holding the old material keeps its address in use, so the new one can't land on it and the
    // inequality below is a real test.
    auto first = h->material;
    ASSERT_NE(first, nullptr);
    h->SetEnabled(false);
    EXPECT_EQ(h->material, nullptr);
    EXPECT_TRUE(PipeHighlightingSystemRenderPass::TargetObjects().empty());
    h->SetEnabled(true);
    EXPECT_EQ(PipeHighlightingSystemRenderPass::TargetObjects().size(), 1u);
    EXPECT_NE(h->material, nullptr);
    EXPECT_NE(h->material, first);
    PipeHighlightingSystemRenderPass::RemoveTarget(h);
    PipeHighlightingSystemRenderPass::RemoveTarget(h); // not listed: nothing happens
    EXPECT_TRUE(PipeHighlightingSystemRenderPass::TargetObjects().empty());
}

TEST_F(HighlightTest, DestroyedComponentIsNoLongerOutlined)
{
    Frame();
    std::vector<uint8_t> before = pixels;
    auto* h = target->AddComponent<PipeHighlightableObject>();
    Frame();
    // The pointer h must not be used after this; the checks below go through the list and the
    // image.
    world.Destroy(h);
    Frame();
    EXPECT_TRUE(PipeHighlightingSystemRenderPass::TargetObjects().empty());
    Frame();
    EXPECT_EQ(pixels, before);
}

TEST_F(HighlightTest, OnlyTheMainCameraIsOutlined)
{
    target->AddComponent<PipeHighlightableObject>();
    engine::Node* second = world.CreateNode("Second");
    second->SetPosition({ 0, 0, -4 });
    // A second camera of the same size that also renders the target. If the pass ran for it too,
    // the mask draw would be counted twice.
    auto* other = second->AddComponent<Camera>();
    other->SetPixelSize(64, 64);
    other->depth = 1;
    renderer->recordCommands = true;
    Frame();
    size_t masks = 0;
    for (const auto& c : renderer->ExecutedCommands())
        masks += c.text == "DrawRenderer Target Hidden/PipeHighlighted/StencilOpaque 0";
    EXPECT_EQ(masks, 1u);
}

// Drives a pass of its own by hand, without the setup a frame would give it, so it has no mask.
TEST_F(HighlightTest, MissingMaskIsReportedAndPassesTheImageThrough)
{
    LogCapture log;
    auto cmd = CommandBufferPool::Get("DrawRender");
    RenderingData data;
    PipeHighlightingSystemRenderPass pass;
    pass.Setup(RenderTargetIdentifier::CameraTarget(), RenderTargetHandle::CameraTarget());
    renderer->recordCommands = true;
    // This only records into the buffer; the blit happens in Execute, and the buffer goes back to
    // its pool after that. Without a mask the pass logs a message and copies source to
    // destination.
    pass.RenderPocessing(*cmd, data);
    renderer->Execute(*cmd);
    CommandBufferPool::Release(cmd);
    EXPECT_TRUE(log.Has(LogType::Info, "stencilBuffer is null")) << log.Dump();
    ASSERT_EQ(renderer->ExecutedCommands().size(), 1u);
    EXPECT_EQ(renderer->ExecutedCommands()[0].text, "Blit CameraTarget CameraTarget - -1");
}

TEST_F(HighlightTest, OnlyTheFirstSubMeshEntersTheMask)
{
    auto mesh = std::make_shared<Mesh>();
    // Two quads side by side that share vertices 2 and 3 on x = 0. Sub-mesh 0 spans x from -1 to 0
    // and sub-mesh 1 from 0 to 1, so the two outer edges tell which part was masked.
    mesh->SetVertices({ { -1, -1, 0 }, { -1, 1, 0 }, { 0, 1, 0 }, { 0, -1, 0 }, { 1, 1, 0 }, { 1, -1, 0 } });
    mesh->SetTriangles({ 0, 1, 2, 0, 2, 3 }, 0);
    mesh->SetTriangles({ 3, 2, 4, 3, 4, 5 }, 1);
    mesh->RecalculateNormals();
    // The fixture's cube would overlap the new mesh, so it is taken out of the picture.
    target->SetActive(false);
    engine::Node* node = world.CreateNode("Halves");
    node->AddComponent<MeshFilter>()->sharedMesh = mesh;
    auto* r = node->AddComponent<MeshRenderer>();
    r->sharedMaterials = { Material::Create("Pipeline/Unlit"), Material::Create("Pipeline/Unlit") };
    node->AddComponent<PipeHighlightableObject>();
    Frame();
    // left half (sub-mesh 0) is outlined on its left edge, the right half's right edge is not
    EXPECT_TRUE(Greenish(At(17, 32))) << At(17, 32);
    EXPECT_FALSE(Greenish(At(48, 32))) << At(48, 32);
}

TEST_F(HighlightTest, ObjectIsListedAndOutlinedInItsOwnWorldWhileAnotherIsCurrent)
{
    engine::World later; // now the current world
    target->AddComponent<PipeHighlightableObject>();
    // Asks by world, because the list belongs to the world of the node and not to the one that
    // happens to be current.
    EXPECT_EQ(PipeHighlightingSystemRenderPass::TargetObjects(world).size(), 1u);
    EXPECT_TRUE(PipeHighlightingSystemRenderPass::TargetObjects(later).empty());
    renderer->recordCommands = true;
    Frame();
    EXPECT_NE(FindCommand("DrawRenderer Target Hidden/PipeHighlighted/StencilOpaque 0"), nullptr);
    EXPECT_TRUE(Greenish(At(12, 32))) << At(12, 32);
}

TEST_F(HighlightTest, InactiveNodeKeepsItsEntryAndMaterialAndDrawsAgainWhenActive)
{
    auto* h = target->AddComponent<PipeHighlightableObject>();
    // Second owner of the material, used at the end to count who else still holds it.
    auto material = h->material;
    target->SetActive(false);
    renderer->recordCommands = true;
    Frame();
    ASSERT_EQ(PipeHighlightingSystemRenderPass::TargetObjects().size(), 1u);
    EXPECT_EQ(h->material, material);
    EXPECT_EQ(FindCommand("DrawRenderer Target Hidden/PipeHighlighted/StencilOpaque 0"), nullptr);
    target->SetActive(true);
    // Drops what was recorded while the node was inactive, so the searches below see only the
    // second frame.
    renderer->ClearExecutedCommands();
    Frame();
    EXPECT_EQ(PipeHighlightingSystemRenderPass::TargetObjects().size(), 1u);
    EXPECT_EQ(h->material, material);
    EXPECT_NE(FindCommand("DrawRenderer Target Hidden/PipeHighlighted/StencilOpaque 0"), nullptr);
    EXPECT_TRUE(Greenish(At(12, 32))) << At(12, 32);
    target->SetActive(false);
    world.Destroy(h); // destroyed while inactive: no disable hook runs
    // With no disable hook to remove the entry, it takes a frame for the stale one to be dropped.
    // A use count of 1 then shows that only the local copy is left.
    Frame();
    EXPECT_TRUE(PipeHighlightingSystemRenderPass::TargetObjects().empty());
    EXPECT_EQ(material.use_count(), 1);
}

TEST_F(HighlightTest, NegativeProfileValuesActAsOne)
{
    Settings()->Iterations.Override(-3);
    Settings()->DownsampleFactor.Override(-2);
    target->AddComponent<PipeHighlightableObject>();
    renderer->recordCommands = true;
    // Left as they are, -3 iterations would run no swap and 64 / -2 would ask for a negative size;
    // both act as 1, just as zero does.
    Frame();
    EXPECT_EQ(Pass().m_Iterations, 1);
    EXPECT_EQ(Pass().m_DownsampleFactor, 1);
    EXPECT_NE(FindCommand("GetTemporaryRT _PipeHighlightTempA 64x64"), nullptr);
    EXPECT_NE(FindCommand("Blit _PipeHighlightTempB _BlurTex - -1"), nullptr);
}

TEST_F(HighlightTest, TwoObjectsAreMaskedInOrderOfEnablingAndBothOutlined)
{
    target->SetPosition({ -1, 0, 0 });
    target->SetLocalScale(glm::vec3(0.5f)); // columns 8..24 of row 32
    engine::Node* other = AddCube("Other", { 1, 0, 0 }, { 0.5f, 0.5f, 0.5f, 1 }, 1.0f); // columns 40..55
    // The later cube is enabled first, so the expected order can't be confused with the order of
    // creation.
    auto* first = other->AddComponent<PipeHighlightableObject>();
    auto* second = target->AddComponent<PipeHighlightableObject>();
    renderer->recordCommands = true;
    Frame();
    // Points into the renderer's list, which is fine as no further frame runs before they are
    // read.
    std::vector<const Renderer::ExecutedCommand*> masks;
    for (const auto& c : renderer->ExecutedCommands())
        if (c.text.rfind("DrawRenderer", 0) == 0)
            masks.push_back(&c);
    ASSERT_EQ(masks.size(), 2u);
    EXPECT_EQ(masks[0]->text, "DrawRenderer Other Hidden/PipeHighlighted/StencilOpaque 0");
    EXPECT_EQ(masks[1]->text, "DrawRenderer Target Hidden/PipeHighlighted/StencilOpaque 0");
    ASSERT_NE(first->material, nullptr);
    EXPECT_NE(first->material, second->material);
    // both outlined: green just outside the outer edge of each cube, grey inside
    EXPECT_TRUE(Greenish(At(6, 32))) << At(6, 32);
    EXPECT_TRUE(Greenish(At(57, 32))) << At(57, 32);
    EXPECT_FALSE(Greenish(At(16, 32))) << At(16, 32);
    EXPECT_FALSE(Greenish(At(48, 32))) << At(48, 32);
}

TEST_F(HighlightTest, CameraPixelSizeChangeResizesTheMaskOnTheNextFrame)
{
    target->AddComponent<PipeHighlightableObject>();
    Frame();
    ASSERT_NE(Pass().m_StencilBuffer, nullptr);
    EXPECT_EQ(Pass().m_StencilBuffer->Width(), 64);
    // Keeps the old mask object alive, so it can still be asked whether it went back to the pool.
    auto old = Pass().m_StencilBuffer;
    camera->SetPixelSize(32, 16);
    renderer->recordCommands = true;
    // Steps the world directly; the smaller image is read by hand below, since its rows are 32
    // pixels long and not 64.
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(Pass().m_StencilBuffer->Width(), 32);
    EXPECT_EQ(Pass().m_StencilBuffer->Height(), 16);
    EXPECT_FALSE(old->IsLoaned());
    // The blur targets follow the new size, 32 / 4 by 16 / 4, while _BlurTex keeps the full camera
    // size.
    EXPECT_NE(FindCommand("GetTemporaryRT _PipeHighlightTempA 8x4"), nullptr);
    EXPECT_NE(FindCommand("GetTemporaryRT _BlurTex 32x16"), nullptr);
    std::vector<uint8_t> small = camera->ColorTarget()->ReadPixels();
    ASSERT_EQ(small.size(), 32u * 16u * 4u);
    auto green = [&](int x, int y) {
        size_t i = (static_cast<size_t>(y) * 32 + static_cast<size_t>(x)) * 4;
        return Greenish({ small[i], small[i + 1], small[i + 2], small[i + 3] });
    };
    // One green column left of the cube is enough, because a blur at 8 by 4 is too coarse to name
    // the exact one.
    bool outlined = false; // the cube covers columns 12..20 of row 8
    for (int x = 0; x < 12; ++x)
        outlined = outlined || green(x, 8);
    EXPECT_TRUE(outlined);
    EXPECT_FALSE(green(16, 8));
}

} // namespace

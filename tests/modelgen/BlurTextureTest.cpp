/*
 * Tests the render pass that blurs the camera image into a temporary target and publishes it as
 * the global "_BlurTex". Most tests compare the text of the recorded commands or the sizes of the
 * temporaries; the last one renders a scene and reads the blurred pixels through a probe. The
 * passes alternate between tmpBlurRT1 and tmpBlurRT2, so an odd number of iterations ends in the
 * first target and an even number in the second.
 */
#include "modelgen/BlurTextureRenderPassFeature.h"

#include "../engine/render/SceneFixture.h"

#include "engine/render/Shader.h"

using namespace engine;
using namespace modelgen;
using rendertest::Near;

namespace {

// Reads the global "_BlurTex" at the end of the camera, the way a later material would see it.
struct ProbePass : ScriptableRenderPass {
    explicit ProbePass(Renderer& r)
        : renderer(r)
    {
        // Later than the blur's AfterRenderingTransparents, so the global is already set, and
        // still within the frame, while the temporary target exists.
        renderPassEvent = RenderPassEvent::AfterRendering;
    }
    void Execute(ScriptableRenderContext&, RenderingData&) override
    {
        Texture* t = renderer.ResolveGlobalTexture(PropertyToID("_BlurTex"));
        // When the global is not a render texture, the width becomes 0 and the image empty, so
        // check the width before indexing the pixels.
        auto* rt = dynamic_cast<RenderTexture*>(t);
        width = rt ? rt->Width() : 0;
        image = rt ? rt->ReadPixels() : std::vector<uint8_t>();
    }
    Renderer& renderer;
    int width = 0;
    std::vector<uint8_t> image;
};

struct ProbeFeature : ScriptableRendererFeature {
    explicit ProbeFeature(Renderer& r)
        : pass(r)
    {
    }
    void Create() override { }
    // The pass is enqueued by address. As a member it lives as long as the feature, which must
    // outlast the frame, and its results can be read afterwards.
    void AddRenderPasses(ScriptableRenderer& renderer, RenderingData&) override { renderer.EnqueuePass(&pass); }
    ProbePass pass;
};

class BlurTextureTest : public rendertest::SceneFixture {
protected:
    // downSample is a shift count, not a divisor: the default 2 turns the 64 pixel frame into
    // 16x16 targets, and 0 keeps the full size.
    std::shared_ptr<BlurTextureRenderPassFeature> AddBlur(int iterations, int downSample = 2)
    {
        auto blur = std::make_shared<BlurTextureRenderPassFeature>();
        blur->settings.blurMaterial = Material::Create("Hidden/BlurTexture");
        blur->settings.iterationsCount = iterations;
        blur->settings.downSample = downSample;
        renderer->AddFeature(blur);
        return blur;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const auto& c : renderer->ExecutedCommands())
            out.push_back(c.text);
        return out;
    }
    // Pixels of the probe's middle row that are neither the bright cube nor the dark background.
    int SoftPixels(const ProbePass& probe) const
    {
        int soft = 0, w = probe.width;
        for (int x = 0; x < w; ++x) {
            // Reads the red byte of four per pixel and takes the image to be square: at width 64
            // the row starts at pixel 32 * 64 = 2048, byte 8192.
            int r = probe.image[static_cast<size_t>((w / 2) * w + x) * 4];
            soft += r > 20 && r < 235;
        }
        return soft;
    }
};

TEST_F(BlurTextureTest, OneIterationIsOnePassAtOffsetOneAndAHalfIntoTheFirstTarget)
{
    AddBlur(1);
    renderer->recordCommands = true;
    Frame();
    EXPECT_EQ(Texts(),
        (std::vector<std::string> { "GetTemporaryRT tmpBlurRT1 16x16", "GetTemporaryRT tmpBlurRT2 16x16",
            "SetGlobalFloat _Offset 1.5", "Blit CameraTarget tmpBlurRT1 Hidden/BlurTexture -1",
            "SetGlobalTexture _BlurTex tmpBlurRT1" }));
}

TEST_F(BlurTextureTest, TwoIterationsEndInTheSecondTarget)
{
    AddBlur(2);
    renderer->recordCommands = true;
    Frame();
    auto texts = Texts();
    // Skips the two allocations, leaving the blur steps and the final publication.
    std::vector<std::string> tail(texts.begin() + 2, texts.end());
    // The second blit reads what the first one wrote and writes to the other target, so no pass
    // reads the target it is drawing into.
    EXPECT_EQ(tail,
        (std::vector<std::string> { "SetGlobalFloat _Offset 1.5", "Blit CameraTarget tmpBlurRT1 Hidden/BlurTexture -1",
            "SetGlobalFloat _Offset 2.5", "Blit tmpBlurRT1 tmpBlurRT2 Hidden/BlurTexture -1",
            "SetGlobalTexture _BlurTex tmpBlurRT2" }));
}

TEST_F(BlurTextureTest, DefaultsRunFivePassesEndingInTheFirstTarget)
{
    auto blur = std::make_shared<BlurTextureRenderPassFeature>();
    EXPECT_EQ(blur->settings.cmdName, "BlurTexture");
    EXPECT_EQ(blur->settings.renderEvent, RenderPassEvent::AfterRenderingTransparents);
    blur->settings.blurMaterial = Material::Create("Hidden/BlurTexture");
    renderer->AddFeature(blur);
    renderer->recordCommands = true;
    Frame();
    auto texts = Texts();
    std::vector<std::string> offsets;
    // The prefix is 22 characters long; cutting at 23 also drops the space and leaves only the
    // number.
    for (const auto& t : texts)
        if (t.rfind("SetGlobalFloat _Offset", 0) == 0)
            offsets.push_back(t.substr(23));
    // The offset starts at 1.5 and grows by 1 with each pass.
    EXPECT_EQ(offsets, (std::vector<std::string> { "1.5", "2.5", "3.5", "4.5", "5.5" }));
    EXPECT_EQ(texts.back(), "SetGlobalTexture _BlurTex tmpBlurRT1");
}

TEST_F(BlurTextureTest, FewerThanOneIterationStillWritesWhatItPublishes)
{
    for (int iterations : { 0, -3 }) {
        renderer->ClearExecutedCommands();
        // The feature is not added to the renderer here. The test goes through Create, Setup,
        // Configure and Execute by hand, in that order, since the blit needs the source from Setup
        // and the targets from Configure.
        auto blur = std::make_shared<BlurTextureRenderPassFeature>();
        blur->settings.iterationsCount = iterations;
        blur->Create();
        blur->m_ScriptablePass->Setup(RenderTargetIdentifier::CameraTarget());
        RenderingData data;
        ScriptableRenderContext context(*renderer);
        auto cmd = CommandBufferPool::Get("Configure");
        blur->m_ScriptablePass->Configure(*cmd, { 64, 64, 24, RenderTextureFormat::ARGB32 });
        renderer->recordCommands = true;
        renderer->Execute(*cmd);
        CommandBufferPool::Release(cmd);
        blur->m_ScriptablePass->Execute(context, data);
        auto texts = Texts();
        // Index 3 is where the one-iteration test has its blit. The dash stands in place of a
        // material name, as no blurMaterial is set here.
        EXPECT_EQ(texts[3], "Blit CameraTarget tmpBlurRT1 - -1") << iterations;
        EXPECT_EQ(texts.back(), "SetGlobalTexture _BlurTex tmpBlurRT1") << iterations;
    }
}

TEST_F(BlurTextureTest, TemporarySizesFollowTheShift)
{
    // The expected text repeats the input size, so a failed comparison shows which case it belongs
    // to.
    struct Case {
        int width, height, downSample;
        std::string expected;
    };
    // Only the low five bits of downSample count. For -1 they are all set, so it shifts by 31 like
    // the case before it: 64 >> 31 is 0, which is raised to 1.
    const Case cases[] = {
        { 1080, 2340, 2, "1080 2340 -> 270x585" },
        { 64, 48, 0, "64 48 -> 64x48" },
        { 64, 48, 32, "64 48 -> 64x48" }, // low five bits: 32 shifts by 0
        { 64, 48, 34, "64 48 -> 16x12" }, // 34 shifts by 2
        { 64, 48, 31, "64 48 -> 1x1" }, // never below one pixel
        { 64, 48, -1, "64 48 -> 1x1" },
    };
    renderer->recordCommands = true;
    for (const Case& c : cases) {
        // Without this, at(0) below would still return the allocation of the first case.
        renderer->ClearExecutedCommands();
        BlurTextureSettings settings;
        settings.downSample = c.downSample;
        BlurTextureRenderPass pass(settings);
        auto cmd = CommandBufferPool::Get("Configure");
        pass.Configure(*cmd, { c.width, c.height, 24, RenderTextureFormat::ARGB32 });
        renderer->Execute(*cmd);
        CommandBufferPool::Release(cmd);
        std::string size
            = renderer->ExecutedCommands().at(0).text.substr(std::string("GetTemporaryRT tmpBlurRT1 ").size());
        EXPECT_EQ(std::to_string(c.width) + " " + std::to_string(c.height) + " -> " + size, c.expected);
        EXPECT_EQ(pass.ColorAttachment(), RenderTargetIdentifier(PropertyToID("tmpBlurRT2")));
        auto rt = renderer->FindTemporary(PropertyToID("tmpBlurRT1"));
        ASSERT_NE(rt, nullptr);
        // The descriptor passed in asks for ARGB32 and 24 depth bits; the pass replaces both for
        // its temporaries.
        EXPECT_EQ(rt->Descriptor().colorFormat, RenderTextureFormat::ARGBHalf);
        EXPECT_EQ(rt->Descriptor().depthBufferBits, 0);
    }
}

TEST_F(BlurTextureTest, MoreIterationsSpreadTheEdgeFurtherAndTheTextureEndsWithTheCamera)
{
    // A black background and a white cube under full ambient light leave grey pixels to come from
    // the blur. With downSample 0, scaling does not soften the edge either.
    camera->backgroundColor = { 0, 0, 0, 1 };
    AddCube("Bright", { 0, 0, 0 }, { 1, 1, 1, 1 }, 2.0f);
    light->ambient = { 1, 1, 1, 1 };
    auto probe = std::make_shared<ProbeFeature>(*renderer);
    auto blur = AddBlur(1, 0);
    renderer->AddFeature(probe);
    Frame();
    ASSERT_EQ(probe->pass.width, 64);
    int one = SoftPixels(probe->pass);
    // Changes the count on the pass itself and keeps scene and probe, so the two frames differ in
    // nothing else.
    blur->m_ScriptablePass->m_IterationsCount = 2;
    Frame();
    int two = SoftPixels(probe->pass);
    EXPECT_GT(one, 0);
    EXPECT_GT(two, one);
    // Once the frame is over the temporary is gone, and the name resolves to the black texture.
    EXPECT_EQ(renderer->ResolveGlobalTexture(PropertyToID("_BlurTex")), Texture2D::BlackTexture().get());
}

} // namespace

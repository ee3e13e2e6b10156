// UI text and world labels, each beside its peer in the same run:
// - Chinese text rows laid out by the UI text generator (first layout with a cold glyph cache,
//   then again with a warm one) beside bare FreeType measuring the same rows;
// - a frame of world-space labels with the camera moving, beside a bare GL loop drawing the same
//   canvas meshes with the same program; the canvases must not rebuild ("rebuilds" counts them).
// Sizes 1x, 10x, 50x of the work.

#include "engine/Node.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GLContext.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/UISystem.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace engine::ui;

// Measures text layout and world-space label drawing, each next to a lower-level loop over the
// same input. The text benchmarks share one row generator and differ in whether the font's glyphs
// are already loaded, with plain FreeType advance sums as the peer. The label benchmarks share
// LabelScene, whose constructor steps the world once so that the canvases have meshes before
// timing. One then steps the whole engine per frame, while the other draws those ready meshes with
// direct GL calls along the same camera path.
const char* kLatin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Second in order wherever the two fonts are used, so it serves characters the Latin font lacks.
const char* kCJK = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

// Rows of 16 characters: about 600 common ideographs, digits and a few Latin letters.
std::vector<std::string> Rows(int count)
{
    // The fixed seed makes every call return the same rows for a given count, so the three text
    // benchmarks work on identical input.
    std::mt19937 rng(7);
    std::vector<std::u32string> pool;
    std::u32string chars;
    for (char32_t c = 0x4E00; c < 0x4E00 + 600; ++c)
        chars.push_back(c);
    // Adds 16 characters to the 600 ideographs, so about 97 in 100 picks are ideographs.
    chars += U"0123456789K+ABCD";
    // The upper bound is inclusive, hence the minus one.
    std::uniform_int_distribution<size_t> pick(0, chars.size() - 1);
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i) {
        std::u32string row;
        for (int k = 0; k < 16; ++k)
            row.push_back(chars[pick(rng)]);
        rows.push_back(EncodeUtf8(row));
    }
    return rows;
}

// Overflow is allowed both ways, and 16 characters at size 24 need roughly 384 of the 1000 units
// of width, so a row stays on one line.
TextGenerationSettings Settings(std::shared_ptr<Font> font)
{
    TextGenerationSettings s;
    s.font = std::move(font);
    s.fontSize = 24;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.rect = { 0, 0, 1000, 40 };
    return s;
}

void BM_TextFirstLayout(benchmark::State& state)
{
    std::vector<std::string> rows = Rows(int(state.range(0)));
    TextGenerator generator;
    size_t quads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new font per iteration is what empties the cache, and it is made while the clock is
        // paused. Rows draw on just 616 characters, so later rows mostly meet glyphs that earlier
        // rows of the same iteration have loaded.
        TextGenerationSettings s = Settings(Font::Create({ kLatin, kCJK })); // a cold glyph cache
        state.ResumeTiming();
        for (const std::string& row : rows) {
            generator.Populate(row, s);
            quads += generator.Quads().size();
        }
        benchmark::DoNotOptimize(quads);
    }
    state.counters["rows"] = double(rows.size());
}

void BM_TextSecondLayout(benchmark::State& state)
{
    std::vector<std::string> rows = Rows(int(state.range(0)));
    // One font serves the untimed pass and all timed ones, so the glyphs are already there when
    // timing starts.
    TextGenerationSettings s = Settings(Font::Create({ kLatin, kCJK }));
    TextGenerator generator;
    for (const std::string& row : rows) // the first layout, untimed
        generator.Populate(row, s);
    size_t quads = 0;
    for (auto _ : state) {
        for (const std::string& row : rows) {
            generator.Populate(row, s);
            quads += generator.Quads().size();
        }
        benchmark::DoNotOptimize(quads);
    }
    state.counters["rows"] = double(rows.size());
}

// Sums glyph advances with no layout and no cache of its own, loading a glyph again each time it
// occurs. The rows are decoded from UTF-8 before the loop, so decoding is not in the time.
void BM_BareFreeTypeMeasure(benchmark::State& state)
{
    std::vector<std::u32string> rows;
    for (const std::string& r : Rows(int(state.range(0))))
        rows.push_back(DecodeUtf8(r));
    FT_Library lib;
    FT_Init_FreeType(&lib);
    FT_Face faces[2];
    FT_New_Face(lib, kLatin, 0, &faces[0]);
    FT_New_Face(lib, kCJK, 0, &faces[1]);
    for (FT_Face f : faces)
        FT_Set_Pixel_Sizes(f, 0, 24);
    double total = 0;
    for (auto _ : state) {
        for (const std::u32string& row : rows) {
            long width = 0;
            for (char32_t c : row) {
                FT_Face face = faces[0];
                FT_UInt index = FT_Get_Char_Index(face, c);
                // Index 0 means the face has no such glyph, so the second face is asked. If that
                // one lacks it too, its missing-glyph shape is loaded.
                if (!index) {
                    face = faces[1];
                    index = FT_Get_Char_Index(face, c);
                }
                // FreeType returns 0 on success, so a glyph that fails to load adds no width.
                if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0)
                    width += face->glyph->advance.x;
            }
            // Advances come in 64ths of a pixel: 1536 is 24 pixels.
            total += double(width) / 64.0;
        }
        benchmark::DoNotOptimize(total);
    }
    // Faces are released before the library, because closing the library also destroys faces that
    // are still open.
    for (FT_Face f : faces)
        FT_Done_Face(f);
    FT_Done_FreeType(lib);
    state.counters["rows"] = double(rows.size());
}

// ---- world labels ----

struct LabelScene {
    World world;
    Camera* camera = nullptr;
    std::vector<Canvas*> labels;

    explicit LabelScene(int count)
    {
        Screen::Of(world).SetResolution(640, 360);
        Node* cam = world.CreateNode("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        camera->farClipPlane = 2000;
        int side = 1;
        // Finds the smallest square grid that holds all labels: 100 gives 10, 1000 gives 32 and
        // 5000 gives 71.
        while (side * side < count)
            ++side;
        for (int i = 0; i < count; ++i) {
            Node* n = world.CreateNode("Label" + std::to_string(i));
            RectTransform::Ensure(n)->SetSizeDelta({ 300, 80 });
            // Lays the grid out around the view axis at depth 40. With 100 labels, x runs from -20
            // to 16 and y from -7.5 to 6.
            n->SetPosition({ float(i % side) * 4.0f - float(side) * 2.0f, float(i / side) * 1.5f - float(side) * 0.75f, 40.0f });
            // Shrinks the 300 by 80 rectangle to 3 by 0.8 units, which leaves gaps in the 4 by 1.5
            // grid.
            n->SetLocalScale(glm::vec3(0.01f));
            Canvas* c = n->AddComponent<Canvas>();
            c->renderMode = RenderMode::WorldSpace;
            n->AddComponent<Image>()->SetColor({ 0.1f, 0.2f, 0.5f, 0.8f });
            Node* t = world.CreateNode("Text", n);
            RectTransform::Ensure(t)->Stretch();
            Text* text = t->AddComponent<Text>();
            text->SetFontSize(36);
            text->SetAlignment(TextAnchor::MiddleCenter);
            text->SetText("隧道 " + std::to_string(i) + " 进度 75%");
            labels.push_back(c);
        }
        world.Step(1.0f / 60.0f); // lays out and batches every label once
    }
    // Sums the counters of all canvases; the caller subtracts an earlier sum to get the rebuilds
    // during timing.
    uint64_t Rebuilds() const
    {
        uint64_t n = 0;
        for (Canvas* c : labels)
            n += c->RebuildCount();
        return n;
    }
    // Depends on the frame number alone, so both label benchmarks follow the same path. The camera
    // sways up to 5 units sideways and drifts in z from 0 to -9.8, jumping back every 50 frames.
    void MoveCamera(int frame)
    {
        camera->GetNode()->SetPosition({ std::sin(float(frame) * 0.05f) * 5.0f, 0, -float(frame % 50) * 0.2f });
    }
};

void BM_WorldLabelsFrame(benchmark::State& state)
{
    if (!GLContext::Get()) {
        state.SkipWithError("no GL context");
        return;
    }
    LabelScene scene(int(state.range(0)));
    // Read after the constructor's step, so the first build of each canvas is not counted.
    uint64_t before = scene.Rebuilds();
    int frame = 0;
    for (auto _ : state) {
        scene.MoveCamera(++frame);
        scene.world.Step(1.0f / 60.0f);
        // Waits until the GPU has finished, so the iteration includes the drawing and not just the
        // issuing of commands.
        glFinish();
    }
    state.counters["rebuilds"] = double(scene.Rebuilds() - before);
    state.counters["draws"] = double(scene.world.Service<Renderer>().DrawCallCount());
}

void BM_BareGLLabels(benchmark::State& state)
{
    if (!GLContext::Get()) {
        state.SkipWithError("no GL context");
        return;
    }
    LabelScene scene(int(state.range(0)));
    const Shader::Program* program = UISystem::DefaultShader()->GetProgram(0, {});
    unsigned prog = program->program;
    int uModel = glGetUniformLocation(prog, "u_Model");
    int uViewProj = glGetUniformLocation(prog, "u_ViewProj");
    int uTex = glGetUniformLocation(prog, "_MainTex");
    RenderTexture* target = scene.world.Service<Renderer>().ScreenTarget();
    // The mesh pointer is borrowed from its canvas, so the scene has to outlive the list of draws.
    struct Draw {
        Mesh* mesh;
        glm::mat4 model;
        std::vector<unsigned> textures;
    };
    std::vector<Draw> draws;
    for (Canvas* c : scene.labels) {
        // Matrices are captured once, which holds because the labels stay still and only the
        // camera moves.
        Draw d { c->BatchMesh().get(), c->GetNode()->LocalToWorld(), {} };
        // Textures are stored in material order, since a material's index is also the index of the
        // submesh it draws.
        for (const auto& m : c->sharedMaterials)
            d.textures.push_back(m->GetTexture("_MainTex")->GLName());
        draws.push_back(std::move(d));
    }
    int frame = 0;
    size_t count = 0;
    for (auto _ : state) {
        scene.MoveCamera(++frame);
        glm::mat4 viewProj = scene.camera->ProjectionMatrix() * scene.camera->ViewMatrix();
        glBindFramebuffer(GL_FRAMEBUFFER, target->Framebuffer());
        glViewport(0, 0, target->Width(), target->Height());
        glClearColor(0.2f, 0.3f, 0.5f, 1);
        // Depth writes must be on here, as the mask also applies to glClear. They go off again
        // after it, so blended labels test depth without writing it.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(prog);
        glUniformMatrix4fv(uViewProj, 1, GL_FALSE, &viewProj[0][0]);
        glActiveTexture(GL_TEXTURE0);
        glUniform1i(uTex, 0);
        // Reset per frame, so the counter reports the draws of one frame and not a running total.
        count = 0;
        for (const Draw& d : draws) {
            d.mesh->Bind();
            glUniformMatrix4fv(uModel, 1, GL_FALSE, &d.model[0][0]);
            for (size_t i = 0; i < d.textures.size(); ++i) {
                glBindTexture(GL_TEXTURE_2D, d.textures[i]);
                size_t offset = 0, n = 0;
                d.mesh->SubMeshRange(i, offset, n);
                // With an index buffer bound, the last argument is a byte offset. The range is in
                // indices, so index 6 becomes byte 24.
                glDrawElements(GL_TRIANGLES, GLsizei(n), GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset * sizeof(uint32_t)));
                ++count;
            }
        }
        glFinish();
    }
    state.counters["draws"] = double(count);
}

// The argument is the number of rows or labels that state.range(0) returns, and gives 1, 10 and 50
// times the smallest size.
BENCHMARK(BM_BareFreeTypeMeasure)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextFirstLayout)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextSecondLayout)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareGLLabels)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldLabelsFrame)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

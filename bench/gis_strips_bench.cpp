// Rebuilding tunnel strips (progress and rock levels, 2,000-point paths, 40 rock segments each)
// beside the same points and rock textures computed into plain buffers, in one run. Both sides
// read the same path nodes; the strips side also makes and destroys its strip objects.

#include "BenchSupport.h"

#include "gis/GisClasses.h"
#include "gis/UI_GISTunnelProgress3D.h"

#include "app/GlobalUtility.h"

#include "framework/XCommonUtility.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/LineRenderer.h"

#include <memory>
#include <vector>

using app::GlobalUtility;

namespace {

// Times the full life of a set of strip objects against computing their line points and texture
// bytes alone. Scene prepares the shared input: one path node with point children per strip, its
// progress and rock data, the level colours and an inactive template. The strips side copies,
// binds, initializes and opens each strip, then disposes and destroys them all within the same
// iteration. The plain side splits the same paths at the face position and paints the same rock
// columns into vectors that are dropped at the end of each iteration.
constexpr int kPoints = 2000;
constexpr int kSegments = 40;
constexpr float kLength = 4000.0f;

GISTunnelProgressData StripData(int i)
{
    GISTunnelProgressData data;
    auto& p = data.progressData;
    p.sub_unit_tag = "P" + std::to_string(i);
    p.sub_unit_pile_start = 0.0f;
    p.sub_unit_pile_end = kLength;
    // The face lies between 1234.5 and 1240.5, well inside the length, so both the finished and
    // the unfinished line have points.
    p.process_pile = 1234.5f + float(i % 7);
    QueryTunnelRockAndLiningWithSubUnitResult rock;
    rock.sub_unit_tag = p.sub_unit_tag;
    rock.sub_unit_pile_start = 0.0f;
    rock.sub_unit_pile_end = kLength;
    const char* levels[] = { "III", "IV", "V" };
    for (int s = 0; s < kSegments; ++s) {
        QueryTunnelRockAndLiningWithSubUnitData segment;
        // Segments are 4000 / 40 = 100 long and each ends where the next starts. Segment 12 covers
        // 1200 to 1300, so it contains the face of every strip.
        segment.rock_pile_start = kLength / kSegments * float(s);
        segment.rock_pile_end = kLength / kSegments * float(s + 1);
        segment.rock = levels[s % 3];
        rock.rock_list.push_back(segment);
    }
    data.rockData = rock;
    return data;
}

struct Scene {
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    std::vector<engine::Node*> paths;
    std::vector<GISTunnelProgressData> data;
    engine::Node* templ = nullptr;
    // The keys must cover every level that StripData hands out, as the plain side looks up each
    // run's level here.
    std::shared_ptr<RockLevelColorDict> colors = std::make_shared<RockLevelColorDict>(
        RockLevelColorDict { { "III", "#9E9D24" }, { "IV", "#EF6C00" }, { "V", "#C62828" } });

    explicit Scene(int strips)
    {
        RegisterGisClasses();
        for (int i = 0; i < strips; ++i) {
            engine::Node* path = world->CreateNode("P" + std::to_string(i));
            for (int k = 0; k < kPoints; ++k)
                world->CreateNode(std::to_string(k), path)->SetPosition({ float(k) * 2.0f, 40.0f, float(i) * 30.0f });
            paths.push_back(path);
            data.push_back(StripData(i));
        }
        templ = world->CreateNode(UI_GISTunnelProgress3D::NAME);
        // Both line children have to exist before the bind call below, which works on the finished
        // template.
        world->CreateNode("LineRenderer_Finished", templ)->AddComponent<engine::LineRenderer>();
        world->CreateNode("LineRenderer_NotFinished", templ)->AddComponent<engine::LineRenderer>();
        XCommonUtility::BindComponentAutomatically<UI_GISTunnelProgress3D>(templ);
        templ->SetActive(false);
    }
};

void BM_RebuildStrips(benchmark::State& state)
{
    engine::LogCapture quiet;
    Scene scene(int(state.range(0)));
    for (auto _ : state) {
        std::vector<UI_GISTunnelProgress3D*> strips;
        for (size_t i = 0; i < scene.paths.size(); ++i) {
            engine::Node* copy = engine::Instantiate(*scene.templ);
            copy->SetActive(true);
            auto* strip = XCommonUtility::BindComponentAutomatically<UI_GISTunnelProgress3D>(copy);
            strip->Initialize(scene.data[i], scene.paths[i], scene.colors, 3, 1.0f);
            strip->Open(strip->UIData());
            strips.push_back(strip);
        }
        benchmark::DoNotOptimize(strips.back()->RockLevelTexture().get());
        for (UI_GISTunnelProgress3D* strip : strips) {
            strip->Dispose();
            scene.world->Destroy(strip->GetNode());
        }
        // Destroy only marks the nodes; this step carries it out. Without it the copies of every
        // iteration would pile up in the world, and their teardown would go untimed.
        scene.world->Step(0.0f); // the deferred destroys
        // Drops the lines captured in this iteration, so the log does not grow with the iteration
        // count.
        quiet.Clear();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PlainStripBuffers(benchmark::State& state)
{
    Scene scene(int(state.range(0)));
    for (auto _ : state) {
        std::vector<std::vector<glm::vec3>> lines;
        std::vector<std::vector<uint8_t>> textures;
        for (size_t i = 0; i < scene.paths.size(); ++i) {
            const auto& progress = scene.data[i].progressData;
            const auto& rock = *scene.data[i].rockData;
            engine::Node* path = scene.paths[i];
            // 2000 points have 1999 gaps between them, so the interval is 4000 / 1999, about
            // 2.001.
            const float interval = (progress.sub_unit_pile_end - progress.sub_unit_pile_start) / float(kPoints - 1);
            int k = 0;
            const glm::vec3 face
                = GlobalUtility::GetPilePosition(path, progress.process_pile, interval, k, progress.sub_unit_pile_start);
            std::vector<glm::vec3> points = GlobalUtility::ChildPositions(path);
            // Points 0 to k go to the finished line and the others to the rest, with the face
            // added to both so that the lines meet there. With k = 616, done holds 617 + 1 = 618
            // points and rest holds 1 + 1383 = 1384.
            std::vector<glm::vec3> done(points.begin(), points.begin() + k + 1);
            done.push_back(face);
            std::vector<glm::vec3> rest { face };
            rest.insert(rest.end(), points.begin() + k + 1, points.end());
            // Four bytes per column, all starting at 255, so a column that no run covers stays
            // opaque white.
            std::vector<uint8_t> pixels(UI_GISTunnelProgress3D::ROCK_TEXTURE_WIDTH * 4, 255);
            // The columns come from the strip class's own function, which keeps the two sides on
            // the same layout.
            for (const auto& run : UI_GISTunnelProgress3D::RockColumns(
                     rock.rock_list, progress.process_pile, rock.sub_unit_pile_end, UI_GISTunnelProgress3D::ROCK_TEXTURE_WIDTH)) {
                const engine::Color color = GlobalUtility::HexToRgb(scene.colors->at(run.rock));
                // Both ends of a run are inclusive. Adding 0.5 before the cast rounds to the
                // nearest byte, so a channel of 108 / 255 returns to 108 even if the float product
                // falls slightly short.
                for (int x = run.first; x <= run.last; ++x)
                    for (int c = 0; c < 4; ++c)
                        pixels[size_t(x) * 4 + size_t(c)] = uint8_t(color[c] * 255.0f + 0.5f);
            }
            lines.push_back(std::move(done));
            lines.push_back(std::move(rest));
            textures.push_back(std::move(pixels));
        }
        benchmark::DoNotOptimize(lines.data());
        benchmark::DoNotOptimize(textures.data());
        // Together with the two pointers above, this makes the compiler treat the buffers as read,
        // so it cannot drop the writes.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_RebuildStrips)->Arg(4)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainStripBuffers)->Arg(4)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Done before bench::Main, so the settings are in place before a scene is built. The one ratio
    // is taken at 200 strips, where the scene holds 200 x 2000 = 400000 path points.
    bench::FixAllocatorSettings();
    return bench::Main(argc, argv, { { "BM_RebuildStrips/200", "BM_PlainStripBuffers/200", 5.0 } });
}

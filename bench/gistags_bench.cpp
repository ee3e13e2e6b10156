// GIS unit tags under a moving camera beside a bare loop of the same work over plain arrays, in
// one run. A tag frame is the in-view test, the button switch and, on odd frames, the billboard's
// look rotation and alpha; "TagFrames" steps two frames per iteration and the bare loop does two
// in-view passes and one billboard pass. The scale change of the project panel is measured beside
// setting the same scales on the nodes directly.

#include "BenchSupport.h"

#include "gis/BillBoard.h"
#include "gis/GisClasses.h"
#include "gis/UI_Location.h"
#include "gis/UI_Location3D.h"

#include "framework/Keystone.h"
#include "framework/QMsgCenter.h"
#include "framework/XCommonUtility.h"

#include "services/camera/CameraConfig.h"
#include "services/camera/CameraManager.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <memory>
#include <vector>

namespace {

// Tags on a grid around the camera's view, so some leave and enter it as the camera moves.
glm::vec3 TagPosition(int i)
{
    return { float(i % 50) * 40.0f - 1000.0f, 10.0f, float(i / 50) * 40.0f };
}

glm::vec3 CameraPosition(int64_t step)
{
    return { float(step % 400) - 200.0f, 300.0f, -600.0f + float(step % 50) };
}

// A world with the camera manager's controller on a main camera.
struct TagWorld {
    engine::LogCapture quiet;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    engine::Node* camera = nullptr;

    TagWorld()
    {
        RegisterGisClasses();
        camera = world->CreateNode("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>()->SetPixelSize(8, 8);
        Keystone::Instance()->CreateManager<CameraManager>();
        auto config = std::make_shared<CameraConfig>();
        config->nearClipPlane = 1;
        config->farClipPlane = 5000;
        config->originalPitch = 20;
        QMsgCenter::Instance()->SendEvent(QEventIDCamera::SetCameraConfig, QBody(config), 0);
        world->Step(0.02f);
    }
    // A bare tag: its node with a canvas group and the change-scene button, set up for a unit.
    engine::Node* AddTag(int i)
    {
        engine::Node* node = world->CreateNode("UI_Location3D");
        node->AddComponent<engine::ui::CanvasGroup>();
        world->CreateNode("Button_ChangeScene", node)->AddComponent<engine::ui::Button>();
        auto* tag = XCommonUtility::BindComponentAutomatically<UI_Location3D>(node);
        auto unit = std::make_shared<QueryUnitUnionResult>();
        unit->unit_id = i;
        unit->unit_project_is_show = true;
        tag->InitLocation3D(unit, 100.0f);
        node->SetPosition(TagPosition(i));
        return node;
    }
};

void BM_TagFrames(benchmark::State& state)
{
    const int count = int(state.range(0));
    TagWorld w;
    for (int i = 0; i < count; ++i)
        w.AddTag(i);
    w.world->Step(0.02f);
    int64_t step = 0;
    for (auto _ : state) {
        w.camera->SetPosition(CameraPosition(++step));
        w.world->Step(0.02f);
        w.world->Step(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_BareTagLoop(benchmark::State& state)
{
    const int count = int(state.range(0));
    TagWorld w;
    const engine::Camera* camera = w.camera->GetComponent<engine::Camera>();
    std::vector<glm::vec3> positions(count);
    std::vector<char> buttons(count, 1);
    std::vector<glm::quat> rotations(count);
    std::vector<float> alphas(count);
    for (int i = 0; i < count; ++i)
        positions[i] = TagPosition(i);
    auto inView = [&](const glm::vec3& p) {
        if (!(glm::dot(w.camera->Forward(), p - w.camera->GetPosition()) > 0.0f))
            return false;
        const glm::vec3 v = camera->WorldToViewportPoint(p);
        return v.x >= 0.0f && v.x < 1.0f && v.y >= 0.0f && v.y < 1.0f;
    };
    int64_t step = 0;
    for (auto _ : state) {
        w.camera->SetPosition(CameraPosition(++step));
        const glm::vec3 c = w.camera->GetPosition();
        const glm::vec3 up = w.camera->GetRotation() * glm::vec3(0, 1, 0);
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < count; ++i) {
                const char shown = inView(positions[i]) ? 1 : 0;
                if (buttons[i] != shown)
                    buttons[i] = shown;
            }
        for (int i = 0; i < count; ++i) {
            const glm::vec3 d = positions[i] - c;
            const float distance = glm::length(d);
            if (distance > 0.0f)
                rotations[i] = engine::LookRotation(d / distance, up);
            alphas[i] = BillBoard::AlphaAt(distance, 100.0f);
        }
        benchmark::DoNotOptimize(buttons.data());
        benchmark::DoNotOptimize(rotations.data());
        benchmark::DoNotOptimize(alphas.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The project panel with tags already in place.
class BenchLocation : public UI_Location {
public:
    void AddTag(engine::Node* node) { m_ListLocation3DObj.emplace_back(node); }
};

void BM_PanelScaleChange(benchmark::State& state)
{
    const int count = int(state.range(0));
    TagWorld w;
    auto* panel = w.world->CreateNode("UI_Location")->AddComponent<BenchLocation>();
    for (int i = 0; i < count; ++i)
        panel->AddTag(w.world->CreateNode("Tag"));
    int64_t step = 0;
    for (auto _ : state)
        panel->SetGisLocation3DScale(0.5f + float(++step % 2) * 0.25f);
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_DirectScales(benchmark::State& state)
{
    const int count = int(state.range(0));
    TagWorld w;
    std::vector<engine::Node*> tags;
    for (int i = 0; i < count; ++i)
        tags.push_back(w.world->CreateNode("Tag"));
    int64_t step = 0;
    for (auto _ : state) {
        const glm::vec3 scale(0.5f + float(++step % 2) * 0.25f);
        for (engine::Node* tag : tags)
            tag->SetLocalScale(scale);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_TagFrames)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareTagLoop)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelScaleChange)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectScales)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return bench::Main(argc, argv,
        { { "BM_TagFrames/1000", "BM_BareTagLoop/1000", 3.0 }, { "BM_TagFrames/5000", "BM_BareTagLoop/5000", 3.0 },
            { "BM_PanelScaleChange/1000", "BM_DirectScales/1000", 2.0 },
            { "BM_PanelScaleChange/5000", "BM_DirectScales/5000", 2.0 } });
}

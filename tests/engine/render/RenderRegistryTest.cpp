#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Scene {
    World world;
    std::vector<Node*> nodes;
    std::vector<MeshRenderer*> renderers;
    explicit Scene(int count)
    {
        for (int i = 0; i < count; ++i) {
            nodes.push_back(world.CreateNode("R" + std::to_string(i)));
            renderers.push_back(nodes.back()->AddComponent<MeshRenderer>());
        }
    }
    const RenderRegistry& Registry() { return world.Service<Renderer>().Registry(); }
    // The renderers in the registry's slots, as indices into `renderers`.
    std::vector<int> Slots()
    {
        std::vector<int> out;
        for (size_t slot = 0; slot < Registry().SlotCount(); ++slot) {
            int index = -1;
            for (size_t i = 0; i < renderers.size(); ++i)
                if (Registry().RendererAt(slot) == renderers[i])
                    index = int(i);
            out.push_back(index);
        }
        return out;
    }
};

// Removed slots are dropped at the end of the frame, moving the later ones down without telling
// their renderers; each of those still leaves its own slot when it is switched off or destroyed,
// however many drops moved it and whatever gaps lie below it.
TEST(RenderRegistry, RenderersLeaveTheirOwnSlotsAfterEarlierSlotsWereDropped)
{
    struct Row {
        const char* name;
        std::vector<std::set<int>> destroyedPerFrame; // each set destroyed in its own frame
        std::set<int> switchedOff; // afterwards, in one frame
    };
    const std::vector<Row> rows = {
        { "a run at the front", { { 0, 1, 2 } }, { 3, 7 } },
        { "one in the middle", { { 5 } }, { 0, 6, 7 } },
        { "none before", { {} }, { 0, 1, 2, 3, 4, 5, 6, 7 } },
        { "every other one", { { 1, 3, 5 } }, { 2, 4, 6 } },
        { "all but the last", { { 0, 1, 2, 3, 4, 5, 6 } }, { 7 } },
        { "drops in two frames", { { 0, 4 }, { 2, 6 } }, { 1, 3, 7 } },
        { "drops in three frames", { { 7 }, { 0 }, { 3 } }, { 6, 5, 4, 2, 1 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Scene scene(8);
        std::set<int> gone;
        for (const std::set<int>& frame : row.destroyedPerFrame) {
            for (int i : frame)
                scene.world.Destroy(scene.nodes[size_t(i)]);
            scene.world.Step(0.0f);
            gone.insert(frame.begin(), frame.end());
            // Dropped by the end of the frame that destroyed them.
            EXPECT_EQ(scene.Registry().SlotCount(), 8 - gone.size());
        }
        for (int i : row.switchedOff)
            scene.nodes[size_t(i)]->SetActive(false);
        std::vector<int> expected;
        for (int i = 0; i < 8; ++i)
            if (!gone.count(i) && !row.switchedOff.count(i))
                expected.push_back(i);
        scene.world.Step(0.0f);
        EXPECT_EQ(scene.Slots(), expected);
        // Switched on again, each comes last, in the order it came back.
        for (int i : row.switchedOff) {
            scene.nodes[size_t(i)]->SetActive(true);
            expected.push_back(i);
        }
        EXPECT_EQ(scene.Slots(), expected);
    }
}

} // namespace

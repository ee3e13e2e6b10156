/*
 * Checks a grid that takes its corners from a box collider and draws its lines at the object's
 * current position. GridTest::Terrain builds the object and steps the world once so that the
 * component can create its plugin. Some tests then call DrawGrid directly, and one lets the
 * renderer trigger the drawing.
 */
#include "gis/TerraintGrid.h"
#include "gis/GisClasses.h"
#include "gis/GridPlugin.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderLibrary.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

namespace {

struct GridTest : ::testing::Test {
    engine::World world;
    engine::LogCapture log;
    engine::Node* terrain = nullptr;
    TerraintGrid* grid = nullptr;
    void SetUp() override { RegisterGisClasses(); }
    void Terrain(const glm::vec3& position, const glm::vec3& size, bool withRenderer = false)
    {
        terrain = world.CreateNode("Terrain");
        terrain->SetPosition(position);
        // The collider gets its size before the grid component is added, because the grid's
        // corners are derived from it.
        auto* box = terrain->AddComponent<engine::BoxCollider>();
        box->size = size;
        // Mesh and material matter just for the test in which the object must really be rendered.
        if (withRenderer) {
            terrain->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::CreateCube(1.0f);
            auto* renderer = terrain->AddComponent<engine::MeshRenderer>();
            renderer->SetSharedMaterial(
                std::make_shared<engine::Material>(engine::ShaderLibrary::Find("Pipeline/Lit")));
        }
        grid = terrain->AddComponent<TerraintGrid>();
        world.Step(0.02f);
    }
};

bool Near(const glm::vec3& a, const glm::vec3& b)
{
    // Each component may differ by 0.0001, which absorbs float rounding in sums such as 100 + 10.
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

} // namespace

TEST_F(GridTest, KeepsCornersRelativeToTheTerrainAndDrawsThemAtItsPosition)
{
    Terrain({ 100, 0, 50 }, { 20, 4, 20 });
    GridPlugin* plugin = grid->Plugin();
    ASSERT_NE(plugin, nullptr);
    // The corners are half the box size on its top face: 20 / 2 = 10 and 4 / 2 = 2. The position
    // (100, 0, 50) must not appear in them, or it would be added twice when drawing.
    EXPECT_TRUE(Near(plugin->StartFPoint(), { 10, 2, 10 }));
    EXPECT_TRUE(Near(plugin->EndFPoint(), { 10, 2, -10 }));
    EXPECT_TRUE(Near(plugin->StartBPoint(), { -10, 2, 10 }));
    EXPECT_TRUE(Near(plugin->EndBPoint(), { -10, 2, -10 }));
    EXPECT_NEAR(plugin->GridItemWidth(), 0.4f, 1e-5f);
    EXPECT_NEAR(plugin->GridItemHeigth(), 0.4f, 1e-5f);
    // Cells of 0.4 split a side of 20 into 50, which takes 51 lines each way, 102 in all, with two
    // points per line.
    EXPECT_EQ(plugin->DrawGrid(terrain->GetPosition()), 102u);
    ASSERT_EQ(plugin->Points().size(), 204u);
    // The corner (10, 2, 10) plus the position (100, 0, 50).
    EXPECT_TRUE(Near(plugin->Points().front(), { 110, 2, 60 }));
    EXPECT_TRUE(log.Has(engine::LogType::Info,
        "startHPoint :(10.0, 2.0, 10.0)endHPoint :(10.0, 2.0, -10.0)startVPoint :(-10.0, 2.0, 10.0)endVPoint :(-10.0, "
        "2.0, -10.0)"));
}

TEST_F(GridTest, AFlatOrEmptyBoxDrawsNothing)
{
    // With no extent along x the cells have no width, so drawing has to stop before it tries to
    // step along that side.
    Terrain({ 0, 0, 0 }, { 0, 4, 20 });
    ASSERT_NE(grid->Plugin(), nullptr);
    EXPECT_EQ(grid->Plugin()->DrawGrid(), 0u);
    GridPlugin empty(50, 50, {}, {}, {}, {}, nullptr);
    EXPECT_EQ(empty.DrawGrid(), 0u);
}

TEST_F(GridTest, DrawsWhenItsObjectIsRenderedAndFollowsTheObject)
{
    engine::Node* camera = world.CreateNode("Main Camera");
    // The camera stands 60 above and 50 to the side of the terrain and looks at it, so that the
    // object is in view and gets rendered.
    camera->SetTag("MainCamera");
    camera->SetPosition({ 100, 60, 0 });
    camera->LookAt({ 100, 0, 50 });
    camera->AddComponent<engine::Camera>()->SetPixelSize(64, 64);
    if (!world.Service<engine::Renderer>().IsAvailable())
        GTEST_SKIP() << "no GL context";
    Terrain({ 100, 0, 50 }, { 20, 4, 20 }, true);
    world.Step(0.02f);
    // No DrawGrid call is made here: the points come from rendering the object.
    ASSERT_EQ(grid->Plugin()->Points().size(), 204u);
    EXPECT_TRUE(Near(grid->Plugin()->Points().front(), { 110, 2, 60 }));
    // The position is read anew for each drawing, so at the origin the first point equals the bare
    // corner.
    terrain->SetPosition({ 0, 0, 0 });
    world.Step(0.02f);
    EXPECT_TRUE(Near(grid->Plugin()->Points().front(), { 10, 2, 10 }));
    world.Destroy(terrain);
    world.Step(0.02f);
    // The hook has to go with the object, otherwise the renderer would later call into a destroyed
    // component.
    EXPECT_EQ(world.Service<engine::Renderer>().RenderObjectHookCount(), 0u);
}

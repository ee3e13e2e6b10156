/*
 * Checks that nodes built from packaged prefabs draw with engine meshes and materials that match
 * their package data. The fixture starts the resource manager and waits until it reports ready;
 * tests then load prefabs asynchronously, pumping the world until a callback hands over the node.
 * They compare the node's renderer parts with its MeshSource, and compare pointers between copies
 * to tell shared drawing objects from separate ones.
 */
#include "TestSupport.h"

#include "services/HostPlatform.h"
#include "services/MeshSource.h"
#include "services/XResourceManager.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/render/Shader.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using namespace Trellis::Runtime;

namespace {

class MeshSourceDrawingTest : public testsupport::ServerTest {
protected:
    // Pumps the world until the load callback has filled the local that it captures by reference.
    // ASSERT macros need a void function, so a failed wait is recorded here and null comes back;
    // callers assert on the result.
    engine::Node* LoadTruck()
    {
        engine::Node* truck = nullptr;
        facade->LoadPrefabAsync(
            "Truck", [&](engine::Node* node) { truck = node; }, nullptr);
        EXPECT_TRUE(testsupport::Pump(world, [&] { return truck != nullptr; }));
        return truck;
    }
    void SetUp() override
    {
        ServerTest::SetUp();
        services::HostPlatform::Of(world).processorCount = 8;
        int ready = 0;
        facade = XResourceManager::Initialize(
            Root(), [&] { ++ready; }, nullptr, false);
        ASSERT_TRUE(testsupport::Pump(world, [&] { return ready > 0; }));
    }
    XResourceManager* facade = nullptr;
};

} // namespace

TEST_F(MeshSourceDrawingTest, PrefabCopiesDrawTheirPackagesMeshesAndMaterials)
{
    engine::Node* truck = LoadTruck();
    ASSERT_TRUE(truck);
    engine::Node* body = truck->FindChild("Body");
    auto* filter = body->GetComponent<engine::MeshFilter>();
    auto* renderer = body->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(filter && renderer);
    ASSERT_TRUE(filter->sharedMesh);
    EXPECT_EQ(filter->sharedMesh->Vertices().size(), body->GetComponent<services::MeshSource>()->Mesh()->positions.size());
    ASSERT_EQ(renderer->sharedMaterials.size(), std::max<size_t>(filter->sharedMesh->SubMeshCount(), 1));
    const auto& material = renderer->sharedMaterials[0];
    ASSERT_TRUE(material);
    // The packaged material text names "Universal Render Pipeline/Lit"; the engine material
    // reports the shader which that name was mapped to.
    EXPECT_EQ(material->GetShader()->Name(), "Pipeline/Lit"); // the authored pipeline's Lit
    EXPECT_EQ(material->GetColor("_Color"), engine::Color(1, 0.8f, 0.1f, 1));
    EXPECT_TRUE(material->GetTexture("_BaseMap"));
    EXPECT_TRUE(material->IsKeywordEnabled("_NORMALMAP"));
    // the beacon names a built-in cube and no material
    auto* beacon = truck->FindChild("Beacon")->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(beacon);
    EXPECT_EQ(beacon->sharedMaterials[0]->name, "Default");

    // a second load and a copy of a copy share the drawing objects
    engine::Node* second = LoadTruck();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->FindChild("Body")->GetComponent<engine::MeshFilter>()->sharedMesh, filter->sharedMesh);
    EXPECT_EQ(second->FindChild("Body")->GetComponent<engine::MeshRenderer>()->sharedMaterials[0], material);
    engine::LogCapture log;
    engine::Node* copy = engine::Instantiate(*truck);
    EXPECT_EQ(log.CountType(engine::LogType::Error), 0u) << log.Dump();
    // The node being copied already has a filter. A MeshSource that added its own to the copy
    // would leave two.
    EXPECT_EQ(copy->FindChild("Body")->GetComponents<engine::MeshFilter>().size(), 1u);
    EXPECT_EQ(copy->FindChild("Body")->GetComponent<engine::MeshFilter>()->sharedMesh, filter->sharedMesh);
    EXPECT_EQ(copy->FindChild("Body")->GetComponent<engine::MeshRenderer>()->sharedMaterials[0], material);
}

TEST_F(MeshSourceDrawingTest, SampleBridgeHasATwoSlotRendererAndTwoMaterialsOfOneName)
{
    engine::Node* bridge = nullptr;
    facade->LoadPrefabAsync("BIMBridge_BR01", [&](engine::Node* node) { bridge = node; }, nullptr);
    ASSERT_TRUE(testsupport::Pump(world, [&] { return bridge != nullptr; }));
    // A wrong path or a node without a renderer gives an empty list, so the size checks below fail
    // instead of a null being followed.
    auto slots = [&](const char* path) {
        engine::Node* node = bridge->Find(path);
        auto* renderer = node ? node->GetComponent<engine::MeshRenderer>() : nullptr;
        return renderer ? renderer->sharedMaterials : std::vector<std::shared_ptr<engine::Material>> {};
    };
    const auto two = slots("Model/Bridges/SP1/DZ/DZ-1");
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(two[0]->name, two[1]->name);
    const auto first = slots("Model/Bridges/SP1/ZJ/ZJ-4");
    const auto second = slots("Model/Bridges/SP2/ZJ/ZJ-4");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // Compared as pointers: the two materials share a name but differ in colour, so a lookup by
    // name alone would paint one pier with the other's material.
    EXPECT_NE(first[0], second[0]);
    EXPECT_EQ(first[0]->name, second[0]->name);
    EXPECT_NE(first[0]->GetColor("_Color"), second[0]->GetColor("_Color"));
}

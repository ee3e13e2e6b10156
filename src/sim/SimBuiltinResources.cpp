/*
 * Builds the swept-model builder and the bridge pier in code and registers a factory for each
 * under its name. MakeModelingManager fills three templates through Section, MakePier assembles
 * two boxes through AddBox, and both take their materials from LitMaterial. The section outlines
 * are plain numbers, so positions, texture coordinates and cap indices have to be changed
 * together.
 */
#include "SimBuiltinResources.h"

#include "XCrossSectionModelingManager.h"

#include "engine/BuiltinResources.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <array>
#include <initializer_list>

namespace {

constexpr const char* PIER_NAME = "BridgePier";

// One outline vertex: position (x, y), texture coordinate (u, v); every normal faces +z.
struct SectionVertex {
    float x, y, u, v;
};

std::shared_ptr<engine::Material> LitMaterial(const engine::Color& color)
{
    // Creation may yield null; the colour is then skipped and the null is passed on to the section
    // or renderer.
    std::shared_ptr<engine::Material> material = engine::Material::Create("Pipeline/Lit");
    if (material)
        material->SetColor("_Color", color);
    return material;
}

template <class T>
std::shared_ptr<Corvid::TempletObjectBase> Section(const char* typeName, const char* modelName,
    std::initializer_list<SectionVertex> outline, std::initializer_list<std::array<int, 3>> caps,
    const engine::Color& surface)
{
    auto section = std::make_shared<T>();
    section->TypeName = typeName;
    section->ModelName = modelName;
    for (const SectionVertex& v : outline)
        section->Vectices.push_back({ { v.x, v.y, 0.0f }, { v.u, v.v }, { 0.0f, 0.0f, 1.0f } });
    // Cap triples index the outline in the order given, so inserting or moving a vertex means
    // renumbering them. The templates here wind their caps counter-clockwise as seen from +z.
    for (const auto& t : caps)
        section->Triangles.push_back({ t[0], t[1], t[2] });
    section->SurfaceMaterial = LitMaterial(surface);
    section->SectionMaterial = LitMaterial({ 0.62f, 0.62f, 0.6f, 1.0f });
    return section;
}

engine::Node* MakeModelingManager(engine::World& world)
{
    engine::Node* node = world.CreateNode(XCrossSectionModelingManager::NAME);
    auto* builder = node->AddComponent<XCrossSectionModelingManager>();
    // A slab 8 wide and 0.3 high, with its base at y 0. Texture coordinates span the outline: u is
    // (x + 4) / 8 and v is y / 0.3.
    builder->templateRoad = Section<Corvid::Road>("Road", "Road 8 m",
        { { -4, 0, 0, 0 }, { -4, 0.3f, 0, 1 }, { 4, 0.3f, 1, 1 }, { 4, 0, 1, 0 } }, { { 0, 2, 1 }, { 0, 3, 2 } },
        { 0.25f, 0.25f, 0.27f, 1.0f });
    // Vertices 4 to 7 cut a notch 4 wide and 1 high into the underside. The outline is therefore
    // concave and its six cap triangles are picked by hand; a fan from one corner would cover the
    // notch.
    builder->templateBridge = Section<Corvid::Bridge>("Bridge", "Box girder 10 m",
        { { -5, -1.5f, 0, 0 }, { -5, 0.5f, 0, 1 }, { 5, 0.5f, 1, 1 }, { 5, -1.5f, 1, 0 }, { 2, -1.5f, 0.7f, 0 },
            { 2, -0.5f, 0.7f, 0.5f }, { -2, -0.5f, 0.3f, 0.5f }, { -2, -1.5f, 0.3f, 0 } },
        { { 7, 1, 0 }, { 2, 4, 3 }, { 2, 5, 4 }, { 1, 5, 2 }, { 1, 6, 5 }, { 1, 7, 6 } },
        { 0.7f, 0.7f, 0.68f, 1.0f });
    // Upright sides to y 1.5, then a half circle of radius 5 around (0, 1.5) in steps of 18
    // degrees: the first step gives x = -5 cos 18° = -4.7553 and y = 1.5 + 5 sin 18° = 3.0451. The
    // shape is convex, so a fan from vertex 0 closes it, 13 vertices making 11 triangles.
    builder->templateTunnel = Section<Corvid::Tunnel>("Tunnel", "Arch 10 m",
        { { -5, 0, 0, 0 }, { -5, 1.5f, 0, 0.2308f }, { -4.7553f, 3.0451f, 0.0245f, 0.4685f },
            { -4.0451f, 4.4389f, 0.0955f, 0.6829f }, { -2.9389f, 5.5451f, 0.2061f, 0.8531f },
            { -1.5451f, 6.2553f, 0.3455f, 0.9624f }, { 0, 6.5f, 0.5f, 1 }, { 1.5451f, 6.2553f, 0.6545f, 0.9624f },
            { 2.9389f, 5.5451f, 0.7939f, 0.8531f }, { 4.0451f, 4.4389f, 0.9045f, 0.6829f },
            { 4.7553f, 3.0451f, 0.9755f, 0.4685f }, { 5, 1.5f, 1, 0.2308f }, { 5, 0, 1, 0 } },
        { { 0, 2, 1 }, { 0, 3, 2 }, { 0, 4, 3 }, { 0, 5, 4 }, { 0, 6, 5 }, { 0, 7, 6 }, { 0, 8, 7 }, { 0, 9, 8 },
            { 0, 10, 9 }, { 0, 11, 10 }, { 0, 12, 11 } },
        { 0.8f, 0.78f, 0.7f, 1.0f });
    return node;
}

void AddBox(engine::World& world, engine::Node* parent, const char* name, const glm::vec3& position,
    const glm::vec3& scale, const std::shared_ptr<engine::Material>& material)
{
    engine::Node* box = world.CreateNode(name, parent);
    box->SetLocalPosition(position);
    box->SetLocalScale(scale);
    box->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::CreateCube();
    box->AddComponent<engine::MeshRenderer>()->sharedMaterials.push_back(material);
}

// A column under a cap beam; the pier's origin is the deck's path point, forward along the deck.
engine::Node* MakePier(engine::World& world)
{
    engine::Node* pier = world.CreateNode(PIER_NAME);
    const std::shared_ptr<engine::Material> concrete = LitMaterial({ 0.66f, 0.65f, 0.62f, 1.0f });
    // For a unit cube centred on its node the cap spans y -2.5 to -1.5, its top level with the
    // underside of the bridge section, and the column spans -26.5 to -2.5, ending where the cap
    // begins. Moving one box means moving the other.
    AddBox(world, pier, "Cap", { 0.0f, -2.0f, 0.0f }, { 8.0f, 1.0f, 2.0f }, concrete);
    AddBox(world, pier, "Column", { 0.0f, -14.5f, 0.0f }, { 2.4f, 24.0f, 2.4f }, concrete);
    return pier;
}

} // namespace

void RegisterSimBuiltinResources()
{
    engine::BuiltinResources::Register(XCrossSectionModelingManager::NAME, MakeModelingManager);
    engine::BuiltinResources::Register(PIER_NAME, MakePier);
}

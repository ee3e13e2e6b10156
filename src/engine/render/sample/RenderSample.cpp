// Draws a small scene (a lit, textured cube on a floor, a line) and writes it as a PNG.
// Usage: render_sample [output.png] [width] [height]

#include "engine/Component.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GLContext.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    // The arguments are positional, so a height needs a path and a width before it. With "out.png
    // 320" the width is 320 and the height stays 480.
    std::string path = argc > 1 ? argv[1] : "render_sample.png";
    int width = argc > 2 ? std::atoi(argv[2]) : 640;
    int height = argc > 3 ? std::atoi(argv[3]) : 480;

    engine::World world;
    // Without a GL context nothing could be drawn, so the program stops before it builds the
    // scene.
    if (!world.Service<engine::Renderer>().IsAvailable()) {
        std::fprintf(stderr, "no OpenGL ES 3.0 context: %s\n", engine::GLContext::LastError().c_str());
        return 1;
    }

    engine::Node* cameraNode = world.CreateNode("Main Camera");
    cameraNode->SetTag("MainCamera");
    cameraNode->SetPosition({ 0, 2.5f, -5 });
    cameraNode->LookAt({ 0, 0.3f, 0 });
    auto* camera = cameraNode->AddComponent<engine::Camera>();
    camera->SetPixelSize(width, height);

    engine::Node* sun = world.CreateNode("Sun");
    sun->SetEulerAngles({ 50, -30, 0 });
    sun->AddComponent<engine::Light>();

    auto checker = std::make_shared<engine::Texture2D>(8, 8);
    // Neighbouring texels differ in the parity of x + y, which gives the checker: (0, 0) is even
    // and takes the darker orange, (1, 0) is odd and takes the yellow.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            checker->SetPixel(x, y, (x + y) % 2 ? engine::Color(1, 0.8f, 0.3f, 1) : engine::Color(0.9f, 0.4f, 0.1f, 1));
    // Point filtering keeps the borders of the 8x8 checks sharp when the texture is magnified; the
    // default is bilinear.
    checker->SetFilterMode(engine::FilterMode::Point);
    checker->Apply();

    engine::Node* cube = world.CreateNode("Cube");
    // Half the edge length of 1, so a cube centred on its node rests on the floor at y = 0.
    cube->SetPosition({ 0, 0.5f, 0 });
    cube->SetEulerAngles({ 0, 30, 0 });
    cube->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::CreateCube(1.0f);
    auto cubeMaterial = engine::Material::Create("Pipeline/Lit");
    cubeMaterial->SetTexture("_BaseMap", checker);
    cube->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(cubeMaterial);

    engine::Node* floor = world.CreateNode("Floor");
    // The quarter turn about x lays the node's local y axis level, so both factors of 6 below
    // stretch the floor horizontally.
    floor->SetEulerAngles({ 90, 0, 0 });
    floor->SetLocalScale({ 6, 6, 1 });
    floor->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::CreateQuad();
    auto floorMaterial = engine::Material::Create("Pipeline/Lit");
    floorMaterial->SetColor("_Color", { 0.5f, 0.6f, 0.5f, 1 });
    floor->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(floorMaterial);

    engine::Node* pathNode = world.CreateNode("Path");
    auto* line = pathNode->AddComponent<engine::LineRenderer>();
    // The points lie at y = 0.05, just above the floor, so that the two surfaces do not coincide.
    line->SetPositions({ { -2, 0.05f, -1 }, { -1, 0.05f, 1 }, { 1, 0.05f, 1.5f }, { 2, 0.05f, -0.5f } });
    line->SetWidth(0.08f);
    line->startColor = { 0.1f, 0.3f, 1, 1 };
    line->endColor = { 1, 0.1f, 0.6f, 1 };

    // One step of a thirtieth of a second, run once the whole scene is in place and before the
    // image is written.
    world.Step(1.0f / 30.0f);
    if (!camera->WritePNG(path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("wrote %s (%dx%d)\n", path.c_str(), width, height);
    return 0;
}

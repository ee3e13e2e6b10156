#pragma once
// A stepped world with a 64x64 main camera at (0, 0, -4) looking along +z, and helpers to add
// cubes and read pixels of the last frame.

#include "engine/Component.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GLContext.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace rendertest {

struct Pixel {
    int r, g, b, a;
};

inline bool Near(const Pixel& p, int r, int g, int b, int tolerance = 6)
{
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& os, const Pixel& p)
{
    return os << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        renderer = &world.Service<engine::Renderer>();
        // headless runs need Mesa's surfaceless EGL: fail loudly when it is missing
        ASSERT_TRUE(renderer->IsAvailable()) << "EGL/GLES 3.0 unavailable: " << engine::GLContext::LastError();
        cameraNode = world.CreateNode("Main Camera");
        cameraNode->SetTag("MainCamera");
        cameraNode->SetPosition({ 0, 0, -4 });
        camera = cameraNode->AddComponent<engine::Camera>();
        camera->SetPixelSize(64, 64);
        camera->fieldOfView = 60.0f;
        camera->backgroundColor = { 0, 0, 0.5f, 1 };
        lightNode = world.CreateNode("Light");
        light = lightNode->AddComponent<engine::Light>(); // shines along +z, onto faces looking at the camera
    }

    engine::Node* AddCube(
        const std::string& name, const glm::vec3& position, const engine::Color& color, float size = 1.0f)
    {
        engine::Node* node = world.CreateNode(name);
        node->SetPosition(position);
        node->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::CreateCube(size);
        auto material = engine::Material::Create("Pipeline/Lit");
        material->SetColor("_Color", color);
        node->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        return node;
    }

    void Frame()
    {
        world.Step(1.0f / 60.0f);
        pixels = camera->ColorTarget()->ReadPixels();
    }

    // x from the left, y from the top, as in the image file
    Pixel At(int x, int y) const
    {
        size_t i = (static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4;
        return { pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3] };
    }

    engine::World world;
    engine::Renderer* renderer = nullptr;
    engine::Node* cameraNode = nullptr;
    engine::Camera* camera = nullptr;
    engine::Node* lightNode = nullptr;
    engine::Light* light = nullptr;
    std::vector<uint8_t> pixels;
};

} // namespace rendertest

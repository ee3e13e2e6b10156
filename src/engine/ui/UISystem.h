#pragma once
// The world's UI service: the live canvases, their per-frame update (layout, rects, batches), and
// the drawing of the screen canvases, last in the frame, into the screen target in sorting order.
// World canvases draw through the scene cameras' transparent queue. Main thread only.

#include "engine/Object.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {
class Material;
class RenderTexture;
class Shader;
class Texture;
class World;
}

namespace engine::ui {

class Canvas;

class UISystem {
public:
    UISystem();
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    static UISystem& Of(World& world);

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    // Root canvases: screen canvases by sorting order, then world canvases.
    std::vector<Canvas*> Canvases() const;

    // Runs every canvas's update once this frame (layout, rects, batches).
    void UpdateCanvases();
    // Draws the screen canvases into the screen target now (the render hook calls this).
    void DrawScreenCanvases();

    // The screen: its size in pixels and the target screen canvases draw into.
    glm::vec2 ScreenSize() const;
    RenderTexture* ScreenTarget() const;
    // A fixed screen target (tests); none: the renderer's shared screen target, the screen's size.
    void SetScreenTarget(std::shared_ptr<RenderTexture> target);

    // The shader of every UI batch ("UI/Default": texture x vertex colour, clipped by the rect in
    // the tangent attribute) and the shared material per texture.
    static const std::shared_ptr<Shader>& DefaultShader();
    std::shared_ptr<Material> MaterialFor(const std::shared_ptr<Texture>& texture);

private:
    World* m_World = nullptr;
    int m_RenderHook = 0;
    std::vector<Handle<Canvas>> m_Canvases;
    std::shared_ptr<RenderTexture> m_ScreenTarget;
    struct MaterialEntry {
        std::weak_ptr<Texture> texture;
        const Texture* key;
        std::shared_ptr<Material> material;
    };
    std::vector<MaterialEntry> m_Materials;
};

} // namespace engine::ui

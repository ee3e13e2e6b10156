#pragma once
// The root of a drawn UI tree. A screen canvas (overlay, or with a camera that gives it its screen)
// covers the screen target: its node sits at the screen centre scaled by the scale factor, so world
// positions of its nodes are screen pixels. A world canvas is a rectangle in the scene drawn by the
// scene cameras in their transparent queue. Either way the canvas batches its graphics into one mesh
// (one sub-mesh per run of one texture, in draw order) and rebuilds only what changed.

#include "Graphic.h"
#include "NodeRef.h"
#include "RectTransform.h"

#include "engine/render/RendererComponent.h"

#include <memory>
#include <vector>

namespace engine {
class Camera;
class Mesh;
}

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public RendererComponent {
public:
    Canvas();

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // The camera of a ScreenSpaceCamera canvas, or the event camera of a world canvas (the main
    // camera when unset); a path from the canvas node, e.g. "UICamera".
    NodeRef<Camera> worldCamera;
    float planeDistance = 100.0f;
    // Screen canvases draw in increasing sorting order; nested canvases with overrideSorting too.
    int sortingOrder = 0;
    bool overrideSorting = false;

    bool IsScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    Camera* GetWorldCamera() const;
    void SetWorldCamera(Camera* camera);
    // The camera whose ray hits this canvas: none for overlay, the canvas camera, else the main one.
    Camera* EventCamera() const;
    float scaleFactor() const { return m_ScaleFactor; }
    // Screen canvases: the size of their screen in pixels.
    glm::vec2 ScreenSize() const;

    // Runs the layout controllers, places rects and rebuilds the batch when something changed.
    void UpdateCanvas();
    // The graphics in draw order as of the last update (nested canvases excluded).
    const std::vector<Handle<Graphic>>& DrawOrder() const { return m_Order; }
    const std::shared_ptr<Mesh>& BatchMesh() const { return m_Mesh; }
    // Counts batch rebuilds (a changed graphic, order or clip), for checks that nothing rebuilt.
    uint64_t RebuildCount() const { return m_Rebuilds; }
    // Draw calls of the batch (sub-meshes).
    size_t BatchCount() const;

    // Canvas space of a node: the canvas node's local space.
    glm::mat4 CanvasToWorld() const;

    std::shared_ptr<Mesh> GetMeshForCamera(const Camera& camera) override;

    static Canvas* Of(const Node* node); // the nearest canvas at or above node

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;
    void PlaceOnScreen();
    void Collect(Node& node, const glm::mat4& toCanvas, const struct ClipState& clip, bool& changed);
    void Rebuild();

    std::shared_ptr<Mesh> m_Mesh;
    std::vector<Handle<Graphic>> m_Order;
    std::vector<const void*> m_OrderKeys;
    std::vector<std::shared_ptr<Texture>> m_BatchTextures;
    float m_ScaleFactor = 1.0f;
    uint64_t m_Rebuilds = 0;
    uint64_t m_UpdatedFrame = ~uint64_t(0);
    bool m_Registered = false;
};

} // namespace engine::ui

#pragma once
// Base of everything a canvas draws (images, texts, lines): a colour, a texture, whether pointers
// hit it, and the mesh it fills on demand. Setters mark the graphic dirty; the canvas then rebuilds
// its batch once. Mesh effects on the same node modify the mesh after it is filled.

#include "RectTransform.h"
#include "VertexHelper.h"

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/RenderTypes.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class Camera;
class Texture;
}

namespace engine::ui {

class Canvas;

class Graphic : public Component {
public:
    // prefab fields: "color", "raycastTarget", "maskable"
    Color m_Color = Colors::White;
    bool raycastTarget = true;
    bool maskable = true;

    const Color& color() const { return m_Color; }
    void SetColor(const Color& c);
    // A multiplier of the colour applied by control transitions and fades (does not touch color).
    const Color& Tint() const { return m_Tint; }
    void SetTint(const Color& tint);
    // alpha of the colour alone
    void SetAlpha(float a);

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // The texture the graphic draws with (white when none).
    virtual std::shared_ptr<Texture> mainTexture() const;

    // Whether a screen point hits this graphic (its rect, then subclass checks such as alpha).
    virtual bool Raycast(const glm::vec2& screenPoint, const Camera* eventCamera) const;
    // The rect-space point under a screen point; false when the ray misses the rect plane.
    bool ScreenToLocal(const glm::vec2& screenPoint, const Camera* eventCamera, glm::vec2& local) const;

    void SetVerticesDirty();
    void SetAllDirty() { SetVerticesDirty(); }
    bool IsVerticesDirty() const { return m_VerticesDirty; }
    // Bumped by every SetVerticesDirty (caches of derived sizes compare it).
    uint64_t DirtyVersion() const { return m_DirtyVersion; }
    // Fills, modifies and caches the mesh in rect space when dirty; returns it.
    const VertexHelper& GetMesh();
    // Counts mesh fills, for checks that nothing was rebuilt.
    uint64_t MeshBuildCount() const { return m_Builds; }
    // Preferred size for layout (texts and sprites know theirs; 0 otherwise).
    virtual float preferredWidth() { return 0.0f; }
    virtual float preferredHeight() { return 0.0f; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Fills vh in rect space; the default draws the rect in the colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    Color32 VertexColor() const;

private:
    friend class Canvas;
    friend class EventSystem;
    Color m_Tint = Colors::White;
    VertexHelper m_Mesh;
    Rect m_BuiltRect;
    uint64_t m_Builds = 0;
    uint64_t m_DirtyVersion = 1;
    bool m_VerticesDirty = true;
    // batch state kept by the canvas
    mutable Handle<Canvas> m_Canvas;
    glm::mat4 m_ToCanvas { 1.0f };
    glm::vec4 m_Clip { 0.0f };
    bool m_Culled = false;
    float m_GroupAlpha = 1.0f;
    uint64_t m_BatchedBuild = ~uint64_t(0);
};

} // namespace engine::ui

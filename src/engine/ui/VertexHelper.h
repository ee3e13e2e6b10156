#pragma once
// The vertex list a UI graphic fills when its mesh is rebuilt, and which mesh effects (shadow,
// outline, gradient) modify before the canvas batches it. Positions are in the graphic's rect space.

#include "engine/render/RenderTypes.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Texture;
}

namespace engine::ui {

// 8-bit RGBA, as vertex colours are kept.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    static Color32 From(const Color& c);
    Color ToColor() const { return { r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f }; }
    bool operator==(const Color32&) const = default;
};
// Per-channel interpolation of 8-bit colours, t clamped to 0..1.
Color32 Lerp(const Color32& a, const Color32& b, float t);

struct UIVertex {
    glm::vec3 position { 0.0f };
    Color32 color;
    glm::vec2 uv0 { 0.0f };
};

class VertexHelper {
public:
    void Clear();
    size_t currentVertCount() const { return m_Verts.size(); }
    size_t currentIndexCount() const { return m_Indices.size(); }
    void AddVert(const glm::vec3& position, const Color32& color, const glm::vec2& uv);
    void AddVert(const UIVertex& v) { m_Verts.push_back(v); }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // Four vertices bottom-left, top-left, top-right, bottom-right, two triangles.
    void AddQuad(const UIVertex quad[4]);
    void PopulateUIVertex(UIVertex& v, size_t index) const { v = m_Verts[index]; }
    void SetUIVertex(const UIVertex& v, size_t index) { m_Verts[index] = v; }

    // Triangles added from now on use this texture (a text spans several atlas pages); without any
    // run the graphic's main texture is used.
    void BeginTexture(std::shared_ptr<Texture> texture);
    struct TextureRun {
        size_t firstIndex;
        std::shared_ptr<Texture> texture;
    };
    const std::vector<TextureRun>& TextureRuns() const { return m_Runs; }
    void SetTextureRuns(std::vector<TextureRun> runs) { m_Runs = std::move(runs); }

    std::vector<UIVertex>& Vertices() { return m_Verts; }
    const std::vector<UIVertex>& Vertices() const { return m_Verts; }
    std::vector<uint32_t>& Indices() { return m_Indices; }
    const std::vector<uint32_t>& Indices() const { return m_Indices; }

private:
    std::vector<UIVertex> m_Verts;
    std::vector<uint32_t> m_Indices;
    std::vector<TextureRun> m_Runs;
};

} // namespace engine::ui

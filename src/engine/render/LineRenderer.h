#pragma once
// A polyline drawn as a camera-facing ribbon of the given width and colours.

#include "RendererComponent.h"

#include <vector>

namespace engine {

enum class LineTextureMode { Stretch, Tile };

class LineRenderer : public RendererComponent {
public:
    LineRenderer();

    std::vector<glm::vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Colors::White;
    Color endColor = Colors::White;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    bool useWorldSpace = true;

    void SetPositions(std::vector<glm::vec3> points) { positions = std::move(points); }
    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColor(const Color& color) { startColor = endColor = color; }

    // The ribbon's vertices are in world space (local positions are placed by the node first), so
    // it is drawn with the identity.
    std::shared_ptr<Mesh> GetMeshForCamera(const Camera& camera) override;
    glm::mat4 DrawMatrix() const override;

private:
    std::shared_ptr<Mesh> m_Mesh;
};

} // namespace engine

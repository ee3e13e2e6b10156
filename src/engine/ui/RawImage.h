#pragma once
// A whole texture (or a part of it, by uv rect) drawn over the rect.

#include "Graphic.h"

#include <string>

namespace engine {
class Texture;
}

namespace engine::ui {

class RawImage : public Graphic {
public:
    // prefab fields: "texture" (a resource name), "uvRect" (x, y, width, height)
    std::string m_TextureName;
    glm::vec4 m_UVRect { 0.0f, 0.0f, 1.0f, 1.0f };

    const std::shared_ptr<Texture>& texture() const;
    void SetTexture(std::shared_ptr<Texture> texture);
    const glm::vec4& uvRect() const { return m_UVRect; }
    void SetUVRect(const glm::vec4& r);
    void SetNativeSize();

    std::shared_ptr<Texture> mainTexture() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    mutable std::shared_ptr<Texture> m_Texture;
    mutable std::string m_LoadedName;
};

} // namespace engine::ui

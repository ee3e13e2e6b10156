#pragma once
// Property values one renderer draws with over its material's: floats, vectors (colours, "_ST"
// tilings) and textures by property id. Read at draw time, so many renderers can share one material
// and still differ in these values.

#include <glm/vec4.hpp>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Texture;

class MaterialOverrides {
public:
    void SetFloat(std::string_view property, float value);
    void SetVector(std::string_view property, const glm::vec4& value);
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);

    float GetFloat(std::string_view property) const;
    glm::vec4 GetVector(std::string_view property) const;
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    const float* FindFloat(int id) const;
    const glm::vec4* FindVector(int id) const;
    const std::shared_ptr<Texture>* FindTexture(int id) const;

    bool HasTextures() const { return !m_Textures.empty(); }
    bool IsEmpty() const { return m_Floats.empty() && m_Vectors.empty() && m_Textures.empty(); }
    void Clear();

private:
    // A few entries each: a flat list reads faster than a map.
    std::vector<std::pair<int, float>> m_Floats;
    std::vector<std::pair<int, glm::vec4>> m_Vectors;
    std::vector<std::pair<int, std::shared_ptr<Texture>>> m_Textures;
};

} // namespace engine

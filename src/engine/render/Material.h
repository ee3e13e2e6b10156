#pragma once
// A shader with property values by name (floats, ints, colours, vectors, textures), keywords,
// a render queue, tags and per-pass switches. Copyable, so renderers can hold per-instance copies.

#include "RenderTypes.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Shader;
class Texture;

class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    // A material of the named library shader; none (logged) when the shader is unknown.
    static std::shared_ptr<Material> Create(std::string_view shaderName);

    std::string name;
    const std::shared_ptr<Shader>& GetShader() const { return m_Shader; }
    // Keeps every property; the render queue goes back to the new shader's.
    void SetShader(std::shared_ptr<Shader> shader);

    void SetFloat(std::string_view property, float value);
    void SetInt(std::string_view property, int value);
    void SetColor(std::string_view property, const Color& value);
    void SetVector(std::string_view property, const glm::vec4& value);
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    // xy and zw of "<name>_ST"; "_MainTex" names the base map ("_BaseMap_ST").
    void SetTextureScale(std::string_view property, const glm::vec2& scale);
    void SetTextureOffset(std::string_view property, const glm::vec2& offset);

    float GetFloat(std::string_view property) const;
    int GetInt(std::string_view property) const;
    Color GetColor(std::string_view property) const;
    glm::vec4 GetVector(std::string_view property) const;
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    bool HasProperty(std::string_view property) const;
    // An int property, else a float one, else fallback (blend and depth switches read this way).
    float GetNumber(int id, float fallback) const;

    // Uniform lookup by property id.
    const float* FindFloat(int id) const;
    const int* FindInt(int id) const;
    const glm::vec4* FindVector(int id) const;
    const std::shared_ptr<Texture>* FindTexture(int id) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::set<std::string>& Keywords() const { return m_Keywords; }

    // -1 reads the shader's queue.
    int GetRenderQueue() const;
    void SetRenderQueue(int queue) { m_RenderQueue = queue; }
    int RawRenderQueue() const { return m_RenderQueue; }

    void SetOverrideTag(std::string_view tag, std::string_view value);
    std::string GetTag(std::string_view tag) const;

    void SetShaderPassEnabled(std::string_view lightMode, bool enabled);
    bool GetShaderPassEnabled(std::string_view lightMode) const;
    // The same by light-mode id (PropertyToID of the light mode).
    bool IsShaderPassEnabled(int lightModeId) const
    {
        return m_DisabledPassIds.empty() || !ContainsId(m_DisabledPassIds, lightModeId);
    }

    // The renderer's per-list mark: a copy starts unmarked.
    struct DrawMark {
        uint64_t value = 0;
        uint32_t index = 0;
        DrawMark() = default;
        DrawMark(const DrawMark&) {}
        DrawMark& operator=(const DrawMark&) { return *this; }
    };
    mutable DrawMark drawMark;

private:
    std::shared_ptr<Shader> m_Shader;
    std::unordered_map<int, float> m_Floats;
    std::unordered_map<int, int> m_Ints;
    std::unordered_map<int, glm::vec4> m_Vectors; // colours too
    std::unordered_map<int, std::shared_ptr<Texture>> m_Textures;
    std::set<std::string> m_Keywords;
    std::map<std::string, std::string, std::less<>> m_Tags;
    std::set<std::string, std::less<>> m_DisabledPasses;
    std::vector<int> m_DisabledPassIds;
    static bool ContainsId(const std::vector<int>& ids, int id);
    int m_RenderQueue = -1;
};

} // namespace engine

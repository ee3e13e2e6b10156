/*
 * Holds a shader together with the values, keywords, tags and pass switches it is drawn with.
 * Setters turn a property name into an id through PropertyToID and store the value in a map for
 * its type; the Find methods read the same maps by id without touching names. Getters return zero
 * or null for a missing property, so HasProperty or a Find method is needed to tell that from a
 * stored zero.
 */
#include "Material.h"

#include "Shader.h"

#include "engine/Log.h"

#include <algorithm>

namespace engine {

Material::Material(std::shared_ptr<Shader> shader)
    : m_Shader(std::move(shader))
{
    // defaults every lit and unlit shader of the library reads
    SetColor("_Color", Colors::White);
    // Scale 1, 1 and offset 0, 0 leave the texture coordinates as they are.
    SetVector("_BaseMap_ST", { 1, 1, 0, 0 });
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName)
{
    auto shader = Shader::Find(shaderName);
    if (!shader)
        return nullptr;
    auto material = std::make_shared<Material>(shader);
    material->name = std::string(shaderName);
    return material;
}

// a property is either a float or an int: the last write decides
void Material::SetFloat(std::string_view p, float v)
{
    // The other map's entry must go: GetNumber looks at ints first, so an int left behind would
    // hide the new float.
    int id = PropertyToID(p);
    m_Ints.erase(id);
    m_Floats[id] = v;
}
void Material::SetInt(std::string_view p, int v)
{
    int id = PropertyToID(p);
    m_Floats.erase(id);
    m_Ints[id] = v;
}
// Colours share the vector map, so SetColor and SetVector on one name overwrite each other and
// either getter reads the result.
void Material::SetColor(std::string_view p, const Color& v)
{
    m_Vectors[PropertyToID(p)] = v;
}
void Material::SetVector(std::string_view p, const glm::vec4& v)
{
    m_Vectors[PropertyToID(p)] = v;
}
void Material::SetTexture(std::string_view p, std::shared_ptr<Texture> t)
{
    m_Textures[PropertyToID(p)] = std::move(t);
}

namespace {
// "<name>_ST" of a texture property; the main texture "_MainTex" is our base map.
std::string TilingName(std::string_view p) { return std::string(p == "_MainTex" ? "_BaseMap" : p) + "_ST"; }
} // namespace

void Material::SetTextureScale(std::string_view p, const glm::vec2& scale)
{
    std::string st = TilingName(p);
    // Only xy is replaced and the offset in zw is kept: (1, 1, 0.5, 0) with scale (2, 2) becomes
    // (2, 2, 0.5, 0). A missing property starts from the neutral tiling, as the zero vector from
    // GetVector would collapse the coordinates.
    glm::vec4 v = HasProperty(st) ? GetVector(st) : glm::vec4(1, 1, 0, 0);
    SetVector(st, { scale, v.z, v.w });
}

void Material::SetTextureOffset(std::string_view p, const glm::vec2& offset)
{
    std::string st = TilingName(p);
    // The counterpart of SetTextureScale: xy stays and zw is replaced, so the two can be called in
    // either order.
    glm::vec4 v = HasProperty(st) ? GetVector(st) : glm::vec4(1, 1, 0, 0);
    SetVector(st, { v.x, v.y, offset });
}

float Material::GetFloat(std::string_view p) const
{
    return GetNumber(PropertyToID(p), 0.0f);
}
int Material::GetInt(std::string_view p) const
{
    // A property stored as a float is cut towards zero: 2.7 reads as 2.
    return static_cast<int>(GetNumber(PropertyToID(p), 0.0f));
}
Color Material::GetColor(std::string_view p) const
{
    return GetVector(p);
}
glm::vec4 Material::GetVector(std::string_view p) const
{
    const glm::vec4* v = FindVector(PropertyToID(p));
    return v ? *v : glm::vec4(0.0f);
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view p) const
{
    const auto* t = FindTexture(PropertyToID(p));
    return t ? *t : nullptr;
}
bool Material::HasProperty(std::string_view p) const
{
    int id = PropertyToID(p);
    // True for a property of whichever type, and also for a texture that was set to null.
    return m_Floats.count(id) || m_Ints.count(id) || m_Vectors.count(id) || m_Textures.count(id);
}

float Material::GetNumber(int id, float fallback) const
{
    if (const int* i = FindInt(id))
        return static_cast<float>(*i);
    if (const float* f = FindFloat(id))
        return *f;
    return fallback;
}

// Null means not set. The pointer survives adding other properties, as unordered_map does not move
// its elements, but SetInt on the same property erases the float it points to.
const float* Material::FindFloat(int id) const
{
    auto it = m_Floats.find(id);
    return it == m_Floats.end() ? nullptr : &it->second;
}
const int* Material::FindInt(int id) const
{
    auto it = m_Ints.find(id);
    return it == m_Ints.end() ? nullptr : &it->second;
}
const glm::vec4* Material::FindVector(int id) const
{
    auto it = m_Vectors.find(id);
    return it == m_Vectors.end() ? nullptr : &it->second;
}
// Points to the stored shared_ptr, which can itself be null, so callers have two things to check.
const std::shared_ptr<Texture>* Material::FindTexture(int id) const
{
    auto it = m_Textures.find(id);
    return it == m_Textures.end() ? nullptr : &it->second;
}

void Material::EnableKeyword(std::string_view k)
{
    m_Keywords.insert(std::string(k));
}
void Material::DisableKeyword(std::string_view k)
{
    m_Keywords.erase(std::string(k));
}
bool Material::IsKeywordEnabled(std::string_view k) const
{
    return m_Keywords.count(std::string(k)) > 0;
}

void Material::SetShader(std::shared_ptr<Shader> shader)
{
    m_Shader = std::move(shader);
    // Drops a queue set for the old shader, so GetRenderQueue falls through to the new one's.
    m_RenderQueue = -1;
}

int Material::GetRenderQueue() const
{
    // Zero is a valid explicit queue; only negative values defer to the shader.
    if (m_RenderQueue >= 0)
        return m_RenderQueue;
    return m_Shader ? m_Shader->RenderQueue() : RenderQueue::Geometry;
}

void Material::SetOverrideTag(std::string_view tag, std::string_view value)
{
    m_Tags[std::string(tag)] = std::string(value);
}

// Looks only at tags set through SetOverrideTag; an unknown tag gives an empty string.
std::string Material::GetTag(std::string_view tag) const
{
    auto it = m_Tags.find(tag);
    return it == m_Tags.end() ? std::string() : it->second;
}

void Material::SetShaderPassEnabled(std::string_view lightMode, bool enabled)
{
    if (enabled)
        m_DisabledPasses.erase(std::string(lightMode));
    else
        m_DisabledPasses.insert(std::string(lightMode));
    // The id list is rebuilt from the name set on each change, so GetShaderPassEnabled by name and
    // IsShaderPassEnabled by id give the same answer.
    m_DisabledPassIds.clear();
    for (const std::string& mode : m_DisabledPasses)
        m_DisabledPassIds.push_back(PropertyToID(mode));
}

bool Material::ContainsId(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool Material::GetShaderPassEnabled(std::string_view lightMode) const
{
    // Passes count as enabled unless listed, so a name the shader does not have also reads as
    // enabled.
    return m_DisabledPasses.find(lightMode) == m_DisabledPasses.end();
}

} // namespace engine

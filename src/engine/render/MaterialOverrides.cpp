/*
 * Keeps small lists of id and value pairs, one list per type, that a renderer lays over its
 * material. Each setter turns the name into an id and goes through SetIn, which replaces an
 * existing entry or appends a new one. The Find methods return null for an id that is not
 * overridden, which leaves the caller free to use the material's value.
 */
#include "MaterialOverrides.h"

#include "Shader.h"
#include "Texture.h"

namespace engine {

namespace {
// The result points into the vector, so it is good only until an entry is added or the list is
// cleared.
template <class V> V* FindIn(std::vector<std::pair<int, V>>& list, int id)
{
    for (auto& [key, value] : list)
        if (key == id)
            return &value;
    return nullptr;
}
template <class V> const V* FindIn(const std::vector<std::pair<int, V>>& list, int id)
{
    for (const auto& [key, value] : list)
        if (key == id)
            return &value;
    return nullptr;
}
// Looking first keeps each id in a list once; the searches stop at the first match, so a later
// duplicate would never be read.
template <class V> void SetIn(std::vector<std::pair<int, V>>& list, int id, V value)
{
    if (V* slot = FindIn(list, id))
        *slot = std::move(value);
    else
        list.emplace_back(id, std::move(value));
}
} // namespace

void MaterialOverrides::SetFloat(std::string_view property, float value)
{
    SetIn(m_Floats, PropertyToID(property), value);
}
void MaterialOverrides::SetVector(std::string_view property, const glm::vec4& value)
{
    SetIn(m_Vectors, PropertyToID(property), value);
}
void MaterialOverrides::SetTexture(std::string_view property, std::shared_ptr<Texture> texture)
{
    SetIn(m_Textures, PropertyToID(property), std::move(texture));
}

float MaterialOverrides::GetFloat(std::string_view property) const
{
    const float* v = FindFloat(PropertyToID(property));
    // A missing override and a stored 0 look alike here; FindFloat tells them apart.
    return v ? *v : 0.0f;
}
glm::vec4 MaterialOverrides::GetVector(std::string_view property) const
{
    const glm::vec4* v = FindVector(PropertyToID(property));
    return v ? *v : glm::vec4(0.0f);
}
std::shared_ptr<Texture> MaterialOverrides::GetTexture(std::string_view property) const
{
    const auto* t = FindTexture(PropertyToID(property));
    return t ? *t : nullptr;
}
bool MaterialOverrides::HasProperty(std::string_view property) const
{
    int id = PropertyToID(property);
    // Tests that an entry exists, not its value, so a float of 0 or a null texture counts as
    // overridden.
    return FindFloat(id) || FindVector(id) || FindTexture(id);
}

const float* MaterialOverrides::FindFloat(int id) const { return FindIn(m_Floats, id); }
const glm::vec4* MaterialOverrides::FindVector(int id) const { return FindIn(m_Vectors, id); }
const std::shared_ptr<Texture>* MaterialOverrides::FindTexture(int id) const { return FindIn(m_Textures, id); }

// The vectors keep their capacity, so filling them again with as many entries does not allocate.
void MaterialOverrides::Clear()
{
    m_Floats.clear();
    m_Vectors.clear();
    m_Textures.clear();
}

} // namespace engine

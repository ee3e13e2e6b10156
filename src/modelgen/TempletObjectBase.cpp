/*
 * Builds a cross-section template from JSON without failing on missing or mistyped fields.
 * FromJson picks the class from the kind, then fills it through small readers that each put a
 * neutral value in place of one they cannot use. Materials are stored by name and turned into
 * objects by the caller's resolver.
 */
#include "TempletObjectBase.h"

#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace Corvid {

namespace {

    float Number(const nlohmann::json& j, const char* key)
    {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number())
            return 0.0f;
        double v = it->get<double>();
        // The range test comes before the narrowing: 1e300 is a finite double but too large for a
        // float, so it gives 0.
        return std::isfinite(v) && std::abs(v) <= std::numeric_limits<float>::max() ? static_cast<float>(v) : 0.0f;
    }

    int Index(const nlohmann::json& j, const char* key)
    {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer())
            return 0;
        auto v = it->get<int64_t>();
        // A missing or non-integer index gives 0, but one outside the int range gives -1, which is
        // no valid index: 3000000000 becomes -1 and does not wrap.
        return v >= 0 && v <= std::numeric_limits<int>::max() ? static_cast<int>(v) : -1;
    }

    const nlohmann::json& Object(const nlohmann::json& j, const char* key)
    {
        // Static because a reference is returned; reading from the empty object gives zeros.
        static const nlohmann::json s_Empty = nlohmann::json::object();
        auto it = j.find(key);
        return it != j.end() && it->is_object() ? *it : s_Empty;
    }

    glm::vec3 Vec3(const nlohmann::json& j) { return { Number(j, "x"), Number(j, "y"), Number(j, "z") }; }
    glm::vec2 Vec2(const nlohmann::json& j) { return { Number(j, "x"), Number(j, "y") }; }

    std::string Text(const nlohmann::json& j, const char* key)
    {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    }

} // namespace

std::shared_ptr<TempletObjectBase> TempletObjectBase::FromJson(
    const std::string& kind, const nlohmann::json& data, const MaterialResolver& resolve)
{
    std::shared_ptr<TempletObjectBase> t;
    if (kind == "Road")
        t = std::make_shared<Road>();
    else if (kind == "Bridge")
        t = std::make_shared<Bridge>();
    else if (kind == "Tunnel")
        t = std::make_shared<Tunnel>();
    else {
        engine::LogError("Unknown section template kind: " + kind);
        return nullptr;
    }
    // Data that is not an object still gives a template of the right kind, with its fields at
    // their defaults.
    if (!data.is_object())
        return t;
    t->TypeName = Text(data, "TypeName");
    t->ModelName = Text(data, "ModelName");
    if (auto it = data.find("Vectices"); it != data.end() && it->is_array())
        for (const auto& v : *it) {
            if (!v.is_object())
                continue;
            t->Vectices.push_back({ Vec3(Object(v, "Vertices")), Vec2(Object(v, "UV")), Vec3(Object(v, "Normal")) });
        }
    if (auto it = data.find("Triangles"); it != data.end() && it->is_array())
        for (const auto& tri : *it) {
            if (!tri.is_object())
                continue;
            t->Triangles.push_back(
                { Index(tri, "FirstVertice"), Index(tri, "SecondVertice"), Index(tri, "ThridVertice") });
        }
    // With an empty resolver, or a missing name, the material stays null.
    if (resolve) {
        if (auto name = Text(data, "SurfaceMaterial"); !name.empty())
            t->SurfaceMaterial = resolve(name);
        if (auto name = Text(data, "SectionMaterial"); !name.empty())
            t->SectionMaterial = resolve(name);
    }
    return t;
}

} // namespace Corvid

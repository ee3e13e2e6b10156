#pragma once
// A cross-section template: the section outline, its cap triangulation and the two materials of a
// swept model. Road, Bridge and Tunnel are its kinds. Read from a data asset's JSON.

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Material;
}

namespace Corvid {

class TempletObjectBase {
public:
    struct VerticesData {
        glm::vec3 Vertices { 0.0f };
        glm::vec2 UV { 0.0f };
        glm::vec3 Normal { 0.0f };
    };
    struct TriangelData {
        int FirstVertice = 0;
        int SecondVertice = 0;
        int ThridVertice = 0;
    };

    virtual ~TempletObjectBase() = default;

    std::string TypeName;
    std::string ModelName;
    std::vector<VerticesData> Vectices;
    std::vector<TriangelData> Triangles;
    std::shared_ptr<engine::Material> SurfaceMaterial;
    std::shared_ptr<engine::Material> SectionMaterial;

    using MaterialResolver = std::function<std::shared_ptr<engine::Material>(const std::string& name)>;
    // Reads the fields leniently ("Vertices" {x,y,z}, "UV" {x,y}, materials by name through
    // resolve); kind is "Road", "Bridge" or "Tunnel", anything else gives none (logged).
    static std::shared_ptr<TempletObjectBase> FromJson(
        const std::string& kind, const nlohmann::json& data, const MaterialResolver& resolve);
};

class Road final : public TempletObjectBase {
};
class Bridge final : public TempletObjectBase {
};
class Tunnel final : public TempletObjectBase {
};

} // namespace Corvid

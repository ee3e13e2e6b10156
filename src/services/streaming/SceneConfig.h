#pragma once
// The streaming scene configuration: one JSON document per configuration name listing every
// streamed model by asset name with its placement, and groups of plain marker points. Positions,
// rotations (Euler degrees) and scales below SceneConfig are local to their parent node. The
// records form one chain, so a record has all fields of its bases; missing fields stay zero.

#include "framework/JsonRecord.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Trellis::Runtime {

struct PointData {
    std::string name;
    glm::vec3 position { 0.0f };
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("name", &PointData::name), JsonField("position", &PointData::position) };
    }
};

struct TransformData : PointData {
    using JsonBase = PointData;
    glm::vec3 rotation { 0.0f };
    glm::vec3 scale { 0.0f };
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("rotation", &TransformData::rotation),
            JsonField("scale", &TransformData::scale) };
    }
};

// A group of streamed models; each entry's name is the model's asset name.
struct SceneObjectRootData : TransformData {
    using JsonBase = TransformData;
    std::vector<TransformData> arraySceneObjectData;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("arraySceneObjectData", &SceneObjectRootData::arraySceneObjectData) };
    }
};

// A group of plain marker nodes.
struct PointDataGroup : TransformData {
    using JsonBase = TransformData;
    std::vector<PointData> arrayPointData;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("arrayPointData", &PointDataGroup::arrayPointData) };
    }
};

struct SceneConfig : TransformData {
    using JsonBase = TransformData;
    std::string modelRootName;
    std::vector<SceneObjectRootData> arraySceneObjectRootData;
    std::vector<PointDataGroup> arrayPointDataGroup;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("modelRootName", &SceneConfig::modelRootName),
            JsonField("arraySceneObjectRootData", &SceneConfig::arraySceneObjectRootData),
            JsonField("arrayPointDataGroup", &SceneConfig::arrayPointDataGroup) };
    }

    // The configuration of a JSON text; none (logged) for malformed text or a document that is
    // not an object.
    static std::shared_ptr<SceneConfig> FromJson(std::string_view text)
    {
        auto config = std::make_shared<SceneConfig>();
        if (!ParseJsonRecord(text, *config))
            return nullptr;
        return config;
    }
};

} // namespace Trellis::Runtime

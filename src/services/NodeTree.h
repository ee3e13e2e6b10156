#pragma once
// Prefabs and scenes as JSON node trees: name, active, layer, tag, transform, components (by
// registered class name with their fields) and children. Parsing outside input never throws: a
// malformed part is logged and left at its default.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include "engine/ClassFields.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
class World;
struct ClassInfo;
} // namespace engine

namespace services {

class MeshSource;

struct ComponentDesc {
    const engine::ClassInfo* info = nullptr;
    bool enabled = true;
    // The field values by key. Package texts keep them in the store of their whole text instead
    // (packed), and fields is then null; values set in fields win.
    nlohmann::json fields = nlohmann::json::object();
    engine::PackedFields packed;
    // fields matched to the class's field table on the first build, kept for the next ones
    mutable engine::PreparedFields prepared;

    bool UsesPackedFields() const { return fields.is_null(); }
    // The field values as one JSON object, whichever form holds them.
    nlohmann::json FieldsJson() const;
};

struct NodeDesc {
    // User-provided, so a vector's new item is not zero-filled before its members are set.
    NodeDesc() {}

    std::string name;
    bool active = true;
    int layer = 0;
    std::string tag = "Untagged";
    glm::vec3 position { 0.0f };
    glm::quat rotation { 1.0f, 0.0f, 0.0f, 0.0f };
    glm::vec3 scale { 1.0f };
    std::vector<ComponentDesc> components;
    std::vector<NodeDesc> children;

    size_t CountNodes() const;
};

// Whether j nests no deeper than maxDepth arrays and objects; checked without recursion, so it is
// safe on any parsed text (copying or walking a deeper value recursively could exhaust the stack).
bool JsonDepthWithin(const nlohmann::json& j, size_t maxDepth);
// Package texts nested deeper than this are refused before anything walks them recursively.
constexpr size_t kMaxJsonDepth = 1024;

// Nodes one read may make (a package is outside input; a scene shares it among its roots).
constexpr size_t kMaxTreeNodes = 100000;

// Reads one node object; false (logged) when j is not an object, the tree is deeper than 256
// levels or has more than maxNodes nodes (out is then left unchanged). Components of unknown
// classes or of classes that are not components are logged and left out. context names the file
// in logs.
bool ReadNodeDesc(
    const nlohmann::json& j, NodeDesc& out, std::string_view context, size_t maxNodes = kMaxTreeNodes);
nlohmann::json WriteNodeDesc(const NodeDesc& desc);
// The description of a live node tree (registered components with their data fields).
NodeDesc DescribeNode(const engine::Node& node);

// The mesh sources a build made, in the order a walk of the copy meets them. complete says that no
// creation hook changed any tree, so they are all the copy holds: a caller need not walk it again.
struct BuiltSources {
    std::vector<MeshSource*> sources;
    bool complete = false;
};

// Builds the tree under parent (top-level when null); creation hooks run once all of it is built.
// The top node is named topName when given; built, when given, gets the mesh sources made.
engine::Node* BuildNodeTree(engine::World& world, const NodeDesc& desc, engine::Node* parent,
    const std::string* topName = nullptr, BuiltSources* built = nullptr);

} // namespace services

#pragma once
// Prefabs and scenes as JSON node trees: name, active, layer, tag, transform, components (by
// registered class name with their fields) and children. Parsing outside input never throws: a
// malformed part is logged and left at its default.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include "engine/ClassFields.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <span>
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

// A node tree as a package text is read into it: nodes in one array in pre-order (each followed
// by its subtree), components in another in the same order, names and tags in one character
// buffer and field values in the text's store. Read and built front to back, freed in a few
// blocks. Filled by ReadNodeTable, then read only.
class NodeTable {
public:
    struct Node {
        glm::vec3 position { 0.0f };
        glm::quat rotation { 1.0f, 0.0f, 0.0f, 0.0f };
        glm::vec3 scale { 1.0f };
        uint32_t name = 0; // name and tag: offset and size in the character buffer
        uint32_t nameSize = 0;
        uint32_t tag = 0;
        uint32_t tagSize = 0;
        uint32_t firstComponent = 0;
        uint32_t componentCount = 0;
        uint32_t childCount = 0;
        uint32_t extent = 1; // nodes of this subtree, itself included
        int32_t layer = 0;
        bool active = true;
    };
    struct Component {
        const engine::ClassInfo* info = nullptr;
        uint32_t object = 0; // the fields object's slot in the store, when hasFields
        uint32_t firstMatch = 0;
        uint32_t matchCount = 0;
        bool enabled = true;
        bool hasFields = false;
    };

    // One node and its subtree, read as a NodeDesc reads (name, components, children).
    class View {
    public:
        class Components {
        public:
            class Item {
            public:
                const engine::ClassInfo* Info() const { return m_Table->m_Components[m_Index].info; }
                bool Enabled() const { return m_Table->m_Components[m_Index].enabled; }
                nlohmann::json FieldsJson() const;
                ComponentDesc ToDesc() const;

            private:
                friend class Components;
                Item(const NodeTable& table, size_t index) : m_Table(&table), m_Index(index) {}
                const NodeTable* m_Table;
                size_t m_Index;
            };
            size_t size() const { return m_Count; }
            bool empty() const { return m_Count == 0; }
            Item operator[](size_t i) const { return Item(*m_Table, m_First + i); }

        private:
            friend class View;
            const NodeTable* m_Table = nullptr;
            size_t m_First = 0;
            size_t m_Count = 0;
        };
        class Children {
        public:
            size_t size() const { return m_Count; }
            bool empty() const { return m_Count == 0; }
            // The i-th child: found by skipping the subtrees before it (linear in i).
            View operator[](size_t i) const;

        private:
            friend class View;
            const NodeTable* m_Table = nullptr;
            size_t m_First = 0;
            size_t m_Count = 0;
        };

        View(const NodeTable& table, size_t index);
        std::string_view name;
        bool active = true;
        int layer = 0;
        std::string_view tag;
        glm::vec3 position { 0.0f };
        glm::quat rotation { 1.0f, 0.0f, 0.0f, 0.0f };
        glm::vec3 scale { 1.0f };
        Components components;
        Children children;

        size_t CountNodes() const { return m_Extent; }
        NodeDesc ToDesc() const; // an editable copy

    private:
        size_t m_Extent = 1;
    };

    size_t Size() const { return m_Nodes.size(); }
    View Root() const { return View(*this, 0); } // of a table that was read
    const Node& NodeAt(size_t index) const { return m_Nodes[index]; }
    std::string_view Text(uint32_t offset, uint32_t size) const { return std::string_view(m_Chars).substr(offset, size); }
    std::string_view NameOf(const Node& n) const { return Text(n.name, n.nameSize); }
    std::string_view TagOf(const Node& n) const { return Text(n.tag, n.tagSize); }
    std::span<const Component> ComponentsOf(const Node& n) const
    {
        return std::span<const Component>(m_Components).subspan(n.firstComponent, n.componentCount);
    }
    // The component's fields read into instance (as ClassFields::ReadPrepared reads them).
    void ReadFields(const Component& c, engine::Object& instance, std::string_view context) const;

private:
    friend struct TableWriter;
    std::vector<Node> m_Nodes;
    std::vector<Component> m_Components;
    std::string m_Chars;
    engine::FieldStoreRef m_Store;
    uint64_t m_Revision = 0; // of the field tables the matches were made with
    // matches made again when the field tables changed after the read, one per component
    mutable std::vector<engine::PreparedFields> m_Prepared;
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
nlohmann::json WriteNodeDesc(const NodeTable::View& desc);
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
// The same for a table that was read (its first node on top).
engine::Node* BuildNodeTree(engine::World& world, const NodeTable& table, engine::Node* parent,
    const std::string* topName = nullptr, BuiltSources* built = nullptr);

} // namespace services

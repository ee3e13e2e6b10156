#include "NodeTree.h"

#include "engine/ClassFields.h"
#include "engine/ClassRegistry.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

#include <algorithm>
#include <typeindex>

namespace services {

using nlohmann::json;

namespace {

template <class T> void ReadKey(const json& j, const char* key, T& value, std::string_view context)
{
    auto it = j.find(key);
    if (it == j.end())
        return;
    if (!engine::ReadJsonValue(*it, value))
        engine::LogError(std::string("Field ") + key + " has a wrong type in " + std::string(context) + ".");
}

void ReadTransform(const json& j, NodeDesc& out, std::string_view context)
{
    if (!j.is_object()) {
        engine::LogError("Field transform has a wrong type in " + std::string(context) + ".");
        return;
    }
    ReadKey(j, "position", out.position, context);
    ReadKey(j, "scale", out.scale, context);
    auto it = j.find("rotation");
    if (it == j.end())
        return;
    glm::vec3 euler;
    glm::vec4 q;
    if (it->size() == 3 && engine::ReadJsonValue(*it, euler))
        out.rotation = engine::EulerToQuat(euler);
    else if (it->size() == 4 && engine::ReadJsonValue(*it, q))
        out.rotation = glm::normalize(glm::quat(q.w, q.x, q.y, q.z));
    else
        engine::LogError("Field rotation has a wrong type in " + std::string(context) + ".");
}

void ReadComponent(const json& j, NodeDesc& out, std::string_view context)
{
    std::string type;
    if (!j.is_object() || !j.contains("type") || !engine::ReadJsonValue(j["type"], type)) {
        engine::LogError("A component without a type in " + std::string(context) + " is left out.");
        return;
    }
    std::string why;
    const engine::ClassInfo* info = engine::ClassRegistry::Instance().Resolve<engine::Component>(type, &why);
    if (!info || !info->create) {
        if (why == "wrong base")
            engine::LogError(type + " is not a component class; left out of " + std::string(context) + ".");
        else
            engine::LogError(
                "Component class " + type + " is not registered; left out of " + std::string(context) + ".");
        return;
    }
    ComponentDesc desc;
    desc.info = info;
    ReadKey(j, "enabled", desc.enabled, context);
    if (auto it = j.find("fields"); it != j.end()) {
        if (it->is_object())
            desc.fields = *it;
        else
            engine::LogError("Field fields has a wrong type in " + std::string(context) + ".");
    }
    out.components.push_back(std::move(desc));
}

} // namespace

bool JsonDepthWithin(const json& j, size_t maxDepth)
{
    std::vector<std::pair<const json*, size_t>> pending { { &j, 1 } };
    while (!pending.empty()) {
        auto [value, depth] = pending.back();
        pending.pop_back();
        if (!value->is_structured())
            continue;
        if (depth > maxDepth)
            return false;
        for (const json& item : *value)
            pending.emplace_back(&item, depth + 1);
    }
    return true;
}

size_t NodeDesc::CountNodes() const
{
    size_t n = 1;
    for (const NodeDesc& c : children)
        n += c.CountNodes();
    return n;
}

namespace {

// Deeper trees are refused: reading, building and writing them recurse once a level.
constexpr int kMaxNodeDepth = 256;

enum class ReadResult { Ok, NotAnObject, TooDeep };

ReadResult ReadNodeAt(const json& j, NodeDesc& out, std::string_view context, int depth, size_t& budget)
{
    if (depth > kMaxNodeDepth) {
        engine::LogError("The node tree in " + std::string(context) + " is deeper than "
            + std::to_string(kMaxNodeDepth) + " levels.");
        return ReadResult::TooDeep;
    }
    if (!j.is_object()) {
        engine::LogError("A node is not an object in " + std::string(context) + ".");
        return ReadResult::NotAnObject;
    }
    if (budget == 0) {
        engine::LogError("The node tree in " + std::string(context) + " has more than "
            + std::to_string(kMaxTreeNodes) + " nodes.");
        return ReadResult::TooDeep;
    }
    --budget;
    ReadKey(j, "name", out.name, context);
    ReadKey(j, "active", out.active, context);
    int layer = out.layer;
    ReadKey(j, "layer", layer, context);
    if (layer >= 0 && layer < 32)
        out.layer = layer;
    else
        engine::LogError("Field layer is out of range in " + std::string(context) + ".");
    ReadKey(j, "tag", out.tag, context);
    if (auto it = j.find("transform"); it != j.end())
        ReadTransform(*it, out, context);
    if (auto it = j.find("components"); it != j.end()) {
        if (it->is_array())
            for (const json& c : *it)
                ReadComponent(c, out, context);
        else
            engine::LogError("Field components has a wrong type in " + std::string(context) + ".");
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (it->is_array()) {
            out.children.reserve(std::min(it->size(), budget));
            for (const json& c : *it) {
                NodeDesc child;
                ReadResult result = ReadNodeAt(c, child, context, depth + 1, budget);
                if (result == ReadResult::TooDeep)
                    return result;
                if (result == ReadResult::Ok)
                    out.children.push_back(std::move(child));
            }
        } else
            engine::LogError("Field children has a wrong type in " + std::string(context) + ".");
    }
    return ReadResult::Ok;
}

} // namespace

bool ReadNodeDesc(const json& j, NodeDesc& out, std::string_view context, size_t maxNodes)
{
    NodeDesc desc;
    if (ReadNodeAt(j, desc, context, 1, maxNodes) != ReadResult::Ok)
        return false;
    out = std::move(desc);
    return true;
}

json WriteNodeDesc(const NodeDesc& desc)
{
    json j = json::object();
    j["name"] = desc.name;
    j["active"] = desc.active;
    j["layer"] = desc.layer;
    j["tag"] = desc.tag;
    j["transform"] = { { "position", engine::WriteJsonValue(desc.position) },
        { "rotation", json::array({ desc.rotation.x, desc.rotation.y, desc.rotation.z, desc.rotation.w }) },
        { "scale", engine::WriteJsonValue(desc.scale) } };
    json components = json::array();
    for (const ComponentDesc& c : desc.components)
        components.push_back(
            { { "type", c.info ? c.info->name : std::string() }, { "enabled", c.enabled }, { "fields", c.fields } });
    j["components"] = std::move(components);
    json children = json::array();
    for (const NodeDesc& c : desc.children)
        children.push_back(WriteNodeDesc(c));
    j["children"] = std::move(children);
    return j;
}

NodeDesc DescribeNode(const engine::Node& node)
{
    NodeDesc desc;
    desc.name = node.GetName();
    desc.active = node.ActiveSelf();
    desc.layer = node.GetLayer();
    desc.tag = node.GetTag();
    desc.position = node.GetLocalPosition();
    desc.rotation = node.GetLocalRotation();
    desc.scale = node.GetLocalScale();
    for (const auto& c : node.Components()) {
        if (c->IsDestroyed())
            continue;
        const engine::Component& component = *c;
        const engine::ClassInfo* info = engine::ClassRegistry::Instance().Find(std::type_index(typeid(component)));
        if (!info)
            continue;
        desc.components.push_back(
            { info, component.IsEnabled(), engine::ClassFields::Instance().Write(*info, component) });
    }
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (const engine::Node* child = node.GetChild(i); child && !child->IsDestroyed())
            desc.children.push_back(DescribeNode(*child));
    return desc;
}

namespace {

void BuildInto(engine::World& world, const NodeDesc& desc, engine::Node& node)
{
    node.SetLayer(desc.layer);
    node.SetTag(desc.tag);
    node.SetLocalPosition(desc.position);
    node.SetLocalRotation(desc.rotation);
    node.SetLocalScale(desc.scale);
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    engine::ClassFields& fields = engine::ClassFields::Instance();
    for (const ComponentDesc& c : desc.components) {
        std::shared_ptr<engine::Component> component = registry.Create<engine::Component>(*c.info);
        if (!component)
            continue;
        fields.Read(*c.info, *component, c.fields, desc.name);
        component->SetEnabled(c.enabled);
        node.AttachComponent(std::move(component));
    }
    for (const NodeDesc& child : desc.children) {
        engine::Node* made = world.CreateNode(child.name, &node);
        made->SetActive(child.active);
        BuildInto(world, child, *made);
    }
}

} // namespace

engine::Node* BuildNodeTree(
    engine::World& world, const NodeDesc& desc, engine::Node* parent, const std::string* topName)
{
    engine::Node* top = world.CreateNode(topName ? *topName : desc.name, parent);
    // Built inactive, so no hook sees a half-made tree.
    top->SetActive(false);
    BuildInto(world, desc, *top);
    top->SetActive(desc.active);
    return top;
}

} // namespace services

/*
 * Reads node trees from JSON into a NodeDesc tree or a flat NodeTable, writes them back as JSON,
 * and builds live nodes from either form. One template, ReadNodeAt, serves both kinds of input and
 * output: a JsonRef or PackageJson::Value supplies the members, and a Place supplies the writer
 * that stores them. A ReadState goes through the recursion with the node budget, the resolved
 * classes and the shared field store. Building makes an inactive top node, fills it depth first
 * and sets its active flag last. A read that fails leaves the caller's output as it was.
 */
#include "NodeTree.h"

#include "MeshSource.h"
#include "PackageJson.h"

#include "engine/ClassFields.h"
#include "engine/ClassRegistry.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/TreeClock.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <iterator>
#include <optional>
#include <span>
#include <typeindex>

namespace services {

using nlohmann::json;

namespace {

// The node reader walks nlohmann values and fast-parsed package texts alike through this view.
class JsonRef {
public:
    // Keeps only a pointer, so the json value must outlive the view.
    explicit JsonRef(const json& j) : m_J(&j) {}
    bool IsObject() const { return m_J->is_object(); }
    bool IsArray() const { return m_J->is_array(); }
    size_t Size() const { return m_J->size(); }
    void FindEach(const PackageJson::Keys& keys, PackageJson::Found<JsonRef>& found) const
    {
        // Cleared first, so a key that is absent reads as null even when found was used before. On
        // a value that is not an object, nlohmann's find gives end() and nothing is set.
        found.Clear();
        for (size_t i = 0; i < keys.Size(); ++i)
            if (auto it = m_J->find(keys[i]); it != m_J->end())
                found.Set(i, JsonRef(*it));
    }
    // Stops at the first item for which f returns false and passes that on; ReadNodeAt uses this
    // to end a read early.
    template <class F> bool ForEachItem(F&& f) const
    {
        for (const json& item : *m_J)
            if (!f(JsonRef(item)))
                return false;
        return true;
    }
    template <class T> bool Read(T& value) const { return engine::ReadJsonValue(*m_J, value); }
    json ToJson() const { return *m_J; }

private:
    const json* m_J;
};

// Package values: strings and flags read in place, the rest with the nlohmann rules.
template <class T> bool ReadValue(const PackageJson::Value& v, T& value)
{
    if constexpr (std::is_same_v<T, std::string>) {
        if (!v.IsString())
            return false;
        if (std::string_view text = v.String(); value != text) // most tags keep their default
            value.assign(text);
        return true;
    } else if constexpr (std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>) {
        // as ReadJsonValue reads an array of floats
        double d[T::length()];
        if (!v.Numbers(d))
            return false;
        // Every element is checked before the first is stored, so a refused array leaves value
        // whole. The negated comparison also catches NaN, for which <= is false; 1e39 is refused
        // because the largest float is about 3.4e38.
        for (double x : d)
            if (!(std::fabs(x) <= double(std::numeric_limits<float>::max()))) // not finite, or too large
                return false;
        for (int i = 0; i < T::length(); ++i)
            value[typename T::length_type(i)] = float(d[i]);
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        return v.Flag(value);
    } else if constexpr (std::is_same_v<T, int>) {
        // as ReadJsonValue reads an int: whole numbers in range, from integers or floats
        double d = 0.0;
        // 3.0 reads as 3, while 3.5 and 2147483648 are refused. The range test has to come before
        // the cast, because converting a double outside the range of int is undefined.
        if (!v.Number(d) || !std::isfinite(d) || d != std::floor(d) || d < double(std::numeric_limits<int>::min())
            || d > double(std::numeric_limits<int>::max()))
            return false;
        value = int(d);
        return true;
    } else {
        // Other types go through a temporary nlohmann value, which costs a copy but keeps one set
        // of rules.
        return engine::ReadJsonValue(v.ToJson(), value);
    }
}
template <class T> bool ReadValue(const JsonRef& v, T& value) { return v.Read(value); }

size_t SizeOf(const JsonRef& v) { return v.Size(); }
// Scalars count as 1, so a rotation given as a plain number fits neither accepted length and is
// reported as a wrong type.
size_t SizeOf(const PackageJson::Value& v) { return v.IsArray() || v.IsObject() ? v.Size() : 1; }

// Reads a member found by FindEach into value; a wrong type is logged and leaves value as it was.
template <class V, class T> void ReadFound(const V* found, std::string_view key, T& value, std::string_view context)
{
    // An absent member is not an error: value keeps the default it came with.
    if (found && !ReadValue(*found, value))
        engine::LogError("Field " + std::string(key) + " has a wrong type in " + std::string(context) + ".");
}

// out: a NodeDesc or anything with its position, rotation and scale.
template <class V, class N> void ReadTransform(const V& j, N& out, std::string_view context)
{
    if (!j.IsObject()) {
        engine::LogError("Field transform has a wrong type in " + std::string(context) + ".");
        return;
    }
    // Results are looked up by position in this list, so its order and the indices used below must
    // change together.
    static constexpr std::string_view kNames[] = { "position", "scale", "rotation" };
    static constexpr PackageJson::Keys kKeys(kNames);
    PackageJson::Found<V> found;
    j.FindEach(kKeys, found);
    ReadFound(found[0], kKeys[0], out.position, context);
    ReadFound(found[1], kKeys[1], out.scale, context);
    const V* it = found[2];
    if (!it)
        return;
    glm::vec3 euler;
    glm::vec4 q;
    // Three numbers are Euler angles and four are a quaternion in x, y, z, w order. glm's
    // constructor takes w first, so [0, 0, 0, 1] becomes the identity. A right length with a bad
    // element falls through to the error, and the rotation keeps its default.
    size_t size = SizeOf(*it);
    if (size == 3 && ReadValue(*it, euler))
        out.rotation = engine::EulerToQuat(euler);
    else if (size == 4 && ReadValue(*it, q))
        out.rotation = glm::normalize(glm::quat(q.w, q.x, q.y, q.z));
    else
        engine::LogError("Field rotation has a wrong type in " + std::string(context) + ".");
}

// Component classes resolved during one read, by type name (a tree names few classes many times).
struct ClassCache {
    struct Entry {
        std::string type;
        const engine::ClassInfo* info;
        std::string why;
        // the class's fields, as ClassFields has them while this read lasts (no class is declared during it)
        const std::vector<const engine::DataField*>* fields = nullptr;
    };
    std::vector<Entry> entries;

    // A linear search, since the list is short. Failures are kept as well, with their reason, so
    // an unknown class named many times is not looked up again while its entry lasts. The returned
    // reference is good only until the next call, which may move or drop entries.
    const Entry& Resolve(std::string_view type)
    {
        for (const Entry& e : entries)
            if (engine::SameKey(e.type, type))
                return e;
        Entry e { std::string(type), nullptr, {}, nullptr };
        e.info = engine::ClassRegistry::Instance().Resolve<engine::Component>(type, &e.why);
        if (e.info)
            e.fields = &engine::ClassFields::Instance().FieldsOf(*e.info);
        // At 16 entries the oldest makes room. A dropped class is simply resolved again when it is
        // next named.
        if (entries.size() >= 16)
            entries.erase(entries.begin());
        entries.push_back(std::move(e));
        return entries.back();
    }
};

// One read of a node tree: its node budget, its classes and the store of its packaged fields.
struct ReadState {
    size_t budget; // nodes still allowed
    ClassCache classes;
    engine::FieldStoreRef store;
    std::vector<uint32_t> found; // scratch of ReadFields
    size_t slotBound = 0; // slots the whole text can add to the store
};

// Fields of nlohmann values stay json and do not enter the store, so they need no room.
size_t SlotBound(const JsonRef&) { return 0; }
size_t SlotBound(const PackageJson::Value& v) { return v.Extent(); }

void ReadFields(const JsonRef& j, ComponentDesc& desc, const ClassCache::Entry&, ReadState&) { desc.fields = j.ToJson(); }

// Copied into the read's store, matched to the class's fields on the way.
engine::PackedFields PackFields(const PackageJson::Value& j, const ClassCache::Entry& resolved, ReadState& state)
{
    if (!state.store) {
        // Made once with room for the whole text (what is left is given back at the end), so it
        // seldom moves; a very large text grows it from a fixed room instead.
        constexpr size_t kMaxReservedSlots = size_t(1) << 20;
        const size_t slots = std::min(state.slotBound, kMaxReservedSlots);
        state.store = engine::FieldStoreRef::Make();
        state.store->Reserve(slots, 0);
        state.store->Matches().reserve(slots / 8);
    }
    const std::vector<const engine::DataField*>& fields = *resolved.fields;
    // The scratch only grows, and the span is cut to this class's field count because an earlier
    // class may have had more.
    if (state.found.size() < fields.size())
        state.found.resize(fields.size());
    std::span<uint32_t> found(state.found.data(), fields.size());
    // CopyInto and MatchFields must be given the same fields and found, since the match works from
    // what the copy noted for each field.
    uint32_t object = j.CopyInto(*state.store, fields, found);
    return engine::ClassFields::Instance().MatchFields(*state.store, object, fields, found);
}

void ReadFields(const PackageJson::Value& j, ComponentDesc& desc, const ClassCache::Entry& resolved, ReadState& state)
{
    desc.packed = PackFields(j, resolved, state);
    // Each description refers to the store itself, so its packed fields stay readable after the
    // ReadState is gone.
    desc.packed.store = state.store;
}

// Components go to out.AddComponent(info, packed), which gives the flag to read enabled into;
// out.SetFields(value, class, state) then takes the fields object.
template <class V, class Out> void ReadComponent(const V& j, Out& out, std::string_view context, ReadState& state)
{
    ClassCache& classes = state.classes;
    static constexpr std::string_view kNames[] = { "type", "enabled", "fields" };
    static constexpr PackageJson::Keys kKeys(kNames);
    // Stays empty when the component is not an object, so such an entry is reported below as one
    // without a type.
    PackageJson::Found<V> found;
    if (j.IsObject())
        j.FindEach(kKeys, found);
    const V* typeValue = found[0];
    std::string_view type;
    std::string typeText; // nlohmann values are read into a string first
    bool typed = false;
    if constexpr (std::is_same_v<V, PackageJson::Value>) {
        typed = typeValue && typeValue->IsString();
        if (typed)
            type = typeValue->String();
    } else {
        // The view points into typeText, which is why that string is declared outside this branch.
        typed = typeValue && ReadValue(*typeValue, typeText);
        type = typeText;
    }
    if (!typed) {
        engine::LogError("A component without a type in " + std::string(context) + " is left out.");
        return;
    }
    const ClassCache::Entry& resolved = classes.Resolve(type);
    const engine::ClassInfo* info = resolved.info;
    const std::string& why = resolved.why;
    // A class without a create function is refused like an unknown one, because the builders could
    // not make an instance of it.
    if (!info || !info->create) {
        if (why == "wrong base")
            engine::LogError(std::string(type) + " is not a component class; left out of " + std::string(context) + ".");
        else
            engine::LogError("Component class " + std::string(type) + " is not registered; left out of "
                + std::string(context) + ".");
        return;
    }
    // Package texts keep component fields flat (see ComponentDesc), nlohmann values as an object.
    constexpr bool kPacked = std::is_same_v<V, PackageJson::Value>;
    // This refers into an array that grows with the next component, so enabled is read at once.
    // SetFields then relies on the same component still being the last one.
    bool& enabled = out.AddComponent(info, kPacked);
    ReadFound(found[1], kKeys[1], enabled, context);
    // Without this member the component is still kept, just with no fields to apply.
    if (const V* it = found[2]) {
        if (it->IsObject())
            out.SetFields(*it, resolved, state);
        else
            engine::LogError("Field fields has a wrong type in " + std::string(context) + ".");
    }
}

} // namespace

// Walks with its own stack instead of recursion, so a deeply nested value cannot exhaust the call
// stack. The top value has depth 1 and scalars do not count: [[1]] passes with a maxDepth of 2 and
// fails with 1.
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

json ComponentDesc::FieldsJson() const
{
    // A packed component whose text had no fields has no store, and gives an empty object.
    if (!UsesPackedFields())
        return fields;
    return packed.store ? packed.store->At(packed.object).ToJson() : json::object();
}

// Counts this node too, so a leaf gives 1.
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

// NotAnObject costs only the child concerned, while TooDeep ends the whole read; it is also the
// result when the node budget runs out. For the top node either one is a failure.
enum class ReadResult { Ok, NotAnObject, TooDeep };

// Where a read node goes: a NodeDesc (the top one, or a new child of a parent) or a NodeTable.
// Begin() is called once the node passes its checks and gives the node's writer.
struct DescNode {
    // The reference stays good while the node's subtree is read, because siblings, which could
    // move the parent's child array, are added only after it is finished.
    NodeDesc& node;
    NodeDesc& Head() { return node; }
    void EndHead() {}
    bool& AddComponent(const engine::ClassInfo* info, bool packed)
    {
        // Package texts start with null fields and nlohmann values with an empty object; a
        // component without a fields member keeps that.
        return node.components
            .emplace_back(ComponentDesc { .info = info,
                .enabled = true,
                .fields = packed ? json(nullptr) : json::object(),
                .packed = {},
                .prepared = {} })
            .enabled;
    }
    template <class V> void SetFields(const V& j, const ClassCache::Entry& resolved, ReadState& state)
    {
        ReadFields(j, node.components.back(), resolved, state);
    }
    void ReserveComponents(size_t n) { node.components.reserve(n); }
    void ReserveChildren(size_t n) { node.children.reserve(n); }
    struct Place {
        NodeDesc* top; // or a new child of parent
        NodeDesc* parent;
        // The child is added here and not in Child(), so an entry that fails the checks leaves no
        // empty node behind.
        DescNode Begin() { return DescNode { top ? *top : parent->children.emplace_back() }; }
    };
    Place Child() { return Place { nullptr, &node }; }
    void End(size_t) {}
};

} // namespace

// Tape words of a small node (a name, a transform, a component or two with a few fields).
constexpr size_t kTapeWordsPerNode = 64;

// Appends to a NodeTable in pre-order; names and tags go to its character buffer.
struct TableWriter {
    NodeTable& table;
    // An index and not a reference, because m_Nodes may move as the subtree is appended.
    size_t index;
    // name and tag are read into these first (kept for the next nodes, so seldom reallocated)
    struct Scratch {
        std::string name;
        bool active = true;
        int layer = 0;
        std::string tag;
        glm::vec3 position { 0.0f };
        glm::quat rotation { 1.0f, 0.0f, 0.0f, 0.0f };
        glm::vec3 scale { 1.0f };
    };
    Scratch& head;

    Scratch& Head() { return head; }
    uint32_t AddText(std::string_view text)
    {
        // Text is kept as an offset and a size, since the buffer may move when it grows.
        const size_t at = table.m_Chars.size();
        table.m_Chars.append(text);
        return uint32_t(at);
    }
    void EndHead()
    {
        // Copies the scratch into the table. It must run before a child begins, as all nodes of a
        // read share one scratch and Begin() resets it.
        NodeTable::Node& n = table.m_Nodes[index];
        n.position = head.position;
        n.rotation = head.rotation;
        n.scale = head.scale;
        n.layer = head.layer;
        n.active = head.active;
        n.nameSize = uint32_t(head.name.size());
        n.name = AddText(head.name);
        // Most nodes share their tag with the one before.
        const NodeTable::Node* before = index > 0 ? &table.m_Nodes[index - 1] : nullptr;
        // The node before in pre-order is the parent or the last node of the previous sibling's
        // subtree. A thousand nodes in a row tagged "Untagged" thus store those eight characters
        // once.
        if (before && table.TagOf(*before) == head.tag) {
            n.tag = before->tag;
            n.tagSize = before->tagSize;
        } else {
            n.tagSize = uint32_t(head.tag.size());
            n.tag = AddText(head.tag);
        }
        // All components of a node are added before those of its children, so a first index and a
        // count are enough to describe them.
        n.firstComponent = uint32_t(table.m_Components.size());
    }
    bool& AddComponent(const engine::ClassInfo* info, bool)
    {
        ++table.m_Nodes[index].componentCount;
        NodeTable::Component& c = table.m_Components.emplace_back();
        c.info = info;
        return c.enabled;
    }
    void SetFields(const PackageJson::Value& j, const ClassCache::Entry& resolved, ReadState& state)
    {
        engine::PackedFields packed = PackFields(j, resolved, state);
        // The component that AddComponent has just appended.
        NodeTable::Component& c = table.m_Components.back();
        c.object = packed.object;
        c.firstMatch = packed.firstMatch;
        c.matchCount = packed.matchCount;
        c.hasFields = true;
        // The revision of the field tables the matches were made with; NodeTable::ReadFields
        // compares it to decide whether they still hold.
        table.m_Revision = packed.revision;
    }
    void ReserveComponents(size_t) {} // room is made once for the whole read
    void ReserveChildren(size_t) {}
    static void SetStore(NodeTable& table, engine::FieldStoreRef store) { table.m_Store = std::move(store); }
    static void Reserve(NodeTable& table, size_t nodes)
    {
        table.m_Nodes.reserve(nodes);
        table.m_Components.reserve(2 * nodes); // a node has a component or two
    }
    // Shrinking copies the array, so it is done only when more than half the room is unused: a
    // capacity of 100 is cut for 40 nodes but kept for 50.
    static void ShrinkIfSparse(NodeTable& table)
    {
        if (table.m_Nodes.capacity() > 2 * table.m_Nodes.size())
            table.m_Nodes.shrink_to_fit();
        if (table.m_Components.capacity() > 2 * table.m_Components.size())
            table.m_Components.shrink_to_fit();
    }
    struct Place {
        NodeTable& table;
        Scratch& head;
        TableWriter Begin()
        {
            table.m_Nodes.emplace_back();
            // Every field goes back to its default, otherwise a node that omits one would take
            // over the value of the node read before it.
            head.name.clear();
            head.active = true;
            head.layer = 0;
            if (head.tag != "Untagged")
                head.tag.assign("Untagged");
            head.position = glm::vec3(0.0f);
            head.rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
            head.scale = glm::vec3(1.0f);
            return TableWriter { table, table.m_Nodes.size() - 1, head };
        }
    };
    Place Child() { return Place { table, head }; }
    void End(size_t children)
    {
        // Must run after the last child, when the table ends with this subtree. A node at index 2
        // in a table that now holds 7 nodes gets an extent of 5, itself included, so whatever
        // follows it starts at 7.
        NodeTable::Node& n = table.m_Nodes[index];
        n.childCount = uint32_t(children);
        n.extent = uint32_t(table.m_Nodes.size() - index);
    }
};

namespace {

template <class V, class Place>
ReadResult ReadNodeAt(const V& j, Place place, std::string_view context, int depth, ReadState& state)
{
    size_t& budget = state.budget;
    // The top node is depth 1, so 256 levels are read and a 257th is refused. All three checks
    // come before Begin(), so a refused node writes nothing, and an entry that is not an object
    // uses none of the budget.
    if (depth > kMaxNodeDepth) {
        engine::LogError("The node tree in " + std::string(context) + " is deeper than "
            + std::to_string(kMaxNodeDepth) + " levels.");
        return ReadResult::TooDeep;
    }
    if (!j.IsObject()) {
        engine::LogError("A node is not an object in " + std::string(context) + ".");
        return ReadResult::NotAnObject;
    }
    if (budget == 0) {
        engine::LogError("The node tree in " + std::string(context) + " has more than "
            + std::to_string(kMaxTreeNodes) + " nodes.");
        return ReadResult::TooDeep;
    }
    --budget;
    auto out = place.Begin();
    auto& head = out.Head();
    static constexpr std::string_view kNames[]
        = { "name", "active", "layer", "tag", "transform", "components", "children" };
    static constexpr PackageJson::Keys kKeys(kNames);
    PackageJson::Found<V> found;
    // All members are found at once, so the order of handling below does not depend on their order
    // in the text.
    j.FindEach(kKeys, found);
    ReadFound(found[0], kKeys[0], head.name, context);
    ReadFound(found[1], kKeys[1], head.active, context);
    // Read into a local first, so a value out of range, such as 32 or -1, is logged and the
    // default layer stays.
    int layer = head.layer;
    ReadFound(found[2], kKeys[2], layer, context);
    if (layer >= 0 && layer < 32)
        head.layer = layer;
    else
        engine::LogError("Field layer is out of range in " + std::string(context) + ".");
    ReadFound(found[3], kKeys[3], head.tag, context);
    if (const V* it = found[4])
        ReadTransform(*it, head, context);
    out.EndHead();
    if (const V* it = found[5]) {
        // The count comes from the input, so the room made up front is capped at 16; more
        // components are still read.
        out.ReserveComponents(std::min<size_t>(it->IsArray() ? it->Size() : 0, 16));
        if (it->IsArray())
            it->ForEachItem([&](const V& c) {
                ReadComponent(c, out, context, state);
                return true;
            });
        else
            engine::LogError("Field components has a wrong type in " + std::string(context) + ".");
    }
    size_t children = 0;
    if (const V* it = found[6]) {
        if (it->IsArray()) {
            // No more children than the remaining budget can be accepted, so a longer list does
            // not reserve more.
            out.ReserveChildren(std::min(it->Size(), budget));
            bool tooDeep = !it->ForEachItem([&](const V& c) {
                // A child that is not a node is left out.
                ReadResult result = ReadNodeAt(c, out.Child(), context, depth + 1, state);
                if (result == ReadResult::TooDeep)
                    return false;
                // Only accepted children are counted; the table's childCount has to agree with the
                // nodes really written.
                children += result == ReadResult::Ok;
                return true;
            });
            // The nodes read so far stay half written here, and the entry functions discard them.
            if (tooDeep)
                return ReadResult::TooDeep;
        } else
            engine::LogError("Field children has a wrong type in " + std::string(context) + ".");
    }
    out.End(children);
    return ReadResult::Ok;
}

template <class V> bool ReadNodeDescFrom(const V& j, NodeDesc& out, std::string_view context, size_t maxNodes)
{
    // Filled apart from out and moved there only on success.
    NodeDesc desc;
    ReadState state { maxNodes, {}, {}, {}, SlotBound(j) };
    const ReadResult result = ReadNodeAt(j, DescNode::Place { &desc, nullptr }, context, 1, state);
    if (state.store)
        state.store->Shrink();
    if (result != ReadResult::Ok)
        return false;
    out = std::move(desc);
    return true;
}

} // namespace

bool ReadNodeDesc(const json& j, NodeDesc& out, std::string_view context, size_t maxNodes)
{
    return ReadNodeDescFrom(JsonRef(j), out, context, maxNodes);
}

bool ReadNodeDesc(const PackageJson::Value& j, NodeDesc& out, std::string_view context, size_t maxNodes)
{
    return ReadNodeDescFrom(j, out, context, maxNodes);
}

bool ReadNodeTable(const PackageJson::Value& j, NodeTable& out, std::string_view context, size_t maxNodes)
{
    NodeTable table;
    TableWriter::Scratch head;
    ReadState state { maxNodes, {}, {}, {}, SlotBound(j) };
    // Room for the nodes of a usual text up front (each takes tens of tape words), so the arrays
    // seldom move while they are written; room far past what was used is given back.
    const size_t expected = std::min(state.slotBound / kTapeWordsPerNode + 1, maxNodes);
    // A text of 6400 tape words makes room for 101 nodes, or for maxNodes if that is less.
    TableWriter::Reserve(table, expected);
    const ReadResult result = ReadNodeAt(j, TableWriter::Place { table, head }, context, 1, state);
    if (state.store)
        state.store->Shrink();
    if (result != ReadResult::Ok)
        return false;
    // Follows the success check, as a failed read drops the table anyway.
    TableWriter::ShrinkIfSparse(table);
    // The store is null when no component had fields. Nothing reads it then, because hasFields is
    // false throughout.
    TableWriter::SetStore(table, std::move(state.store));
    out = std::move(table);
    return true;
}

json WriteNodeDesc(const NodeDesc& desc)
{
    json j = json::object();
    j["name"] = desc.name;
    j["active"] = desc.active;
    j["layer"] = desc.layer;
    j["tag"] = desc.tag;
    // The rotation is written as four numbers, x, y, z, w, the order in which ReadTransform takes
    // them back.
    j["transform"] = { { "position", engine::WriteJsonValue(desc.position) },
        { "rotation", json::array({ desc.rotation.x, desc.rotation.y, desc.rotation.z, desc.rotation.w }) },
        { "scale", engine::WriteJsonValue(desc.scale) } };
    json components = json::array();
    // A component without a class is written with an empty type name.
    for (const ComponentDesc& c : desc.components)
        components.push_back(
            { { "type", c.info ? c.info->name : std::string() }, { "enabled", c.enabled }, { "fields", c.FieldsJson() } });
    j["components"] = std::move(components);
    json children = json::array();
    for (const NodeDesc& c : desc.children)
        children.push_back(WriteNodeDesc(c));
    j["children"] = std::move(children);
    return j;
}

// The view keeps a pointer to the table, so the table must outlive it and stay unchanged.
NodeTable::View::View(const NodeTable& table, size_t index)
{
    const Node& n = table.m_Nodes[index];
    name = table.NameOf(n);
    active = n.active;
    layer = n.layer;
    tag = table.TagOf(n);
    position = n.position;
    rotation = n.rotation;
    scale = n.scale;
    components.m_Table = &table;
    components.m_First = n.firstComponent;
    components.m_Count = n.componentCount;
    children.m_Table = &table;
    // In pre-order the first child directly follows its parent. For a leaf this index belongs to
    // some other node or lies past the end, so it counts only when m_Count is above zero.
    children.m_First = index + 1;
    children.m_Count = n.childCount;
    m_Extent = n.extent;
}

NodeTable::View NodeTable::View::Children::operator[](size_t i) const
{
    // Steps over whole subtrees by their extents: with extents of 3 and 1, child 2 of a node at
    // index 0 is found at 1 + 3 + 1 = 5. The cost grows with i, and i must be below the child
    // count.
    size_t at = m_First;
    for (; i > 0; --i)
        at += m_Table->m_Nodes[at].extent;
    return View(*m_Table, at);
}

json NodeTable::View::Components::Item::FieldsJson() const
{
    const Component& c = m_Table->m_Components[m_Index];
    return c.hasFields ? m_Table->m_Store->At(c.object).ToJson() : json::object();
}

ComponentDesc NodeTable::View::Components::Item::ToDesc() const
{
    const Component& c = m_Table->m_Components[m_Index];
    ComponentDesc desc { .info = c.info, .enabled = c.enabled, .fields = json(nullptr), .packed = {}, .prepared = {} };
    // Shares the table's store instead of copying the fields; the revision goes along so that a
    // later read can tell whether the matches still apply.
    if (c.hasFields)
        desc.packed = { m_Table->m_Store, c.object, c.firstMatch, c.matchCount, m_Table->m_Revision };
    return desc;
}

NodeDesc NodeTable::View::ToDesc() const
{
    NodeDesc desc;
    desc.name = std::string(name);
    desc.active = active;
    desc.layer = layer;
    desc.tag = std::string(tag);
    desc.position = position;
    desc.rotation = rotation;
    desc.scale = scale;
    desc.components.reserve(components.size());
    for (size_t i = 0; i < components.size(); ++i)
        desc.components.push_back(components[i].ToDesc());
    desc.children.reserve(children.size());
    const NodeTable& table = *children.m_Table;
    // Carries the index from child to child, because children[i] would walk from the first child
    // again each time.
    for (size_t i = 0, at = children.m_First; i < children.size(); ++i, at += table.m_Nodes[at].extent)
        desc.children.push_back(View(table, at).ToDesc());
    return desc;
}

void NodeTable::ReadFields(const Component& c, engine::Object& instance, std::string_view context) const
{
    if (!c.hasFields)
        return;
    engine::ClassFields& fields = engine::ClassFields::Instance();
    // With unchanged field tables the matches made during the read apply directly, which is the
    // quick path.
    if (fields.Revision() == m_Revision) {
        fields.ReadMatched(*c.info, instance, *m_Store, c.firstMatch, c.matchCount, context);
        return;
    }
    // The field tables changed since the read: matched again, once per component.
    if (m_Prepared.size() != m_Components.size())
        m_Prepared.resize(m_Components.size());
    const engine::PackedFields packed { m_Store, c.object, c.firstMatch, c.matchCount, m_Revision };
    // The slot is found from the address of c, so c must be an element of this table's
    // m_Components and not a copy.
    fields.ReadPrepared(*c.info, instance, packed, m_Prepared[size_t(&c - m_Components.data())], context);
}

json WriteNodeDesc(const NodeTable::View& desc) { return WriteNodeDesc(desc.ToDesc()); }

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
        // Destroyed components can still be listed on the node, and they are left out.
        if (c->IsDestroyed())
            continue;
        const engine::Component& component = *c;
        // typeid on the reference gives the object's real class, not the base. A class that is not
        // registered is skipped, as no type name could be written for it.
        const engine::ClassInfo* info = engine::ClassRegistry::Instance().Find(std::type_index(typeid(component)));
        if (!info)
            continue;
        desc.components.push_back(
            { info, component.IsEnabled(), engine::ClassFields::Instance().Write(*info, component), {}, {} });
    }
    // Recurses once a level, passing over empty and destroyed children.
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (const engine::Node* child = node.GetChild(i); child && !child->IsDestroyed())
            desc.children.push_back(DescribeNode(*child));
    return desc;
}

namespace {

// sources, when given, gets the mesh sources made, in walk order.
void BuildInto(engine::World& world, const NodeDesc& desc, engine::Node& node, std::vector<MeshSource*>* sources)
{
    // Sets everything but the name and the active flag, which whoever created the node has already
    // seen to.
    node.SetLayer(desc.layer);
    if (node.GetTag() != desc.tag) // most keep the default
        node.SetTag(desc.tag);
    node.SetLocalPosition(desc.position);
    node.SetLocalRotation(desc.rotation);
    node.SetLocalScale(desc.scale);
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    engine::ClassFields& fields = engine::ClassFields::Instance();
    // A mesh source gets a filter and a renderer beside it when its copy is resolved.
    size_t components = desc.components.size();
    // One mesh source and one other component ask for room for four, so adding the filter and
    // renderer later need not move the list.
    for (const ComponentDesc& c : desc.components)
        if (c.info && c.info->type == typeid(MeshSource))
            components += 2;
    node.Reserve(desc.children.size(), components);
    for (const ComponentDesc& c : desc.components) {
        std::shared_ptr<engine::Component> component = registry.Create<engine::Component>(*c.info);
        if (!component)
            continue;
        // The prepared slot belongs to the description, so building from the same one again can
        // reuse its matching.
        if (c.UsesPackedFields())
            fields.ReadPrepared(*c.info, *component, c.packed, c.prepared, desc.name);
        else
            fields.ReadPrepared(*c.info, *component, c.fields, c.prepared, desc.name);
        // Fields and the enabled flag are set before the component is attached, so it joins the
        // node complete.
        component->SetEnabled(c.enabled);
        // Taken before the move below empties the pointer. The list does not own the sources; they
        // live as long as their nodes keep them.
        if (sources)
            if (MeshSource* source = engine::ComponentCast<MeshSource>(component.get()))
                sources->push_back(source);
        node.AttachComponent(std::move(component));
    }
    for (const NodeDesc& child : desc.children) {
        // The child's flag can be set before it is filled, since the inactive top node above keeps
        // the whole tree inactive.
        engine::Node* made = world.CreateNode(child.name, &node);
        made->SetActive(child.active);
        BuildInto(world, child, *made, sources);
    }
}

// BuildInto for the node at index of a table; returns the index after its subtree.
size_t BuildInto(engine::World& world, const NodeTable& table, size_t index, engine::Node& node,
    std::vector<MeshSource*>* sources)
{
    // Takes the same steps in the same order as the overload for NodeDesc, so both forms give the
    // same tree and the same order of sources.
    const NodeTable::Node& desc = table.NodeAt(index);
    node.SetLayer(desc.layer);
    if (std::string_view tag = table.TagOf(desc); node.GetTag() != tag) // most keep the default
        node.SetTag(std::string(tag));
    node.SetLocalPosition(desc.position);
    node.SetLocalRotation(desc.rotation);
    node.SetLocalScale(desc.scale);
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    const std::span<const NodeTable::Component> components = table.ComponentsOf(desc);
    // A mesh source gets a filter and a renderer beside it when its copy is resolved.
    size_t room = components.size();
    for (const NodeTable::Component& c : components)
        if (c.info->type == typeid(MeshSource))
            room += 2;
    node.Reserve(desc.childCount, room);
    const std::string_view name = table.NameOf(desc);
    for (const NodeTable::Component& c : components) {
        std::shared_ptr<engine::Component> component = registry.Create<engine::Component>(*c.info);
        if (!component)
            continue;
        // Must be given the table's own component, which c refers to, because ReadFields works out
        // its index from the address.
        table.ReadFields(c, *component, name);
        component->SetEnabled(c.enabled);
        if (sources)
            if (MeshSource* source = engine::ComponentCast<MeshSource>(component.get()))
                sources->push_back(source);
        node.AttachComponent(std::move(component));
    }
    // The first child follows its parent, and each call returns where the next sibling starts. A
    // leaf at index 4 returns 5.
    size_t child = index + 1;
    for (uint32_t i = 0; i < desc.childCount; ++i) {
        const NodeTable::Node& c = table.NodeAt(child);
        engine::Node* made = world.CreateNode(std::string(table.NameOf(c)), &node);
        made->SetActive(c.active);
        child = BuildInto(world, table, child, *made, sources);
    }
    return child;
}

// The top node is made inactive, filled by fill(top, sources), then set to active, so no hook
// sees a half-made tree.
template <class Fill>
engine::Node* BuildTop(engine::World& world, std::string name, bool active, engine::Node* parent,
    BuiltSources* built, Fill fill)
{
    engine::Node* top = world.CreateNode(std::move(name), parent);
    // Has to come before fill, which attaches the components.
    top->SetActive(false);
    std::vector<MeshSource*>* sources = built ? &built->sources : nullptr;
    // Lets a caller use one BuiltSources for many builds without old pointers staying in it.
    if (sources)
        sources->clear();
    fill(*top, sources);
    // Read after filling, so changes made by the build itself do not count. Only a clock that
    // moves during SetActive makes complete false, a sign that the list of sources may no longer
    // match the tree.
    const uint64_t builtAt = engine::TreeClock();
    top->SetActive(active);
    if (built)
        built->complete = engine::TreeClock() == builtAt;
    return top;
}

} // namespace

engine::Node* BuildNodeTree(engine::World& world, const NodeTable& table, engine::Node* parent,
    const std::string* topName, BuiltSources* built)
{
    // Needs a table with at least one node, which a successful ReadNodeTable gives. A given
    // topName replaces only the top node's name.
    const NodeTable::Node& desc = table.NodeAt(0);
    return BuildTop(world, topName ? *topName : std::string(table.NameOf(desc)), desc.active, parent, built,
        [&](engine::Node& top, std::vector<MeshSource*>* sources) { BuildInto(world, table, 0, top, sources); });
}

engine::Node* BuildNodeTree(engine::World& world, const NodeDesc& desc, engine::Node* parent,
    const std::string* topName, BuiltSources* built)
{
    // The name and active flag go to BuildTop, because BuildInto leaves both alone.
    return BuildTop(world, topName ? *topName : desc.name, desc.active, parent, built,
        [&](engine::Node& top, std::vector<MeshSource*>* sources) { BuildInto(world, desc, top, sources); });
}

} // namespace services

/*
 * Moves values between JSON or packed stored values and the members of registered classes. The
 * value readers come first, in two families that must give the same verdicts, one for JSON and one
 * for stored values. Above them, the field tables of a class and its bases are flattened into one
 * list, matched by name to an object of values, and the matches are then read into each instance.
 * Flat lists and matches hold pointers into the tables, so each carries the table revision it was
 * made at and is rebuilt or bypassed when that no longer agrees. The mutable caches are changed by
 * const methods without a lock.
 */
#include "ClassFields.h"

#include "ClassRegistry.h"
#include "Log.h"


#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace engine {

bool ReadJsonValue(const nlohmann::json& j, bool& v)
{
    if (!j.is_boolean())
        return false;
    v = j.get<bool>();
    return true;
}

bool ReadJsonValue(const nlohmann::json& j, int& v)
{
    int64_t n = 0;
    // Goes through the 64-bit reader, so 3.0 is taken as 3, while 3.5 or 3000000000 is refused
    // instead of being cut or wrapped.
    if (!ReadJsonValue(j, n) || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return false;
    v = int(n);
    return true;
}

bool ReadJsonValue(const nlohmann::json& j, unsigned& v)
{
    int64_t n = 0;
    if (!ReadJsonValue(j, n) || n < 0 || n > int64_t(std::numeric_limits<unsigned>::max()))
        return false;
    v = unsigned(n);
    return true;
}

bool ReadJsonValue(const nlohmann::json& j, int64_t& v)
{
    if (j.is_number_integer()) {
        // The library counts unsigned values as integers too, so one above the signed maximum has
        // to be refused before the conversion would make it negative.
        if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
            return false;
        v = j.get<int64_t>();
        return true;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // Only whole values pass, such as 2.0 but not 2.5, and the bound keeps the cast below well
        // inside the range of int64_t, outside which it would be undefined.
        if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15)
            return false;
        v = int64_t(d);
        return true;
    }
    return false;
}

bool ReadJsonValue(const nlohmann::json& j, float& v)
{
    // A number a float cannot hold is a wrong value, never a converted one.
    if (!j.is_number())
        return false;
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
        return false;
    v = float(d);
    return true;
}

bool ReadJsonValue(const nlohmann::json& j, double& v)
{
    if (!j.is_number())
        return false;
    // Unlike the float reader, this one has no range or finiteness check.
    v = j.get<double>();
    return true;
}

bool ReadJsonValue(const nlohmann::json& j, std::string& v)
{
    if (!j.is_string())
        return false;
    v = j.get<std::string>();
    return true;
}

namespace {
template <int N, class V> bool ReadVec(const nlohmann::json& j, V& out)
{
    if (!j.is_array() || j.size() != size_t(N))
        return false;
    // Components are gathered here first, so a bad third one does not leave the caller's vector
    // half changed.
    float tmp[N];
    for (int i = 0; i < N; ++i) {
        if (!ReadJsonValue(j[size_t(i)], tmp[i]))
            return false;
    }
    for (int i = 0; i < N; ++i)
        out[typename V::length_type(i)] = tmp[i];
    return true;
}
} // namespace

bool ReadJsonValue(const nlohmann::json& j, glm::vec2& v)
{
    return ReadVec<2>(j, v);
}
bool ReadJsonValue(const nlohmann::json& j, glm::vec3& v)
{
    return ReadVec<3>(j, v);
}
bool ReadJsonValue(const nlohmann::json& j, glm::vec4& v)
{
    return ReadVec<4>(j, v);
}

bool ReadJsonValue(const nlohmann::json& j, nlohmann::json& v)
{
    // Any value fits, null included, so a field of this type never reports a wrong type.
    v = j;
    return true;
}

bool ReadFieldValue(const FieldStore::Value& v, bool& out)
{
    if (v.GetKind() != FieldStore::Kind::Bool)
        return false;
    out = v.Flag();
    return true;
}

bool ReadFieldValue(const FieldStore::Value& v, int64_t& out)
{
    switch (v.GetKind()) {
    case FieldStore::Kind::Integer:
        out = v.Integer();
        return true;
    case FieldStore::Kind::Unsigned:
        // The same limits as in the JSON reader for int64_t; a change to one must be made in the
        // other, or a field would read differently by the form its values come in.
        if (v.UnsignedInteger() > uint64_t(std::numeric_limits<int64_t>::max()))
            return false;
        out = int64_t(v.UnsignedInteger());
        return true;
    case FieldStore::Kind::Float: {
        double d = v.Float();
        if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15)
            return false;
        out = int64_t(d);
        return true;
    }
    default:
        return false;
    }
}

namespace {
// A stored number as a double, as nlohmann converts it; false for anything else. Inline, as the
// readers below run once per value of every copy.
inline bool StoredNumber(const FieldStore::Value& v, double& out)
{
    switch (v.GetKind()) {
    case FieldStore::Kind::Integer:
        out = double(v.Integer());
        return true;
    case FieldStore::Kind::Unsigned:
        out = double(v.UnsignedInteger());
        return true;
    case FieldStore::Kind::Float:
        out = v.Float();
        return true;
    default:
        return false;
    }
}

inline bool StoredFloat(const FieldStore::Value& v, float& out)
{
    double d = 0.0;
    // The range is checked while still a double: 1e39 is finite there but has no float to become.
    if (!StoredNumber(v, d) || !std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
        return false;
    out = float(d);
    return true;
}
} // namespace

bool ReadFieldValue(const FieldStore::Value& v, float& out)
{
    return StoredFloat(v, out);
}

bool ReadFieldValue(const FieldStore::Value& v, double& out)
{
    return StoredNumber(v, out);
}

bool ReadFieldValue(const FieldStore::Value& v, std::string& out)
{
    if (v.GetKind() != FieldStore::Kind::String)
        return false;
    // A text equal to the one held (often a fresh instance's default) is not copied again.
    if (std::string_view text = v.String(); out != text)
        out.assign(text);
    return true;
}

namespace {
template <int N, class V> bool ReadStoredVec(const FieldStore::Value& v, V& out)
{
    // The kind is tested before the size, and the size must match exactly: two or four numbers are
    // refused for a vec3.
    if (v.GetKind() != FieldStore::Kind::Array || v.Size() != uint32_t(N))
        return false;
    float tmp[N];
    FieldStore::Value item = v.First();
    // The step after the last item is taken as well, but its result is never read.
    for (int i = 0; i < N; ++i, item = item.Next())
        if (!StoredFloat(item, tmp[i]))
            return false;
    for (int i = 0; i < N; ++i)
        out[typename V::length_type(i)] = tmp[i];
    return true;
}
} // namespace

bool ReadFieldValue(const FieldStore::Value& v, glm::vec2& out)
{
    return ReadStoredVec<2>(v, out);
}
bool ReadFieldValue(const FieldStore::Value& v, glm::vec3& out)
{
    return ReadStoredVec<3>(v, out);
}
bool ReadFieldValue(const FieldStore::Value& v, glm::vec4& out)
{
    return ReadStoredVec<4>(v, out);
}

nlohmann::json WriteJsonValue(const glm::vec2& v)
{
    return nlohmann::json::array({ v.x, v.y });
}
nlohmann::json WriteJsonValue(const glm::vec3& v)
{
    return nlohmann::json::array({ v.x, v.y, v.z });
}
nlohmann::json WriteJsonValue(const glm::vec4& v)
{
    return nlohmann::json::array({ v.x, v.y, v.z, v.w });
}

ClassFields& ClassFields::Instance()
{
    static ClassFields fields;
    return fields;
}

const ClassFieldTable* ClassFields::Find(std::type_index type) const
{
    auto it = m_Tables.find(type);
    // The pointer outlives later additions of other classes, since an unordered_map does not move
    // its elements when it grows.
    return it == m_Tables.end() ? nullptr : &it->second;
}

namespace {
std::vector<const ClassInfo*> Chain(const ClassInfo& info)
{
    std::vector<const ClassInfo*> chain;
    for (const ClassInfo* c = &info; c; c = c->base)
        chain.push_back(c);
    std::reverse(chain.begin(), chain.end()); // bases first
    return chain;
}
} // namespace

const std::vector<const DataField*>& ClassFields::FieldsOf(const ClassInfo& info) const
{
    // The classes asked for last, as a tree's components take turns among a few classes.
    FlatFields* entry = nullptr;
    // A ring of four recent classes saves the map lookup. Slots not yet filled hold null and so
    // match no class.
    for (const auto& [asked, flatFields] : m_Recent)
        if (asked == &info)
            entry = flatFields;
    if (!entry) {
        entry = &m_Flat[&info]; // map entries stay where they are
        m_Recent[m_NextRecent] = { &info, entry };
        m_NextRecent = (m_NextRecent + 1) % m_Recent.size();
    }
    FlatFields& flat = *entry;
    // A new entry has revision 0 while the tables start at 1, so it is always built on first use.
    bool same = flat.revision == m_Revision;
    if (same) {
        // Walks from the class up to its root while stepping back through the stored chain, which
        // has the root first. For a stored {Component, Animation}, i goes 2, 1, 0 as Animation and
        // then Component agree; a shorter or longer chain ends with i out of step and forces a
        // rebuild.
        size_t i = flat.chain.size();
        for (const ClassInfo* c = &info; c && same; c = c->base)
            same = i > 0 && flat.chain[--i] == c;
        same = same && i == 0;
    }
    if (!same) {
        flat.chain = Chain(info);
        flat.fields.clear();
        for (const ClassInfo* c : flat.chain)
            if (const ClassFieldTable* table = Find(c->type))
                for (const DataField& field : table->fields)
                    flat.fields.push_back(&field);
        flat.revision = m_Revision;
    }
    return flat.fields;
}

void ClassFields::Read(
    const ClassInfo& info, Object& instance, const nlohmann::json& values, std::string_view context) const
{
    // Thrown away afterwards, so the names are matched again on each call; repeated reads of the
    // same values do better with ReadPrepared and a kept match.
    PreparedFields prepared;
    ReadPrepared(info, instance, values, prepared, context);
}

void ClassFields::Prepare(const ClassInfo& info, const nlohmann::json& values, PreparedFields& preparedFields) const
{
    if (!preparedFields.match)
        preparedFields.match = std::make_unique<PreparedFields::Match>();
    PreparedFields::Match& prepared = *preparedFields.match;
    prepared.entries.clear();
    // The inner object's address identifies the values, and it stays the same when the json
    // holding it is moved. Values that are not an object give null and no entries, so reading them
    // changes nothing.
    prepared.source = values.is_object() ? &values.get_ref<const nlohmann::json::object_t&>() : nullptr;
    prepared.sourceSize = values.size();
    prepared.revision = m_Revision;
    if (!values.is_object())
        return;
    for (const DataField* field : FieldsOf(info)) {
        auto it = values.find(field->name);
        // Points into the values, which must therefore outlive the match or be replaced by others
        // that fail the check in ReadPrepared.
        if (it != values.end())
            prepared.entries.push_back({ field, &*it });
    }
}

void ClassFields::ReadPrepared(const ClassInfo& info, Object& instance, const nlohmann::json& values,
    PreparedFields& prepared, std::string_view context) const
{
    const void* source = values.is_object() ? &values.get_ref<const nlohmann::json::object_t&>() : nullptr;
    // The size shows that keys were added or removed. A value assigned anew under an existing key
    // needs no new match, as it is read through its pointer.
    if (!prepared.match || prepared.match->revision != m_Revision || prepared.match->source != source
        || prepared.match->sourceSize != values.size())
        Prepare(info, values, prepared);
    ReadEntries(info, instance, prepared, context);
}

namespace {
// For each of fields, the last member of the object at index with its name (none: the slot count).
void FindMembers(const FieldStore& store, uint32_t object, const std::vector<const DataField*>& fields,
    std::vector<uint32_t>& found)
{
    // The slot count is past every valid index and so marks a field without a member. A repeated
    // key overwrites the earlier slot, which makes its last value win.
    found.assign(fields.size(), store.SlotCount());
    store.ForEachMember(object, [&](std::string_view key, const FieldStore::Value& v) {
        for (size_t i = 0; i < fields.size(); ++i)
            if (SameKey(key, fields[i]->name)) {
                found[i] = v.Index();
                break;
            }
    });
}
} // namespace

PackedFields ClassFields::MatchFields(FieldStore& store, uint32_t object, std::span<const DataField* const> fields,
    std::span<const uint32_t> found) const
{
    // The store reference is left empty here; the caller has to set it, or ReadPrepared takes the
    // result for no values at all.
    PackedFields out;
    out.object = object;
    out.revision = m_Revision;
    std::vector<FieldStore::Match>& matches = store.Matches();
    out.firstMatch = uint32_t(matches.size());
    // Here 0 means no member, unlike in FindMembers, whose mark is the slot count; the two kinds
    // of list must not be swapped.
    for (size_t i = 0; i < fields.size() && i < found.size(); ++i)
        if (found[i])
            matches.push_back({ fields[i], found[i] });
    // The matches of many objects share one list, each object owning a range of it: with 5 already
    // there and 2 added, firstMatch is 5 and matchCount 2.
    out.matchCount = uint32_t(matches.size()) - out.firstMatch;
    return out;
}

void ClassFields::Prepare(const ClassInfo& info, const PackedFields& values, PreparedFields& preparedFields) const
{
    if (!preparedFields.match)
        preparedFields.match = std::make_unique<PreparedFields::Match>();
    PreparedFields::Match& prepared = *preparedFields.match;
    prepared.entries.clear();
    prepared.source = values.store.get();
    // For stored values this holds the object's slot, not a size, since objects of one store share
    // the source address and differ only by slot.
    prepared.sourceSize = values.object;
    prepared.revision = m_Revision;
    if (!values.store)
        return;
    const auto& fields = FieldsOf(info);
    // m_Found is scratch shared by all calls, so its content has to be used up before the next
    // one.
    FindMembers(*values.store, values.object, fields, m_Found);
    for (size_t i = 0; i < fields.size(); ++i)
        if (m_Found[i] != values.store->SlotCount())
            prepared.entries.push_back({ fields[i], nullptr, m_Found[i] });
}

namespace {
void LogWrongType(const ClassInfo& info, const DataField& field, std::string_view context)
{
    LogError("Field " + field.name + " of " + info.name + " has a wrong type in " + std::string(context) + ".");
}
} // namespace

// Small enough to inline into the per-copy loop below; the error text is built out of line.
inline bool ClassFields::ReadOne(const ClassInfo& info, Object& instance, const DataField& field,
    const FieldStore::Value& value, std::string_view context) const
{
    // A field without a stored-value reader is read through a JSON copy of the value, which costs
    // more but gives the same kind of verdict.
    bool ok = field.readValue ? field.readValue(instance, value) : field.read(instance, value.ToJson());
    if (!ok)
        LogWrongType(info, field, context);
    return ok;
}

void ClassFields::ReadMatched(const ClassInfo& info, Object& instance, const FieldStore& store, uint32_t first,
    uint32_t count, std::string_view context) const
{
    // The pointer is taken once, so nothing may add matches to this store while the loop runs. A
    // field of the wrong type is logged and the rest are still read.
    const FieldStore::Match* match = store.Matches().data() + first;
    for (uint32_t i = 0; i < count; ++i, ++match)
        ReadOne(info, instance, *match->field, store.At(match->value), context);
}

void ClassFields::ReadPrepared(const ClassInfo& info, Object& instance, const PackedFields& values,
    PreparedFields& prepared, std::string_view context) const
{
    if (!values.store)
        return;
    const FieldStore& store = *values.store;
    // The usual path: the matches kept in the store are used as they are, and prepared is not
    // touched. A default revision of 0 never equals the tables', so values that were not matched
    // take the path below.
    if (values.revision == m_Revision) {
        ReadMatched(info, instance, store, values.firstMatch, values.matchCount, context);
        return;
    }
    // The fields changed after the store was matched, so its pointers may be stale; a match of the
    // caller's own is made and kept for the next instance.
    if (!prepared.match || prepared.match->revision != m_Revision || prepared.match->source != &store
        || prepared.match->sourceSize != values.object)
        Prepare(info, values, prepared);
    for (const PreparedFields::Entry& e : prepared.match->entries)
        ReadOne(info, instance, *e.field, store.At(e.slot), context);
}

void ClassFields::ReadEntries(
    const ClassInfo& info, Object& instance, const PreparedFields& prepared, std::string_view context) const
{
    // Needs a match made by Prepare from JSON; entries made from stored values have a null value
    // pointer and are read by slot instead.
    for (const PreparedFields::Entry& e : prepared.match->entries)
        if (!e.field->read(instance, *e.value))
            LogError(
                "Field " + e.field->name + " of " + info.name + " has a wrong type in " + std::string(context) + ".");
}

nlohmann::json ClassFields::Write(const ClassInfo& info, const Object& instance) const
{
    nlohmann::json out = nlohmann::json::object();
    for (const ClassInfo* c : Chain(info))
        if (const ClassFieldTable* table = Find(c->type))
            for (const DataField& field : table->fields)
                out[field.name] = field.write(instance);
    return out;
}

void ClassFields::Copy(const ClassInfo& info, const Object& from, Object& to) const
{
    for (const ClassInfo* c : Chain(info))
        if (const ClassFieldTable* table = Find(c->type)) {
            // Each value goes through its JSON form, and one its reader refuses, such as a NaN
            // float, leaves the target's value as it was, without a log line.
            for (const DataField& field : table->fields)
                field.read(to, field.write(from));
            // Runs after the fields of its own class but before those of the classes derived from
            // it, so a hook cannot count on derived fields being copied yet.
            if (table->copy)
                table->copy(from, to);
        }
}

} // namespace engine

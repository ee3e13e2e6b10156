#include "ClassFields.h"

#include "ClassRegistry.h"
#include "Log.h"


#include <algorithm>
#include <cmath>
#include <limits>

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
        if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
            return false;
        v = j.get<int64_t>();
        return true;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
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
    v = j;
    return true;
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
    FlatFields& flat = m_Flat[&info];
    bool same = flat.revision == m_Revision;
    if (same) {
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
    PreparedFields prepared;
    ReadPrepared(info, instance, values, prepared, context);
}

void ClassFields::Prepare(const ClassInfo& info, const nlohmann::json& values, PreparedFields& prepared) const
{
    prepared.entries.clear();
    prepared.source = values.is_object() ? &values.get_ref<const nlohmann::json::object_t&>() : nullptr;
    prepared.sourceSize = values.size();
    prepared.revision = m_Revision;
    prepared.made = true;
    if (!values.is_object())
        return;
    for (const DataField* field : FieldsOf(info)) {
        auto it = values.find(field->name);
        if (it != values.end())
            prepared.entries.push_back({ field, &*it });
    }
}

void ClassFields::ReadPrepared(const ClassInfo& info, Object& instance, const nlohmann::json& values,
    PreparedFields& prepared, std::string_view context) const
{
    const void* source = values.is_object() ? &values.get_ref<const nlohmann::json::object_t&>() : nullptr;
    if (!prepared.made || prepared.revision != m_Revision || prepared.source != source
        || prepared.sourceSize != values.size())
        Prepare(info, values, prepared);
    ReadEntries(info, instance, prepared, context);
}

void ClassFields::Prepare(const ClassInfo& info, const FieldValues& values, PreparedFields& prepared) const
{
    prepared.entries.clear();
    prepared.source = values.data();
    prepared.sourceSize = values.size();
    prepared.revision = m_Revision;
    prepared.made = true;
    const auto& fields = FieldsOf(info);
    prepared.entries.reserve(std::min(fields.size(), values.size()));
    for (const DataField* field : fields) {
        auto it = std::lower_bound(values.begin(), values.end(), field->name,
            [](const auto& entry, const std::string& key) { return entry.first < key; });
        if (it != values.end() && it->first == field->name)
            prepared.entries.push_back({ field, &it->second });
    }
}

void ClassFields::ReadPrepared(const ClassInfo& info, Object& instance, const FieldValues& values,
    PreparedFields& prepared, std::string_view context) const
{
    if (!prepared.made || prepared.revision != m_Revision || prepared.source != values.data()
        || prepared.sourceSize != values.size())
        Prepare(info, values, prepared);
    ReadEntries(info, instance, prepared, context);
}

void ClassFields::ReadEntries(
    const ClassInfo& info, Object& instance, const PreparedFields& prepared, std::string_view context) const
{
    for (const PreparedFields::Entry& e : prepared.entries)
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
            for (const DataField& field : table->fields)
                field.read(to, field.write(from));
            if (table->copy)
                table->copy(from, to);
        }
}

} // namespace engine

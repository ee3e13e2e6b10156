#pragma once
// Data fields of registered classes, as prefab and scene files carry them: declared once per class
// in declaration order (bases first when read), read leniently from JSON and written back. A class
// may also declare a copy hook, used when a node tree is copied, for state that JSON cannot hold.

#include "FieldStore.h"
#include "Object.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <concepts>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

struct ClassInfo;

// Reads one JSON value into v; false (v unchanged) when the value has the wrong type.
bool ReadJsonValue(const nlohmann::json& j, bool& v);
bool ReadJsonValue(const nlohmann::json& j, int& v);
bool ReadJsonValue(const nlohmann::json& j, unsigned& v);
bool ReadJsonValue(const nlohmann::json& j, int64_t& v);
bool ReadJsonValue(const nlohmann::json& j, float& v);
bool ReadJsonValue(const nlohmann::json& j, double& v);
bool ReadJsonValue(const nlohmann::json& j, std::string& v);
bool ReadJsonValue(const nlohmann::json& j, glm::vec2& v);
bool ReadJsonValue(const nlohmann::json& j, glm::vec3& v);
bool ReadJsonValue(const nlohmann::json& j, glm::vec4& v);
bool ReadJsonValue(const nlohmann::json& j, nlohmann::json& v);
template <class E>
requires std::is_enum_v<E>
bool ReadJsonValue(const nlohmann::json& j, E& v)
{
    int n = 0;
    if (!ReadJsonValue(j, n))
        return false;
    v = static_cast<E>(n);
    return true;
}
template <class T> bool ReadJsonValue(const nlohmann::json& j, std::vector<T>& v)
{
    if (!j.is_array())
        return false;
    std::vector<T> out;
    out.reserve(j.size());
    for (const auto& item : j) {
        T value {};
        if (!ReadJsonValue(item, value))
            return false;
        out.push_back(std::move(value));
    }
    v = std::move(out);
    return true;
}

// ReadJsonValue over a stored value, with the same verdicts: numbers, strings, flags, vectors and
// lists of them are read in place, anything else (enums too, which may have readers of their own)
// through its JSON form.
bool ReadFieldValue(const FieldStore::Value& v, bool& out);
bool ReadFieldValue(const FieldStore::Value& v, int64_t& out);
bool ReadFieldValue(const FieldStore::Value& v, float& out);
bool ReadFieldValue(const FieldStore::Value& v, double& out);
bool ReadFieldValue(const FieldStore::Value& v, std::string& out);
bool ReadFieldValue(const FieldStore::Value& v, glm::vec2& out);
bool ReadFieldValue(const FieldStore::Value& v, glm::vec3& out);
bool ReadFieldValue(const FieldStore::Value& v, glm::vec4& out);

template <class T>
concept InPlaceField = std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, unsigned>
    || std::same_as<T, int64_t> || std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, std::string>
    || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> || std::same_as<T, glm::vec4>;

template <class T> bool ReadFieldValue(const FieldStore::Value& v, T& out)
{
    if constexpr (std::same_as<T, int> || std::same_as<T, unsigned>) {
        using Limits = std::conditional_t<std::same_as<T, unsigned>, unsigned, int>;
        int64_t n = 0;
        if (!ReadFieldValue(v, n) || n < int64_t(std::numeric_limits<Limits>::min())
            || n > int64_t(std::numeric_limits<Limits>::max()))
            return false;
        out = static_cast<T>(n);
        return true;
    } else if constexpr (requires { typename T::value_type; } && !std::same_as<T, std::string>) {
        if constexpr (std::same_as<T, std::vector<typename T::value_type>> && InPlaceField<typename T::value_type>) {
            if (v.GetKind() != FieldStore::Kind::Array)
                return false;
            T items;
            items.reserve(v.Size());
            FieldStore::Value item = v.First();
            for (uint32_t i = 0; i < v.Size(); ++i, item = item.Next()) {
                typename T::value_type value {};
                if (!ReadFieldValue(item, value))
                    return false;
                items.push_back(std::move(value));
            }
            out = std::move(items);
            return true;
        } else
            return ReadJsonValue(v.ToJson(), out);
    } else
        return ReadJsonValue(v.ToJson(), out);
}

nlohmann::json WriteJsonValue(const glm::vec2& v);
nlohmann::json WriteJsonValue(const glm::vec3& v);
nlohmann::json WriteJsonValue(const glm::vec4& v);
template <class T> nlohmann::json WriteJsonValue(const T& v)
{
    if constexpr (std::is_enum_v<T>)
        return static_cast<int>(v);
    else if constexpr (requires { v.begin(); } && !std::is_convertible_v<T, std::string>) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& item : v)
            out.push_back(WriteJsonValue(item));
        return out;
    } else
        return nlohmann::json(v);
}

struct DataField {
    std::string name;
    std::function<bool(Object& instance, const nlohmann::json& value)> read;
    std::function<nlohmann::json(const Object& instance)> write;
    std::function<bool(Object& instance, const FieldStore::Value& value)> readValue; // optional
};

struct ClassFieldTable {
    std::vector<DataField> fields;
    std::function<void(const Object& from, Object& to)> copy; // optional
};

// Field values of one object in a FieldStore shared by the text they came from, matched to the
// class's fields when read (see ClassFields::MatchFields).
struct PackedFields {
    FieldStoreRef store;
    uint32_t object = 0; // the object's slot
    uint32_t firstMatch = 0;
    uint32_t matchCount = 0;
    uint64_t revision = 0; // of the field tables the matches were made with
};

// A class's fields matched once to an object of field values (see ClassFields::Prepare): what
// reading them into each new instance needs, without looking keys up again. Points into the values
// it was made from; a copy starts empty and is made again on use.
struct PreparedFields {
    struct Entry {
        const DataField* field;
        const nlohmann::json* value; // or, for stored values, slot
        uint32_t slot = 0;
    };
    struct Match {
        std::vector<Entry> entries;
        const void* source = nullptr; // the values' object it matched
        size_t sourceSize = 0;
        uint64_t revision = 0; // of the field tables
    };
    std::unique_ptr<Match> match; // made on first use: most descriptions never need one

    PreparedFields() = default;
    PreparedFields(const PreparedFields&) {}
    PreparedFields& operator=(const PreparedFields&)
    {
        match.reset();
        return *this;
    }
    PreparedFields(PreparedFields&&) noexcept = default;
    PreparedFields& operator=(PreparedFields&&) noexcept = default;
};

class ClassFields {
public:
    static ClassFields& Instance();

    template <class T, class V> ClassFields& Add(std::string name, V T::*member)
    {
        ClassFieldTable& table = m_Tables[std::type_index(typeid(T))];
        for (const DataField& f : table.fields)
            if (f.name == name)
                return *this;
        ++m_Revision;
        table.fields.push_back(DataField { std::move(name),
            [member](Object& o, const nlohmann::json& j) { return ReadJsonValue(j, static_cast<T&>(o).*member); },
            [member](const Object& o) { return WriteJsonValue(static_cast<const T&>(o).*member); },
            [member](Object& o, const FieldStore::Value& v) { return ReadFieldValue(v, static_cast<T&>(o).*member); } });
        return *this;
    }

    template <class T> ClassFields& SetCopy(std::function<void(const T& from, T& to)> copy)
    {
        ++m_Revision;
        m_Tables[std::type_index(typeid(T))].copy
            = [copy](const Object& from, Object& to) { copy(static_cast<const T&>(from), static_cast<T&>(to)); };
        return *this;
    }

    const ClassFieldTable* Find(std::type_index type) const;

    // Reads the fields of info's class and its bases (bases first) from an object of field values.
    // Missing keys keep the default, unknown keys are ignored, a wrong type is logged and skipped.
    void Read(const ClassInfo& info, Object& instance, const nlohmann::json& values, std::string_view context) const;
    // Read, in two steps: the matching is made once per values object (and again only when the
    // values or the field tables changed), the reading per instance, with the same logged errors.
    void ReadPrepared(const ClassInfo& info, Object& instance, const nlohmann::json& values, PreparedFields& prepared,
        std::string_view context) const;
    // Keeps in store the match of a class's fields to the members of the object at index, for every
    // read of these values: found[i] is the slot of the value of fields[i] (FieldsOf(info) as it is
    // now; for a repeated key its last value), 0 when the object has no member of that name.
    PackedFields MatchFields(FieldStore& store, uint32_t object, std::span<const DataField* const> fields,
        std::span<const uint32_t> found) const;
    // The fields of info's class and its bases in reading order; valid until the tables change.
    const std::vector<const DataField*>& FieldsOf(const ClassInfo& info) const;
    // ReadPrepared over stored values; the matches are made again only when the field tables changed.
    void ReadPrepared(const ClassInfo& info, Object& instance, const PackedFields& values, PreparedFields& prepared,
        std::string_view context) const;
    // Reads the count stored values matched from first on (made by MatchFields at Revision()).
    void ReadMatched(const ClassInfo& info, Object& instance, const FieldStore& store, uint32_t first, uint32_t count,
        std::string_view context) const;
    // Changes whenever a field table does.
    uint64_t Revision() const { return m_Revision; }
    // Writes every declared field of info's class and its bases.
    nlohmann::json Write(const ClassInfo& info, const Object& instance) const;
    // Copies from one instance to another of the same class: fields, then every copy hook.
    void Copy(const ClassInfo& info, const Object& from, Object& to) const;

private:
    void Prepare(const ClassInfo& info, const nlohmann::json& values, PreparedFields& prepared) const;
    void Prepare(const ClassInfo& info, const PackedFields& values, PreparedFields& prepared) const;
    bool ReadOne(const ClassInfo& info, Object& instance, const DataField& field, const FieldStore::Value& value,
        std::string_view context) const;
    void ReadEntries(const ClassInfo& info, Object& instance, const PreparedFields& prepared,
        std::string_view context) const;

    // The fields of a class and its bases in reading order, kept per class while the tables and the
    // class's bases stay as they were.
    struct FlatFields {
        std::vector<const ClassInfo*> chain;
        std::vector<const DataField*> fields;
        uint64_t revision = 0;
    };

    std::unordered_map<std::type_index, ClassFieldTable> m_Tables;
    mutable std::unordered_map<const ClassInfo*, FlatFields> m_Flat;
    mutable std::array<std::pair<const ClassInfo*, FlatFields*>, 4> m_Recent {};
    mutable size_t m_NextRecent = 0;
    mutable std::vector<uint32_t> m_Found; // scratch of MatchFields (main thread only)
    uint64_t m_Revision = 1;
};

} // namespace engine

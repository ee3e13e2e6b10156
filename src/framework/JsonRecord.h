#pragma once
// Records that travel as JSON. A record declares its fields once, in declaration order:
//   struct QViewModuleData {
//       std::string module;
//       std::string present;
//       static constexpr auto JsonFields()
//       {
//           return std::tuple{JsonField("module", &QViewModuleData::module),
//                             JsonField("present", &QViewModuleData::present)};
//       }
//   };
// and a record that extends another adds `using JsonBase = Base;` (base fields come first).
// Reading is lenient and never throws: a missing key or null keeps the default, a wrong type is
// logged and keeps the default, unknown keys are ignored, a missing array reads as empty.
// Enumerations are integers on the wire; 3D vectors are objects with "x", "y", "z".

#include "engine/Log.h"
#include "engine/TypeName.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

template <class R, class M> struct JsonField {
    const char* name;
    M R::*member;
    constexpr JsonField(const char* n, M R::*m)
        : name(n)
        , member(m)
    {
    }
};

template <class R>
concept JsonRecordType = requires
{
    R::JsonFields();
};

namespace json_detail {

template <class T> struct IsVector : std::false_type {
};
template <class T> struct IsOptional : std::false_type {
};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {
};
template <class T> struct IsSharedPtr : std::false_type {
};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {
};

inline void LogWrongType(const std::string& path)
{
    engine::LogError("JSON field " + path + " has a wrong type; the default is kept.");
}

template <class T> bool ReadValue(const nlohmann::json& j, T& out, const std::string& path);

template <JsonRecordType R> void ReadFields(const nlohmann::json& j, R& record, const std::string& path)
{
    if constexpr (requires { typename R::JsonBase; })
        ReadFields<typename R::JsonBase>(j, static_cast<typename R::JsonBase&>(record), path);
    std::apply(
        [&](const auto&... field) {
            auto one = [&](const auto& f) {
                auto it = j.find(f.name);
                if (it == j.end() || it->is_null())
                    return;
                std::string fieldPath = path.empty() ? std::string(f.name) : path + "." + f.name;
                auto& member = record.*(f.member);
                std::remove_cvref_t<decltype(member)> value = member;
                if (ReadValue(*it, value, fieldPath))
                    member = std::move(value);
            };
            (one(field), ...);
            (void)one; // records without fields of their own
        },
        R::JsonFields());
}

// Reads j into out; false (logged, out unchanged) when j has the wrong type.
template <class T> bool ReadValue(const nlohmann::json& j, T& out, const std::string& path)
{
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean())
            return LogWrongType(path), false;
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw {};
        if (!ReadValue(j, raw, path))
            return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (j.is_number_unsigned()) {
            auto v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                return LogWrongType(path), false;
            out = static_cast<T>(v);
            return true;
        }
        if (j.is_number_integer()) {
            auto v = j.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<T>::max())
                    return LogWrongType(path), false;
            } else {
                if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
                    return LogWrongType(path), false;
            }
            out = static_cast<T>(v);
            return true;
        }
        // A whole number written as a float (1.0) reads as that integer when it fits.
        if (j.is_number_float()) {
            // Bounds that doubles hold exactly: [-2^digits, 2^digits) signed, [0, 2^digits) unsigned.
            // (double(max) of a 64-bit type rounds up to 2^63 or 2^64, which does not fit.)
            const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
            const double lowest = std::is_signed_v<T> ? -limit : 0.0;
            double v = j.get<double>();
            if (std::trunc(v) == v && v >= lowest && v < limit) {
                out = static_cast<T>(v);
                return true;
            }
        }
        return LogWrongType(path), false;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number())
            return LogWrongType(path), false;
        double v = j.get<double>();
        if (std::isfinite(v) && std::abs(v) > double(std::numeric_limits<T>::max()))
            return LogWrongType(path), false; // out of the type's range
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string())
            return LogWrongType(path), false;
        out = j.get_ref<const std::string&>();
        return true;
    } else if constexpr (std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec2>) {
        if (!j.is_object())
            return LogWrongType(path), false;
        // Each component reads like a float field: missing keeps 0, a wrong type keeps 0.
        T v { 0.0f };
        const char* names[] = { "x", "y", "z" };
        for (int i = 0; i < T::length(); ++i)
            if (auto it = j.find(names[i]); it != j.end() && !it->is_null())
                ReadValue(*it, v[i], path + "." + names[i]);
        out = v;
        return true;
    } else if constexpr (IsOptional<T>::value) {
        // Present (even empty) is told apart from absent, which never reaches here.
        typename T::value_type value {};
        if (out)
            value = *out;
        if (!ReadValue(j, value, path))
            return false;
        out = std::move(value);
        return true;
    } else if constexpr (IsSharedPtr<T>::value) {
        // A new object each read, so holders of the old one never see it change.
        auto value = std::make_shared<std::remove_const_t<typename T::element_type>>();
        if (out)
            *value = *out;
        if (!ReadValue(j, *value, path))
            return false;
        out = std::move(value);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array())
            return LogWrongType(path), false;
        T items;
        items.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type item {};
            // An element of the wrong type is left out; the others are kept.
            if (!j[i].is_null() && ReadValue(j[i], item, path + "[" + std::to_string(i) + "]"))
                items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (JsonRecordType<T>) {
        if (!j.is_object())
            return LogWrongType(path), false;
        T record {};
        ReadFields(j, record, path);
        out = std::move(record);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "type cannot be read from JSON");
    }
}

template <class T> nlohmann::ordered_json WriteValue(const T& value);

template <JsonRecordType R> void WriteFields(nlohmann::ordered_json& j, const R& record)
{
    if constexpr (requires { typename R::JsonBase; })
        WriteFields<typename R::JsonBase>(j, static_cast<const typename R::JsonBase&>(record));
    std::apply([&](const auto&... f) { ((j[f.name] = WriteValue(record.*(f.member))), ...); }, R::JsonFields());
}

template <class T> nlohmann::ordered_json WriteValue(const T& value)
{
    if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        // The shortest text that reads back to the same float (0.1f writes as 0.1).
        char buf[32];
        auto res = std::to_chars(buf, buf + sizeof buf, value);
        double shortest = 0.0;
        std::from_chars(buf, res.ptr, shortest);
        return shortest;
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        j["x"] = WriteValue(value.x);
        j["y"] = WriteValue(value.y);
        j["z"] = WriteValue(value.z);
        return j;
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        j["x"] = WriteValue(value.x);
        j["y"] = WriteValue(value.y);
        return j;
    } else if constexpr (IsOptional<T>::value) {
        return value ? WriteValue(*value) : nlohmann::ordered_json();
    } else if constexpr (IsSharedPtr<T>::value) {
        return value ? WriteValue(*value) : nlohmann::ordered_json();
    } else if constexpr (IsVector<T>::value) {
        nlohmann::ordered_json a = nlohmann::ordered_json::array();
        for (const auto& item : value)
            a.push_back(WriteValue(item));
        return a;
    } else if constexpr (JsonRecordType<T>) {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        WriteFields(j, value);
        return j;
    } else {
        return value;
    }
}

} // namespace json_detail

// Reads a record from parsed JSON; false (logged, out unchanged) when j is not an object.
template <JsonRecordType R> bool ReadJsonRecord(const nlohmann::json& j, R& out)
{
    return json_detail::ReadValue(j, out, engine::SimpleTypeName<R>());
}

// Reads a record from JSON text; false (logged, out unchanged) for malformed text or a document
// that is not an object.
template <JsonRecordType R> bool ParseJsonRecord(std::string_view text, R& out)
{
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        engine::LogError("Malformed JSON text for " + engine::SimpleTypeName<R>() + ".");
        return false;
    }
    return ReadJsonRecord(j, out);
}

// The record as JSON, fields in declaration order, base fields first.
template <JsonRecordType R> nlohmann::ordered_json WriteJsonRecord(const R& record)
{
    return json_detail::WriteValue(record);
}

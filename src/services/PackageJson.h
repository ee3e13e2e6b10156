#pragma once
// Package texts (prefabs, scenes) parsed with simdjson, with the nlohmann reader's verdicts: a text
// nested deeper than kMaxJsonDepth is refused with the same logged error, and any other text the
// fast parser refuses goes through nlohmann, so malformed input is judged exactly as before. Node
// readers walk either form through one small view (see NodeTree.cpp).

#include "NodeTree.h"

#include "engine/FieldStore.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace services {

class PackageJson {
public:
    // One value of the parsed text; valid while its document lives.
    class Value {
    public:
        bool IsObject() const;
        bool IsArray() const;
        bool IsString() const;
        // The member's value (the last one when a key repeats, as nlohmann keeps it).
        std::optional<Value> Find(std::string_view key) const;
        // Several members in one pass: found[i] is keys[i]'s value (the last one when a key repeats).
        void FindEach(std::span<const std::string_view> keys, std::span<std::optional<Value>> found) const;
        size_t Size() const; // array items or object members
        Value At(size_t index) const; // the index-th array item
        // A copy as nlohmann JSON (numbers typed as nlohmann parses them).
        nlohmann::json ToJson() const;
        std::string_view String() const; // empty unless IsString
        // A number as nlohmann converts it to double; false when not a number.
        bool Number(double& out) const;
        // Appends this value to store (typed as ToJson types it); returns its slot.
        uint32_t CopyInto(engine::FieldStore& store) const;
        // Calls f(key, value) with each object member, in text order.
        template <class F> void ForEachMember(F&& f) const
        {
            if (m_Slow) {
                if (m_Slow->is_object())
                    for (const auto& [key, item] : m_Slow->items()) {
                        Value v;
                        v.m_Slow = &item;
                        f(std::string_view(key), v);
                    }
                return;
            }
            simdjson::dom::object object;
            if (m_Element.get_object().get(object) != simdjson::SUCCESS)
                return;
            for (auto field : object) {
                Value v;
                v.m_Element = field.value;
                f(field.key, v);
            }
        }
        // Calls f with each array item until it returns false; false when stopped.
        template <class F> bool ForEachItem(F&& f) const
        {
            if (m_Slow) {
                if (m_Slow->is_array())
                    for (const nlohmann::json& item : *m_Slow) {
                        Value v;
                        v.m_Slow = &item;
                        if (!f(v))
                            return false;
                    }
                return true;
            }
            simdjson::dom::array array;
            if (m_Element.get_array().get(array) != simdjson::SUCCESS)
                return true;
            for (simdjson::dom::element item : array) {
                Value v;
                v.m_Element = item;
                if (!f(v))
                    return false;
            }
            return true;
        }

    private:
        friend class PackageJson;
        simdjson::dom::element m_Element;
        const nlohmann::json* m_Slow = nullptr; // set when the text went through nlohmann
    };

    PackageJson();
    ~PackageJson();
    PackageJson(const PackageJson&) = delete;
    PackageJson& operator=(const PackageJson&) = delete;

    // False (logged when nested too deep) when the text is not valid JSON.
    bool Parse(const std::string& text, const std::string& context);
    Value Root() const;

private:
    // Parsers are kept for the next texts (their buffers are as large as the texts they read).
    std::unique_ptr<simdjson::dom::parser> m_Parser;
    simdjson::dom::element m_Root;
    nlohmann::json m_Slow; // the text as nlohmann read it, when the fast parser refused it
    bool m_Fast = false;
};

// ReadNodeDesc for a package text: the same checks and logged errors as for nlohmann values.
bool ReadNodeDesc(
    const PackageJson::Value& j, NodeDesc& out, std::string_view context, size_t maxNodes = kMaxTreeNodes);

} // namespace services

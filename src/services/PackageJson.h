#pragma once
// Package texts (prefabs, scenes) parsed with simdjson, with the nlohmann reader's verdicts: a text
// nested deeper than kMaxJsonDepth is refused with the same logged error, and any other text the
// fast parser refuses goes through nlohmann, so malformed input is judged exactly as before. Node
// readers walk either form through one small view (see NodeTree.cpp).

#include "NodeTree.h"

#include "engine/FieldStore.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace services {

class PackageJson {
private:
    struct TapeCopy; // the readers that copy whole values

public:
    // Keys looked up together in one pass (Value::FindEach), told apart by length first: the keys
    // of one node object mostly differ in length, so a member costs one table read and one compare.
    class Keys {
    public:
        static constexpr size_t kMaxKeys = 8;
        template <size_t N> constexpr explicit Keys(const std::string_view (&keys)[N]) : m_Count(N)
        {
            static_assert(N > 0 && N <= kMaxKeys);
            for (int8_t& f : m_First)
                f = -1;
            for (size_t i = N; i-- > 0;) {
                m_Keys[i] = keys[i];
                for (size_t c = 0; c < keys[i].size() && c < 16; ++c)
                    m_Words[i][c / 8] |= uint64_t(uint8_t(keys[i][c])) << (8 * (c % 8));
                size_t slot = std::min(keys[i].size(), kLengths - 1); // the last slot holds every long key
                m_Next[i] = m_First[slot];
                m_First[slot] = int8_t(i);
            }
        }
        size_t Size() const { return m_Count; }
        std::string_view operator[](size_t i) const { return m_Keys[i]; }
        // The index of key among the keys, or -1.
        int IndexOf(std::string_view key) const
        {
            for (int i = m_First[std::min(key.size(), kLengths - 1)]; i >= 0; i = m_Next[size_t(i)])
                if (engine::SameKey(key, m_Keys[size_t(i)]))
                    return i;
            return -1;
        }

        // IndexOf for a key followed by at least 16 readable bytes (the parser's padded string
        // buffer): short keys are compared as two masked words.
        [[gnu::always_inline]] int IndexOfPadded(std::string_view key) const
        {
            const size_t length = key.size();
            if (length > 16)
                return IndexOf(key);
            int i = m_First[length];
            if (i < 0)
                return -1;
            uint64_t words[2];
            std::memcpy(words, key.data(), sizeof(words));
            words[0] &= kLow[length];
            words[1] &= kHigh[length];
            for (; i >= 0; i = m_Next[size_t(i)])
                if (words[0] == m_Words[i][0] && words[1] == m_Words[i][1])
                    return i;
            return -1;
        }

    private:
        static constexpr size_t kLengths = 24;
        // the bytes of each word that a key of a length (up to 16) covers
        static constexpr auto kLow = [] {
            std::array<uint64_t, 17> m {};
            for (size_t n = 0; n <= 16; ++n)
                m[n] = n >= 8 ? ~0ull : (1ull << (8 * n)) - 1;
            return m;
        }();
        static constexpr auto kHigh = [] {
            std::array<uint64_t, 17> m {};
            for (size_t n = 0; n <= 16; ++n)
                m[n] = n >= 16 ? ~0ull : n <= 8 ? 0 : (1ull << (8 * (n - 8))) - 1;
            return m;
        }();
        std::string_view m_Keys[kMaxKeys] {};
        uint64_t m_Words[kMaxKeys][2] {}; // the first 16 bytes of each key, zero after its end
        int8_t m_First[kLengths] {};
        int8_t m_Next[kMaxKeys] {};
        size_t m_Count = 0;
    };

    // The values of a key set that FindEach found, one per key. Only the found ones are written:
    // nothing is cleared ahead (readers make one per object, and most objects lack some keys).
    template <class V> class Found {
    public:
        static_assert(std::is_trivially_copyable_v<V> && std::is_trivially_destructible_v<V>);
        // keys[i]'s value, or null when the object has no such member
        const V* operator[](size_t i) const { return (m_Mask >> i) & 1u ? &m_Slots[i].value : nullptr; }
        void Set(size_t i, const V& v)
        {
            std::construct_at(&m_Slots[i].value, v);
            m_Mask |= 1u << i;
        }
        void Clear() { m_Mask = 0; }

    private:
        union Slot {
            Slot() {}
            V value;
        };
        Slot m_Slots[Keys::kMaxKeys];
        uint32_t m_Mask = 0;
    };

    // One value of the parsed text; valid while its document lives. A fast-parsed value reads the
    // parser's tape in place (simdjson's documented tape layout: a type byte and a payload per
    // word, numbers in the next word, strings as a length and bytes in the string buffer).
    class Value {
    public:
        bool IsObject() const { return m_Slow ? m_Slow->is_object() : Tag() == '{'; }
        bool IsArray() const { return m_Slow ? m_Slow->is_array() : Tag() == '['; }
        bool IsString() const { return m_Slow ? m_Slow->is_string() : Tag() == '"'; }
        // The member's value (the last one when a key repeats, as nlohmann keeps it).
        std::optional<Value> Find(std::string_view key) const;
        // Several members in one pass: found[i] is keys[i]'s value (the last one when a key repeats).
        void FindEach(const Keys& keys, Found<Value>& found) const;
        void FindEach(const Keys& keys, std::span<std::optional<Value>> found) const; // found[i] as above
        // array items or object members
        size_t Size() const
        {
            if (!m_Slow && (Tag() == '[' || Tag() == '{'))
                if (size_t count = size_t((m_Tape[m_Index] >> 32) & 0xFFFFFF); count < 0xFFFFFF)
                    return count;
            return SlowSize();
        }
        // Tape words this value spans (0 when read through nlohmann): a bound on the slots a copy
        // of it or of any of its parts takes in a FieldStore.
        size_t Extent() const { return m_Slow ? 0 : After() - m_Index; }
        Value At(size_t index) const; // the index-th array item
        // A copy as nlohmann JSON (numbers typed as nlohmann parses them).
        nlohmann::json ToJson() const;
        // empty unless IsString
        std::string_view String() const
        {
            if (m_Slow)
                return SlowString();
            return Tag() == '"' ? StringAt(m_Index) : std::string_view();
        }
        // A number as nlohmann converts it to double; false when not a number.
        bool Number(double& out) const
        {
            if (m_Slow)
                return SlowNumber(out);
            switch (Tag()) {
            case 'l':
                out = double(Word<int64_t>());
                return true;
            case 'u':
                out = double(Word<uint64_t>());
                return true;
            case 'd':
                out = Word<double>();
                return true;
            default:
                return false;
            }
        }
        // An array of exactly out.size() numbers, each as Number converts it; false otherwise.
        bool Numbers(std::span<double> out) const
        {
            if (m_Slow) {
                if (!m_Slow->is_array() || m_Slow->size() != out.size())
                    return false;
                for (size_t i = 0; i < out.size(); ++i) {
                    const nlohmann::json& item = (*m_Slow)[i];
                    if (!item.is_number())
                        return false;
                    out[i] = item.get<double>();
                }
                return true;
            }
            if (Tag() != '[' || size_t((m_Tape[m_Index] >> 32) & 0xFFFFFF) != out.size())
                return false;
            size_t at = m_Index + 1;
            for (double& d : out) {
                switch (TagAt(at)) {
                case 'l':
                    d = double(At(at, Fast()).Word<int64_t>());
                    break;
                case 'u':
                    d = double(At(at, Fast()).Word<uint64_t>());
                    break;
                case 'd':
                    d = At(at, Fast()).Word<double>();
                    break;
                default:
                    return false;
                }
                at += 2;
            }
            return true;
        }
        // A boolean; false when not one.
        bool Flag(bool& out) const
        {
            if (m_Slow) {
                if (!m_Slow->is_boolean())
                    return false;
                out = m_Slow->get<bool>();
                return true;
            }
            if (Tag() != 't' && Tag() != 'f')
                return false;
            out = Tag() == 't';
            return true;
        }
        // Appends this value to store (typed as ToJson types it); returns its slot. An object's
        // members are matched to fields on the way: found[i] is the slot of the last member named
        // as fields[i] (when no earlier field has that name), 0 when none.
        uint32_t CopyInto(engine::FieldStore& store, std::span<const engine::DataField* const> fields,
            std::span<uint32_t> found) const;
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
            if (Tag() != '{')
                return;
            for (size_t i = m_Index + 1; TagAt(i) != '}';) {
                Value v = At(i + 1, Fast());
                f(StringAt(i), v);
                i = v.After();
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
            if (Tag() != '[')
                return true;
            for (size_t i = m_Index + 1; TagAt(i) != ']';) {
                Value v = At(i, Fast());
                if (!f(v))
                    return false;
                i = v.After();
            }
            return true;
        }

    private:
        friend class PackageJson;
        friend struct PackageJson::TapeCopy;
        struct Tape {
            const uint64_t* words;
            const uint8_t* strings;
        };
        static Value At(size_t index, Tape tape)
        {
            Value v;
            v.m_Tape = tape.words;
            v.m_Strings = tape.strings;
            v.m_Index = index;
            return v;
        }
        Tape Fast() const { return { m_Tape, m_Strings }; }
        size_t SlowSize() const; // through nlohmann, or counted when the tape's count saturates
        std::string_view SlowString() const;
        bool SlowNumber(double& out) const;
        char TagAt(size_t index) const { return char(m_Tape[index] >> 56); }
        char Tag() const { return TagAt(m_Index); }
        // The tape index after this value (and its items).
        size_t After() const
        {
            switch (Tag()) {
            case '[':
            case '{':
                return size_t(uint32_t(m_Tape[m_Index]));
            case 'l':
            case 'u':
            case 'd':
                return m_Index + 2;
            default:
                return m_Index + 1;
            }
        }
        std::string_view StringAt(size_t index) const
        {
            size_t offset = size_t(m_Tape[index] & 0x00FFFFFFFFFFFFFFull);
            uint32_t length;
            std::memcpy(&length, m_Strings + offset, sizeof(length));
            return std::string_view(reinterpret_cast<const char*>(m_Strings + offset + sizeof(length)), length);
        }
        template <class T> T Word() const
        {
            T value;
            std::memcpy(&value, &m_Tape[m_Index + 1], sizeof(value));
            return value;
        }

        static constexpr uint64_t kNullTape[1] = { uint64_t('n') << 56 };
        const uint64_t* m_Tape = kNullTape; // a default value reads as null
        const uint8_t* m_Strings = nullptr;
        size_t m_Index = 0;
        const nlohmann::json* m_Slow = nullptr; // set when the text went through nlohmann
    };

    PackageJson();
    ~PackageJson();
    PackageJson(const PackageJson&) = delete;
    PackageJson& operator=(const PackageJson&) = delete;

    // False (logged when nested too deep) when the text is not valid JSON.
    bool Parse(const std::string& text, const std::string& context);
    bool Parse(const simdjson::padded_string& text, const std::string& context); // read in place
    Value Root() const;

private:
    bool Parse(std::string_view text, bool padded, const std::string& context);

    // Parsers are kept for the next texts (their buffers are as large as the texts they read).
    std::unique_ptr<simdjson::dom::parser> m_Parser;
    nlohmann::json m_Slow; // the text as nlohmann read it, when the fast parser refused it
    bool m_Fast = false;
};

// ReadNodeDesc for a package text: the same checks and logged errors as for nlohmann values.
bool ReadNodeDesc(
    const PackageJson::Value& j, NodeDesc& out, std::string_view context, size_t maxNodes = kMaxTreeNodes);
// The same into a NodeTable (out is left unchanged when it fails).
bool ReadNodeTable(
    const PackageJson::Value& j, NodeTable& out, std::string_view context, size_t maxNodes = kMaxTreeNodes);

} // namespace services

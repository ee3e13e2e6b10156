#pragma once
// Component field values of a whole loaded text in two flat buffers (value slots and characters),
// so a prefab of thousands of components holds them without an allocation per value. Values read
// by the nlohmann rules: numbers are typed as nlohmann parses them. Filled once, then read only.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DataField;

namespace detail {
template <size_t N> bool SameBytes(const char* a, const char* b)
{
    return std::memcmp(a, b, N) == 0; // a fixed length compiles to a few loads
}
} // namespace detail

// Equal texts, for the short keys of field and node objects: cheaper than a call to memcmp.
inline bool SameKey(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    const char* x = a.data();
    const char* y = b.data();
    switch (a.size()) {
    case 0:
        return true;
    case 1:
        return *x == *y;
    case 2:
        return detail::SameBytes<2>(x, y);
    case 3:
        return detail::SameBytes<3>(x, y);
    case 4:
        return detail::SameBytes<4>(x, y);
    case 5:
        return detail::SameBytes<5>(x, y);
    case 6:
        return detail::SameBytes<6>(x, y);
    case 7:
        return detail::SameBytes<7>(x, y);
    case 8:
        return detail::SameBytes<8>(x, y);
    case 9:
        return detail::SameBytes<9>(x, y);
    case 10:
        return detail::SameBytes<10>(x, y);
    case 11:
        return detail::SameBytes<11>(x, y);
    case 12:
        return detail::SameBytes<12>(x, y);
    default:
        return std::memcmp(x, y, a.size()) == 0;
    }
}

class FieldStore {
public:
    enum class Kind : uint8_t { Null, Bool, Integer, Unsigned, Float, String, Array, Object };

    // One value. An array's items and an object's members (a key slot, then its value) follow it;
    // `end` is the slot after the last of them.
    struct Slot {
        Kind kind = Kind::Null;
        uint32_t size = 0; // string bytes, array items or object members
        union {
            bool flag;
            int64_t integer;
            uint64_t unsignedInteger;
            double number;
            uint64_t offset; // a string's first character
            uint64_t end;
        };
        Slot() : end(0) {}
    };

    // A field of a class matched to its value when the text was read.
    struct Match {
        const DataField* field;
        uint32_t value;
    };

    // A read-only view of one value; valid while its store lives.
    class Value {
    public:
        Value(const FieldStore& store, uint32_t index) : m_Store(&store), m_Index(index) {}
        Kind GetKind() const { return Get().kind; }
        bool IsNumber() const { return GetKind() == Kind::Integer || GetKind() == Kind::Unsigned || GetKind() == Kind::Float; }
        bool Flag() const { return Get().flag; }
        int64_t Integer() const { return Get().integer; }
        uint64_t UnsignedInteger() const { return Get().unsignedInteger; }
        double Float() const { return Get().number; }
        // Any number as a double, as nlohmann converts it.
        double Number() const;
        std::string_view String() const
        {
            const Slot& s = Get();
            return s.kind == Kind::String ? std::string_view(m_Store->m_Chars.data() + s.offset, s.size)
                                          : std::string_view();
        }
        uint32_t Size() const { return Get().size; }
        // An array's first item (Size() > 0), and the value after this one among its siblings.
        Value First() const { return Value(*m_Store, m_Index + 1); }
        Value Next() const { return Value(*m_Store, m_Store->Next(m_Index)); }
        nlohmann::json ToJson() const;
        uint32_t Index() const { return m_Index; }

    private:
        const Slot& Get() const { return m_Store->m_Slots[m_Index]; }
        const FieldStore* m_Store;
        uint32_t m_Index;
    };

    Value At(uint32_t index) const { return Value(*this, index); }
    // Calls f(key, value) with each member of the object at index, in text order.
    template <class F> void ForEachMember(uint32_t index, F&& f) const
    {
        const Slot& object = m_Slots[index];
        uint32_t i = index + 1;
        for (uint32_t m = 0; m < object.size; ++m) {
            std::string_view key = At(i).String();
            uint32_t value = i + 1;
            f(key, At(value));
            i = Next(value);
        }
    }

    // Building: a value is pushed, then its items; an array or object is closed after its items.
    uint32_t Push(Kind kind)
    {
        m_Slots.emplace_back().kind = kind;
        return uint32_t(m_Slots.size() - 1);
    }
    uint32_t PushString(std::string_view s)
    {
        uint32_t index = Push(Kind::String);
        Slot& slot = m_Slots.back();
        slot.size = uint32_t(s.size());
        slot.offset = m_Chars.size();
        m_Chars.append(s);
        return index;
    }
    Slot& Back() { return m_Slots.back(); }
    void Close(uint32_t index, uint32_t size);
    uint32_t SlotCount() const { return uint32_t(m_Slots.size()); }

    std::vector<Match>& Matches() { return m_Matches; }
    const std::vector<Match>& Matches() const { return m_Matches; }

    // The slot after the value at index and its items.
    uint32_t Next(uint32_t index) const
    {
        const Slot& s = m_Slots[index];
        return s.kind == Kind::Array || s.kind == Kind::Object ? uint32_t(s.end) : index + 1;
    }

private:
    std::vector<Slot> m_Slots;
    std::string m_Chars;
    std::vector<Match> m_Matches;
};

} // namespace engine

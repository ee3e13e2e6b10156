#pragma once
// Component field values of a whole loaded text in two flat buffers (value slots and characters),
// so a prefab of thousands of components holds them without an allocation per value. Values read
// by the nlohmann rules: numbers are typed as nlohmann parses them. Filled once, then read only.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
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
[[gnu::always_inline]] inline bool SameKey(std::string_view a, std::string_view b)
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
    struct Free {
        void operator()(void* p) const { std::free(p); }
    };
    enum class Kind : uint8_t { Null, Bool, Integer, Unsigned, Float, String, Array, Object };

    // One value. An array's items and an object's members (a key slot, then its value) follow it;
    // `end` is the slot after the last of them.
    struct Slot {
        Kind kind;
        uint32_t size; // string bytes, array items or object members
        union {
            bool flag;
            int64_t integer;
            uint64_t unsignedInteger;
            double number;
            uint64_t offset; // a string's first character
            uint64_t end;
        };
    };
    static_assert(std::is_trivially_copyable_v<Slot>); // grown with memcpy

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
            return s.kind == Kind::String ? std::string_view(m_Store->m_Chars.get() + s.offset, s.size)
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
        if (m_Count == m_SlotRoom)
            GrowSlots(1);
        return PushReserved(kind);
    }
    uint32_t PushString(std::string_view s)
    {
        if (m_Count == m_SlotRoom)
            GrowSlots(1);
        return PushStringReserved(s);
    }
    // Room for n more slots: the next n pushes may be the Reserved ones, which skip the check.
    void ReserveSlots(size_t n)
    {
        if (m_SlotRoom - m_Count < n)
            GrowSlots(n);
    }
    uint32_t PushReserved(Kind kind)
    {
        Slot& slot = m_Slots[m_Count];
        slot.kind = kind;
        slot.size = 0;
        slot.end = 0;
        return m_Count++;
    }
    uint32_t PushStringReserved(std::string_view s)
    {
        const uint32_t index = PushReserved(Kind::String);
        Slot& slot = m_Slots[index];
        slot.size = uint32_t(s.size());
        slot.offset = m_CharCount;
        ReserveChars(s.size() + 16); // the room after the last character that padded copies keep
        std::memcpy(m_Chars.get() + m_CharCount, s.data(), s.size());
        m_CharCount += s.size();
        return index;
    }
    Slot& Back() { return m_Slots[m_Count - 1]; }
    void Close(uint32_t index, uint32_t size);
    uint32_t SlotCount() const { return m_Count; }
    // Room for slots more slots and chars more characters, made at once when a text's size bounds
    // what it can add; Shrink gives back what was not used.
    void Reserve(size_t slots, size_t chars);
    void Shrink();

    // Bulk filling, for readers that copy many values without a call per value: slots made room
    // for by ReserveSlots are written through RawSlots() and then counted with SetSlotCount;
    // characters alike (ReserveChars makes room).
    Slot* RawSlots() { return m_Slots.get(); }
    void SetSlotCount(uint32_t count) { m_Count = count; }
    char* RawChars() { return m_Chars.get(); }
    size_t CharCount() const { return m_CharCount; }
    size_t CharRoom() const { return m_CharRoom; }
    void SetCharCount(size_t count) { m_CharCount = count; }
    void ReserveChars(size_t n)
    {
        if (m_CharRoom - m_CharCount < n)
            GrowChars(n);
    }

    std::vector<Match>& Matches() { return m_Matches; }
    const std::vector<Match>& Matches() const { return m_Matches; }

    // The slot after the value at index and its items.
    uint32_t Next(uint32_t index) const
    {
        const Slot& s = m_Slots[index];
        return s.kind == Kind::Array || s.kind == Kind::Object ? uint32_t(s.end) : index + 1;
    }

private:
    friend class FieldStoreRef;
    void GrowSlots(size_t n);
    void GrowChars(size_t n);

    // Both buffers are used up to their counts; what lies after is room to grow, left unwritten.
    // They grow and shrink with realloc, which often keeps a block where it is.
    std::unique_ptr<Slot[], Free> m_Slots;
    uint32_t m_Count = 0;
    size_t m_SlotRoom = 0;
    std::unique_ptr<char[], Free> m_Chars;
    size_t m_CharCount = 0;
    size_t m_CharRoom = 0;
    std::vector<Match> m_Matches;
    uint32_t m_Refs = 0; // FieldStoreRef owners
};

// Shared ownership of a store, as the descriptions made from one text share it. Main thread only,
// so the count is a plain integer (a shared_ptr pays an atomic operation per description).
class FieldStoreRef {
public:
    FieldStoreRef() = default;
    static FieldStoreRef Make()
    {
        FieldStoreRef ref;
        ref.m_Store = new FieldStore();
        ref.m_Store->m_Refs = 1;
        return ref;
    }
    FieldStoreRef(const FieldStoreRef& other) : m_Store(other.m_Store)
    {
        if (m_Store)
            ++m_Store->m_Refs;
    }
    FieldStoreRef(FieldStoreRef&& other) noexcept : m_Store(other.m_Store) { other.m_Store = nullptr; }
    FieldStoreRef& operator=(FieldStoreRef other) noexcept
    {
        std::swap(m_Store, other.m_Store);
        return *this;
    }
    ~FieldStoreRef()
    {
        if (m_Store && --m_Store->m_Refs == 0)
            delete m_Store;
    }
    FieldStore* get() const { return m_Store; }
    FieldStore& operator*() const { return *m_Store; }
    FieldStore* operator->() const { return m_Store; }
    explicit operator bool() const { return m_Store != nullptr; }

private:
    FieldStore* m_Store = nullptr;
};

} // namespace engine

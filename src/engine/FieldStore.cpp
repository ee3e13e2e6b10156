/*
 * Reads stored values back as numbers or JSON and manages the room of the slot and character
 * buffers. Slots refer to each other and to characters by index, so a buffer may move when
 * resized, but pointers, references and string views into it do not survive that.
 */
#include "FieldStore.h"

#include <algorithm>
#include <new>

namespace engine {

double FieldStore::Value::Number() const
{
    const Slot& s = Get();
    switch (s.kind) {
    case Kind::Integer:
        return double(s.integer);
    case Kind::Unsigned:
        return double(s.unsignedInteger);
    case Kind::Float:
        return s.number;
    default:
        return 0.0;
    }
}

nlohmann::json FieldStore::Value::ToJson() const
{
    const Slot& s = Get();
    switch (s.kind) {
    case Kind::Bool:
        return nlohmann::json(s.flag);
    case Kind::Integer:
        return nlohmann::json(s.integer);
    case Kind::Unsigned:
        return nlohmann::json(s.unsignedInteger);
    case Kind::Float:
        return nlohmann::json(s.number);
    case Kind::String:
        return nlohmann::json(std::string(String()));
    case Kind::Array: {
        nlohmann::json out = nlohmann::json::array();
        out.get_ref<nlohmann::json::array_t&>().reserve(s.size);
        // Items are not evenly spaced, as Next skips nested ones: for [1,[2,3],4] at slot 0 they
        // start at slots 1, 2 and 5.
        for (uint32_t i = m_Index + 1, n = 0; n < s.size; ++n, i = m_Store->Next(i))
            out.push_back(Value(*m_Store, i).ToJson());
        return out;
    }
    case Kind::Object: {
        nlohmann::json out = nlohmann::json::object();
        // a repeated key keeps its last value, as nlohmann keeps it
        m_Store->ForEachMember(m_Index, [&](std::string_view key, const Value& v) { out[std::string(key)] = v.ToJson(); });
        return out;
    }
    case Kind::Null:
    default:
        return nlohmann::json();
    }
}

void FieldStore::Close(uint32_t index, uint32_t size)
{
    // Call this right after the last item is pushed, since m_Count is then the slot that Next must
    // jump to.
    m_Slots[index].size = size;
    m_Slots[index].end = m_Count;
}

namespace {
// realloc for a buffer of trivially copyable items; throws as new does when memory runs out.
template <class T> void Resize(std::unique_ptr<T[], FieldStore::Free>& buffer, size_t count)
{
    // At least one item is asked for, because realloc to zero bytes may return null, which would
    // read as a failure.
    void* p = std::realloc(buffer.get(), std::max<size_t>(count, 1) * sizeof(T));
    if (!p)
        throw std::bad_alloc();
    // The old pointer is already given up to realloc, so it is released rather than freed again.
    // On failure the buffer still owns its block.
    buffer.release();
    buffer.reset(static_cast<T*>(p));
}
} // namespace

void FieldStore::GrowSlots(size_t n)
{
    // Doubling keeps repeated pushes cheap: a full 64 slots needing one more become 128.
    const size_t room = std::max<size_t>({ m_Count + n, m_SlotRoom * 2, 64 });
    Resize(m_Slots, room);
    m_SlotRoom = room;
}

void FieldStore::GrowChars(size_t n)
{
    const size_t room = std::max<size_t>({ m_CharCount + n, m_CharRoom * 2, 256 });
    Resize(m_Chars, room);
    m_CharRoom = room;
}

void FieldStore::Reserve(size_t slots, size_t chars)
{
    // Grows to exactly what is asked, without doubling.
    if (m_SlotRoom - m_Count < slots) {
        Resize(m_Slots, m_Count + slots);
        m_SlotRoom = m_Count + slots;
    }
    if (m_CharRoom - m_CharCount < chars) {
        Resize(m_Chars, m_CharCount + chars);
        m_CharRoom = m_CharCount + chars;
    }
}

void FieldStore::Shrink()
{
    if (m_SlotRoom > m_Count) {
        Resize(m_Slots, m_Count);
        // Matches the one-item minimum in Resize.
        m_SlotRoom = std::max<size_t>(m_Count, 1);
    }
    // a padded string copy may write up to 16 characters past the last
    if (m_CharRoom > m_CharCount + 16) {
        Resize(m_Chars, m_CharCount + 16);
        m_CharRoom = m_CharCount + 16;
    }
    if (m_Matches.capacity() > 2 * m_Matches.size())
        m_Matches.shrink_to_fit();
}

} // namespace engine

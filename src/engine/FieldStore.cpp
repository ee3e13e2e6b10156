#include "FieldStore.h"

#include <algorithm>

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
    m_Slots[index].size = size;
    m_Slots[index].end = m_Count;
}

void FieldStore::GrowSlots(size_t n)
{
    const size_t room = std::max<size_t>({ m_Count + n, m_SlotRoom * 2, 64 });
    auto slots = std::make_unique_for_overwrite<Slot[]>(room);
    if (m_Count)
        std::memcpy(slots.get(), m_Slots.get(), m_Count * sizeof(Slot));
    m_Slots = std::move(slots);
    m_SlotRoom = room;
}

void FieldStore::GrowChars(size_t n)
{
    const size_t room = std::max<size_t>({ m_CharCount + n, m_CharRoom * 2, 256 });
    auto chars = std::make_unique_for_overwrite<char[]>(room);
    if (m_CharCount)
        std::memcpy(chars.get(), m_Chars.get(), m_CharCount);
    m_Chars = std::move(chars);
    m_CharRoom = room;
}

} // namespace engine

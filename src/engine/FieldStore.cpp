#include "FieldStore.h"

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

std::string_view FieldStore::Value::String() const
{
    const Slot& s = Get();
    if (s.kind != Kind::String)
        return {};
    return std::string_view(m_Store->m_Chars).substr(size_t(s.offset), s.size);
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

uint32_t FieldStore::Push(Kind kind)
{
    m_Slots.emplace_back();
    m_Slots.back().kind = kind;
    return uint32_t(m_Slots.size() - 1);
}

uint32_t FieldStore::PushString(std::string_view s)
{
    uint32_t index = Push(Kind::String);
    Slot& slot = m_Slots.back();
    slot.size = uint32_t(s.size());
    slot.offset = m_Chars.size();
    m_Chars.append(s);
    return index;
}

void FieldStore::Close(uint32_t index, uint32_t size)
{
    m_Slots[index].size = size;
    m_Slots[index].end = m_Slots.size();
}

} // namespace engine

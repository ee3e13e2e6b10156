#include "PackageJson.h"

#include "NodeTree.h"

#include "engine/Log.h"

namespace services {

using simdjson::dom::element_type;

bool PackageJson::Value::IsObject() const
{
    return m_Slow ? m_Slow->is_object() : m_Element.type() == element_type::OBJECT;
}

bool PackageJson::Value::IsArray() const
{
    return m_Slow ? m_Slow->is_array() : m_Element.type() == element_type::ARRAY;
}

bool PackageJson::Value::IsString() const
{
    return m_Slow ? m_Slow->is_string() : m_Element.type() == element_type::STRING;
}

std::optional<PackageJson::Value> PackageJson::Value::Find(std::string_view key) const
{
    if (m_Slow) {
        if (!m_Slow->is_object())
            return std::nullopt;
        auto it = m_Slow->find(key);
        if (it == m_Slow->end())
            return std::nullopt;
        Value v;
        v.m_Slow = &*it;
        return v;
    }
    simdjson::dom::object object;
    if (m_Element.get_object().get(object) != simdjson::SUCCESS)
        return std::nullopt;
    std::optional<Value> found;
    for (auto field : object)
        if (field.key == key) {
            found.emplace();
            found->m_Element = field.value;
        }
    return found;
}

void PackageJson::Value::FindEach(std::span<const std::string_view> keys, std::span<std::optional<Value>> found) const
{
    if (m_Slow) {
        for (size_t i = 0; i < keys.size(); ++i)
            found[i] = Find(keys[i]);
        return;
    }
    for (auto& f : found)
        f.reset();
    simdjson::dom::object object;
    if (m_Element.get_object().get(object) != simdjson::SUCCESS)
        return;
    for (auto field : object)
        for (size_t i = 0; i < keys.size(); ++i)
            if (engine::SameKey(field.key, keys[i])) {
                found[i].emplace();
                found[i]->m_Element = field.value;
                break;
            }
}

size_t PackageJson::Value::Size() const
{
    if (m_Slow)
        return m_Slow->is_structured() ? m_Slow->size() : 0;
    if (simdjson::dom::array array; m_Element.get_array().get(array) == simdjson::SUCCESS)
        return array.size();
    if (simdjson::dom::object object; m_Element.get_object().get(object) == simdjson::SUCCESS)
        return object.size();
    return 0;
}

PackageJson::Value PackageJson::Value::At(size_t index) const
{
    Value v;
    if (m_Slow) {
        v.m_Slow = &(*m_Slow)[index];
        return v;
    }
    simdjson::dom::array array;
    if (m_Element.get_array().get(array) == simdjson::SUCCESS)
        if (array.at(index).get(v.m_Element) != simdjson::SUCCESS)
            v.m_Element = {};
    return v;
}

std::string_view PackageJson::Value::String() const
{
    if (m_Slow)
        return m_Slow->is_string() ? std::string_view(m_Slow->get_ref<const std::string&>()) : std::string_view();
    std::string_view s;
    return m_Element.get_string().get(s) == simdjson::SUCCESS ? s : std::string_view();
}

bool PackageJson::Value::Number(double& out) const
{
    if (m_Slow) {
        if (!m_Slow->is_number())
            return false;
        out = m_Slow->get<double>();
        return true;
    }
    switch (m_Element.type()) {
    case element_type::INT64:
        out = double(int64_t(m_Element));
        return true;
    case element_type::UINT64:
        out = double(uint64_t(m_Element));
        return true;
    case element_type::DOUBLE:
        out = double(m_Element);
        return true;
    default:
        return false;
    }
}

namespace {
nlohmann::json Convert(const simdjson::dom::element& e)
{
    switch (e.type()) {
    case element_type::OBJECT: {
        nlohmann::json out = nlohmann::json::object();
        for (auto field : simdjson::dom::object(e))
            out[std::string(field.key)] = Convert(field.value); // a repeated key keeps the last value
        return out;
    }
    case element_type::ARRAY: {
        nlohmann::json out = nlohmann::json::array();
        simdjson::dom::array array(e);
        out.get_ref<nlohmann::json::array_t&>().reserve(array.size());
        for (simdjson::dom::element item : array)
            out.push_back(Convert(item));
        return out;
    }
    case element_type::INT64: {
        int64_t n = int64_t(e);
        // nlohmann reads non-negative integers as unsigned
        return n >= 0 ? nlohmann::json(uint64_t(n)) : nlohmann::json(n);
    }
    case element_type::UINT64:
        return nlohmann::json(uint64_t(e));
    case element_type::DOUBLE:
        return nlohmann::json(double(e));
    case element_type::STRING:
        return nlohmann::json(std::string(std::string_view(e)));
    case element_type::BOOL:
        return nlohmann::json(bool(e));
    case element_type::NULL_VALUE:
    default:
        return nlohmann::json();
    }
}
} // namespace

namespace {
using Kind = engine::FieldStore::Kind;

uint32_t CopyElement(const simdjson::dom::element& e, engine::FieldStore& store)
{
    switch (e.type()) {
    case element_type::OBJECT: {
        uint32_t index = store.Push(Kind::Object);
        uint32_t members = 0;
        for (auto field : simdjson::dom::object(e)) {
            store.PushString(field.key);
            CopyElement(field.value, store);
            ++members;
        }
        store.Close(index, members);
        return index;
    }
    case element_type::ARRAY: {
        uint32_t index = store.Push(Kind::Array);
        uint32_t items = 0;
        for (simdjson::dom::element item : simdjson::dom::array(e)) {
            CopyElement(item, store);
            ++items;
        }
        store.Close(index, items);
        return index;
    }
    case element_type::INT64: {
        int64_t n = int64_t(e);
        // nlohmann reads non-negative integers as unsigned
        uint32_t index = store.Push(n >= 0 ? Kind::Unsigned : Kind::Integer);
        store.Back().integer = n;
        return index;
    }
    case element_type::UINT64: {
        uint32_t index = store.Push(Kind::Unsigned);
        store.Back().unsignedInteger = uint64_t(e);
        return index;
    }
    case element_type::DOUBLE: {
        uint32_t index = store.Push(Kind::Float);
        store.Back().number = double(e);
        return index;
    }
    case element_type::STRING:
        return store.PushString(std::string_view(e));
    case element_type::BOOL: {
        uint32_t index = store.Push(Kind::Bool);
        store.Back().flag = bool(e);
        return index;
    }
    case element_type::NULL_VALUE:
    default:
        return store.Push(Kind::Null);
    }
}

uint32_t CopyJson(const nlohmann::json& j, engine::FieldStore& store)
{
    switch (j.type()) {
    case nlohmann::json::value_t::object: {
        uint32_t index = store.Push(Kind::Object);
        for (const auto& [key, item] : j.items()) {
            store.PushString(key);
            CopyJson(item, store);
        }
        store.Close(index, uint32_t(j.size()));
        return index;
    }
    case nlohmann::json::value_t::array: {
        uint32_t index = store.Push(Kind::Array);
        for (const nlohmann::json& item : j)
            CopyJson(item, store);
        store.Close(index, uint32_t(j.size()));
        return index;
    }
    case nlohmann::json::value_t::number_integer: {
        uint32_t index = store.Push(Kind::Integer);
        store.Back().integer = j.get<int64_t>();
        return index;
    }
    case nlohmann::json::value_t::number_unsigned: {
        uint32_t index = store.Push(Kind::Unsigned);
        store.Back().unsignedInteger = j.get<uint64_t>();
        return index;
    }
    case nlohmann::json::value_t::number_float: {
        uint32_t index = store.Push(Kind::Float);
        store.Back().number = j.get<double>();
        return index;
    }
    case nlohmann::json::value_t::string:
        return store.PushString(j.get_ref<const std::string&>());
    case nlohmann::json::value_t::boolean: {
        uint32_t index = store.Push(Kind::Bool);
        store.Back().flag = j.get<bool>();
        return index;
    }
    default:
        return store.Push(Kind::Null);
    }
}
} // namespace

uint32_t PackageJson::Value::CopyInto(engine::FieldStore& store) const
{
    return m_Slow ? CopyJson(*m_Slow, store) : CopyElement(m_Element, store);
}

nlohmann::json PackageJson::Value::ToJson() const
{
    if (m_Slow)
        return *m_Slow;
    return Convert(m_Element);
}

namespace {
// Main thread only. Parsers with buffers beyond the cap are let go rather than kept.
constexpr size_t kKeptParsers = 2;
constexpr size_t kKeptParserBytes = 64u << 20;
std::vector<std::unique_ptr<simdjson::dom::parser>>& Spare()
{
    static std::vector<std::unique_ptr<simdjson::dom::parser>> s_Spare;
    return s_Spare;
}
} // namespace

PackageJson::PackageJson()
{
    auto& spare = Spare();
    if (spare.empty())
        m_Parser = std::make_unique<simdjson::dom::parser>();
    else {
        m_Parser = std::move(spare.back());
        spare.pop_back();
    }
}

PackageJson::~PackageJson()
{
    auto& spare = Spare();
    if (m_Parser && spare.size() < kKeptParsers && m_Parser->capacity() <= kKeptParserBytes)
        spare.push_back(std::move(m_Parser));
}

bool PackageJson::Parse(const std::string& text, const std::string& context)
{
    m_Fast = false;
    m_Slow = nlohmann::json();
    simdjson::error_code error = simdjson::SUCCESS;
    if (m_Parser->capacity() < text.size() || m_Parser->max_depth() != kMaxJsonDepth)
        error = m_Parser->allocate(text.size(), kMaxJsonDepth);
    if (!error)
        error = m_Parser->parse(text).get(m_Root); // read in place when the text has room after it
    if (!error) {
        m_Fast = true;
        return true;
    }
    if (error == simdjson::DEPTH_ERROR) {
        engine::LogError(context + " is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels.");
        return false;
    }
    // Anything else the fast parser refuses is judged by nlohmann, as every other text is.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded())
        return false;
    if (!JsonDepthWithin(j, kMaxJsonDepth)) {
        engine::LogError(context + " is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels.");
        return false;
    }
    m_Slow = std::move(j);
    return true;
}

PackageJson::Value PackageJson::Root() const
{
    Value v;
    if (m_Fast)
        v.m_Element = m_Root;
    else
        v.m_Slow = &m_Slow;
    return v;
}

} // namespace services

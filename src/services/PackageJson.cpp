#include "PackageJson.h"

#include "NodeTree.h"

#include "engine/Log.h"

namespace services {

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
    std::optional<Value> found;
    ForEachMember([&](std::string_view k, const Value& v) {
        if (k == key)
            found = v;
    });
    return found;
}

void PackageJson::Value::FindEach(const Keys& keys, std::span<std::optional<Value>> found) const
{
    Found<Value> each;
    FindEach(keys, each);
    for (size_t i = 0; i < keys.Size(); ++i)
        found[i] = each[i] ? std::optional<Value>(*each[i]) : std::nullopt;
}

void PackageJson::Value::FindEach(const Keys& keys, Found<Value>& found) const
{
    found.Clear();
    if (m_Slow) {
        for (size_t i = 0; i < keys.Size(); ++i)
            if (std::optional<Value> v = Find(keys[i]))
                found.Set(i, *v);
        return;
    }
    if (Tag() != '{')
        return;
    const Tape tape = Fast();
    const size_t close = size_t(uint32_t(m_Tape[m_Index])) - 1;
    for (size_t i = m_Index + 1; i < close;) {
        // The tape and the string buffer are read front to back, a node after another: asking
        // for what comes next hides the memory's latency once they outgrow the caches.
        const uint64_t keyWord = m_Tape[i];
        __builtin_prefetch(m_Tape + i + 96);
        __builtin_prefetch(m_Strings + (keyWord & 0x00FFFFFFFFFFFFFFull) + 512);
        // Keys sit in the parser's string buffer, which has padding after its end.
        const int k = keys.IndexOfPadded(StringAt(i));
        const size_t value = i + 1;
        if (k >= 0)
            found.Set(size_t(k), At(value, tape)); // a repeated key: the last one stays
        const uint64_t word = m_Tape[value];
        const char tag = char(word >> 56);
        i = tag == '{' || tag == '[' ? size_t(uint32_t(word)) : value + 1 + (tag == 'l' || tag == 'u' || tag == 'd');
    }
}

size_t PackageJson::Value::SlowSize() const
{
    if (m_Slow)
        return m_Slow->is_structured() ? m_Slow->size() : 0;
    char tag = Tag();
    if (tag != '[' && tag != '{')
        return 0;
    size_t count = size_t((m_Tape[m_Index] >> 32) & 0xFFFFFF);
    if (count < 0xFFFFFF)
        return count;
    count = 0; // the count saturates: counted item by item
    if (tag == '[')
        ForEachItem([&](const Value&) { return ++count, true; });
    else
        ForEachMember([&](std::string_view, const Value&) { ++count; });
    return count;
}

PackageJson::Value PackageJson::Value::At(size_t index) const
{
    Value v;
    if (m_Slow) {
        v.m_Slow = &(*m_Slow)[index];
        return v;
    }
    size_t i = 0;
    ForEachItem([&](const Value& item) {
        if (i++ != index)
            return true;
        v = item;
        return false;
    });
    return v;
}

std::string_view PackageJson::Value::SlowString() const
{
    return m_Slow->is_string() ? std::string_view(m_Slow->get_ref<const std::string&>()) : std::string_view();
}

bool PackageJson::Value::SlowNumber(double& out) const
{
    if (!m_Slow->is_number())
        return false;
    out = m_Slow->get<double>();
    return true;
}

namespace {
// The first of fields named key, or -1.
[[gnu::always_inline]] inline int FieldNamed(std::span<const engine::DataField* const> fields, std::string_view key)
{
    for (size_t f = 0; f < fields.size(); ++f)
        if (engine::SameKey(key, fields[f]->name))
            return int(f);
    return -1;
}
} // namespace

// The tape readers that need the private layout.
struct PackageJson::TapeCopy {
    using Kind = engine::FieldStore::Kind;
    using Tape = Value::Tape;

    static nlohmann::json Convert(const Value& e)
    {
        switch (e.Tag()) {
        case '{': {
            nlohmann::json out = nlohmann::json::object();
            e.ForEachMember([&](std::string_view key, const Value& v) {
                out[std::string(key)] = Convert(v); // a repeated key keeps the last value
            });
            return out;
        }
        case '[': {
            nlohmann::json out = nlohmann::json::array();
            out.get_ref<nlohmann::json::array_t&>().reserve(e.Size());
            e.ForEachItem([&](const Value& item) {
                out.push_back(Convert(item));
                return true;
            });
            return out;
        }
        case 'l': {
            int64_t n = e.Word<int64_t>();
            // nlohmann reads non-negative integers as unsigned
            return n >= 0 ? nlohmann::json(uint64_t(n)) : nlohmann::json(n);
        }
        case 'u':
            return nlohmann::json(e.Word<uint64_t>());
        case 'd':
            return nlohmann::json(e.Word<double>());
        case '"':
            return nlohmann::json(std::string(e.StringAt(e.m_Index)));
        case 't':
            return nlohmann::json(true);
        case 'f':
            return nlohmann::json(false);
        case 'n':
        default:
            return nlohmann::json();
        }
    }

    // The store's buffers while a value is copied, kept apart from the store's members, which
    // every character copy could alias.
    struct Writer {
        using Slot = engine::FieldStore::Slot;
        engine::FieldStore* store;
        Slot* slots;
        uint32_t count;
        char* chars;
        size_t charCount;
        size_t charRoom;

        explicit Writer(engine::FieldStore& s)
            : store(&s), slots(s.RawSlots()), count(s.SlotCount()), chars(s.RawChars()), charCount(s.CharCount()),
              charRoom(s.CharRoom())
        {
        }
        void Done() const
        {
            store->SetSlotCount(count);
            store->SetCharCount(charCount);
        }
        Slot& Push(Kind kind)
        {
            Slot& slot = slots[count++];
            slot.kind = kind;
            slot.size = 0;
            slot.end = 0;
            return slot;
        }
        // A string as the parser stores it (a 4-byte length, then the bytes, in a padded buffer):
        // a short one is copied as one block.
        void PushStored(const uint8_t* stored)
        {
            uint32_t length;
            std::memcpy(&length, stored, sizeof(length));
            Slot& slot = Push(Kind::String);
            slot.size = length;
            slot.offset = charCount;
            if (charRoom - charCount < size_t(length) + 16) {
                store->SetCharCount(charCount);
                store->ReserveChars(size_t(length) + 16);
                chars = store->RawChars();
                charRoom = store->CharRoom();
            }
            if (length <= 16)
                std::memcpy(chars + charCount, stored + 4, 16);
            else
                std::memcpy(chars + charCount, stored + 4, length);
            charCount += length;
        }
    };

    static constexpr uint64_t kPayload = 0x00FFFFFFFFFFFFFFull;

    // The value at tape[i] (with its items), into slots reserved for it; returns the tape index
    // after it.
    [[gnu::always_inline]] static size_t CopyItem(const Tape tape, size_t i, Writer& w)
    {
        const uint64_t word = tape.words[i];
        switch (char(word >> 56)) {
        case '{':
        case '[':
            CopyContainer(tape, i, w, {}, nullptr);
            return size_t(uint32_t(word));
        case '"':
            // strings sit in the parser's string buffer, which has padding after its end
            w.PushStored(tape.strings + (word & kPayload));
            return i + 1;
        case 'l': {
            int64_t n;
            std::memcpy(&n, &tape.words[i + 1], sizeof(n));
            // nlohmann reads non-negative integers as unsigned
            w.Push(n >= 0 ? Kind::Unsigned : Kind::Integer).integer = n;
            return i + 2;
        }
        case 'u':
            std::memcpy(&w.Push(Kind::Unsigned).unsignedInteger, &tape.words[i + 1], sizeof(uint64_t));
            return i + 2;
        case 'd':
            std::memcpy(&w.Push(Kind::Float).number, &tape.words[i + 1], sizeof(double));
            return i + 2;
        case 't':
            w.Push(Kind::Bool).flag = true;
            return i + 1;
        case 'f':
            w.Push(Kind::Bool).flag = false;
            return i + 1;
        case 'n':
        default:
            w.Push(Kind::Null);
            return i + 1;
        }
    }

    // Items and members are copied in one walk over the tape; only nested arrays and objects
    // recurse. Slots are reserved by the caller: a value takes no more slots than tape words.
    // With fields, each member's key is matched to them on the way (see CopyInto).
    static void CopyContainer(
        const Tape tape, size_t at, Writer& w, std::span<const engine::DataField* const> fields, uint32_t* found)
    {
        const uint64_t open = tape.words[at];
        const bool object = char(open >> 56) == '{';
        const size_t close = size_t(uint32_t(open)) - 1; // the closing bracket
        const uint32_t index = w.count;
        w.Push(object ? Kind::Object : Kind::Array);
        uint32_t members = 0;
        for (size_t i = at + 1; i < close; ++members) {
            if (object) {
                const uint8_t* key = tape.strings + (tape.words[i++] & kPayload);
                if (found) {
                    uint32_t length;
                    std::memcpy(&length, key, sizeof(length));
                    if (int f = FieldNamed(fields, std::string_view(reinterpret_cast<const char*>(key + 4), length));
                        f >= 0)
                        found[size_t(f)] = w.count + 1; // the value's slot; a repeated key gives the last
                }
                w.PushStored(key);
            }
            i = CopyItem(tape, i, w);
        }
        Writer::Slot& slot = w.slots[index];
        slot.size = members;
        slot.end = w.count;
    }

    static uint32_t Copy(const Value& e, engine::FieldStore& store, std::span<const engine::DataField* const> fields,
        uint32_t* found)
    {
        store.ReserveSlots(e.After() - e.m_Index);
        Writer w(store);
        const uint32_t index = w.count;
        if (e.Tag() == '{' || e.Tag() == '[')
            CopyContainer(e.Fast(), e.m_Index, w, fields, found);
        else
            CopyItem(e.Fast(), e.m_Index, w);
        w.Done();
        return index;
    }
};

namespace {
using Kind = engine::FieldStore::Kind;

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

uint32_t PackageJson::Value::CopyInto(
    engine::FieldStore& store, std::span<const engine::DataField* const> fields, std::span<uint32_t> found) const
{
    std::fill(found.begin(), found.end(), 0u);
    const size_t n = std::min(fields.size(), found.size());
    if (!m_Slow)
        return TapeCopy::Copy(*this, store, fields.first(n), found.data());
    const uint32_t object = CopyJson(*m_Slow, store);
    if (store.At(object).GetKind() == Kind::Object)
        store.ForEachMember(object, [&](std::string_view key, const engine::FieldStore::Value& v) {
            if (int f = FieldNamed(fields.first(n), key); f >= 0)
                found[size_t(f)] = v.Index();
        });
    return object;
}

nlohmann::json PackageJson::Value::ToJson() const
{
    if (m_Slow)
        return *m_Slow;
    return TapeCopy::Convert(*this);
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
    // read in place when the text has room after it
    return Parse(text, text.capacity() - text.size() >= simdjson::SIMDJSON_PADDING, context);
}

bool PackageJson::Parse(const simdjson::padded_string& text, const std::string& context)
{
    return Parse(std::string_view(text), true, context);
}

bool PackageJson::Parse(std::string_view text, bool padded, const std::string& context)
{
    m_Fast = false;
    m_Slow = nlohmann::json();
    simdjson::error_code error = simdjson::SUCCESS;
    if (m_Parser->capacity() < text.size() || m_Parser->max_depth() != kMaxJsonDepth)
        error = m_Parser->allocate(text.size(), kMaxJsonDepth);
    simdjson::dom::element root;
    if (!error)
        error = m_Parser->parse(text.data(), text.size(), !padded).get(root);
    if (!error) {
        m_Fast = true;
        return true;
    }
    if (error == simdjson::DEPTH_ERROR) {
        engine::LogError(context + " is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels.");
        return false;
    }
    // Anything else the fast parser refuses is judged by nlohmann, as every other text is.
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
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
    if (!m_Fast) {
        Value v;
        v.m_Slow = &m_Slow;
        return v;
    }
    // The document's root value is the tape's second word.
    return Value::At(1, { m_Parser->doc.tape.get(), m_Parser->doc.string_buf.get() });
}

} // namespace services

#include "XHttpResponse.h"

#include <cstdint>

namespace Trellis::Runtime {

std::string ToString(XHttpResponseState state)
{
    switch (state) {
    case XHttpResponseState::STATE_SUCCESS:
        return "STATE_SUCCESS";
    case XHttpResponseState::STATE_INTERNAL:
        return "STATE_INTERNAL";
    case XHttpResponseState::STATE_BAD_REQUEST:
        return "STATE_BAD_REQUEST";
    case XHttpResponseState::STATE_ACCESS_DB:
        return "STATE_ACCESS_DB";
    case XHttpResponseState::STATE_FORBIDDEN:
        return "STATE_FORBIDDEN";
    }
    return std::to_string(static_cast<int>(state));
}

namespace {

// The envelope has no move assignment (a virtual destructor): its parts are moved one by one.
void MoveInto(XHttpResponse& parsed, XHttpResponse& out)
{
    out.state = parsed.state;
    out.message = std::move(parsed.message);
    out.ext = std::move(parsed.ext);
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Builds the payload straight from its text when the text keeps to a plain subset of JSON:
// strings of printable ASCII without escapes, integers of up to 18 digits, the literals, and
// arrays and objects of those up to a modest depth. It builds what the full parser builds (the
// same value types; a repeated key keeps its last value); anything else reads as not plain and
// the full parser reads the text instead.
struct PlainValue {
    static constexpr int kMaxDepth = 32;
    std::string_view text;
    size_t at = 0;

    void Skip()
    {
        while (at < text.size() && IsSpace(text[at]))
            ++at;
    }
    bool String(std::string_view& out)
    {
        size_t start = ++at; // past the opening quote
        for (; at < text.size(); ++at) {
            unsigned char c = static_cast<unsigned char>(text[at]);
            if (c == '"') {
                out = text.substr(start, at - start);
                ++at;
                return true;
            }
            if (c == '\\' || c < 0x20 || c >= 0x7f)
                return false;
        }
        return false;
    }
    bool Literal(std::string_view word)
    {
        if (text.substr(at, word.size()) != word)
            return false;
        at += word.size();
        return true;
    }
    bool Number(nlohmann::json& out)
    {
        const bool negative = text[at] == '-';
        size_t start = at + (negative ? 1 : 0);
        size_t end = start;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        const size_t digits = end - start;
        if (digits == 0 || digits > 18 || (text[start] == '0' && digits > 1))
            return false;
        if (end < text.size() && (text[end] == '.' || text[end] == 'e' || text[end] == 'E'))
            return false;
        uint64_t value = 0;
        for (size_t i = start; i < end; ++i)
            value = value * 10 + uint64_t(text[i] - '0');
        if (negative)
            out = -static_cast<int64_t>(value);
        else
            out = value;
        at = end;
        return true;
    }
    bool Value(nlohmann::json& out, int depth)
    {
        Skip();
        if (at >= text.size())
            return false;
        switch (text[at]) {
        case '{': {
            if (depth >= kMaxDepth)
                return false;
            ++at;
            out = nlohmann::json::object();
            Skip();
            if (at < text.size() && text[at] == '}') {
                ++at;
                return true;
            }
            auto& members = out.get_ref<nlohmann::json::object_t&>();
            for (;;) {
                Skip();
                std::string_view key;
                if (at >= text.size() || text[at] != '"' || !String(key))
                    return false;
                Skip();
                if (at >= text.size() || text[at] != ':')
                    return false;
                ++at;
                nlohmann::json value;
                if (!Value(value, depth + 1))
                    return false;
                members.insert_or_assign(std::string(key), std::move(value));
                Skip();
                if (at < text.size() && text[at] == ',') {
                    ++at;
                    continue;
                }
                if (at < text.size() && text[at] == '}') {
                    ++at;
                    return true;
                }
                return false;
            }
        }
        case '[': {
            if (depth >= kMaxDepth)
                return false;
            ++at;
            out = nlohmann::json::array();
            Skip();
            if (at < text.size() && text[at] == ']') {
                ++at;
                return true;
            }
            auto& items = out.get_ref<nlohmann::json::array_t&>();
            for (;;) {
                if (!Value(items.emplace_back(), depth + 1))
                    return false;
                Skip();
                if (at < text.size() && text[at] == ',') {
                    ++at;
                    continue;
                }
                if (at < text.size() && text[at] == ']') {
                    ++at;
                    return true;
                }
                return false;
            }
        }
        case '"': {
            std::string_view value;
            if (!String(value))
                return false;
            out = std::string(value);
            return true;
        }
        case 't':
            out = true;
            return Literal("true");
        case 'f':
            out = false;
            return Literal("false");
        case 'n':
            out = nullptr;
            return Literal("null");
        default:
            return (text[at] == '-' || (text[at] >= '0' && text[at] <= '9')) && Number(out);
        }
    }
    // The whole text as one value.
    bool Read(nlohmann::json& out)
    {
        if (!Value(out, 0))
            return false;
        Skip();
        return at == text.size();
    }
};

// A cursor over the envelope text for the plain form most answers have: an object whose keys
// are "state", "message" and "ext", each once, the state a short integer, the message plain
// ASCII without escapes. Anything else reads as not plain and goes to the full parser, so that
// every text gets the full parser's verdict.
struct PlainEnvelope {
    std::string_view text;
    size_t at = 0;

    void Skip()
    {
        while (at < text.size() && IsSpace(text[at]))
            ++at;
    }
    bool Take(char c)
    {
        Skip();
        if (at >= text.size() || text[at] != c)
            return false;
        ++at;
        return true;
    }
    // A string without escapes or bytes outside printable ASCII.
    bool String(std::string_view& out)
    {
        if (!Take('"'))
            return false;
        size_t start = at;
        for (; at < text.size(); ++at) {
            unsigned char c = static_cast<unsigned char>(text[at]);
            if (c == '"') {
                out = text.substr(start, at - start);
                ++at;
                return true;
            }
            if (c == '\\' || c < 0x20 || c >= 0x7f)
                return false;
        }
        return false;
    }
    // Up to 9 digits, no leading zero, an optional minus: within int32 whatever the digits.
    bool Integer(int& out)
    {
        Skip();
        bool negative = at < text.size() && text[at] == '-';
        size_t start = at + (negative ? 1 : 0);
        size_t end = start;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        size_t digits = end - start;
        if (digits == 0 || digits > 9 || (text[start] == '0' && (digits > 1 || negative)))
            return false;
        if (end < text.size() && (text[end] == '.' || text[end] == 'e' || text[end] == 'E'))
            return false;
        int value = 0;
        for (size_t i = start; i < end; ++i)
            value = value * 10 + (text[i] - '0');
        out = negative ? -value : value;
        at = end;
        return true;
    }
    // The extent of one value, found by brackets and strings; the full parser checks its content.
    bool Value(std::string_view& out)
    {
        Skip();
        size_t start = at;
        int depth = 0;
        bool inString = false;
        for (; at < text.size(); ++at) {
            char c = text[at];
            if (inString) {
                if (c == '\\')
                    ++at;
                else if (c == '"')
                    inString = false;
                else
                    continue;
                if (depth == 0 && !inString) {
                    ++at;
                    break;
                }
                continue;
            }
            if (c == '"')
                inString = true;
            else if (c == '{' || c == '[')
                ++depth;
            else if (c == '}' || c == ']') {
                if (depth == 0)
                    break;
                if (--depth == 0) {
                    ++at;
                    break;
                }
            } else if (depth == 0 && (c == ',' || IsSpace(c)))
                break;
        }
        if (inString || depth != 0 || at == start || at > text.size())
            return false;
        out = text.substr(start, at - start);
        return true;
    }

    bool Read(XHttpResponse& out)
    {
        bool hasState = false, hasMessage = false, hasExt = false;
        // The parts are kept apart (the message as a view of the text) until the whole text has read.
        int state = 0;
        std::string_view message;
        std::shared_ptr<nlohmann::json> ext;
        if (!Take('{'))
            return false;
        Skip();
        if (at < text.size() && text[at] == '}')
            return false;
        do {
            std::string_view key;
            if (!String(key) || !Take(':'))
                return false;
            if (key == "state" && !hasState) {
                if (!Integer(state))
                    return false;
                hasState = true;
            } else if (key == "message" && !hasMessage) {
                Skip();
                // A message of another type is left out as the full parser leaves it out; it is
                // not plain here.
                if (!String(message))
                    return false;
                hasMessage = true;
            } else if (key == "ext" && !hasExt) {
                std::string_view value;
                if (!Value(value))
                    return false;
                if (value != "null") {
                    ext = std::make_shared<nlohmann::json>();
                    if (!PlainValue { value }.Read(*ext)) {
                        *ext = nlohmann::json::parse(value.begin(), value.end(), nullptr, false);
                        if (ext->is_discarded())
                            return false;
                    }
                }
                hasExt = true;
            } else {
                return false;
            }
        } while (Take(','));
        if (!Take('}') || !hasState)
            return false;
        Skip();
        if (at != text.size())
            return false;
        out.state = static_cast<XHttpResponseState>(state);
        out.message.assign(message);
        out.ext = ext ? QBody(std::move(ext)) : QBody();
        return true;
    }
};

bool ParseFull(std::string_view text, XHttpResponse& out)
{
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return false;
    XHttpResponse parsed;
    auto state = j.find("state");
    if (state == j.end() || !state->is_number_integer())
        return false;
    int64_t value = state->get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX)
        return false;
    parsed.state = static_cast<XHttpResponseState>(int(value));
    if (auto it = j.find("message"); it != j.end() && it->is_string())
        parsed.message = it->get<std::string>();
    if (auto it = j.find("ext"); it != j.end() && !it->is_null())
        parsed.ext = QBody(std::make_shared<nlohmann::json>(std::move(*it)));
    MoveInto(parsed, out);
    return true;
}

} // namespace

bool XHttpResponse::Parse(std::string_view text, XHttpResponse& out)
{
    // Most answers are plain: read without building a whole document.
    if (PlainEnvelope { text }.Read(out))
        return true;
    return ParseFull(text, out);
}

void XHttpResponse::Dispose()
{
    message.clear();
    ext.Reset();
}

void RegisterHttpClasses()
{
    auto& registry = engine::ClassRegistry::Instance();
    registry.Register<XHttpResponseData>("XHttpResponseData");
    registry.Register<XHttpResponseDataSplit, XHttpResponseData>("XHttpResponseDataSplit");
}

} // namespace Trellis::Runtime

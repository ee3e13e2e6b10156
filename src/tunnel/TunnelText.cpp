#include "TunnelText.h"

#include "engine/Log.h"

#include <charconv>

namespace tunneltext {

std::vector<std::string> Split(std::string_view text, std::string_view separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

std::optional<int> ParseInt(std::string_view text)
{
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    if (text.empty())
        return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool ReadRecord(std::string_view text, Trellis::Runtime::XHttpResponseData& record)
{
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    return !json.is_discarded() && json.is_object() && record.ReadJson(json);
}

std::optional<int> IntOfTextBody(const QBody& body, std::string_view what)
{
    const std::string* text = body.As<std::string>();
    std::optional<int> value = text ? ParseInt(*text) : std::nullopt;
    if (!value)
        engine::LogError(std::string(what) + " needs a decimal integer: " + (text ? *text : std::string()));
    return value;
}

} // namespace tunneltext

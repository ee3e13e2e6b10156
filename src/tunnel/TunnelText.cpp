#include "TunnelText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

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

std::string FormatHash3(double value)
{
    if (!std::isfinite(value))
        return {};
    char buffer[400];
    int n = std::snprintf(buffer, sizeof buffer, "%.3f", value);
    std::string text(buffer, n > 0 ? size_t(n) : 0);
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    const bool negative = !text.empty() && text.front() == '-';
    std::string digits = negative ? text.substr(1) : text;
    if (digits == "0")
        return {};
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.')
        digits.erase(0, 1);
    return negative ? "-" + digits : digits;
}

bool ReadRecord(std::string_view text, Trellis::Runtime::XHttpResponseData& record)
{
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    return !json.is_discarded() && json.is_object() && record.ReadJson(json);
}

} // namespace tunneltext

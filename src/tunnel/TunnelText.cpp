/*
 * Turns outside text into values and back without throwing on bad input: parsers answer with none,
 * and the formatter answers with an empty string. ParseObject and LeadingObjectLength keep the
 * same nesting limit, the first on parsed JSON and the second on raw characters. IntOfTextBody is
 * ParseInt applied to an event body, with a log line on failure.
 */
#include "TunnelText.h"

#include "engine/Log.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace tunneltext {

// Needs a non-empty separator, because the search advances by its length. There is at least one
// part even for empty text, and "a#@" split at "#@" gives "a" and "".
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
    // from_chars takes a minus sign but no plus, so the plus is removed here; "+-5" would then
    // pass as -5 and is refused first.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    if (text.empty())
        return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An overflow sets error, and trailing characters leave end short of the text, so "12a" is
    // none rather than 12.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string FormatHash3(double value)
{
    if (!std::isfinite(value))
        return {};
    // Large enough for the biggest double, which prints over 300 digits before the point.
    char buffer[400];
    int n = std::snprintf(buffer, sizeof buffer, "%.3f", value);
    std::string text(buffer, n > 0 ? size_t(n) : 0);
    // There are always three decimals here, so the trimming stops at the point at the latest:
    // "100.000" becomes "100." and then "100".
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    const bool negative = !text.empty() && text.front() == '-';
    std::string digits = negative ? text.substr(1) : text;
    // A small negative value rounds to this too: -0.0004 prints as "-0.000", is trimmed to "-0"
    // and ends as "".
    if (digits == "0")
        return {};
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.')
        digits.erase(0, 1);
    return negative ? "-" + digits : digits;
}

std::optional<nlohmann::json> ParseObject(std::string_view text, std::string_view context)
{
    // With exceptions off, a syntax error comes back as a discarded value, which the next check
    // catches.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::LogError("Malformed JSON text for " + std::string(context) + ".");
        return std::nullopt;
    }
    if (!services::JsonDepthWithin(json, services::kMaxJsonDepth)) {
        engine::LogError(
            std::string(context) + " is nested deeper than " + std::to_string(services::kMaxJsonDepth) + " levels.");
        return std::nullopt;
    }
    return json;
}

std::optional<size_t> LeadingObjectLength(std::string_view text)
{
    size_t i = text.find_first_not_of(" \t\r\n");
    if (i == std::string_view::npos || text[i] != '{')
        return std::nullopt;
    // Depth counts braces and brackets together, so the object ends where it returns to 0. For
    // {"a":"}"}#@x the quoted brace is skipped and the result is 9. The length only marks where to
    // cut; it does not show that the piece is valid JSON.
    size_t depth = 0;
    bool inString = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i; // the escaped character is the string's own
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > services::kMaxJsonDepth)
                return std::nullopt;
        } else if (c == '}' || c == ']') {
            if (--depth == 0)
                return i + 1;
        }
    }
    return std::nullopt;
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

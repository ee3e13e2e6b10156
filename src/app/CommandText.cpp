/*
 * Converts between the text of host commands and typed values. Both number parsers go through
 * SignedNumber, so they accept the same white space and signs, and then demand that from_chars
 * uses up the whole rest. FormatArgument goes the other way: it tries the known body types in turn
 * and takes the first that matches.
 */
#include "CommandText.h"

#include "SceneType.h"
#include "XFSMState.h"

#include "engine/Log.h"
#include "engine/TypeName.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {
std::string_view Trim(std::string_view text)
{
    const char* space = " \t\n\v\f\r";
    size_t first = text.find_first_not_of(space);
    // Text made only of white space gives an empty view, which SignedNumber refuses.
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

// Trims white space and one leading '+'; false when no number can follow.
bool SignedNumber(std::string_view& text)
{
    text = Trim(text);
    // from_chars takes a minus but no plus, so a plus is removed here: "+5" becomes "5", while
    // "++5" and "+-5" are refused.
    bool plus = !text.empty() && text.front() == '+';
    if (plus)
        text.remove_prefix(1);
    return !text.empty() && text.front() != '+' && !(plus && text.front() == '-');
}

std::string FloatText(double value, bool single)
{
    // to_chars writes the shortest text that reads back to the same value. A float is narrowed
    // first, so 0.1f gives "0.1" and not the long digits of its double form; 64 bytes are ample
    // for either.
    char buf[64];
    auto res = single ? std::to_chars(buf, buf + sizeof buf, float(value)) : std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}
} // namespace

std::vector<std::string> CommandText::Split(std::string_view text)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t at = text.find(SPLIT_FLAG, start);
        if (at == std::string_view::npos) {
            // The rest after the last separator is a piece too, so an empty text gives one empty
            // piece and the result always has at least one.
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, at - start));
        start = at + SPLIT_FLAG.size();
    }
}

std::optional<int> CommandText::ParseInt(std::string_view text)
{
    if (!SignedNumber(text))
        return std::nullopt;
    int value = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // A leftover tail fails the parse, so "12a" gives none and not 12. A number outside the range
    // of int is reported through ec.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<float> CommandText::ParseFloat(std::string_view text)
{
    if (!SignedNumber(text))
        return std::nullopt;
    // Plain decimal forms only: no hexadecimal, infinity or NaN.
    for (char c : text)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == 'e' || c == 'E'))
            return std::nullopt;
    // Read as a double so that the size can be compared with the largest float before narrowing:
    // "1e39" is a valid double but gives none.
    double value = 0.0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(value)
        || std::abs(value) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return float(value);
}

std::string CommandText::Dump(const nlohmann::ordered_json& json)
{
    // An indent of -1 keeps everything on one line. The default error handler would throw on
    // invalid UTF-8.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<std::string> CommandText::FormatArgument(const QBody& value)
{
    if (auto* text = value.As<std::string>())
        return *text;
    if (auto* record = value.As<JsonBodyRecord>())
        return Dump(record->ToJson());
    if (auto* b = value.As<bool>())
        return std::string(*b ? "True" : "False");
    if (auto* i = value.As<int>())
        return std::to_string(*i);
    if (auto* i = value.As<long>())
        return std::to_string(*i);
    if (auto* i = value.As<long long>())
        return std::to_string(*i);
    if (auto* i = value.As<unsigned>())
        return std::to_string(*i);
    if (auto* i = value.As<short>())
        return std::to_string(*i);
    if (auto* f = value.As<float>())
        return FloatText(*f, true);
    if (auto* d = value.As<double>())
        return FloatText(*d, false);
    if (auto* scene = value.As<SceneType>())
        return std::to_string(int(*scene));
    if (auto* state = value.As<XFSMState>())
        return std::to_string(int(*state));
    engine::LogError(std::string("Command argument has no text form! ") + value.Type().name());
    return std::nullopt;
}

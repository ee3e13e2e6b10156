#pragma once
// Small text helpers of the tunnel scenes: host-text parts, strict decimal integers, and records
// read from outside text (downloaded files, host data) within the package nesting limit.

#include "framework/JsonRecord.h"
#include "framework/QBody.h"

#include "services/NodeTree.h"
#include "services/http/XHttpResponse.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tunneltext {

// Every part between separators; empty parts count.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
// A whole decimal integer (optional sign, digits, in the int range), else none.
std::optional<int> ParseInt(std::string_view text);
// The "#.###" form: at most three decimals, no trailing zeros, no leading zero, so 0 prints as
// "" and 0.5 as ".5"; a number that is not finite prints as "".
std::string FormatHash3(double value);
// The text as JSON when it is an object nested no deeper than the package limit, else none
// (malformed or too deep text is logged with the context).
std::optional<nlohmann::json> ParseObject(std::string_view text, std::string_view context);
// The decimal integer of a host text body (an event body holding a string), else none, logged as
// "<what> needs a decimal integer: <text>".
std::optional<int> IntOfTextBody(const QBody& body, std::string_view what);
// A result record from JSON text; false for text that is no JSON object.
template <class R>
    requires std::is_base_of_v<Trellis::Runtime::XHttpResponseData, R>
bool ReadRecord(std::string_view text, R& record)
{
    std::optional<nlohmann::json> json = ParseObject(text, engine::SimpleTypeName<R>());
    return json && record.ReadJson(*json);
}
// A plain record from JSON text, read leniently; false for text that is no JSON object.
template <JsonRecordType R> bool ReadJsonObject(std::string_view text, R& record)
{
    std::optional<nlohmann::json> json = ParseObject(text, engine::SimpleTypeName<R>());
    return json && ReadJsonRecord(*json, record);
}
// The length of the JSON object the text starts with (leading blanks included), found by its
// brackets without parsing, so that separators inside its strings stay its own; none when the
// text does not start with an object, it is not closed, or it nests deeper than the limit.
std::optional<size_t> LeadingObjectLength(std::string_view text);

} // namespace tunneltext

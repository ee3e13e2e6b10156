#pragma once
// Small text helpers of the tunnel scenes: host-text parts, strict decimal integers, and result
// records read from a downloaded file.

#include "framework/QBody.h"

#include "services/http/XHttpResponse.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tunneltext {

// Every part between separators; empty parts count.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
// A whole decimal integer (optional sign, digits, in the int range), else none.
std::optional<int> ParseInt(std::string_view text);
// The decimal integer of a host text body (an event body holding a string), else none, logged as
// "<what> needs a decimal integer: <text>".
std::optional<int> IntOfTextBody(const QBody& body, std::string_view what);
// A result record from JSON text; false for text that is no JSON object.
bool ReadRecord(std::string_view text, Trellis::Runtime::XHttpResponseData& record);

} // namespace tunneltext

#pragma once
// Small text helpers of the tunnel scenes: host-text parts, strict decimal integers, and result
// records read from a downloaded file.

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
// The "#.###" form: at most three decimals, no trailing zeros, no leading zero, so 0 prints as
// "" and 0.5 as ".5"; a number that is not finite prints as "".
std::string FormatHash3(double value);
// A result record from JSON text; false for text that is no JSON object.
bool ReadRecord(std::string_view text, Trellis::Runtime::XHttpResponseData& record);

} // namespace tunneltext

#pragma once
// The text forms of host command messages: splitting at "#@", the decimal numbers of arguments
// and the standard text of a reply's argument. Nothing here throws, whatever the input.

#include "framework/QBody.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A reply argument written as the JSON of its serialisable fields.
class JsonBodyRecord : public QRecord {
public:
    virtual nlohmann::ordered_json ToJson() const = 0;
};

class CommandText {
public:
    static constexpr std::string_view SPLIT_FLAG = "#@";

    // Every piece between separators, empty pieces kept ("a#@" gives "a" and "").
    static std::vector<std::string> Split(std::string_view text);
    // A decimal 32-bit integer; white space around it and a leading sign are accepted.
    static std::optional<int> ParseInt(std::string_view text);
    // A finite decimal number that a 32-bit float holds (white space around it and a sign accepted).
    static std::optional<float> ParseFloat(std::string_view text);
    // Texts as they are, numbers in decimal (enumerations included), booleans "True" / "False",
    // records as their JSON; none for a kind that has no text (logged).
    static std::optional<std::string> FormatArgument(const QBody& value);
    // JSON on one line; text that is not UTF-8 is replaced rather than refused.
    static std::string Dump(const nlohmann::ordered_json& json);
};

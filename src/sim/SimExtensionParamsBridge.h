#pragma once
// The parsed extensionParams text of a bridge: {"span": <number of spans>}.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

struct SimExtensionParamsBridge {
    int span = 0;

    // None for an empty text, text that is no JSON object, or an object without an integer "span".
    static std::optional<SimExtensionParamsBridge> Parse(const std::string& text)
    {
        if (text.empty())
            return std::nullopt;
        const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (!j.is_object())
            return std::nullopt;
        auto it = j.find("span");
        if (it == j.end() || !it->is_number_integer())
            return std::nullopt;
        const auto value = it->get<long long>();
        if (value < INT_MIN || value > INT_MAX)
            return std::nullopt;
        return SimExtensionParamsBridge { int(value) };
    }
};

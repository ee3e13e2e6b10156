#include "Log.h"

std::string Log::FormatTexts(std::string_view msg, const std::string* texts, size_t count)
{
    std::string out;
    out.reserve(msg.size() + 16);
    for (size_t i = 0; i < msg.size(); ++i) {
        if (msg[i] == '{') {
            size_t close = msg.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                size_t index = 0;
                std::string_view digits = msg.substr(i + 1, close - i - 1);
                auto res = std::from_chars(digits.data(), digits.data() + digits.size(), index);
                if (res.ec == std::errc() && res.ptr == digits.data() + digits.size() && index < count) {
                    out += texts[index];
                    i = close;
                    continue;
                }
            }
        }
        out += msg[i];
    }
    return out;
}

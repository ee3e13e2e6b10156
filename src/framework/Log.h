#pragma once
// The framework logger: level-gated information, warning and error lines over the platform log.
// "{0}", "{1}", ... in a message are replaced by the arguments' texts.

#include "engine/Log.h"

#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

enum class LogLevel { None = 0, Exception = 1, Error = 2, Warning = 3, Normal = 4, Max = 5 };

class Log {
public:
    static inline LogLevel mLogLevel = LogLevel::Normal;

    static void LogInfo(std::string_view msg) { I(msg); }

    template <class... Args>
    static void I(std::string_view msg, const Args&... args)
    {
        if (mLogLevel >= LogLevel::Normal)
            engine::LogInfo(Format(msg, args...));
    }
    template <class... Args>
    static void W(std::string_view msg, const Args&... args)
    {
        if (mLogLevel >= LogLevel::Warning)
            engine::LogWarning(Format(msg, args...));
    }
    template <class... Args>
    static void E(std::string_view msg, const Args&... args)
    {
        if (mLogLevel >= LogLevel::Error)
            engine::LogError(Format(msg, args...));
    }

    // msg unchanged without arguments; otherwise "{N}" replaced by the N-th argument's text.
    template <class... Args>
    static std::string Format(std::string_view msg, const Args&... args)
    {
        if constexpr (sizeof...(Args) == 0) {
            return std::string(msg);
        } else {
            const std::string texts[] = {ToText(args)...};
            return FormatTexts(msg, texts, sizeof...(Args));
        }
    }

    static std::string ToText(const std::string& s) { return s; }
    static std::string ToText(std::string_view s) { return std::string(s); }
    static std::string ToText(const char* s) { return s ? s : ""; }
    static std::string ToText(bool b) { return b ? "True" : "False"; }
    template <class T>
    static std::string ToText(const T& value)
    {
        if constexpr (std::is_enum_v<T>) {
            return std::to_string(static_cast<long long>(value));
        } else if constexpr (std::is_floating_point_v<T>) {
            char buf[64];
            auto res = std::to_chars(buf, buf + sizeof buf, value);
            return std::string(buf, res.ptr);
        } else {
            return std::to_string(value);
        }
    }

private:
    static std::string FormatTexts(std::string_view msg, const std::string* texts, size_t count);
};

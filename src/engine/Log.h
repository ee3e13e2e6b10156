#pragma once
// The platform log: one sink with three line types. Tests capture it and assert exact texts.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Info, Warning, Error };

struct LogEntry {
    LogType type;
    std::string text;
    std::string context; // name of the object a line is attached to, or empty
};

void LogInfo(std::string_view text, std::string_view context = {});
void LogWarning(std::string_view text, std::string_view context = {});
void LogError(std::string_view text, std::string_view context = {});
void LogWrite(LogType type, std::string_view text, std::string_view context = {});

// While alive, every line goes to this capture (the innermost one) instead of standard error.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return m_Entries; }
    size_t Count(LogType type, std::string_view text) const;
    bool Has(LogType type, std::string_view text) const { return Count(type, text) > 0; }
    size_t CountType(LogType type) const;
    void Clear() { m_Entries.clear(); }
    // All lines as "E: text" / "W: text" / "I: text", one per line, for test failure output.
    std::string Dump() const;

private:
    friend void LogWrite(LogType, std::string_view, std::string_view);
    std::vector<LogEntry> m_Entries;
    LogCapture* m_Outer = nullptr;
};

} // namespace engine

/*
 * Sends each log line either to the innermost living LogCapture or to standard error. The three
 * level functions all go through LogWrite, which looks at one shared pointer to choose. Captures
 * form a chain through m_Outer, so they must end in the reverse order of their creation.
 */
#include "Log.h"

#include <cstdio>

namespace engine {

namespace {
// Main thread only, like everything that logs.
LogCapture* g_Capture = nullptr;

char Letter(LogType type)
{
    switch (type) {
    case LogType::Info: return 'I';
    case LogType::Warning: return 'W';
    case LogType::Error: return 'E';
    }
    return '?';
}
} // namespace

void LogWrite(LogType type, std::string_view text, std::string_view context)
{
    // A captured line is copied into owned strings, as the views may not outlive the call, and
    // nothing is printed.
    if (g_Capture) {
        g_Capture->m_Entries.push_back({type, std::string(text), std::string(context)});
        return;
    }
    // A string_view need not end in a null character, so the length is passed with the %.*s
    // format.
    if (context.empty())
        std::fprintf(stderr, "[%c] %.*s\n", Letter(type), int(text.size()), text.data());
    else
        std::fprintf(stderr, "[%c] %.*s (%.*s)\n", Letter(type), int(text.size()), text.data(),
                     int(context.size()), context.data());
}

void LogInfo(std::string_view text, std::string_view context) { LogWrite(LogType::Info, text, context); }
void LogWarning(std::string_view text, std::string_view context) { LogWrite(LogType::Warning, text, context); }
void LogError(std::string_view text, std::string_view context) { LogWrite(LogType::Error, text, context); }

LogCapture::LogCapture() : m_Outer(g_Capture) { g_Capture = this; }

// Hands logging back to the enclosing capture, or to standard error when there was none.
LogCapture::~LogCapture() { g_Capture = m_Outer; }

size_t LogCapture::Count(LogType type, std::string_view text) const
{
    size_t n = 0;
    // Each comparison adds 0 or 1; the context is not compared.
    for (const LogEntry& e : m_Entries)
        n += e.type == type && e.text == text;
    return n;
}

size_t LogCapture::CountType(LogType type) const
{
    size_t n = 0;
    for (const LogEntry& e : m_Entries)
        n += e.type == type;
    return n;
}

std::string LogCapture::Dump() const
{
    std::string out;
    for (const LogEntry& e : m_Entries) {
        out += Letter(e.type);
        out += ": ";
        out += e.text;
        out += '\n';
    }
    return out;
}

} // namespace engine

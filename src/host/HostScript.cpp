/*
 * Turns script text into HostScriptLine records and prepares or checks the text that goes with
 * them. ParseLine trims a line, splits off its verb and fills the fields that verb uses, leaving
 * the others at their defaults. For a send, the runner passes the text through Substitute and then
 * IncludeFiles; for a wait, Matches tests a reply against the parsed line. Nothing is kept between
 * calls, and a failed parse or include gives an empty optional.
 */
#include "HostScript.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

namespace {
std::string_view Trim(std::string_view text)
{
    const char* space = " \t\r\n";
    size_t first = text.find_first_not_of(space);
    // Text of blanks only must leave here, because substr throws when its start is npos.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t')
            ++i;
        // Trailing blanks leave start equal to i, and no empty word is stored. The words are views
        // into the caller's text, which has to outlive them.
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    return words;
}

bool ToInt(std::string_view word, int& out)
{
    auto res = std::from_chars(word.data(), word.data() + word.size(), out);
    // The whole word must be used up, so "12x" fails, as does a number too large for int. After
    // "12x" out already holds 12, so it means something only when the result is true.
    return res.ec == std::errc() && res.ptr == word.data() + word.size();
}

bool ToNumber(std::string_view word, double& out)
{
    auto res = std::from_chars(word.data(), word.data() + word.size(), out);
    // from_chars also reads "inf" and "nan", which would break deadlines and positions; isfinite
    // turns them away.
    return res.ec == std::errc() && res.ptr == word.data() + word.size() && std::isfinite(out);
}

bool ToFloat(std::string_view word, float& out)
{
    double value = 0;
    // The limit keeps the narrowing to float in range; out stays untouched on failure.
    if (!ToNumber(word, value) || std::abs(value) > 1e7)
        return false;
    out = float(value);
    return true;
}

bool PlainFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == ".." || name.size() > 200)
        return false;
    // No path separator gets through, so the name stays inside the folder it is joined to. The
    // cast matters because isalnum is undefined for negative char values.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-'))
            return false;
    return name.find("..") == std::string_view::npos;
}
} // namespace

std::optional<HostScriptLine> HostScript::ParseLine(std::string_view raw, std::string* error)
{
    auto fail = [&](std::string why) -> std::optional<HostScriptLine> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    std::string_view line = Trim(raw);
    HostScriptLine out;
    // A blank or comment line is a success of Kind::Empty, not a failure, so the caller simply
    // goes on.
    if (line.empty() || line.front() == '#')
        return out;
    size_t space = line.find_first_of(" \t");
    std::string_view verb = line.substr(0, space);
    std::string_view rest = space == std::string_view::npos ? std::string_view() : Trim(line.substr(space));
    std::vector<std::string_view> words = Words(rest);
    if (verb == "send") {
        if (rest.empty())
            return fail("send needs a command text");
        out.kind = HostScriptLine::Kind::Send;
        // The text is copied from rest, not rebuilt from words, so blanks inside the command
        // survive.
        out.text = std::string(rest);
        return out;
    }
    if (verb == "wait") {
        if (words.empty() || words.size() > 2)
            return fail("wait needs REPLY [SECONDS]");
        std::string_view pattern = words[0];
        size_t separator = pattern.find("#@");
        // "9001#@ab" gives command 9001 with arguments; for plain "9001" the separator is npos and
        // substr takes the whole word.
        if (!ToInt(pattern.substr(0, separator), out.replyCommand))
            return fail("wait needs a reply whose command is a number");
        out.replyHasArguments = separator != std::string_view::npos;
        if (words.size() == 2 && (!ToNumber(words[1], out.seconds) || out.seconds < 0))
            return fail("wait needs SECONDS as a number of 0 or more");
        out.kind = HostScriptLine::Kind::Wait;
        out.text = std::string(pattern);
        return out;
    }
    if (verb == "frames") {
        if (words.size() != 1 || !ToInt(words[0], out.frames) || out.frames < 0)
            return fail("frames needs N, a whole number of 0 or more");
        out.kind = HostScriptLine::Kind::Frames;
        return out;
    }
    if (verb == "settle") {
        if (words.size() > 1 || (words.size() == 1 && (!ToNumber(words[0], out.seconds) || out.seconds < 0)))
            return fail("settle needs [SECONDS], a number of 0 or more");
        out.kind = HostScriptLine::Kind::Settle;
        return out;
    }
    if (verb == "tap") {
        if (words.size() != 2 || !ToFloat(words[0], out.x1) || !ToFloat(words[1], out.y1))
            return fail("tap needs X Y");
        out.kind = HostScriptLine::Kind::Tap;
        return out;
    }
    if (verb == "drag") {
        if (words.size() != 5 || !ToFloat(words[0], out.x1) || !ToFloat(words[1], out.y1) || !ToFloat(words[2], out.x2)
            || !ToFloat(words[3], out.y2) || !ToInt(words[4], out.frames) || out.frames < 1)
            return fail("drag needs X1 Y1 X2 Y2 FRAMES (FRAMES 1 or more)");
        out.kind = HostScriptLine::Kind::Drag;
        return out;
    }
    if (verb == "pinch") {
        // For a pinch x2 and y2 hold finger distances, not a position, hence the extra test
        // against negative values.
        if (words.size() != 5 || !ToFloat(words[0], out.x1) || !ToFloat(words[1], out.y1) || !ToFloat(words[2], out.x2)
            || !ToFloat(words[3], out.y2) || !ToInt(words[4], out.frames) || out.frames < 1 || out.x2 < 0 || out.y2 < 0)
            return fail("pinch needs X Y FROM TO FRAMES (distances 0 or more, FRAMES 1 or more)");
        out.kind = HostScriptLine::Kind::Pinch;
        return out;
    }
    if (verb == "png") {
        if (words.size() != 1 || !PlainFileName(words[0]))
            return fail("png needs NAME, a plain file name");
        out.kind = HostScriptLine::Kind::Png;
        out.text = std::string(words[0]);
        // The length test comes first because size() - 4 would wrap for shorter names. "shot"
        // becomes "shot.png", and "shot.png" stays as it is.
        if (out.text.size() < 4 || out.text.compare(out.text.size() - 4, 4, ".png") != 0)
            out.text += ".png";
        return out;
    }
    return fail("unknown instruction '" + std::string(verb) + "'");
}

std::string HostScript::Substitute(std::string text, const std::string& server, const std::string& assets)
{
    auto replace = [&text](const std::string& key, const std::string& value) {
        // The search resumes behind the inserted value, so a value that contains its own key
        // cannot loop forever.
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    };
    replace("{server}", server);
    replace("{assets}", assets);
    return text;
}

std::optional<std::string> HostScript::IncludeFiles(
    std::string text, const std::filesystem::path& folder, std::string* error)
{
    constexpr std::string_view kOpen = "{file:";
    constexpr std::uintmax_t kMaxFileSize = 4u << 20;
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    for (size_t at = text.find(kOpen); at != std::string::npos; at = text.find(kOpen, at)) {
        size_t end = text.find('}', at);
        if (end == std::string::npos)
            return fail("{file: needs a closing }");
        // For "{file:a.json}" at 0 the closing brace is at 12, so the name starts at 6 and has 12
        // - 0 - 6 = 6 characters.
        std::string name = text.substr(at + kOpen.size(), end - at - kOpen.size());
        if (!PlainFileName(name))
            return fail("{file:" + name + "} needs a plain file name");
        std::filesystem::path path = folder / name;
        std::error_code ec;
        // The error_code form reports a missing file through ec instead of throwing. The size is
        // checked before reading, which keeps a file over 4 MiB out of memory.
        std::uintmax_t size = std::filesystem::file_size(path, ec);
        if (ec || size > kMaxFileSize)
            return fail("cannot read " + path.string());
        std::ifstream in(path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        std::string included = content.str();
        // A failed open sets the fail bit on in and is caught here. An empty file sets it on
        // content only, so it counts as empty text.
        if (!in && !in.eof())
            return fail("cannot read " + path.string());
        while (!included.empty() && (included.back() == '\n' || included.back() == '\r'))
            included.pop_back();
        text.replace(at, end + 1 - at, included);
        // Moving past the inserted text leaves any {file:...} inside an included file as plain
        // text, so includes do not nest.
        at += included.size();
    }
    return text;
}

bool HostScript::Matches(const HostScriptLine& wait, const std::string& reply)
{
    size_t separator = reply.find("#@");
    int command = 0;
    std::string_view number(reply.data(), separator == std::string::npos ? reply.size() : separator);
    if (!ToInt(number, command) || command != wait.replyCommand)
        return false;
    // Arguments match as a prefix: a wait for "9001#@ab" accepts "9001#@abc", while a wait for
    // "9001" accepts any reply with that command number.
    return !wait.replyHasArguments || reply.compare(0, wait.text.size(), wait.text) == 0;
}

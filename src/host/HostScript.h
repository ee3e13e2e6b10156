#pragma once
// One line of a stand-in host script, read into what it asks for. Lines:
//   send TEXT                      deliver a host command ({server} and {assets} are replaced, and
//                                  {file:NAME} by the text of the file NAME beside the script)
//   wait REPLY [SECONDS]           step frames until a matching reply arrives (default 30 s)
//   frames N                       step N frames
//   settle [SECONDS]               step frames until no asset load runs (default 30 s)
//   tap X Y                        a touch at screen pixels from the bottom-left corner
//   drag X1 Y1 X2 Y2 FRAMES        one finger moved over FRAMES frames
//   pinch X Y FROM TO FRAMES       two fingers about (X, Y), their distance going FROM -> TO
//   png NAME                       write the current frame
// Empty lines and lines whose first visible character is '#' are comments.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct HostScriptLine {
    enum class Kind { Empty, Send, Wait, Frames, Settle, Tap, Drag, Pinch, Png };
    Kind kind = Kind::Empty;
    std::string text; // send: the command; wait: the reply pattern; png: the file name
    int replyCommand = 0; // wait: the command number of the pattern
    bool replyHasArguments = false; // wait: the pattern has arguments, so the whole text must start with it
    double seconds = 30.0; // wait, settle
    int frames = 0; // frames, drag, pinch
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0; // tap: (x1, y1); drag: from and to; pinch: centre, from, to
};

class HostScript {
public:
    // None (the reason in error) for a line that cannot be read.
    static std::optional<HostScriptLine> ParseLine(std::string_view line, std::string* error);
    // TEXT with {server} and {assets} replaced.
    static std::string Substitute(std::string text, const std::string& server, const std::string& assets);
    // TEXT with every {file:NAME} replaced by the text of folder/NAME, its trailing line ends cut;
    // none (the reason in error) when NAME is no plain file name or the file cannot be read.
    static std::optional<std::string> IncludeFiles(
        std::string text, const std::filesystem::path& folder, std::string* error);
    // Whether a reply answers a wait.
    static bool Matches(const HostScriptLine& wait, const std::string& reply);
};

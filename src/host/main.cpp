// The stand-in host: plays the host application through the view's host-facing API from a
// script, printing every command it delivers ("-> TEXT") and every reply ("<- TEXT").
// Exit codes: 0 at the end of the script, 1 when a wait runs out, 2 for a line it cannot read
// or bad options. See HostScript.h for the script lines.

#include "DomainClasses.h"
#include "HostScript.h"

#include "app/ScenicView.h"
#include "assetserver/LoopbackAssetServer.h"
#include "sample/backend/SampleBackend.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

namespace {

// The time step passed to the view when --realtime is off; it does not depend on how long a frame
// really takes, so a frame count always means the same amount of view time.
constexpr float kFrameTime = 1.0f / 30.0f;

// Empty strings carry meaning in main: no server or assets starts the sample one, no data folder
// means a temporary one, and a script of "-" reads standard input.
struct Options {
    std::string script;
    std::string server;
    std::string assets;
    std::string publicKeyFile;
    std::string data;
    std::string png = ".";
    int width = 1920;
    int height = 1080;
    float dpi = 160.0f; // 0: the screen cannot tell
    bool realtime = false;
};

void PrintLine(const char* prefix, const std::string& text)
{
    std::fputs(prefix, stdout);
    // fwrite with the length prints the text whole even if it holds a null byte. The flush below
    // lets a program reading the pipe see each line at once.
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Returns the exit code for bad options, so main can report and leave in one statement.
int Usage(const std::string& why)
{
    std::fprintf(stderr,
        "cv_host: %s\nusage: cv_host --script FILE|- [--server URL] [--assets URL] [--public-key FILE]\n"
        "               [--data DIR] [--png DIR] [--size WxH] [--dpi N] [--realtime]\n",
        why.c_str());
    return 2;
}

std::optional<std::string> ReadFile(const std::string& path)
{
    // Binary mode keeps the bytes unchanged. Only a failed open gives none; an empty file gives an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path FreshTempFolder()
{
    std::random_device device;
    auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto path = base / ("cv_host_" + std::to_string(device()));
        std::error_code ec;
        // create_directory returns false for a folder that already exists, so a taken name leads
        // to another random number and an existing folder is never reused. After 100 failures the
        // caller gets an empty path.
        if (std::filesystem::create_directory(path, ec))
            return path;
    }
    return {};
}

// Plays the script against one view, line by line. The view and the options are held by reference
// and must outlive the runner. Replies collect in m_Replies through the outlet, Frame is the
// single place that steps the view, and Execute maps each kind of line onto these.
class Runner {
public:
    // The script path is made absolute before its parent is taken, because a bare file name has an
    // empty parent. A script from standard input uses the working directory instead.
    Runner(ScenicView& view, const Options& options, std::string server, std::string assets)
        : m_View(view)
        , m_Options(options)
        , m_Server(std::move(server))
        , m_Assets(std::move(assets))
        , m_ScriptFolder(options.script == "-" ? std::filesystem::current_path()
                                               : std::filesystem::absolute(options.script).parent_path())
        , m_Last(std::chrono::steady_clock::now())
    {
        // Set before the first script line runs, so replies that arrive ahead of their wait are
        // queued rather than lost.
        m_View.SetReplyOutlet([this](const std::string& reply) {
            PrintLine("<- ", reply);
            m_Replies.push_back(reply);
        });
    }

    // The exit code of the script.
    int Run(std::istream& in)
    {
        std::string line;
        int number = 0;
        // Each line is carried out before the next one is read. Standard input can therefore drive
        // the view interactively, and an unreadable line stops the run only after the lines above
        // it have taken effect.
        while (std::getline(in, line)) {
            ++number;
            std::string error;
            auto parsed = HostScript::ParseLine(line, &error);
            if (!parsed) {
                std::fprintf(stderr, "cv_host: line %d cannot be read: %s\n", number, error.c_str());
                return 2;
            }
            if (int code = Execute(*parsed, number); code != 0)
                return code;
        }
        return 0;
    }

private:
    // Steps the view once, either by the fixed time or, in real time, by the measured one.
    void Frame()
    {
        float dt = kFrameTime;
        if (m_Options.realtime) {
            int fps = m_View.TargetFrameRate();
            if (fps > 0) {
                // At a target of 50 the next frame is due 20 ms after the last. If that moment has
                // already passed, sleep_until returns at once, so a slow frame adds no further
                // delay. A target of 0 or less skips the pause.
                auto next = m_Last + std::chrono::duration<double>(1.0 / fps);
                std::this_thread::sleep_until(next);
            }
            // The clock is read after the sleep, so dt covers the pause too. The first frame
            // measures from the construction of the runner.
            auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<float>(now - m_Last).count();
            m_Last = now;
        }
        m_View.Step(dt);
    }

    // Plays one gesture: all fingers go down, move together along straight lines and go up, with a
    // frame after each stage so the view can handle it before the next. This takes frames + 2
    // steps in total.
    void Touches(int fingers, const float* fromX, const float* fromY, const float* toX, const float* toY, int frames)
    {
        for (int f = 0; f < fingers; ++f)
            m_View.Touch(f, TouchPhase::Began, fromX[f], fromY[f]);
        Frame();
        for (int i = 1; i <= frames; ++i) {
            // Since i starts at 1 and ends at frames, the last move lands exactly on the target:
            // from 0 to 100 over 4 frames gives 25, 50, 75 and 100. With 0 frames the loop, and so
            // the division, is skipped.
            float t = float(i) / float(frames);
            for (int f = 0; f < fingers; ++f)
                m_View.Touch(
                    f, TouchPhase::Moved, fromX[f] + (toX[f] - fromX[f]) * t, fromY[f] + (toY[f] - fromY[f]) * t);
            Frame();
        }
        for (int f = 0; f < fingers; ++f)
            m_View.Touch(f, TouchPhase::Ended, toX[f], toY[f]);
        Frame();
    }

    // Removes the oldest reply that matches, so two equal waits need two replies. Replies passed
    // over stay queued for later waits, which lets a script wait in a different order than they
    // arrive.
    bool TakeReply(const HostScriptLine& wait)
    {
        for (auto it = m_Replies.begin(); it != m_Replies.end(); ++it)
            if (HostScript::Matches(wait, *it)) {
                // The erase invalidates the iterator, so the loop must not go on after it.
                m_Replies.erase(it);
                return true;
            }
        return false;
    }

    // Returns 0 to go on with the script; any other value ends it and becomes the exit code of the
    // process.
    int Execute(const HostScriptLine& line, int number)
    {
        using Kind = HostScriptLine::Kind;
        switch (line.kind) {
        case Kind::Empty:
            return 0;
        case Kind::Send: {
            std::string error;
            // Placeholders are replaced before files are included, so {server} or {assets} inside
            // an included file stays as written.
            std::optional<std::string> included = HostScript::IncludeFiles(
                HostScript::Substitute(line.text, m_Server, m_Assets), m_ScriptFolder, &error);
            if (!included) {
                std::fprintf(stderr, "cv_host: line %d: %s\n", number, error.c_str());
                return 2;
            }
            const std::string& text = *included;
            // Printed before the command runs, so replies sent during ExecuteCommand appear below
            // it.
            PrintLine("-> ", text);
            m_View.ExecuteCommand(text);
            return 0;
        }
        case Kind::Wait: {
            // The limit is wall-clock time, not view time, and so is independent of the fixed
            // frame step.
            auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(line.seconds);
            // The queue is checked before the deadline, so a reply that is already there satisfies
            // even a wait of 0 seconds.
            while (!TakeReply(line)) {
                if (std::chrono::steady_clock::now() >= deadline) {
                    std::fprintf(stderr, "cv_host: line %d: wait %s ran out after %g s\n", number, line.text.c_str(),
                        line.seconds);
                    return 1;
                }
                m_View.WaitForActivity(2);
                Frame();
            }
            return 0;
        }
        case Kind::Frames:
            for (int i = 0; i < line.frames; ++i)
                Frame();
            return 0;
        case Kind::Settle: {
            // Loads start a frame or two after what asks for them, so a few idle frames in a row
            // end the settling.
            auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(line.seconds);
            for (int idle = 0; idle < 5;) {
                if (std::chrono::steady_clock::now() >= deadline) {
                    std::fprintf(stderr, "cv_host: line %d: settle ran out after %g s\n", number, line.seconds);
                    return 1;
                }
                if (m_View.IsLoading()) {
                    // One loading frame starts the count over, so four idle frames followed by a
                    // load still need five new ones.
                    idle = 0;
                    m_View.WaitForActivity(2);
                } else {
                    ++idle;
                }
                Frame();
            }
            return 0;
        }
        case Kind::Tap:
            // Start and end are the same point and there are no moves, so a tap takes two frames:
            // one after the press and one after the release.
            Touches(1, &line.x1, &line.y1, &line.x1, &line.y1, 0);
            return 0;
        case Kind::Drag:
            Touches(1, &line.x1, &line.y1, &line.x2, &line.y2, line.frames);
            return 0;
        case Kind::Pinch: {
            // The fingers lie on a level line, half the distance to each side of the centre. With
            // X 100, FROM 40 and TO 80 they start at 80 and 120 and end at 60 and 140.
            const float fromX[2] = { line.x1 - line.x2 / 2, line.x1 + line.x2 / 2 };
            const float toX[2] = { line.x1 - line.y2 / 2, line.x1 + line.y2 / 2 };
            const float y[2] = { line.y1, line.y1 };
            Touches(2, fromX, y, toX, y, line.frames);
            return 0;
        }
        case Kind::Png: {
            auto path = std::filesystem::path(m_Options.png) / line.text;
            // A frame that cannot be written is reported, but the script goes on.
            if (!m_View.WriteFrame(path.string()))
                std::fprintf(stderr, "cv_host: line %d: no frame written to %s\n", number, path.string().c_str());
            return 0;
        }
        }
        return 0;
    }

    ScenicView& m_View;
    const Options& m_Options;
    std::string m_Server;
    std::string m_Assets;
    std::filesystem::path m_ScriptFolder; // {file:NAME} texts come from here
    // Replies not yet claimed by a wait, oldest first.
    std::deque<std::string> m_Replies;
    std::chrono::steady_clock::time_point m_Last;
};

} // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. Fails when the option is the last argument.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        std::string size;
        if (arg == "--realtime") {
            options.realtime = true;
        } else if (arg == "--script") {
            if (!value(options.script))
                return Usage("--script needs FILE");
        } else if (arg == "--server") {
            if (!value(options.server))
                return Usage("--server needs URL");
        } else if (arg == "--assets") {
            if (!value(options.assets))
                return Usage("--assets needs URL");
        } else if (arg == "--public-key") {
            if (!value(options.publicKeyFile))
                return Usage("--public-key needs FILE");
        } else if (arg == "--data") {
            if (!value(options.data))
                return Usage("--data needs DIR");
        } else if (arg == "--png") {
            if (!value(options.png))
                return Usage("--png needs DIR");
        } else if (arg == "--size") {
            if (!value(size) || std::sscanf(size.c_str(), "%dx%d", &options.width, &options.height) != 2
                || options.width <= 0 || options.height <= 0 || options.width > 16384 || options.height > 16384)
                return Usage("--size needs WxH");
        } else if (arg == "--dpi") {
            std::string dpi;
            char rest = 0;
            // The extra %c catches trailing text: "160" fills one field and passes, "160x" fills
            // two and is refused. Writing the range test as !(dpi >= 0) refuses NaN as well.
            if (!value(dpi) || std::sscanf(dpi.c_str(), "%f%c", &options.dpi, &rest) != 1 || !(options.dpi >= 0.0f)
                || options.dpi > 10000.0f)
                return Usage("--dpi needs a number of dots per inch (0: unknown)");
        } else {
            return Usage("unknown option " + arg);
        }
    }
    if (options.script.empty())
        return Usage("--script is required");

    // The script is opened before anything starts, so a missing file is reported at once.
    std::ifstream file;
    if (options.script != "-") {
        file.open(options.script);
        if (!file)
            return Usage("cannot open script " + options.script);
    }

    // Declared outside the block that holds the view, so the servers started here outlive it.
    std::unique_ptr<sample::SampleBackend> backend;
    std::unique_ptr<assetserver::LoopbackAssetServer> assetServer;
    std::string publicKey;
    if (!options.publicKeyFile.empty()) {
        auto key = ReadFile(options.publicKeyFile);
        if (!key)
            return Usage("cannot read public key " + options.publicKeyFile);
        publicKey = *key;
    }
    std::string server = options.server;
    if (server.empty()) {
        // The backend gets the private half of a new pair and the view the public half, unless
        // --public-key has already supplied one.
        sample::KeyPair keys = sample::GenerateKeyPair();
        backend
            = std::make_unique<sample::SampleBackend>(CV_SAMPLE_BACKEND_FIXTURES, keys.privatePem, CV_SAMPLE_SERVER);
        server = backend->Url();
        if (publicKey.empty())
            publicKey = keys.publicPem;
    }
    std::string assets = options.assets;
    if (assets.empty()) {
        assetServer
            = std::make_unique<assetserver::LoopbackAssetServer>(std::filesystem::path(CV_SAMPLE_PACKED).parent_path());
        if (!assetServer->Start())
            std::fprintf(stderr, "cv_host: the sample asset server could not start\n");
        assets = assetServer->Url("");
    }

    std::filesystem::path data = options.data;
    // Remembers who made the folder: only a temporary one is deleted at the end, while a folder
    // given with --data is kept.
    bool ownData = data.empty();
    if (ownData) {
        data = FreshTempFolder();
        if (data.empty())
            return Usage("cannot make a temporary data folder");
    }

    // Declared outside the following block so the result survives it; the block ends the runner
    // and then the view before the data folder is removed.
    int code = 0;
    {
        RegisterDomainClasses();
        ScenicViewSettings settings;
        settings.persistentDataPath = data.string();
        settings.screenWidth = options.width;
        settings.screenHeight = options.height;
        settings.screenDpi = options.dpi;
        settings.rsaPublicKey = publicKey;
        settings.resourcesPath = CV_SAMPLE_RESOURCES;
        ScenicView view(settings);
        Runner runner(view, options, server, assets);
        code = options.script == "-" ? runner.Run(std::cin) : runner.Run(file);
    }
    if (ownData) {
        std::error_code ec;
        // The error_code form keeps a failed clean-up from throwing, so the exit code of the
        // script still gets through.
        std::filesystem::remove_all(data, ec);
    }
    return code;
}

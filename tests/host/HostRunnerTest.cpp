// Drives the stand-in host as a separate process with small scripts and reads what it prints.

#include "HostScript.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class HostRunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int counter = 0;
        folder = std::filesystem::temp_directory_path()
            / ("cv_host_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    RunResult Run(const std::string& script, const std::string& extra = "")
    {
        std::ofstream(folder / "script.cvh") << script;
        return RunFile((folder / "script.cvh").string(), extra);
    }
    // scriptPath "-" with input: the script comes on standard input.
    RunResult RunFile(const std::string& scriptPath, const std::string& extra = "", const std::string& input = "")
    {
        std::string command = std::string("'") + CV_HOST_PATH + "' --script '" + scriptPath + "' --png '"
            + folder.string() + "' " + extra + " > '" + (folder / "out.txt").string() + "' 2> '"
            + (folder / "err.txt").string() + "'";
        if (!input.empty()) {
            std::ofstream(folder / "in.cvh") << input;
            command += " < '" + (folder / "in.cvh").string() + "'";
        }
        int status = std::system(command.c_str());
        RunResult result;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = ReadAll(folder / "out.txt");
        result.err = ReadAll(folder / "err.txt");
        return result;
    }
    std::filesystem::path folder;
};

TEST_F(HostRunnerTest, ReplyWaitedForIsPrintedAndTheScriptEndsWithZero)
{
    RunResult r = Run("# a comment\n\nsend 10#@bell\nwait 10\nframes 3\nsend 10#@horn#@1\nwait 10#@-1 5\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "-> 10#@bell\n<- 10#@-1\n<- 0\n-> 10#@horn#@1\n<- 10#@-1\n");
    EXPECT_NE(r.err.find("Scenic3D ExecuteCommand : 10#@bell"), std::string::npos);
}

TEST_F(HostRunnerTest, WaitThatRunsOutExitsWithOneAndSaysWhich)
{
    RunResult r = Run("send 2\nwait 6 0.5\nsend 10#@never\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "-> 2\n<- 7#@0\n<- 0\n");
    EXPECT_NE(r.err.find("line 2: wait 6 ran out after 0.5 s"), std::string::npos) << r.err;
}

TEST_F(HostRunnerTest, UnreadableLineExitsWithTwoAndItsLineNumber)
{
    RunResult r = Run("send 10#@a\nframes x\nsend 10#@b\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "-> 10#@a\n<- 10#@-1\n");
    EXPECT_NE(r.err.find("line 2 cannot be read"), std::string::npos) << r.err;
}

TEST_F(HostRunnerTest, ServerAddressesAreSubstitutedAndOptionsChecked)
{
    RunResult r = Run("send 0#@{server}|{assets}\n", "--server http://127.0.0.1:9/api --assets http://127.0.0.1:9");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "-> 0#@http://127.0.0.1:9/api|http://127.0.0.1:9\n");
    EXPECT_EQ(Run("frames 1\n", "--size 12by3").exitCode, 2);
    EXPECT_EQ(RunFile((folder / "missing.cvh").string()).exitCode, 2);
}

TEST_F(HostRunnerTest, ScriptComesFromStandardInput)
{
    RunResult r = RunFile("-", "", "send 10#@x\nwait 10\npng frame\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "-> 10#@x\n<- 10#@-1\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "frame.png")) << r.err;
}

TEST_F(HostRunnerTest, ExampleScriptRunsToItsEnd)
{
    RunResult r = RunFile(CV_EXAMPLE_SCRIPT);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("-> 0#@http://127.0.0.1:", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("<- 10#@-1\n"), std::string::npos);
    EXPECT_NE(r.out.find("-> 10101#@30\n"), std::string::npos);
}

TEST_F(HostRunnerTest, StartupScriptShowsTheHandshakeThenOpensEachScene)
{
    RunResult r = RunFile(CV_STARTUP_SCRIPT);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> replies;
    int gisConfigsBeforeReady = 0; // reply 1307, once per GIS road that got its configuration
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("<- 1307#@{", 0) == 0)
            gisConfigsBeforeReady += std::find(replies.begin(), replies.end(), "6") == replies.end();
        else if (line.rfind("<- ", 0) == 0)
            replies.push_back(line.substr(3));
    }
    // The handshake comes first; the scene blocks that follow add their own replies and frames.
    const std::vector<std::string> handshake { "0", "1", "7#@0", "6", "2" };
    ASSERT_GE(replies.size(), handshake.size()) << r.out;
    EXPECT_EQ(std::vector<std::string>(replies.begin(), replies.begin() + 5), handshake) << r.out;
    EXPECT_GE(gisConfigsBeforeReady, 1) << r.out;
    for (const char* frame : { "loading.png", "empty.png" })
        EXPECT_TRUE(std::filesystem::exists(folder / frame)) << frame;
    struct SceneBlock {
        std::vector<const char*> replies;
        std::vector<const char*> frames;
    };
    const SceneBlock blocks[] = {
        { { "7#@1", "1000", "1010" }, { "gis_roaming.png", "gis_overlays.png", "gis_overview.png" } },
        { { "7#@7" }, { "organization.png" } },
        { { "7#@6" }, { "traffic.png" } },
        { { "7#@3", "3000#@1205#@31", "3001#@1" },
            { "tunnel.png", "tunnel_overview.png", "tunnel_rock.png", "tunnel_near.png", "tunnel_inside.png",
                "tunnel_sub32.png", "tunnel_labels.png", "tunnel_safety.png" } },
        { { "7#@2", "2000#@1201", "2004#@11" },
            { "bridge_progress.png", "bridge_inspection.png", "bridge_timeline.png", "bridge_timeline_play1.png",
                "bridge_timeline_play5.png", "bridge_material.png", "bridge_panels.png", "bridge_info.png" } },
        { { "7#@4", "4000#@1220" }, { "beamyard.png", "beamyard_info.png", "beamyard_steel.png", "beamyard_back.png" } },
        { { "7#@10", "11000" }, { "sim.png", "sim_tools.png", "sim_select.png" } },
        { { "11304#@1", "11300#@1" }, { "sim_buildings.png" } },
        { { "11102#@1", "11103" }, { "sim_progress.png" } },
        { { "7#@9", "7000#@1230" }, { "structure.png" } },
        { { "1110#@1" }, { "layout_editor.png", "layout_editor_road.png", "layout_editor_panel.png" } },
        { { "1303#@3", "1300#@20", "1300#@0" },
            { "gis_autotrack_0.png", "gis_autotrack_25.png", "gis_autotrack_50.png", "gis_autotrack_75.png" } },
        { { "7#@11", "13000#@1205#@31" }, { "simtunnel.png", "simtunnel_next.png" } },
        { { "11000", "1110#@1" }, { "editor_state.png", "editor_bar.png" } },
        { { "7#@8", "8000#@1205#@31" }, { "prediction.png", "prediction_band7.png" } },
    };
    for (const SceneBlock& block : blocks) {
        for (const char* reply : block.replies)
            EXPECT_NE(std::find(replies.begin(), replies.end(), reply), replies.end()) << reply << "\n" << r.out;
        for (const char* frame : block.frames)
            EXPECT_TRUE(std::filesystem::exists(folder / frame)) << frame;
    }
}

TEST(HostScriptTest, LinesAreReadOrRefused)
{
    struct Case {
        std::string line;
        bool ok;
        HostScriptLine::Kind kind;
    };
    using K = HostScriptLine::Kind;
    const std::vector<Case> cases = {
        { "", true, K::Empty },
        { "   # note", true, K::Empty },
        { "send 3000#@T-01", true, K::Send },
        { "send", false, K::Empty },
        { "wait 6", true, K::Wait },
        { "wait 3000#@T-01 12.5", true, K::Wait },
        { "wait six", false, K::Empty },
        { "wait 6 -1", false, K::Empty },
        { "frames 10", true, K::Frames },
        { "frames -1", false, K::Empty },
        { "settle", true, K::Settle },
        { "settle 12.5", true, K::Settle },
        { "settle -1", false, K::Empty },
        { "settle 1 2", false, K::Empty },
        { "tap 10 20.5", true, K::Tap },
        { "tap 10", false, K::Empty },
        { "drag 0 0 100 100 5", true, K::Drag },
        { "drag 0 0 100 100 0", false, K::Empty },
        { "pinch 500 500 100 300 8", true, K::Pinch },
        { "pinch 500 500 -1 300 8", false, K::Empty },
        { "png shot", true, K::Png },
        { "png ../shot", false, K::Empty },
        { "png a/b", false, K::Empty },
        { "jump 3", false, K::Empty },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        auto parsed = HostScript::ParseLine(c.line, &error);
        ASSERT_EQ(parsed.has_value(), c.ok) << error;
        if (parsed)
            EXPECT_EQ(parsed->kind, c.kind);
        else
            EXPECT_FALSE(error.empty());
    }
    auto png = HostScript::ParseLine("png shot", nullptr);
    EXPECT_EQ(png->text, "shot.png");
}

TEST(HostScriptTest, WaitMatchesByNumberAndThenByTextStart)
{
    auto number = *HostScript::ParseLine("wait 3000", nullptr);
    auto text = *HostScript::ParseLine("wait 3000#@T-01", nullptr);
    EXPECT_TRUE(HostScript::Matches(number, "3000#@T-02#@5"));
    EXPECT_TRUE(HostScript::Matches(number, "3000"));
    EXPECT_FALSE(HostScript::Matches(number, "30001"));
    EXPECT_TRUE(HostScript::Matches(text, "3000#@T-01#@5"));
    EXPECT_FALSE(HostScript::Matches(text, "3000#@T-02"));
    EXPECT_EQ(HostScript::Substitute("0#@{server}#@{server}", "http://s", "a"), "0#@http://s#@http://s");
}

TEST(HostScriptTest, FileTextsAreIncludedFromBesideTheScriptOnlyByPlainName)
{
    char pattern[] = "/tmp/cv_include_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    std::ofstream(folder / "unit.json") << "{\"a\":\"#@\"}\n";
    std::string error;
    EXPECT_EQ(HostScript::IncludeFiles("13000#@{file:unit.json}#@31#@{file:unit.json}", folder, &error),
        std::optional<std::string>(R"(13000#@{"a":"#@"}#@31#@{"a":"#@"})"));
    for (const char* text : { "1#@{file:none.json}", "1#@{file:../unit.json}", "1#@{file:unit.json" }) {
        SCOPED_TRACE(text);
        error.clear();
        EXPECT_EQ(HostScript::IncludeFiles(text, folder, &error), std::nullopt);
        EXPECT_FALSE(error.empty());
    }
    std::filesystem::remove_all(folder);
}

} // namespace

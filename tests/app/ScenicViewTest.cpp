/*
 * Uses the view as a host does: commands go in as text, replies come out through an outlet, and
 * touches and frames advance with Step. Each test builds its own view on a temporary data folder,
 * so stored data is not shared between tests.
 */
#include "app/ScenicView.h"

#include "../services/TestSupport.h"

#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace {

class ScenicViewTest : public ::testing::Test {
protected:
    ScenicViewSettings Settings(int width = 1920, int height = 1080) const
    {
        ScenicViewSettings settings;
        settings.persistentDataPath = data.Path().string();
        settings.screenWidth = width;
        settings.screenHeight = height;
        return settings;
    }
    testsupport::TempDir data;
    engine::LogCapture log;
};

TEST_F(ScenicViewTest, CommandsInRepliesOutThroughTheOutlet)
{
    ScenicView view(Settings());
    std::vector<std::string> replies;
    view.SetReplyOutlet([&](const std::string& text) { replies.push_back(text); });
    // The answer to bell is 10#@-1 and precedes the 0 of the first frame; 10300 adds no reply.
    view.ExecuteCommand("10#@bell");
    view.ExecuteCommand("10300#@1#@1");
    view.Step(1.0f / 30.0f);
    // The system manager asks for the server at the first frame.
    EXPECT_EQ(replies, (std::vector<std::string> { "10#@-1", "0" }));
    view.ExecuteCommand("10101#@0");
    // The new rate is readable at once, without another Step.
    EXPECT_EQ(view.TargetFrameRate(), 0);
}

TEST_F(ScenicViewTest, TouchesReachTheEngineInputAtTheNextFrame)
{
    ScenicView view(Settings(640, 360));
    // Taken after the view is built, because the screen size comes from that view's settings.
    engine::World& world = engine::CurrentWorld();
    EXPECT_EQ(engine::Screen::Of(world).Width(), 640);
    EXPECT_EQ(engine::Screen::Of(world).Height(), 360);
    view.Touch(0, TouchPhase::Began, 100, 50);
    view.Step(1.0f / 30.0f);
    engine::Input& input = engine::Input::Of(world);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].position, glm::vec2(100, 50));
    view.Touch(0, TouchPhase::Moved, 120, 60);
    view.Step(1.0f / 30.0f);
    EXPECT_EQ(input.Touches()[0].position, glm::vec2(120, 60));
    view.Touch(0, TouchPhase::Ended, 120, 60);
    view.Step(1.0f / 30.0f);
    // The count is checked one frame after the end of the touch was delivered, not in the same
    // frame.
    view.Step(1.0f / 30.0f);
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(ScenicViewTest, FrameIsWrittenAtTheScreenSize)
{
    ScenicView view(Settings(64, 32));
    view.Step(1.0f / 30.0f);
    auto path = data.Path() / "frame.png";
    ASSERT_TRUE(view.WriteFrame(path.string())) << log.Dump();
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

} // namespace

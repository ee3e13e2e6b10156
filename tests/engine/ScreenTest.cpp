/*
 * Exercises the screen state that belongs to a World: its defaults, size, orientation, dpi and
 * revision. A World is built first in each test, since Screen::Current() takes no argument and
 * Screen::Of() needs one. Bad values are then fed to the setters to show which are clamped and
 * which are dropped.
 */
#include "engine/Screen.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

TEST(Screen, DefaultsToFullHdLandscapeAt160Dpi)
{
    World world;
    Screen& screen = Screen::Current();
    EXPECT_EQ(screen.Width(), 1920);
    EXPECT_EQ(screen.Height(), 1080);
    EXPECT_EQ(screen.Orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(screen.Dpi(), 160.0f);
}

TEST(Screen, SetResolutionChangesSizeAndRevisionOnlyWhenDifferent)
{
    World world;
    Screen& screen = Screen::Of(world);
    unsigned rev = screen.Revision();
    screen.SetResolution(960, 540);
    EXPECT_EQ(screen.Width(), 960);
    EXPECT_EQ(screen.Height(), 540);
    EXPECT_NE(screen.Revision(), rev);
    rev = screen.Revision();
    screen.SetResolution(960, 540);
    EXPECT_EQ(screen.Revision(), rev);
    // Sizes below one are clamped rather than refused: 0 by -5 becomes 1 by 1.
    screen.SetResolution(0, -5);
    EXPECT_EQ(screen.Width(), 1);
    EXPECT_EQ(screen.Height(), 1);
}

TEST(Screen, IgnoresOrientationsAndDpiOutOfRange)
{
    World world;
    Screen& screen = Screen::Of(world);
    screen.SetOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(static_cast<int>(screen.Orientation()), 1);
    screen.SetOrientation(static_cast<ScreenOrientation>(7));
    EXPECT_EQ(screen.Orientation(), ScreenOrientation::Portrait);
    screen.SetDpi(320.0f);
    screen.SetDpi(0.0f);
    // Zero and NaN are both dropped, so the last accepted value, 320, stays.
    screen.SetDpi(NAN);
    EXPECT_EQ(screen.Dpi(), 320.0f);
}

TEST(Screen, ADeviceThatCannotTellItsDpiReportsZero)
{
    World world;
    Screen& screen = Screen::Of(world);
    screen.SetDpiUnknown();
    EXPECT_EQ(screen.Dpi(), 0.0f);
    screen.SetDpi(192.0f);
    EXPECT_EQ(screen.Dpi(), 192.0f);
}

TEST(Screen, EachWorldHasItsOwn)
{
    World a;
    Screen::Of(a).SetResolution(100, 100);
    World b;
    // Current() now follows b, made last, while a keeps its own 100.
    EXPECT_EQ(Screen::Current().Width(), 1920);
    EXPECT_EQ(Screen::Of(a).Width(), 100);
}

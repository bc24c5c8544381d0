/*
 * Tests the arithmetic that places the window, with plain rectangles and no real window or
 * monitor. It covers the default size, an exact size asked for, and a remembered rectangle that
 * goes through Entries and back through Remembered. A remembered rectangle may be accepted as it
 * is, shrunk to its monitor, or refused with an empty result.
 */
#include "WindowPlacement.hpp"

#include <gtest/gtest.h>

namespace {

using gs::desktop::WindowPlacement;
using gs::desktop::WindowRect;

TEST(WindowPlacement, TheFirstWindowIsPortraitAndFitsTheWorkArea)
{
    for (const WindowRect& area : {WindowRect{0, 0, 1920, 1040}, WindowRect{1920, 0, 1280, 760},
                                   WindowRect{0, 30, 3840, 2130}, WindowRect{0, 0, 800, 1280}}) {
        const WindowRect rect = WindowPlacement::Default(540, 960, area);
        EXPECT_LT(rect.width, rect.height);
        // 540 to 960 is 0.5625. The tolerance leaves room for rounding both sides to whole pixels.
        EXPECT_NEAR(static_cast<double>(rect.width) / rect.height, 540.0 / 960.0, 0.01);
        EXPECT_GE(rect.x, area.x);
        EXPECT_GE(rect.y, area.y);
        EXPECT_LE(rect.x + rect.width, area.x + area.width);
        EXPECT_LE(rect.y + rect.height, area.y + area.height);
    }
}

TEST(WindowPlacement, ASizeAskedForIsKeptUnlessTheMonitorIsSmaller)
{
    // A size that fits is kept and centred: (4000 - 1920) / 2 = 1040 and (2600 - 1080) / 2 = 760.
    EXPECT_EQ(WindowPlacement::Exact(1920, 1080, {0, 0, 4000, 2600}), (WindowRect{1040, 760, 1920, 1080}));
    // Too large both ways. The shape is kept at 4 to 3, so the width is the tighter limit: 1280
    // wide allows a height of 960.
    const WindowRect shrunk = WindowPlacement::Exact(2048, 1536, {0, 0, 1280, 1024});
    EXPECT_LE(shrunk.width, 1280);
    EXPECT_LE(shrunk.height, 1024);
    EXPECT_NEAR(static_cast<double>(shrunk.width) / shrunk.height, 2048.0 / 1536.0, 0.01);
}

TEST(WindowPlacement, ARememberedWindowComesBackOnlyWhereThePlayerCanReachIt)
{
    // The monitors stand side by side, and the second covers x from 1920 to 4480. A window at x
    // 4700 is therefore past both, while one from 2000 to 4000 fits.
    const std::vector<WindowRect> monitors{{0, 0, 1920, 1040}, {1920, 0, 2560, 1400}};
    struct Case {
        const char* what;
        WindowRect saved;
        bool comesBack;
    };
    for (const Case& c : {Case{"on the first monitor", {100, 50, 700, 900}, true},
                          Case{"wide, on the second monitor", {2000, 100, 2000, 1000}, true},
                          Case{"its title bar above every monitor", {100, -400, 700, 900}, false},
                          Case{"off to the right of everything", {4700, 100, 700, 900}, false},
                          Case{"too small to use", {100, 50, 100, 900}, false}}) {
        SCOPED_TRACE(c.what);
        const auto back = WindowPlacement::Remembered(WindowPlacement::Entries(c.saved), monitors);
        // Must stop the case on a mismatch, since the comparison below reads the value.
        ASSERT_EQ(back.has_value(), c.comesBack);
        if (back) {
            EXPECT_EQ(*back, c.saved);
        }
    }
}

TEST(WindowPlacement, ABrokenRecordOrASmallerMonitorIsHandled)
{
    const std::vector<WindowRect> laptop{{0, 0, 1366, 740}};
    engine::PrefsEntries missing = WindowPlacement::Entries({10, 10, 600, 700});
    missing.erase("height");
    EXPECT_FALSE(WindowPlacement::Remembered(missing, laptop).has_value());
    engine::PrefsEntries wrongType = WindowPlacement::Entries({10, 10, 600, 700});
    // A number stored as text is refused, not converted.
    wrongType["width"] = std::string("600");
    EXPECT_FALSE(WindowPlacement::Remembered(wrongType, laptop).has_value());
    // A window saved on a bigger monitor shrinks to the one it comes back on.
    const auto back = WindowPlacement::Remembered(WindowPlacement::Entries({0, 0, 1800, 1000}), laptop);
    ASSERT_TRUE(back.has_value());
    // Each side is cut to the monitor by itself. Keeping the shape of 1800 to 1000 would have
    // given 1332 by 740.
    EXPECT_EQ(back->width, 1366);
    EXPECT_EQ(back->height, 740);
}

} // namespace

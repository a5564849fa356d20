/*
 * Tests reading and writing the window settings file: what FormatWindowSettings writes reads back
 * the same, and only the [window] section is taken, with blanks, "#" lines and other sections
 * skipped. A damaged file is reported with its name and line, and the whole file is then ignored.
 */
#include "app/WindowSettings.h"

#include <gtest/gtest.h>

#include <sstream>

namespace bc {
namespace {

TEST(WindowSettings, ReadsWhatItWritesAndSkipsOtherSections)
{
    const WindowSettings settings { 1024, 768, "sharp" };
    std::ostringstream errors;
    EXPECT_EQ(ParseWindowSettings(FormatWindowSettings(settings), "settings.ini", errors), settings);
    // Spaces around '=' are allowed; width and height not given stay 0.
    EXPECT_EQ(ParseWindowSettings("# mine\r\n[other]\r\nthing=1\r\n\r\n[window]\r\nscale = smooth\r\n", "settings.ini", errors),
        (WindowSettings { 0, 0, "smooth" }));
    EXPECT_EQ(ParseWindowSettings("", "settings.ini", errors), WindowSettings {});
    EXPECT_EQ(errors.str(), "");
}

TEST(WindowSettings, ADamagedFileIsReportedWithItsLineAndIgnored)
{
    struct Case {
        const char* text;
        const char* report;
    };
    // Each damaged text is paired with a fragment its report must hold; a lone width or a width
    // too large or below zero is refused.
    const Case cases[] = {
        { "[window]\nwidth=1024\nheight=big\n", "settings.ini:3: the window's height is a whole number" },
        { "[window]\nwidth=99999999999\nheight=700\n", "settings.ini:2:" },
        { "[window]\nwidth=-800\nheight=600\n", "settings.ini:2:" },
        { "[window]\nwidth=1024\n", "the window's width and height go together" },
        { "[window]\nscale=blurry\n", "settings.ini:2: the scale is 'sharp' or 'smooth'" },
        { "[window\nscale=sharp\n", "settings.ini:1: a section without its ']'" },
        { "[window]\nscale sharp\n", "settings.ini:2: a line that is not NAME=VALUE" },
        { "[window]\nzoom=2\n", "unknown setting 'zoom'" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::ostringstream errors;
        // One bad line throws away the good ones too: the result is the default settings, not a
        // partial read.
        EXPECT_EQ(ParseWindowSettings(c.text, "settings.ini", errors), WindowSettings {});
        EXPECT_NE(errors.str().find(c.report), std::string::npos) << errors.str();
        EXPECT_NE(errors.str().find("ignored"), std::string::npos) << errors.str();
    }
}

} // namespace
} // namespace bc

/*
 * A gtest fixture that owns a temporary game folder, a virtual clock and a timer service driven by
 * that clock. The constructor installs the clock and timers as the game's, and the destructor
 * removes them. Its helpers write data files, one-colour pictures and copied sounds into the
 * folder, move game time forward and list the data problems.
 */
#include "support/SceneFolderFixture.h"

#include "platform/pictures/BitmapFile.h"
#include "platform/pictures/Surface.h"
#include "platform/windows/MessageBox.h"
#include "scene/GlobalRegistries.h"
#include "shell/DataReport.h"
#include "shell/GameGlobals.h"
#include "shell/GameTimers.h"


namespace bc::test {

// Lines({"a", "b"}) gives "a\r\nb\r\n", with a CR LF after the last line as well.
std::string Lines(std::initializer_list<std::string_view> lines)
{
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// Done in the constructor, so the clock, timers and fresh registries are in place before SetUp and
// the test body.
SceneFixture::SceneFixture()
{
    platform::SetGameClock(&clock);
    platform::SetTimers(&timers);
    ResetGameTimers();
    ResetGameGlobals();
    CreateGlobalRegistries();
    ClearDataProblems();
    SetDataReportQuiet(true);
    platform::ClearShownMessageBoxes();
}

// Registries, timers and globals are reset while the clock and timer service are still installed,
// and only then are those two uninstalled.
SceneFixture::~SceneFixture()
{
    DropGlobalRegistries();
    ResetGameTimers();
    ResetGameGlobals();
    platform::SetTimers(nullptr);
    platform::SetGameClock(nullptr);
    SetDataReportQuiet(false);
    ClearDataProblems();
}

void SceneFixture::WriteLines(std::string_view relative, std::initializer_list<std::string_view> lines) const
{
    folder.Write(relative, Lines(lines));
}

void SceneFixture::WritePicture(std::string_view relative, int width, int height, std::uint32_t fill) const
{
    platform::Surface picture(width, height);
    picture.BltColorFill(picture.Bounds(), fill);
    folder.Write(relative, platform::EncodeBitmap24(picture));
}

// The fixture name is taken under BC_TEST_FIXTURES/sounds; if it cannot be read, ReadRealFile
// gives empty bytes and an empty file is written.
void SceneFixture::CopySound(std::string_view fixture, std::string_view relative) const
{
    folder.Write(relative, ReadRealFile(std::string(BC_TEST_FIXTURES) + "/sounds/" + std::string(fixture)));
}

void SceneFixture::Advance(std::uint64_t ms)
{
    timers.AdvanceMs(clock, ms);
}

// One "file:line: message" line per problem, each ending in "\n".
std::string SceneFixture::Problems() const
{
    std::string text;
    for (const DataProblem& problem : DataProblems())
        text += problem.file + ":" + std::to_string(problem.line) + ": " + problem.message + "\n";
    return text;
}

} // namespace bc::test

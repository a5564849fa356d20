/*
 * Exercises GameInput, which turns window events into game state. Mouse buttons and focus set the
 * shared globals g_bMouseDown and g_bAppActive, while escape, close and clicks reach the game only
 * through g_ptrGameLogicLayer when one is set. The screenshot key writes the back buffer as a PNG
 * into the folder that XDG_PICTURES_DIR names, and reports the path on stderr.
 */
#include "logic/GameInput.h"

#include "logic/GameLogicLayer.h"
#include "logic/StartUp.h"
#include "platform/pictures/PngFile.h"
#include "render/Display.h"
#include "shell/GameTimers.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace bc {
namespace {

class GameInputTest : public testing::Test {
protected:
    // Both globals are shared across tests, so each test starts with the mouse up and the app
    // active.
    void SetUp() override
    {
        g_bMouseDown = false;
        g_bAppActive = true;
    }
    void TearDown() override
    {
        // DiscardGame drops any layer a test set, which the first test relies on when it asserts
        // that no layer exists.
        DiscardGame();
        g_bMouseDown = false;
        g_bAppActive = true;
    }

    GameInput input;
};

TEST_F(GameInputTest, WithoutALayerOnlyTheFocusAndTheButtonUpCount)
{
    ASSERT_EQ(g_ptrGameLogicLayer, nullptr);
    input.OnMouseDown(5, 5);
    EXPECT_FALSE(g_bMouseDown);
    input.OnMouseMove(6, 6);
    input.OnEscape();
    input.OnFocusChanged(false);
    EXPECT_FALSE(g_bAppActive);
    input.OnFocusChanged(true);
    EXPECT_TRUE(g_bAppActive);
    // Set by hand, since OnMouseDown leaves it false while no layer exists; the button up still
    // clears it.
    g_bMouseDown = true;
    input.OnMouseUp(0, 0);
    EXPECT_FALSE(g_bMouseDown);
}

TEST_F(GameInputTest, ButtonEscapeAndCloseReachTheGame)
{
    g_ptrGameLogicLayer = std::make_shared<GameLogicLayer>();
    input.OnMouseDown(5, 5);
    EXPECT_TRUE(g_bMouseDown);
    input.OnMouseMove(8, 9);
    EXPECT_TRUE(g_bMouseDown);
    input.OnMouseUp(8, 9);
    EXPECT_FALSE(g_bMouseDown);

    EXPECT_FALSE(g_ptrGameLogicLayer->ExitDialog());
    input.OnEscape();
    EXPECT_TRUE(g_ptrGameLogicLayer->ExitDialog());

    input.OnFocusChanged(false);
    EXPECT_FALSE(g_bAppActive);
    input.OnFocusChanged(true);
    EXPECT_TRUE(g_bAppActive);

    EXPECT_FALSE(ShutDownRequested());
    input.OnCloseRequested();
    EXPECT_TRUE(ShutDownRequested());
    // Asking is all the window does: the loop runs the shut-down.
    EXPECT_NE(g_ptrGameLogicLayer, nullptr);
}

TEST_F(GameInputTest, ScreenshotKeySavesThePictureAsAPngInThePicturesFolder)
{
    test::TempGameFolder scratch;
    const std::filesystem::path pictures = scratch.Root() / "Pictures";
    // The old value is kept so that, once the screenshot is taken, it can be put back or the
    // variable removed.
    const char* old = std::getenv("XDG_PICTURES_DIR");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    // A flat fill makes the expected file the PNG encoding of a known picture.
    BackBuffer().BltColorFill(BackBuffer().Bounds(), platform::MakePixel(10, 20, 30));

    testing::internal::CaptureStderr();
    input.OnScreenshot();
    const std::string said = testing::internal::GetCapturedStderr();
    if (saved)
        ::setenv("XDG_PICTURES_DIR", saved->c_str(), 1);
    else
        ::unsetenv("XDG_PICTURES_DIR");

    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(pictures))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".png");
    EXPECT_EQ(test::ReadRealFile(files[0]), *platform::EncodePng(BackBuffer()));
    EXPECT_EQ(said, "[app] screenshot saved: " + files[0].string() + "\n");
}

} // namespace
} // namespace bc

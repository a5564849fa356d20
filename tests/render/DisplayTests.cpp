/*
 * Tests the display layer: converting RGB values to surface colours for a pixel format, and
 * setting the display up with or without a window. It also covers restoring a lost back buffer,
 * presenting the back buffer and an overlay to a window, and the error boxes that name the support
 * address. DisplayTest runs SDL with its dummy video driver and resets the game globals and the
 * shown message boxes before each test. It also writes a maker file holding the support address,
 * and restores the display afterwards so each test sets it up afresh.
 */
#include "render/Display.h"

#include "platform/pictures/Surface.h"
#include "platform/windows/GameWindow.h"
#include "platform/windows/MessageBox.h"
#include "render/OverlayCanvas.h"
#include "shell/GameGlobals.h"
#include "support/TempGameFolder.h"
#include "support/WindowPixels.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace bc {
namespace {

TEST(Display, ToSurfaceColorFollowsTheChannelMasks)
{
    struct Case {
        const char* name;
        PixelFormat format;
        std::uint32_t rgb;
        std::uint32_t expected;
    };
    // Each 8-bit channel is cut to its mask's width and shifted into place. Grey 200 at 5-6-5 is
    // 25<<11 | 50<<5 | 25, which is 52825. At 8-8-8 it is 200*65536 + 200*256 + 200, which is
    // 13158600. A zero mask drops that channel, so pure blue gives 0.
    const Case cases[] = {
        { "5-6-5 grey", { 0xF800, 0x07E0, 0x001F }, ColorRef(200, 200, 200), 52825 },
        { "8-8-8 grey", kSurfacePixelFormat, ColorRef(200, 200, 200), 13158600 },
        { "8-8-8 channels keep their places", kSurfacePixelFormat, ColorRef(1, 2, 3), 0x010203 },
        { "5-5-5 white", { 0x7C00, 0x03E0, 0x001F }, ColorRef(255, 255, 255), 0x7FFF },
        { "5-6-5 pure green", { 0xF800, 0x07E0, 0x001F }, ColorRef(0, 255, 0), 0x07E0 },
        { "blue highest", { 0x0000FF, 0x00FF00, 0xFF0000 }, ColorRef(10, 20, 30), 0x1E140A },
        { "no blue channel", { 0xF800, 0x07E0, 0 }, ColorRef(0, 0, 255), 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ReadPixelFormat sets the format that ToSurfaceColor then uses, so the cases run one
        // format at a time.
        ReadPixelFormat(c.format);
        EXPECT_EQ(ToSurfaceColor(c.rgb), c.expected);
    }
    // Put back to 8-8-8, so later tests do not convert with the last case's format.
    ReadPixelFormat(kSurfacePixelFormat);
}

class DisplayTest : public testing::Test {
protected:
    // The last argument 0 keeps a driver already set in the environment.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 0); }

    void SetUp() override
    {
        ResetGameGlobals();
        platform::ClearShownMessageBoxes();
        // The support address read from this file is what the warning and error texts below
        // contain.
        folder.Write("Info/maker.txt", "support=help@example.org\r\n");
    }
    void TearDown() override
    {
        // Restored after every test, so the next SetUpDisplay starts from no display.
        RestoreDisplay();
        ResetGameGlobals();
    }

    test::TempGameFolder folder;
};

TEST_F(DisplayTest, HeadlessSetUpKeepsTheAcceleratedPathAndTheGreyKey)
{
    // Cleared first, so the check sees the key SetUpDisplay writes: the 8-8-8 form of grey 200
    // from the colour table above.
    g_nTransparentColour = 0;
    // With no window, the set-up stays headless, still reports the accelerated path and shows no
    // warning.
    AttachDisplayWindow(nullptr);
    SetUpDisplay();
    EXPECT_TRUE(g_bDirectDraw);
    EXPECT_EQ(g_nTransparentColour, 13158600u);
    EXPECT_EQ(g_nTransparentColour, kTransparentGrey);
    EXPECT_TRUE(platform::ShownMessageBoxes().empty());
    EXPECT_EQ(BackBuffer().Width(), kScreenWidth);
    EXPECT_EQ(BackBuffer().Height(), kScreenHeight);
}

TEST_F(DisplayTest, SixteenBitsGiveTheFiveSixFiveKeyAndAReducedBackBuffer)
{
    // A 16-bit depth gives the 5-6-5 grey 52825 as the key, and a back buffer of reduced depth.
    g_nColorDepth = 16;
    AttachDisplayWindow(nullptr);
    SetUpDisplay();
    EXPECT_EQ(g_nTransparentColour, 52825u);
    EXPECT_EQ(g_displayDepth, platform::PixelDepth::Reduced565);
    EXPECT_EQ(BackBuffer().Depth(), platform::PixelDepth::Reduced565);

    // The set-up of the next run at 32 bits gives the full depth back.
    RestoreDisplay();
    g_nColorDepth = 32;
    SetUpDisplay();
    EXPECT_EQ(g_nTransparentColour, 13158600u);
    EXPECT_EQ(g_displayDepth, platform::PixelDepth::Full);
    EXPECT_EQ(BackBuffer().Depth(), platform::PixelDepth::Full);
}

TEST_F(DisplayTest, LostBackBufferIsRestoredAndTheFrameDropped)
{
    BackBuffer().SetPixel(3, 4, 0x123456);
    BackBuffer().MarkLost();
    // The present finds the buffer lost, restores it and skips the frame. The restored buffer
    // reads 0 where the pixel was set, so the old contents are gone.
    PresentBackBuffer();
    EXPECT_FALSE(BackBuffer().IsLost());
    EXPECT_EQ(BackBuffer().GetPixel(3, 4), 0u);
}

TEST_F(DisplayTest, PlainWindowWarnsWithTheSupportAddressAndShowsTheBackBuffer)
{
    test::NoInput sink;
    // An unaccelerated window makes the set-up fall back to a plain window.
    platform::WindowOpenResult opened = platform::GameWindow::Open({ .caption = "Display", .accelerated = false }, sink);
    ASSERT_TRUE(opened.window) << opened.error;
    // The window's own dialogs would block; the test reads the list instead.
    platform::SetMessageBoxPresenter({});
    // Set so the test can see the fallback switch full screen off.
    g_bFullScreen = true;

    AttachDisplayWindow(opened.window.get());
    SetUpDisplay();
    EXPECT_FALSE(g_bDirectDraw);
    EXPECT_FALSE(g_bFullScreen);
    ASSERT_EQ(platform::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(platform::ShownMessageBoxes()[0].title, "Tollyvane");
    EXPECT_EQ(platform::ShownMessageBoxes()[0].text,
        "Warning: Could not initialize DirectX. Trying to initialize in normal window mode. Contact "
        "help@example.org if it does not work properly.");

    BackBuffer().BltColorFill(BackBuffer().Bounds(), platform::MakePixel(10, 20, 30));
    BackBuffer().SetPixel(799, 599, platform::MakePixel(200, 100, 50));
    PresentBackBuffer();
    // Reads the colour the window itself shows at a point, not the back buffer's pixel.
    auto rgbAt = [&](int x, int y) { return test::WindowSurfaceRgb(opened.window->WindowId(), x, y); };
    EXPECT_EQ(rgbAt(0, 0), (std::vector<int> { 10, 20, 30 }));
    EXPECT_EQ(rgbAt(799, 599), (std::vector<int> { 200, 100, 50 }));

    // An overlay shows in the window only, and goes once it is taken away,
    // though the frame under it never changed.
    SetPresentOverlay([](OverlayCanvas& canvas) { canvas.Fill(0, 0, 10, 10, platform::MakePixel(250, 0, 0)); });
    PresentBackBuffer();
    EXPECT_EQ(rgbAt(0, 0), (std::vector<int> { 250, 0, 0 }));
    // (10,10) lies just outside the 10 by 10 fill.
    EXPECT_EQ(rgbAt(10, 10), (std::vector<int> { 10, 20, 30 }));
    // The back buffer keeps its own pixel, because the overlay is drawn only into what is
    // presented.
    EXPECT_EQ(BackBuffer().GetPixel(0, 0), platform::MakePixel(10, 20, 30));
    SetPresentOverlay({});
    PresentBackBuffer();
    EXPECT_EQ(rgbAt(0, 0), (std::vector<int> { 10, 20, 30 }));
    // Restored here, before opened goes out of scope and takes the window with it.
    RestoreDisplay();
}

TEST_F(DisplayTest, GraphicsErrorNamesTheSupportAddress)
{
    // Shows one box whose text carries the support address from the maker file.
    ShowGraphicsError();
    ASSERT_EQ(platform::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(platform::ShownMessageBoxes()[0].title, "Tollyvane");
    EXPECT_EQ(platform::ShownMessageBoxes()[0].text, "Could not initialize graphics. E-mail help@example.org for help.");
}

} // namespace
} // namespace bc

/*
 * Checks that EncodePng produces PNG bytes that SDL_image decodes back to the same pixels at
 * several sizes, and that an empty surface gives no bytes. It also checks that each SaveScreenshot
 * call writes a new .png file whose name starts with brindlecraft-, creating missing folders on
 * the way. When the folder path runs through an ordinary file, SaveScreenshot returns an error and
 * no file. DecodedPixels is the separate decoder that the round trip is compared against.
 */
#include "platform/pictures/PngFile.h"
#include "support/TempGameFolder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

namespace bc::platform {
namespace {

namespace fs = std::filesystem;

// The picture that the bytes decode to, as 0x00RRGGBB pixels row by row.
std::vector<Pixel> DecodedPixels(const std::string& bytes, int& width, int& height)
{
    // The 1 passed to IMG_LoadTyped_RW makes it close the memory stream, so nothing here frees it.
    // A decode failure returns an empty vector and leaves width and height as they were.
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = IMG_LoadTyped_RW(memory, 1, "PNG");
    if (!loaded)
        return {};
    // Converting to RGB888 gives four bytes per pixel whatever format the PNG decoded to, which
    // the x * 4 offset below relies on.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    width = rgb->w;
    height = rgb->h;
    std::vector<Pixel> pixels;
    // Rows are stepped by pitch, not width * 4, because a surface row may be padded; the 0xFFFFFF
    // mask drops the unused top byte.
    for (int y = 0; y < rgb->h; ++y)
        for (int x = 0; x < rgb->w; ++x)
            pixels.push_back(
                *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch + x * 4) & 0xFFFFFF);
    SDL_FreeSurface(rgb);
    return pixels;
}

// Each channel changes with position, so a swapped row, column or channel shows up as a mismatch.
// On large pictures the products pass 255, so the test compares against what GetPixel returns, not
// the raw products.
Surface TestPicture(int width, int height)
{
    Surface picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y, MakePixel(x * 40, y * 60, (x + y) * 20));
    return picture;
}

TEST(PngFile, EncodesEveryPixelExactly)
{
    // Odd sizes: rows whose bytes are not a multiple of four.
    for (auto [width, height] : { std::pair { 5, 3 }, std::pair { 1, 1 }, std::pair { 800, 600 } }) {
        SCOPED_TRACE(width);
        const Surface picture = TestPicture(width, height);
        std::optional<std::string> bytes = EncodePng(picture);
        ASSERT_TRUE(bytes);
        // Bytes 1 to 3 of the PNG signature spell PNG.
        EXPECT_EQ(bytes->substr(1, 3), "PNG");
        int decodedWidth = 0;
        int decodedHeight = 0;
        std::vector<Pixel> pixels = DecodedPixels(*bytes, decodedWidth, decodedHeight);
        ASSERT_EQ(decodedWidth, width);
        ASSERT_EQ(decodedHeight, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(pixels[static_cast<std::size_t>(y * width + x)], *picture.GetPixel(x, y)) << x << "," << y;
    }
    // A default-constructed Surface has nothing to encode, so EncodePng returns an empty optional.
    EXPECT_FALSE(EncodePng(Surface()));
}

TEST(PngFile, ScreenshotsAreNewFilesInAFolderMadeWhenMissing)
{
    test::TempGameFolder scratch;
    const fs::path folder = scratch.Root() / "Pictures" / "Games";
    const Surface picture = TestPicture(8, 6);
    ScreenshotResult first = SaveScreenshot(picture, folder);
    ScreenshotResult second = SaveScreenshot(picture, folder);
    ASSERT_EQ(first.error, "");
    ASSERT_EQ(second.error, "");
    // Two saves in quick succession must not share a file name.
    EXPECT_NE(first.file, second.file);
    for (const fs::path& file : { first.file, second.file }) {
        EXPECT_EQ(file.parent_path(), folder);
        EXPECT_TRUE(file.filename().string().starts_with("brindlecraft-")) << file;
        EXPECT_EQ(file.extension(), ".png");
        EXPECT_EQ(test::ReadRealFile(file), *EncodePng(picture));
    }

    // A folder that cannot be made: nothing saved, and why.
    scratch.Write("NotAFolder", "");
    // The parent NotAFolder is an ordinary file, so no folder can be made under it.
    ScreenshotResult failed = SaveScreenshot(picture, scratch.Root() / "NotAFolder" / "x");
    EXPECT_TRUE(failed.file.empty());
    EXPECT_NE(failed.error, "");
}

} // namespace
} // namespace bc::platform

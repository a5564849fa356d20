#include "platform/pictures/BitmapFile.h"
#include "platform/pictures/PictureCache.h"
#include "support/TempGameFolder.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace bc::platform {
namespace {

namespace fs = std::filesystem;

// Pictures as old as a game folder's, so that the cache may share them.
class PictureCacheTest : public ::testing::Test {
protected:
    void WriteOldPicture(const std::string& relative, Pixel colour, int width = 4) const
    {
        Surface picture(width, 3);
        picture.BltColorFill(picture.Bounds(), colour);
        m_game.Write(relative, EncodeBitmap24(picture));
        fs::last_write_time(m_game.Root() / relative, m_old);
    }
    static void LetChangesSettle() { std::this_thread::sleep_for(std::chrono::milliseconds(150)); }

    test::TempGameFolder m_game;
    const fs::file_time_type m_old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    const PictureLook m_keyed { PixelDepth::Full, MakePixel(200, 200, 200) };
};

TEST_F(PictureCacheTest, OneDecodedCopySharedUntilItsLastUserLetsGo)
{
    WriteOldPicture("Info/ball.bmp", MakePixel(255, 128, 0));
    LetChangesSettle();
    SharedPicture first = LoadSharedPicture(m_game.Full("\\Info\\ball.bmp"), m_keyed);
    SharedPicture second = LoadSharedPicture(m_game.Full("\\INFO\\Ball.BMP"), m_keyed);
    ASSERT_TRUE(first.Ok()) << first.error;
    EXPECT_EQ(first.surface, second.surface);
    EXPECT_EQ(first.surface->ColorKey(), MakePixel(200, 200, 200));
    EXPECT_EQ(SharedPictureUse().pictures, 1u);
    EXPECT_EQ(SharedPictureUse().bytes, 4u * 3 * sizeof(Pixel));

    // Another look (the 16-bit display's) is a picture of its own.
    SharedPicture reduced = LoadSharedPicture(m_game.Full("\\Info\\ball.bmp"), { PixelDepth::Reduced565, {} });
    ASSERT_TRUE(reduced.Ok());
    EXPECT_NE(reduced.surface, first.surface);
    EXPECT_EQ(reduced.surface->Depth(), PixelDepth::Reduced565);
    EXPECT_FALSE(reduced.surface->ColorKey());

    first = {};
    second = {};
    reduced = {};
    EXPECT_EQ(SharedPictureUse().pictures, 0u);
}

// A picture is given again only while its file is the one decoded: an edit
// (under --watch) is decoded afresh, and so is a file written too recently
// for its times to tell a later write apart.
TEST_F(PictureCacheTest, AChangedOrFreshFileIsDecodedAgain)
{
    WriteOldPicture("Info/ball.bmp", MakePixel(255, 128, 0));
    LetChangesSettle();
    SharedPicture before = LoadSharedPicture(m_game.Full("\\Info\\ball.bmp"), m_keyed);
    ASSERT_TRUE(before.Ok());

    WriteOldPicture("Info/ball.bmp", MakePixel(0, 0, 255)); // same size, old modified time put back
    SharedPicture fresh = LoadSharedPicture(m_game.Full("\\Info\\ball.bmp"), m_keyed);
    ASSERT_TRUE(fresh.Ok());
    EXPECT_NE(fresh.surface, before.surface);
    EXPECT_EQ(fresh.surface->GetPixel(0, 0), MakePixel(0, 0, 255));
    EXPECT_NE(LoadSharedPicture(m_game.Full("\\Info\\ball.bmp"), m_keyed).surface, fresh.surface);
    EXPECT_EQ(before.surface->GetPixel(0, 0), MakePixel(255, 128, 0)); // its holders keep what they had

    LetChangesSettle();
    SharedPicture settled = LoadSharedPicture(m_game.Full("\\Info\\ball.bmp"), m_keyed);
    EXPECT_EQ(LoadSharedPicture(m_game.Full("\\Info\\ball.bmp"), m_keyed).surface, settled.surface);
    EXPECT_EQ(settled.surface->GetPixel(0, 0), MakePixel(0, 0, 255));
}

TEST_F(PictureCacheTest, UnreadablePicturesAreErrorsAndNotKept)
{
    m_game.Write("Info/broken.bmp", "BM not a picture");
    fs::last_write_time(m_game.Root() / "Info/broken.bmp", m_old);
    LetChangesSettle();
    for (const char* path : { "\\Info\\broken.bmp", "\\Info\\missing.bmp" }) {
        SharedPicture loaded = LoadSharedPicture(m_game.Full(path), m_keyed);
        EXPECT_FALSE(loaded.Ok()) << path;
        EXPECT_FALSE(loaded.error.empty()) << path;
    }
    EXPECT_EQ(SharedPictureUse().pictures, 0u);
}

} // namespace
} // namespace bc::platform

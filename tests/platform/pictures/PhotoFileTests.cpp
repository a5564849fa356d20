#include "platform/pictures/PhotoFile.h"

#include "platform/pictures/BitmapFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace bc::platform {
namespace {

// An EXIF segment that says only the orientation, in either byte order.
std::string ExifSegment(int orientation, bool bigEndian)
{
    auto u16 = [bigEndian](int v) {
        std::string b(2, '\0');
        b[bigEndian ? 0 : 1] = static_cast<char>((v >> 8) & 0xFF);
        b[bigEndian ? 1 : 0] = static_cast<char>(v & 0xFF);
        return b;
    };
    auto u32 = [&](int v) { return bigEndian ? u16(v >> 16) + u16(v & 0xFFFF) : u16(v & 0xFFFF) + u16(v >> 16); };
    std::string tiff = std::string(bigEndian ? "MM" : "II") + u16(42) + u32(8);
    tiff += u16(1);                                       // one entry
    tiff += u16(0x0112) + u16(3) + u32(1) + u16(orientation) + u16(0);
    tiff += u32(0);                                       // no next directory
    const std::string body = std::string("Exif\0\0", 6) + tiff;
    const int length = static_cast<int>(body.size()) + 2;
    return std::string("\xFF\xE1", 2) + static_cast<char>(length >> 8) + static_cast<char>(length & 0xFF) + body;
}

// The JPEG with the segment put right after its start marker.
std::string WithExif(const std::string& jpeg, int orientation, bool bigEndian = true)
{
    return jpeg.substr(0, 2) + ExifSegment(orientation, bigEndian) + jpeg.substr(2);
}

constexpr Pixel kRed = MakePixel(255, 0, 0);
constexpr Pixel kBlue = MakePixel(0, 0, 255);

// 32 x 16: red on the left half, blue on the right (halves of whole JPEG blocks).
std::string RedLeftJpeg()
{
    Surface s(32, 16);
    s.BltColorFill(Rect { 0, 0, 16, 16 }, kRed);
    s.BltColorFill(Rect { 16, 0, 32, 16 }, kBlue);
    return EncodeJpeg(s, 95);
}

bool Near(Pixel got, Pixel want)
{
    return std::abs(PixelRed(got) - PixelRed(want)) < 40 && std::abs(PixelGreen(got) - PixelGreen(want)) < 40
        && std::abs(PixelBlue(got) - PixelBlue(want)) < 40;
}

TEST(PhotoFile, JpegsAreTurnedUprightByTheirExifOrientation)
{
    const std::string jpeg = RedLeftJpeg();
    ASSERT_FALSE(jpeg.empty());
    // Where the red half ends up: the middle of the picture's left, right, top or bottom.
    enum Side { Left, Right, Top, Bottom };
    const struct {
        int orientation;
        bool bigEndian;
        Side red;
    } cases[] = {
        { 0, true, Left }, // no EXIF at all
        { 1, true, Left },
        { 2, true, Right }, // mirrored
        { 3, false, Right }, // half a turn
        { 4, true, Left },  // flipped top to bottom
        { 5, true, Top },
        { 6, false, Top },  // a phone held upright: stored turned a quarter to the left
        { 7, true, Bottom },
        { 8, true, Bottom },
    };
    for (const auto& c : cases) {
        const PhotoResult read = DecodePhoto(c.orientation ? WithExif(jpeg, c.orientation, c.bigEndian) : jpeg);
        ASSERT_TRUE(read.Ok()) << c.orientation << ": " << read.error;
        const Surface& p = read.photo;
        const bool turned = c.orientation >= 5;
        ASSERT_EQ(p.Width(), turned ? 16 : 32) << c.orientation;
        ASSERT_EQ(p.Height(), turned ? 32 : 16) << c.orientation;
        const int w = p.Width();
        const int h = p.Height();
        const Pixel left = *p.GetPixel(w / 4, h / 2);
        const Pixel right = *p.GetPixel(3 * w / 4, h / 2);
        const Pixel top = *p.GetPixel(w / 2, h / 4);
        const Pixel bottom = *p.GetPixel(w / 2, 3 * h / 4);
        switch (c.red) {
        case Left: EXPECT_TRUE(Near(left, kRed) && Near(right, kBlue)) << c.orientation; break;
        case Right: EXPECT_TRUE(Near(right, kRed) && Near(left, kBlue)) << c.orientation; break;
        case Top: EXPECT_TRUE(Near(top, kRed) && Near(bottom, kBlue)) << c.orientation; break;
        case Bottom: EXPECT_TRUE(Near(bottom, kRed) && Near(top, kBlue)) << c.orientation; break;
        }
    }
}

TEST(PhotoFile, EveryOrientationMapsEveryPixel)
{
    // 3 x 2, pixels numbered 1 to 6 row by row; the pictures a viewer shows.
    Surface stored(3, 2);
    for (int i = 0; i < 6; ++i)
        stored.SetPixel(i % 3, i / 3, static_cast<Pixel>(i + 1));
    const struct {
        int orientation;
        int width;
        std::vector<Pixel> rows;
    } cases[] = {
        { 1, 3, { 1, 2, 3, 4, 5, 6 } },
        { 2, 3, { 3, 2, 1, 6, 5, 4 } },
        { 3, 3, { 6, 5, 4, 3, 2, 1 } },
        { 4, 3, { 4, 5, 6, 1, 2, 3 } },
        { 5, 2, { 1, 4, 2, 5, 3, 6 } },
        { 6, 2, { 4, 1, 5, 2, 6, 3 } },
        { 7, 2, { 6, 3, 5, 2, 4, 1 } },
        { 8, 2, { 3, 6, 2, 5, 1, 4 } },
        { 9, 3, { 1, 2, 3, 4, 5, 6 } }, // not an orientation: as stored
    };
    for (const auto& c : cases) {
        const Surface upright = ApplyExifOrientation(stored, c.orientation);
        ASSERT_EQ(upright.Width(), c.width) << c.orientation;
        std::vector<Pixel> got;
        for (int y = 0; y < upright.Height(); ++y)
            for (Pixel p : upright.Row(y))
                got.push_back(p);
        EXPECT_EQ(got, c.rows) << c.orientation;
    }
}

TEST(PhotoFile, BrokenAndHostileFilesAreRefusedWithAReason)
{
    std::string hugePng("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\x00\x01\x00\x00\x00\x01\x00\x00", 24);
    std::string truncatedJpeg = RedLeftJpeg().substr(0, 40);
    // EXIF that points past its own end is ignored, not read.
    std::string badExif = RedLeftJpeg();
    badExif = badExif.substr(0, 2) + std::string("\xFF\xE1\x00\x10" "Exif\0\0MM\0\x2A\x7F\xFF\xFF\xFF", 18) + badExif.substr(2);
    for (const std::string& bytes : { std::string(), std::string("not a picture at all"), hugePng, truncatedJpeg,
             std::string("BM\x10\0\0\0", 6) }) {
        const PhotoResult read = DecodePhoto(bytes);
        EXPECT_FALSE(read.Ok()) << bytes.size();
        EXPECT_FALSE(read.error.empty());
    }
    EXPECT_EQ(JpegExifOrientation(badExif), 1);
    EXPECT_TRUE(DecodePhoto(badExif).Ok());
    EXPECT_FALSE(LoadPhotoFile("/nonexistent/photo.jpg").Ok());
}

TEST(PhotoFile, BitmapsAreReadAsTheGameReadsThem)
{
    Surface s(5, 3);
    s.BltColorFill(s.Bounds(), MakePixel(1, 2, 3));
    s.SetPixel(4, 2, MakePixel(200, 100, 50));
    const PhotoResult read = DecodePhoto(EncodeBitmap24(s));
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(*read.photo.GetPixel(4, 2), MakePixel(200, 100, 50));
    EXPECT_EQ(*read.photo.GetPixel(0, 0), MakePixel(1, 2, 3));
}

// Where a GIF's image lies on its logical screen; a screen of no size is the
// image's own.
struct GifScreen {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};

// A GIF whose picture data is stored without compression: codes as wide as
// the minimum size plus one, a clear code before the table would widen them.
// Colours: the palette's entries; transparent: -1 for none.
std::string UncompressedGif(int width, int height, const std::vector<int>& indexes, const std::vector<Pixel>& palette,
    bool interlaced, int transparent, GifScreen screen = {})
{
    auto word = [](int v) { return std::string { static_cast<char>(v & 0xFF), static_cast<char>(v >> 8) }; };
    const int tableBits = 2; // 8 colours
    if (screen.width == 0 && screen.height == 0) {
        screen.width = width;
        screen.height = height;
    }
    std::string gif = "GIF89a" + word(screen.width) + word(screen.height)
        + std::string { static_cast<char>(0x80 | tableBits), 0, 0 };
    for (std::size_t i = 0; i < 8; ++i) {
        const Pixel colour = i < palette.size() ? palette[i] : 0;
        gif += static_cast<char>(PixelRed(colour));
        gif += static_cast<char>(PixelGreen(colour));
        gif += static_cast<char>(PixelBlue(colour));
    }
    if (transparent >= 0)
        gif += std::string("\x21\xF9\x04\x01\0\0", 6) + static_cast<char>(transparent) + std::string(1, '\0');
    gif += '\x2C';
    gif += word(screen.left) + word(screen.top) + word(width) + word(height);
    gif += static_cast<char>(interlaced ? 0x40 : 0);
    const int minimum = 3;
    gif += static_cast<char>(minimum);
    std::vector<int> codes { 1 << minimum };
    int sinceClear = 0;
    for (int index : indexes) {
        if (++sinceClear > (1 << minimum) - 3) {
            codes.push_back(1 << minimum);
            sinceClear = 1;
        }
        codes.push_back(index);
    }
    codes.push_back((1 << minimum) + 1);
    std::string data;
    std::uint32_t bits = 0;
    int held = 0;
    for (int code : codes) {
        bits |= static_cast<std::uint32_t>(code) << held;
        held += minimum + 1;
        for (; held >= 8; held -= 8, bits >>= 8)
            data += static_cast<char>(bits & 0xFF);
    }
    if (held > 0)
        data += static_cast<char>(bits & 0xFF);
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::string block = data.substr(at, 255);
        gif += static_cast<char>(block.size()) + block;
    }
    return gif + std::string("\0\x3B", 2);
}

// The image's rows in the order an interlaced or plain GIF stores them.
std::vector<int> StoredRows(int height, bool interlaced)
{
    std::vector<int> rows;
    const std::vector<std::pair<int, int>> passes = interlaced
        ? std::vector<std::pair<int, int>> { { 0, 8 }, { 4, 8 }, { 2, 4 }, { 1, 2 } }
        : std::vector<std::pair<int, int>> { { 0, 1 } };
    for (const auto& [start, step] : passes)
        for (int y = start; y < height; y += step)
            rows.push_back(y);
    return rows;
}

// A GIF shows its logical screen, white, with its first image drawn in its
// place and clipped to the screen; transparent pixels show white.
TEST(PhotoFile, GifsShowTheirScreenWithTheFirstImageInItsPlace)
{
    const std::vector<Pixel> palette { kRed, kBlue, MakePixel(0, 200, 0), MakePixel(9, 9, 9) };
    const Pixel white = MakePixel(255, 255, 255);
    struct Case {
        const char* what;
        int width, height; // the image's
        GifScreen screen;
    };
    const Case cases[] = {
        { "filling the screen", 5, 11, { 5, 11, 0, 0 } },
        { "in the middle", 50, 50, { 100, 100, 25, 25 } },
        { "at the corner", 5, 11, { 12, 14, 0, 0 } },
        { "off the corner", 5, 11, { 12, 14, 3, 2 } },
        { "cut by the right and bottom edges", 5, 11, { 6, 8, 3, 2 } },
        { "larger than the screen", 5, 11, { 3, 4, 0, 0 } },
        { "right of the screen", 5, 11, { 12, 14, 12, 0 } },
        { "below the screen", 5, 11, { 12, 14, 0, 14 } },
    };
    for (const Case& c : cases) {
        for (const bool interlaced : { false, true }) {
            SCOPED_TRACE(std::string(c.what) + (interlaced ? ", interlaced" : ""));
            // Row y of the image is filled with index y % 4; index 3 is transparent.
            std::vector<int> indexes;
            for (int y : StoredRows(c.height, interlaced))
                indexes.insert(indexes.end(), static_cast<std::size_t>(c.width), y % 4);
            const PhotoResult read
                = DecodePhoto(UncompressedGif(c.width, c.height, indexes, palette, interlaced, 3, c.screen));
            ASSERT_TRUE(read.Ok()) << read.error;
            ASSERT_EQ(read.photo.Width(), c.screen.width);
            ASSERT_EQ(read.photo.Height(), c.screen.height);
            for (int y = 0; y < c.screen.height; ++y)
                for (int x = 0; x < c.screen.width; ++x) {
                    const int row = y - c.screen.top;
                    const bool inImage = x >= c.screen.left && x < c.screen.left + c.width && row >= 0 && row < c.height;
                    ASSERT_EQ(*read.photo.GetPixel(x, y), inImage && row % 4 != 3 ? palette[row % 4] : white)
                        << "at " << x << "," << y;
                }
        }
    }
}

TEST(PhotoFile, DamagedGifsShowWhatTheyHoldOrAreRefused)
{
    const std::vector<Pixel> palette { kRed, kBlue };
    const std::string whole = UncompressedGif(4, 4, std::vector<int>(16, 1), palette, false, -1);
    // Cut off in its picture data: the rows it holds, the rest white.
    const PhotoResult cut = DecodePhoto(whole.substr(0, whole.size() - 6));
    ASSERT_TRUE(cut.Ok()) << cut.error;
    EXPECT_EQ(*cut.photo.GetPixel(0, 0), kBlue);
    EXPECT_EQ(*cut.photo.GetPixel(3, 3), MakePixel(255, 255, 255));
    // An index past the palette shows its first colour.
    const PhotoResult past = DecodePhoto(UncompressedGif(2, 1, { 7, 1 }, { kRed, kBlue }, false, -1));
    ASSERT_TRUE(past.Ok()) << past.error;
    EXPECT_EQ(*past.photo.GetPixel(1, 0), kBlue);
    // No image at all, an image of no size, a screen of no size, a code size no GIF has.
    std::string noSize = whole;
    noSize[0x2A] = 0; // the image's width
    noSize[0x2B] = 0;
    std::string noScreen = whole;
    noScreen[6] = 0; // the screen's width
    noScreen[7] = 0;
    std::string badCodeSize = whole;
    badCodeSize[0x2F] = 14;
    for (const std::string& bytes :
        { whole.substr(0, 0x26) + ";", noSize, noScreen, badCodeSize, std::string("GIF89a") }) {
        const PhotoResult read = DecodePhoto(bytes);
        EXPECT_FALSE(read.Ok());
        EXPECT_FALSE(read.error.empty());
    }
}

// The GIFs of the photo reader's fuzz seeds, compressed by a real encoder,
// read as SDL_image reads them.
TEST(PhotoFile, GifsAreReadAsSdlImageReadsThem)
{
    for (const char* name : { "face.gif", "clear.gif" }) {
        std::ifstream in(std::string(BC_SOURCE_DIR) + "/fuzz/corpus/photo/" + name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty()) << name;
        const PhotoResult read = DecodePhoto(bytes);
        ASSERT_TRUE(read.Ok()) << name << ": " << read.error;
        SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        Uint32 key = 0;
        const bool keyed = SDL_GetColorKey(loaded, &key) == 0;
        ASSERT_NE(rgba, nullptr);
        ASSERT_EQ(read.photo.Width(), rgba->w) << name;
        ASSERT_EQ(read.photo.Height(), rgba->h) << name;
        int transparent = 0;
        for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x) {
                const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
                const bool clear = keyed && static_cast<const Uint8*>(loaded->pixels)[y * loaded->pitch + x] == key;
                transparent += clear;
                const Pixel want = clear ? MakePixel(255, 255, 255) : MakePixel(p[0], p[1], p[2]);
                ASSERT_EQ(*read.photo.GetPixel(x, y), want) << name << " at " << x << "," << y;
            }
        if (std::string(name) == "clear.gif") {
            EXPECT_GT(transparent, 0);
        }
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(loaded);
    }
}

} // namespace
} // namespace bc::platform

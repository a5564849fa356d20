/*
 * Tests the BMP reader and the 24-bit writer against fixture files in BC_TEST_FIXTURES/bitmaps.
 * Each fixture is read whole with ReadFixture and passed to DecodeBitmap, and ExpectPicture
 * compares the pixels with a Picture table within a per-channel tolerance. Other tests patch
 * header fields, cut files at every length or overwrite random bytes, then check that the result
 * is either a picture with a size or an error with an empty surface. The last test encodes a
 * Surface with EncodeBitmap24, reads it back, and compares its pixel rows with a fixture.
 */
#include "platform/pictures/BitmapFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace bc::platform {
namespace {

// Returns the file's raw bytes as a binary string. A missing fixture records a failure, and the
// test goes on with whatever was read, so the decode that follows fails as well.
std::string ReadFixture(const std::string& name)
{
    std::ifstream in(std::string(BC_TEST_FIXTURES) + "/bitmaps/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

using Picture = std::vector<std::vector<Pixel>>; // rows from the top

// Black is 0, so its fourth byte is zero too, which matches what ExpectPicture demands of every
// decoded pixel.
constexpr Pixel Red = MakePixel(255, 0, 0), Green = MakePixel(0, 255, 0), Blue = MakePixel(0, 0, 255),
                White = MakePixel(255, 255, 255), Black = 0, Yellow = MakePixel(255, 255, 0),
                Cyan = MakePixel(0, 255, 255), Magenta = MakePixel(255, 0, 255), Grey = MakePixel(200, 200, 200);

// The pictures that make.sh draws.
const Picture Colours = {
    { Red, Green, Blue, White, Black },
    { Yellow, Cyan, Magenta, Grey, Red },
    { Black, White, Grey, Blue, Green },
};
const Picture Mono = {
    { Black, White, Black, White, Black },
    { White, Black, White, Black, White },
    { Black, White, Black, White, Black },
};

// Builds a 7 x 3 picture whose channels step with x and y, except for the first four pixels of row
// 1, which are a fixed orange. For example, x = 6, y = 2 gives (240, 200, 75); every value stays
// within 0 to 255.
Picture Ramp()
{
    Picture picture(3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            picture[y].push_back(y == 1 && x < 4 ? MakePixel(255, 128, 0) : MakePixel(40 * x, 100 * y, 255 - 30 * x));
    return picture;
}

// Palette of the hand-made RLE files; pixels the files skip are black.
constexpr Pixel Dark = MakePixel(10, 20, 30);
// Rows from the top. The Black entries are the pixels that the file's escapes pass over.
const Picture Rle4 = {
    { Dark, White, Dark, White, Dark, White },
    { Black, Black, Magenta, Magenta, Magenta, Magenta },
    { Red, Green, Red, Blue, Yellow, Cyan },
};
const Picture Rle8 = {
    { Black, Cyan, Cyan, Black, Black, Black },
    { Black, Black, Black, Black, Black, Black },
    { Red, Green, Blue, Yellow, Yellow, Yellow },
};

// Asserts the height and width first, so the loop never indexes past the expected rows; expected
// must have at least one row. Each channel may differ by up to tolerance. With a tolerance of 8, a
// channel of 255 that lost its low three bits reads 248 and still passes.
void ExpectPicture(const Surface& surface, const Picture& expected, int tolerance)
{
    ASSERT_EQ(surface.Height(), static_cast<int>(expected.size()));
    ASSERT_EQ(surface.Width(), static_cast<int>(expected[0].size()));
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            Pixel got = surface.Row(y)[x];
            Pixel want = expected[y][x];
            // Decoded pixels must carry nothing in the byte above blue.
            EXPECT_EQ(got >> 24, 0u) << "fourth byte at " << x << "," << y;
            bool close = std::abs(PixelRed(got) - PixelRed(want)) <= tolerance
                && std::abs(PixelGreen(got) - PixelGreen(want)) <= tolerance
                && std::abs(PixelBlue(got) - PixelBlue(want)) <= tolerance;
            EXPECT_TRUE(close) << "at " << x << "," << y << ": got " << std::hex << got << ", want " << want;
        }
    }
}

TEST(BitmapFile, DecodesEveryVariant)
{
    // expected is a reference, so the local ramp must outlive the cases array.
    struct Case {
        const char* file;
        const Picture& expected;
        int tolerance; // 16-bit files hold five or six bits a channel
    };
    const Picture ramp = Ramp();
    // The 16-bit cases use a tolerance of 8 because their channels keep only five or six bits.
    const Case cases[] = {
        { "colours-24.bmp", Colours, 0 },
        { "colours-24-topdown.bmp", Colours, 0 },
        { "colours-core-24.bmp", Colours, 0 },
        { "colours-32.bmp", Colours, 0 },
        { "colours-32-bitfields.bmp", Colours, 0 },
        { "colours-565.bmp", Colours, 8 },
        { "colours-555-bitfields.bmp", Colours, 8 },
        { "colours-555.bmp", Colours, 8 },
        { "colours-4.bmp", Colours, 0 },
        { "mono-1.bmp", Mono, 0 },
        { "ramp-8.bmp", ramp, 0 },
        { "ramp-rle8.bmp", ramp, 0 },
        { "rle4.bmp", Rle4, 0 },
        { "rle8-escapes.bmp", Rle8, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        BitmapResult result = DecodeBitmap(ReadFixture(c.file));
        ASSERT_TRUE(result.Ok()) << result.error;
        // A plain decode sets no colour key.
        EXPECT_FALSE(result.surface.ColorKey());
        ExpectPicture(result.surface, c.expected, c.tolerance);
    }
}

TEST(BitmapFile, BrokenFilesGiveAnErrorAndNoPicture)
{
    // On failure, the result's surface has no width.
    for (const char* file : { "malformed-truncated.bmp", "malformed-huge.bmp", "malformed-offset.bmp", "malformed-rle8.bmp" }) {
        BitmapResult result = DecodeBitmap(ReadFixture(file));
        EXPECT_FALSE(result.Ok()) << file;
        EXPECT_EQ(result.surface.Width(), 0) << file;
    }
}

// Each case writes little-endian values over a valid 24-bit file at standard header offsets: 10
// pixel offset, 14 header size, 18 width, 22 height, 28 bit depth, 30 compression. A width and a
// height of 16384 pass one at a time, but both together must be refused.
TEST(BitmapFile, HostileHeaderFieldsAreRefused)
{
    const std::string good = ReadFixture("colours-24.bmp");
    struct Field {
        std::size_t offset;
        std::uint32_t value;
        int size;
    };
    struct Case {
        const char* what;
        std::vector<Field> fields;
    };
    const Case cases[] = {
        { "signature", { { 0, 'X', 1 } } },
        { "header size", { { 14, 20, 4 } } },
        { "header size past the file", { { 14, 124, 4 } } },
        { "zero width", { { 18, 0, 4 } } },
        { "negative width", { { 18, static_cast<std::uint32_t>(-5), 4 } } },
        { "zero height", { { 22, 0, 4 } } },
        { "most negative height", { { 22, 0x80000000u, 4 } } },
        { "side too long", { { 18, 16385, 4 } } },
        { "each side allowed, the total not", { { 18, 16384, 4 }, { 22, 16384, 4 } } },
        { "bit depth 2", { { 28, 2, 2 } } },
        { "JPEG inside", { { 30, 4, 4 } } },
        { "RLE8 at 24 bits", { { 30, 1, 4 } } },
        { "bit fields at 24 bits", { { 30, 3, 4 } } },
        { "pixel data offset inside the header", { { 10, 20, 4 } } },
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        // Writes the value a byte at a time, lowest byte first; for example, -5 becomes FB FF FF
        // FF.
        for (const Field& field : c.fields)
            for (int i = 0; i < field.size; ++i)
                bytes[field.offset + i] = static_cast<char>((field.value >> (8 * i)) & 0xFF);
        EXPECT_FALSE(DecodeBitmap(bytes).Ok()) << c.what;
    }
    // Bit fields whose masks are all zero.
    std::string masked = ReadFixture("colours-565.bmp");
    // Bytes 54 to 65 follow the 14-byte file header and the 40-byte info header; here they hold
    // the three four-byte colour masks.
    for (int i = 54; i < 66; ++i)
        masked[i] = 0;
    EXPECT_FALSE(DecodeBitmap(masked).Ok());
}

TEST(BitmapFile, Os2HuffmanBitmapsAreRefusedSayingSo)
{
    // Writes a 32-bit value lowest byte first, the order the headers use.
    auto put32 = [](std::string& bytes, std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    constexpr std::size_t compressionAt = 30;
    const std::string windows = ReadFixture("mono-1.bmp");
    // The same picture with OS/2 2.x's 64-byte header: the 40-byte header's
    // fields, then 24 bytes of its own, before the palette.
    std::string os2 = windows.substr(0, 54) + std::string(24, '\0') + windows.substr(54);
    // The header size field now says 64, so the decoder reads the 24 inserted zero bytes as the
    // rest of the header.
    put32(os2, 14, 64);
    // The pixel data moved 24 bytes later. Only the low byte of the old offset is read, and it
    // holds this file's whole offset of 62.
    put32(os2, 10, static_cast<std::uint32_t>(static_cast<std::uint8_t>(windows[10])) + 24);
    BitmapResult plain = DecodeBitmap(os2);
    ASSERT_TRUE(plain.Ok()) << plain.error;
    ExpectPicture(plain.surface, Mono, 0);

    // Compression 3 is Huffman coding in an OS/2 header, bit fields in a Windows one.
    put32(os2, compressionAt, 3);
    BitmapResult huffman = DecodeBitmap(os2);
    EXPECT_FALSE(huffman.Ok());
    EXPECT_NE(huffman.error.find("Huffman"), std::string::npos) << huffman.error;
    // The 40-byte-header file with compression 3 must instead be refused with an error naming bit
    // fields.
    std::string bitFields = windows;
    put32(bitFields, compressionAt, 3);
    BitmapResult windowsResult = DecodeBitmap(bitFields);
    EXPECT_FALSE(windowsResult.Ok());
    EXPECT_NE(windowsResult.error.find("bit fields"), std::string::npos) << windowsResult.error;
}

// A file cut anywhere before the end of its pixels is refused; only the
// padding after the last row may be missing.
TEST(BitmapFile, CutUncompressedFilesAreRefusedUntilTheLastPixel)
{
    // Pixel offset + row stride x (height - 1) + the bytes of one row, read off each header.
    const struct {
        const char* file;
        // The shortest length that must decode. For example, colours-24 has 5 pixels of 3 bytes, a
        // 16-byte stride and 3 rows, giving 54 + 32 + 15 = 101.
        std::size_t pixelsEnd;
    } cases[] = {
        { "colours-24.bmp", 54 + 16 * 2 + 15 },
        { "colours-24-topdown.bmp", 54 + 16 * 2 + 15 },
        { "colours-core-24.bmp", 26 + 16 * 2 + 15 },
        { "colours-32.bmp", 54 + 20 * 3 },
        { "colours-32-bitfields.bmp", 138 + 20 * 3 },
        { "colours-565.bmp", 138 + 12 * 2 + 10 },
        { "colours-555.bmp", 54 + 12 * 2 + 10 },
        { "colours-555-bitfields.bmp", 138 + 12 * 2 + 10 },
        { "colours-4.bmp", 118 + 4 * 2 + 3 },
        { "mono-1.bmp", 62 + 4 * 2 + 1 },
        { "ramp-8.bmp", 1078 + 8 * 2 + 7 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string whole = ReadFixture(c.file);
        ASSERT_GE(whole.size(), c.pixelsEnd);
        // Every shorter prefix, down to zero bytes, must fail with an empty surface.
        for (std::size_t length = 0; length < c.pixelsEnd; ++length) {
            const BitmapResult cut = DecodeBitmap(std::string_view(whole).substr(0, length));
            ASSERT_FALSE(cut.Ok()) << length << " bytes";
            ASSERT_EQ(cut.surface.Width(), 0) << length << " bytes";
        }
        const BitmapResult full = DecodeBitmap(whole);
        // Ends right after the last row's pixels, without its padding, and must decode to the same
        // pixels as the whole file.
        const BitmapResult unpadded = DecodeBitmap(std::string_view(whole).substr(0, c.pixelsEnd));
        ASSERT_TRUE(full.Ok()) << full.error;
        ASSERT_TRUE(unpadded.Ok()) << unpadded.error;
        for (int y = 0; y < full.surface.Height(); ++y)
            for (int x = 0; x < full.surface.Width(); ++x)
                EXPECT_EQ(unpadded.surface.GetPixel(x, y), full.surface.GetPixel(x, y)) << x << "," << y;
    }
}

// Every prefix of the compressed fixtures, and random damage to every
// fixture, gives either a picture or an error: never a crash, a hang or a
// read outside the bytes.
TEST(BitmapFile, DamagedBytesNeverCrash)
{
    // A fixed seed makes each run damage the same bytes, so a failure repeats.
    std::mt19937 random(4711);
    for (const char* file : { "colours-24.bmp", "colours-core-24.bmp", "colours-32-bitfields.bmp", "colours-565.bmp",
             "colours-555.bmp", "colours-4.bmp", "mono-1.bmp", "ramp-rle8.bmp", "rle4.bmp", "rle8-escapes.bmp" }) {
        SCOPED_TRACE(file);
        const std::string good = ReadFixture(file);
        for (std::size_t length = 0; length < good.size(); ++length) {
            const BitmapResult cut = DecodeBitmap(std::string_view(good).substr(0, length));
            // Success must coincide with a non-empty surface for every prefix, including the
            // prefixes of the compressed files.
            EXPECT_EQ(cut.Ok(), cut.surface.Width() > 0) << length << " bytes";
        }
        for (int round = 0; round < 300; ++round) {
            std::string bytes = good;
            // Each of the 300 rounds overwrites one to four random positions with random bytes.
            for (int hits = std::uniform_int_distribution<int>(1, 4)(random); hits > 0; --hits) {
                std::size_t at = std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random);
                bytes[at] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
            }
            const BitmapResult result = DecodeBitmap(bytes);
            EXPECT_EQ(result.Ok(), result.surface.Width() > 0 && result.surface.Height() > 0) << result.error;
        }
    }
}

TEST(BitmapFile, Encoded24BitFileReadsBackAndMatchesAnotherWriter)
{
    // Five pixels a row: three bytes of padding on every row.
    Surface picture(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            picture.SetPixel(x, y, Colours[y][x]);
    std::string bytes = EncodeBitmap24(picture);
    // A 54-byte header plus three rows of 16 bytes (15 pixel bytes and 1 byte of padding).
    ASSERT_EQ(bytes.size(), 54u + 16 * 3);
    BitmapResult back = DecodeBitmap(bytes);
    ASSERT_TRUE(back.Ok()) << back.error;
    ExpectPicture(back.surface, Colours, 0);

    // The pixel rows are the same bytes as ImageMagick's file of the same picture.
    std::string theirs = ReadFixture("colours-24.bmp");
    // Headers may differ between writers, so only the bytes from offset 54 on are compared.
    EXPECT_EQ(bytes.substr(54), theirs.substr(54));
}

} // namespace
} // namespace bc::platform

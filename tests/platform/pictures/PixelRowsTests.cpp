#include "platform/pictures/PixelRows.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace bc::platform {
namespace {

constexpr Pixel Key = 0xC8C8C8;

// Rows of every length up to a few blocks, made of runs of key and of colour
// of random lengths, copied at every alignment: each version of the keyed row
// copy must leave exactly what the one-pixel-at-a-time rule leaves.
TEST(PixelRows, EveryVersionCopiesExactlyThePixelsThatAreNotKey)
{
    ASSERT_FALSE(KeyedRowCopyVersions().empty());
    EXPECT_EQ(BestKeyedRowCopy(), KeyedRowCopyVersions().front().copy);
    std::mt19937 random(2024);
    auto number = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 2000; ++round) {
        const std::size_t count = static_cast<std::size_t>(number(0, 150));
        const std::size_t offset = static_cast<std::size_t>(number(0, 15));
        // Short runs in some rounds (every block mixed), long ones in others.
        const int longestRun = round % 3 == 0 ? 3 : 70;
        std::vector<Pixel> source(count + offset);
        for (std::size_t i = offset; i < source.size();) {
            const bool key = number(0, 1) == 1;
            for (int run = number(1, longestRun); run > 0 && i < source.size(); --run, ++i)
                source[i] = key ? Key : static_cast<Pixel>(number(0, 0xFFFFFF));
        }
        std::vector<Pixel> under(count + offset);
        for (Pixel& pixel : under)
            pixel = static_cast<Pixel>(number(0, 0xFFFFFF)) | 0x01000000; // never a source colour
        std::vector<Pixel> expected = under;
        for (std::size_t i = offset; i < source.size(); ++i)
            if (source[i] != Key)
                expected[i] = source[i];
        for (const KeyedRowCopyVersion& version : KeyedRowCopyVersions()) {
            std::vector<Pixel> dest = under;
            version.copy(dest.data() + offset, source.data() + offset, count, Key);
            ASSERT_EQ(dest, expected) << version.name << ", round " << round << ", " << count << " pixels at " << offset;
        }
    }
}

TEST(PixelRows, Bgr24RowsBecomePixelsWithoutReadingPastTheRow)
{
    for (std::size_t count = 0; count < 40; ++count) {
        // Exactly the row's bytes in a buffer of their own, so that a read
        // past them shows under the address sanitizer.
        std::vector<std::uint8_t> bytes(count * 3);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
        std::vector<Pixel> pixels(count + 1, 0xAB000000);
        ConvertBgr24Row(pixels.data(), bytes.data(), count);
        for (std::size_t x = 0; x < count; ++x)
            ASSERT_EQ(pixels[x], static_cast<Pixel>(bytes[x * 3] | bytes[x * 3 + 1] << 8 | bytes[x * 3 + 2] << 16))
                << x << " of " << count;
        EXPECT_EQ(pixels[count], 0xAB000000u) << "written past " << count;
    }
}

} // namespace
} // namespace bc::platform

#include "platform/pictures/GifFile.h"

#include "platform/pictures/PhotoFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace bc::platform {
namespace {

constexpr Pixel kWhite = MakePixel(255, 255, 255);
constexpr int kMaxCodes = 4096;

// Reads the file front to back; reading past the end gives zeros and sets
// short, so a cut-off file is noticed once rather than at every read.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) { }

    std::uint8_t Byte()
    {
        if (m_at >= m_bytes.size()) {
            m_short = true;
            return 0;
        }
        return static_cast<std::uint8_t>(m_bytes[m_at++]);
    }
    int Word()
    {
        const int low = Byte();
        return low | (Byte() << 8);
    }
    std::string_view Take(std::size_t count)
    {
        if (count > m_bytes.size() - m_at) {
            m_short = true;
            count = m_bytes.size() - m_at;
        }
        const std::string_view part = m_bytes.substr(m_at, count);
        m_at += count;
        return part;
    }
    // The data sub-blocks that follow, joined; up to and with the empty one.
    std::string SubBlocks()
    {
        std::string data;
        while (std::uint8_t size = Byte())
            data += Take(size);
        return data;
    }
    void SkipSubBlocks()
    {
        while (std::uint8_t size = Byte())
            Take(size);
    }
    bool Short() const { return m_short; }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
    bool m_short = false;
};

using Palette = std::vector<Pixel>;

Palette ReadPalette(Reader& in, int packed)
{
    Palette colours(std::size_t { 2 } << (packed & 7));
    for (Pixel& colour : colours) {
        const int red = in.Byte();
        const int green = in.Byte();
        colour = MakePixel(red, green, in.Byte());
    }
    return colours;
}

// The colour indexes of an image's LZW data, in the order stored. A code
// that the table does not hold yet ends the picture early, as running out
// of data does: what is missing stays unset (index -1).
std::vector<int> DecodeLzw(std::string_view data, int minimumCodeSize, std::size_t pixels)
{
    std::vector<int> indexes(pixels, -1);
    const int clear = 1 << minimumCodeSize;
    const int end = clear + 1;
    // Each code's string: the code of the string without its last index
    // (prefix), that last index (suffix) and its first index (first).
    std::array<std::uint16_t, kMaxCodes> prefix {};
    std::array<std::uint8_t, kMaxCodes> suffix {};
    std::array<std::uint8_t, kMaxCodes> first {};
    for (int code = 0; code < clear; ++code) {
        suffix[static_cast<std::size_t>(code)] = static_cast<std::uint8_t>(code);
        first[static_cast<std::size_t>(code)] = static_cast<std::uint8_t>(code);
    }
    std::array<std::uint8_t, kMaxCodes> string {};
    std::size_t out = 0;
    auto emit = [&](int code) {
        int length = 0;
        for (; code > end; code = prefix[static_cast<std::size_t>(code)])
            string[static_cast<std::size_t>(length++)] = suffix[static_cast<std::size_t>(code)];
        string[static_cast<std::size_t>(length++)] = static_cast<std::uint8_t>(code);
        while (length > 0 && out < pixels)
            indexes[out++] = string[static_cast<std::size_t>(--length)];
    };
    int width = minimumCodeSize + 1;
    int next = clear + 2;
    int previous = -1;
    std::uint32_t bits = 0;
    int held = 0;
    std::size_t at = 0;
    while (out < pixels) {
        while (held < width && at < data.size()) {
            bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(data[at++])) << held;
            held += 8;
        }
        if (held < width)
            break;
        const int code = static_cast<int>(bits & ((1u << width) - 1));
        bits >>= width;
        held -= width;
        if (code == clear) {
            width = minimumCodeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (code == end || code > next || (code == next && previous < 0))
            break;
        if (previous >= 0 && next < kMaxCodes) {
            // The previous string and the first index of this one (of the
            // previous one, when this code is the one being made).
            const std::size_t added = static_cast<std::size_t>(next);
            prefix[added] = static_cast<std::uint16_t>(previous);
            suffix[added] = first[static_cast<std::size_t>(code == next ? previous : code)];
            first[added] = first[static_cast<std::size_t>(previous)];
            ++next;
            if (next == (1 << width) && width < 12)
                ++width;
        }
        emit(code);
        previous = code;
    }
    return indexes;
}

// The rows of an interlaced image in the order they are stored.
std::vector<int> RowOrder(int height, bool interlaced)
{
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    constexpr int kStart[] = { 0, 4, 2, 1 };
    constexpr int kStep[] = { 8, 8, 4, 2 };
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < height; y += kStep[pass])
            rows.push_back(y);
    return rows;
}

} // namespace

bool IsGif(std::string_view bytes)
{
    return bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a";
}

std::optional<Surface> DecodeGif(std::string_view bytes, std::string& error)
{
    if (!IsGif(bytes)) {
        error = "not a GIF file";
        return std::nullopt;
    }
    Reader in(bytes.substr(6));
    const int screenWidth = in.Word();
    const int screenHeight = in.Word();
    const int screenPacked = in.Byte();
    in.Byte(); // background colour: the screen shows white where the image does not reach
    in.Byte(); // pixel aspect
    if (in.Short()) {
        error = "the GIF file holds no picture";
        return std::nullopt;
    }
    if (screenWidth <= 0 || screenHeight <= 0 || std::int64_t { screenWidth } * screenHeight > MaxPhotoPixels) {
        error = "the picture is " + std::to_string(screenWidth) + " x " + std::to_string(screenHeight)
            + " pixels, which cannot be used";
        return std::nullopt;
    }
    Palette global;
    if (screenPacked & 0x80)
        global = ReadPalette(in, screenPacked);
    int transparent = -1;
    while (!in.Short()) {
        const int block = in.Byte();
        if (block == 0x21) {
            const int label = in.Byte();
            if (label == 0xF9) {
                const std::string control = in.SubBlocks();
                if (control.size() >= 4)
                    transparent = (control[0] & 1) ? static_cast<std::uint8_t>(control[3]) : -1;
            } else {
                in.SkipSubBlocks();
            }
            continue;
        }
        if (block != 0x2C)
            break; // the trailer, or not a GIF block
        const int left = in.Word();
        const int top = in.Word();
        const int width = in.Word();
        const int height = in.Word();
        const int packed = in.Byte();
        const Palette local = (packed & 0x80) ? ReadPalette(in, packed) : Palette();
        const Palette& colours = local.empty() ? global : local;
        const int minimumCodeSize = in.Byte();
        if (in.Short())
            break;
        if (width <= 0 || height <= 0 || std::int64_t { width } * height > MaxPhotoPixels) {
            error = "the picture's image is " + std::to_string(width) + " x " + std::to_string(height)
                + " pixels, which cannot be used";
            return std::nullopt;
        }
        if (minimumCodeSize < 1 || minimumCodeSize > 11) {
            error = "the picture's compressed data is damaged";
            return std::nullopt;
        }
        if (colours.empty()) {
            error = "the picture has no colours";
            return std::nullopt;
        }
        Surface picture(screenWidth, screenHeight, Surface::Contents::Undefined);
        picture.BltColorFill(picture.Bounds(), kWhite);
        // The image's place is never left of or above the screen; what lies
        // past its right or bottom edge is not shown.
        const int columns = std::min(width, screenWidth - left);
        if (columns <= 0 || top >= screenHeight)
            return picture;
        const std::vector<int> indexes = DecodeLzw(in.SubBlocks(), minimumCodeSize,
            static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        LockedPixels locked;
        if (picture.Lock(locked) != SurfaceResult::Ok) {
            error = "the picture cannot be kept in memory";
            return std::nullopt;
        }
        const std::vector<int> rows = RowOrder(height, (packed & 0x40) != 0);
        for (std::size_t stored = 0; stored < rows.size(); ++stored) {
            const int y = top + rows[stored];
            if (y >= screenHeight)
                continue;
            Pixel* row = locked.Row(y);
            const int* index = indexes.data() + stored * static_cast<std::size_t>(width);
            for (int x = 0; x < columns; ++x) {
                // Transparent and missing pixels show white; an index past
                // the colour table shows its first colour.
                const int i = index[x];
                row[left + x] = i < 0 || i == transparent ? kWhite : colours[static_cast<std::size_t>(i) < colours.size() ? i : 0];
            }
        }
        picture.Unlock();
        return picture;
    }
    error = "the GIF file holds no picture";
    return std::nullopt;
}

} // namespace bc::platform

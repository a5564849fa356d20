#include "platform/pictures/BitmapFile.h"
#include "platform/pictures/PixelRows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <vector>

namespace bc::platform {
namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t InfoHeaderSize = 40;
// OS/2 2.x's header: the 40-byte header's fields and more of its own. No
// Windows header has this size.
constexpr std::uint32_t Os2HeaderSize = 64;
constexpr std::uint32_t LargestHeaderSize = 124;

enum Compression : std::uint32_t {
    CompressionNone = 0,
    CompressionRle8 = 1,
    CompressionRle4 = 2,
    CompressionBitFields = 3,
    CompressionAlphaBitFields = 6,
};
// What 3 means in an OS/2 2.x header: one-dimensional Huffman coding (CCITT
// group 3, for 1 bit per pixel), which is not read.
constexpr std::uint32_t CompressionOs2Huffman = 3;

// Little-endian reads that never leave the data; callers check Has first.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : m_bytes(bytes) { }

    std::uint64_t Size() const { return m_bytes.size(); }
    const char* Data() const { return m_bytes.data(); }
    bool Has(std::uint64_t offset, std::uint64_t count) const
    {
        return offset <= m_bytes.size() && count <= m_bytes.size() - offset;
    }
    std::uint8_t U8(std::uint64_t offset) const { return static_cast<std::uint8_t>(m_bytes[offset]); }
    std::uint16_t U16(std::uint64_t offset) const
    {
        return static_cast<std::uint16_t>(U8(offset) | (U8(offset + 1) << 8));
    }
    std::uint32_t U32(std::uint64_t offset) const
    {
        return static_cast<std::uint32_t>(U16(offset)) | (static_cast<std::uint32_t>(U16(offset + 2)) << 16);
    }
    std::int32_t S32(std::uint64_t offset) const { return static_cast<std::int32_t>(U32(offset)); }

private:
    std::string_view m_bytes;
};

// What the headers say, checked against the limits and the file's size.
struct BitmapLayout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    bool os2 = false; // an OS/2 2.x header, whose compression values differ from 3 on
    std::uint32_t compression = CompressionNone;
    std::array<std::uint32_t, 3> masks {}; // red, green, blue for 16 and 32 bits
    std::vector<Pixel> palette;
    std::uint64_t dataOffset = 0;
};

// One colour channel of a bit-field pixel, scaled to 0..255.
class MaskChannel {
public:
    explicit MaskChannel(std::uint32_t mask)
        : m_mask(mask)
        , m_shift(mask ? std::countr_zero(mask) : 0)
        , m_max(mask ? (std::uint64_t { mask } >> m_shift) : 0)
    {
    }

    int Scale(std::uint32_t pixel) const
    {
        if (m_max == 0)
            return 0;
        std::uint64_t value = (pixel & m_mask) >> m_shift;
        // A mask with holes can give values above its maximum.
        return static_cast<int>(std::min<std::uint64_t>(255, (value * 255 + m_max / 2) / m_max));
    }

private:
    std::uint32_t m_mask;
    int m_shift;
    std::uint64_t m_max;
};

bool IsSupportedDepth(int bitsPerPixel)
{
    return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 16 || bitsPerPixel == 24
        || bitsPerPixel == 32;
}

std::string CheckCompression(const BitmapLayout& layout)
{
    if (layout.os2 && layout.compression == CompressionOs2Huffman)
        return "OS/2 Huffman compression is not supported";
    switch (layout.compression) {
    case CompressionNone:
        return {};
    case CompressionRle8:
        return layout.bitsPerPixel == 8 ? std::string() : "RLE8 compression needs 8 bits per pixel";
    case CompressionRle4:
        return layout.bitsPerPixel == 4 ? std::string() : "RLE4 compression needs 4 bits per pixel";
    case CompressionBitFields:
    case CompressionAlphaBitFields:
        return layout.bitsPerPixel == 16 || layout.bitsPerPixel == 32 ? std::string()
                                                                       : "bit fields need 16 or 32 bits per pixel";
    default:
        return "unsupported compression " + std::to_string(layout.compression);
    }
}

// The palette of an indexed picture: colorsUsed entries (all that the depth
// allows when 0) of entrySize bytes, blue first.
std::string ReadPalette(const ByteReader& reader, std::uint64_t at, std::uint32_t entrySize, std::uint32_t colorsUsed,
    BitmapLayout& layout)
{
    std::uint64_t count = std::uint64_t { 1 } << layout.bitsPerPixel;
    if (colorsUsed != 0)
        count = std::min<std::uint64_t>(count, colorsUsed);
    // Some writers leave out entries that are not used: the palette ends where the pixels begin.
    if (layout.dataOffset > at)
        count = std::min<std::uint64_t>(count, (layout.dataOffset - at) / entrySize);
    if (!reader.Has(at, count * entrySize))
        return "file ends inside the palette";
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t entry = at + i * entrySize;
        layout.palette.push_back(MakePixel(reader.U8(entry + 2), reader.U8(entry + 1), reader.U8(entry)));
    }
    return {};
}

std::string ReadLayout(const ByteReader& reader, BitmapLayout& layout)
{
    if (!reader.Has(0, FileHeaderSize + 4) || reader.U8(0) != 'B' || reader.U8(1) != 'M')
        return "not a bitmap file";
    layout.dataOffset = reader.U32(10);
    std::uint32_t headerSize = reader.U32(FileHeaderSize);
    bool core = headerSize == CoreHeaderSize;
    if (!core && (headerSize < InfoHeaderSize || headerSize > LargestHeaderSize))
        return "unsupported header size " + std::to_string(headerSize);
    if (!reader.Has(FileHeaderSize, headerSize))
        return "file ends inside the header";

    const std::uint64_t info = FileHeaderSize;
    std::int64_t width, height;
    if (core) {
        width = reader.U16(info + 4);
        height = reader.U16(info + 6);
        layout.bitsPerPixel = reader.U16(info + 10);
    } else {
        width = reader.S32(info + 4);
        height = reader.S32(info + 8);
        layout.bitsPerPixel = reader.U16(info + 14);
        layout.compression = reader.U32(info + 16);
        layout.os2 = headerSize == Os2HeaderSize;
    }
    layout.topDown = height < 0;
    height = height < 0 ? -height : height;
    if (width < 1 || height < 1 || width > MaxBitmapSide || height > MaxBitmapSide || width * height > MaxBitmapPixels)
        return "picture size " + std::to_string(width) + " x " + std::to_string(height) + " is out of range";
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);
    if (!IsSupportedDepth(layout.bitsPerPixel))
        return "unsupported bit depth " + std::to_string(layout.bitsPerPixel);
    if (std::string error = CheckCompression(layout); !error.empty())
        return error;

    std::uint64_t afterHeader = FileHeaderSize + headerSize;
    if (layout.bitsPerPixel == 16)
        layout.masks = { 0x7C00, 0x03E0, 0x001F };
    else if (layout.bitsPerPixel == 32)
        layout.masks = { 0x00FF0000, 0x0000FF00, 0x000000FF };
    if (layout.compression == CompressionBitFields || layout.compression == CompressionAlphaBitFields) {
        // The 40-byte header keeps its masks after itself; the longer ones hold them inside.
        std::uint64_t masksAt = info + InfoHeaderSize;
        if (headerSize == InfoHeaderSize)
            afterHeader += layout.compression == CompressionAlphaBitFields ? 16 : 12;
        if (!reader.Has(masksAt, 12))
            return "file ends inside the bit-field masks";
        layout.masks = { reader.U32(masksAt), reader.U32(masksAt + 4), reader.U32(masksAt + 8) };
        if ((layout.masks[0] | layout.masks[1] | layout.masks[2]) == 0)
            return "bit-field masks are all zero";
    }

    if (layout.bitsPerPixel <= 8) {
        std::uint32_t colorsUsed = core ? 0 : reader.U32(info + 32);
        if (std::string error = ReadPalette(reader, afterHeader, core ? 3 : 4, colorsUsed, layout); !error.empty())
            return error;
    }
    if (layout.dataOffset < afterHeader || layout.dataOffset >= reader.Size())
        return "pixel data offset " + std::to_string(layout.dataOffset) + " is outside the file";
    return {};
}

// Rows in the file run bottom-up unless the height was negative.
Pixel* DestinationRow(const LockedPixels& pixels, const BitmapLayout& layout, std::int64_t fileRow)
{
    return pixels.Row(layout.topDown ? static_cast<int>(fileRow) : layout.height - 1 - static_cast<int>(fileRow));
}

Pixel PaletteColour(const BitmapLayout& layout, unsigned index)
{
    return index < layout.palette.size() ? layout.palette[index] : Pixel { 0 };
}

// Bytes of one row's pixels, and from one row to the next (rows are padded to four bytes).
std::uint64_t RowBytes(const BitmapLayout& layout)
{
    return (static_cast<std::uint64_t>(layout.width) * static_cast<std::uint64_t>(layout.bitsPerPixel) + 7) / 8;
}

std::uint64_t RowStride(const BitmapLayout& layout)
{
    return (RowBytes(layout) + 3) / 4 * 4;
}

bool HasUncompressedPixels(const ByteReader& reader, const BitmapLayout& layout)
{
    // The last row may lack its padding.
    return reader.Has(layout.dataOffset, RowStride(layout) * static_cast<std::uint64_t>(layout.height - 1) + RowBytes(layout));
}

void DecodeUncompressed(const ByteReader& reader, const BitmapLayout& layout, const LockedPixels& pixels)
{
    const std::uint64_t width = static_cast<std::uint64_t>(layout.width);
    const std::uint64_t stride = RowStride(layout);
    MaskChannel red(layout.masks[0]), green(layout.masks[1]), blue(layout.masks[2]);
    bool plain32 = layout.masks == std::array<std::uint32_t, 3> { 0x00FF0000, 0x0000FF00, 0x000000FF };

    for (int row = 0; row < layout.height; ++row) {
        std::uint64_t at = layout.dataOffset + static_cast<std::uint64_t>(row) * stride;
        Pixel* out = DestinationRow(pixels, layout, row);
        switch (layout.bitsPerPixel) {
        case 1:
        case 4:
        case 8: {
            const int bits = layout.bitsPerPixel;
            const unsigned mask = (1u << bits) - 1;
            for (std::uint64_t x = 0; x < width; ++x) {
                std::uint64_t bit = x * static_cast<std::uint64_t>(bits);
                unsigned shift = 8 - bits - static_cast<unsigned>(bit % 8);
                out[x] = PaletteColour(layout, (reader.U8(at + bit / 8) >> shift) & mask);
            }
            break;
        }
        case 16:
            for (std::uint64_t x = 0; x < width; ++x) {
                std::uint32_t value = reader.U16(at + x * 2);
                out[x] = MakePixel(red.Scale(value), green.Scale(value), blue.Scale(value));
            }
            break;
        case 24:
            // HasUncompressedPixels has checked that the row's bytes are there.
            ConvertBgr24Row(out, reinterpret_cast<const std::uint8_t*>(reader.Data() + at), width);
            break;
        case 32:
            for (std::uint64_t x = 0; x < width; ++x) {
                std::uint32_t value = reader.U32(at + x * 4);
                out[x] = plain32 ? value & 0x00FFFFFF : MakePixel(red.Scale(value), green.Scale(value), blue.Scale(value));
            }
            break;
        }
    }
}

// RLE8 and RLE4: pairs of (count, value) runs, and escapes after a zero count
// for end of line, end of picture, a jump, or a run of literal pixels.
std::string DecodeRunLength(const ByteReader& reader, const BitmapLayout& layout, const LockedPixels& pixels)
{
    const bool fourBit = layout.compression == CompressionRle4;
    const std::int64_t width = layout.width;
    std::uint64_t at = layout.dataOffset;
    std::int64_t x = 0;
    std::int64_t row = 0;
    auto put = [&](std::int64_t column, unsigned index) {
        DestinationRow(pixels, layout, row)[column] = PaletteColour(layout, index);
    };
    auto nibble = [](unsigned byte, unsigned i) { return i % 2 == 0 ? byte >> 4 : byte & 0x0F; };

    // Every command takes at least two bytes, so the loop ends with the data.
    while (row < layout.height) {
        if (!reader.Has(at, 2))
            return "compressed data ends before the end-of-picture mark";
        unsigned count = reader.U8(at);
        unsigned value = reader.U8(at + 1);
        at += 2;
        if (count > 0) { // a run of one index (RLE4: two alternating indices)
            for (unsigned i = 0; i < count && x + i < width; ++i)
                put(x + i, fourBit ? nibble(value, i) : value);
            x = std::min<std::int64_t>(x + count, width); // pixels past the right edge are dropped
        } else if (value == 0) { // end of line
            x = 0;
            ++row;
        } else if (value == 1) { // end of picture
            break;
        } else if (value == 2) { // jump right and up
            if (!reader.Has(at, 2))
                return "compressed data ends inside a jump";
            x = std::min<std::int64_t>(x + reader.U8(at), width);
            row += reader.U8(at + 1);
            at += 2;
        } else { // literal pixels, padded to an even number of bytes
            std::uint64_t byteCount = fourBit ? (value + 1) / 2 : value;
            std::uint64_t padded = (byteCount + 1) / 2 * 2;
            if (!reader.Has(at, padded))
                return "compressed data ends inside a run of literal pixels";
            for (unsigned i = 0; i < value && x + i < width; ++i)
                put(x + i, fourBit ? nibble(reader.U8(at + i / 2), i) : reader.U8(at + i));
            x = std::min<std::int64_t>(x + value, width);
            at += padded;
        }
    }
    return {};
}

void PutU16(std::string& out, std::uint32_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void PutU32(std::string& out, std::uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

} // namespace

BitmapResult DecodeBitmap(std::string_view bytes)
{
    ByteReader reader(bytes);
    BitmapLayout layout;
    if (std::string error = ReadLayout(reader, layout); !error.empty())
        return { Surface(), error };

    bool runLength = layout.compression == CompressionRle8 || layout.compression == CompressionRle4;
    // Checked before the picture is allocated: a short file cannot claim a huge picture.
    if (!runLength && !HasUncompressedPixels(reader, layout))
        return { Surface(), "pixel data runs past the end of the file" };

    // Run-length pictures may skip pixels, which stay black; the others set every one.
    Surface surface = runLength ? Surface(layout.width, layout.height)
                                : Surface(layout.width, layout.height, Surface::Contents::Undefined);
    LockedPixels pixels;
    surface.Lock(pixels);
    std::string error;
    if (runLength)
        error = DecodeRunLength(reader, layout, pixels);
    else
        DecodeUncompressed(reader, layout, pixels);
    surface.Unlock();
    if (!error.empty())
        return { Surface(), error };
    return { std::move(surface), {} };
}

std::string EncodeBitmap24(const Surface& surface)
{
    const auto width = static_cast<std::uint32_t>(surface.Width());
    const auto height = static_cast<std::uint32_t>(surface.Height());
    const std::uint32_t stride = (width * 3 + 3) / 4 * 4;
    const std::uint32_t dataOffset = FileHeaderSize + InfoHeaderSize;
    std::string out;
    out.reserve(dataOffset + stride * height);
    out += "BM";
    PutU32(out, dataOffset + stride * height);
    PutU32(out, 0); // reserved
    PutU32(out, dataOffset);
    PutU32(out, InfoHeaderSize);
    PutU32(out, width);
    PutU32(out, height); // positive: bottom-up
    PutU16(out, 1);      // planes
    PutU16(out, 24);
    PutU32(out, CompressionNone);
    PutU32(out, stride * height);
    PutU32(out, 0); // horizontal resolution
    PutU32(out, 0); // vertical resolution
    PutU32(out, 0); // colours used
    PutU32(out, 0); // important colours
    for (int y = static_cast<int>(height) - 1; y >= 0; --y) {
        for (Pixel pixel : surface.Row(y)) {
            out.push_back(static_cast<char>(PixelBlue(pixel)));
            out.push_back(static_cast<char>(PixelGreen(pixel)));
            out.push_back(static_cast<char>(PixelRed(pixel)));
        }
        out.append(stride - width * 3, '\0');
    }
    return out;
}

} // namespace bc::platform

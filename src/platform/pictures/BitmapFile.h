#pragma once

#include "platform/pictures/Surface.h"

#include <cstdint>
#include <string>
#include <string_view>

// Windows bitmap files: reading every common variant into a surface, and
// writing a surface as a plain 24-bit file.
namespace bc::platform {

// Larger pictures are refused rather than allocated (a hostile header can
// claim any size). The game's pictures are at most a few screens.
constexpr int MaxBitmapSide = 16384;
constexpr std::int64_t MaxBitmapPixels = std::int64_t { 1 } << 25;

// Either the picture, or why the bytes could not be read as one.
struct BitmapResult {
    Surface surface;
    std::string error; // empty when the picture was read

    bool Ok() const { return error.empty(); }
};

// Reads a bitmap file held in memory: 1, 4 and 8 bits with a palette
// (uncompressed, RLE8 for 8 bits, RLE4 for 4 bits), 16 bits (5-5-5 or bit
// fields such as 5-6-5), 24 bits, 32 bits (the fourth byte ignored, or bit
// fields); bottom-up or top-down; the old 12-byte header, the 40-byte header
// with its later extensions, and OS/2's 64-byte header (whose Huffman and RLE24
// compression are refused). Pixels come out as 0x00RRGGBB. Pixels that a
// compressed file skips stay black. No colour key is set.
BitmapResult DecodeBitmap(std::string_view bytes);

// The surface as a bottom-up 24-bit bitmap file.
std::string EncodeBitmap24(const Surface& surface);

// The same through the game folder ("\Info\...\pic.bmp"); the error names the
// path when the file cannot be read.
BitmapResult LoadBitmapFile(std::string_view gamePath);
// Writes a 24-bit file, replacing any old one atomically. False when the path
// is refused or the write fails.
bool SaveBitmapFile(std::string_view gamePath, const Surface& surface);

} // namespace bc::platform

#pragma once

#include "platform/pictures/Surface.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Photos chosen by the player for the photo wizard: JPEG, PNG, GIF and
// bitmap files from anywhere on disk, read into a surface the right way up.
namespace bc::platform {

// Larger photos are refused before they are decoded (a header can claim any
// size); a 50-megapixel camera picture still fits.
constexpr int MaxPhotoSide = 32768;
constexpr std::int64_t MaxPhotoPixels = std::int64_t { 120 } * 1000 * 1000;
constexpr std::uintmax_t MaxPhotoFileBytes = std::uintmax_t { 256 } << 20;

struct PhotoResult {
    Surface photo;
    std::string error; // empty when the photo was read

    bool Ok() const { return error.empty(); }
};

// The picture in the bytes, turned upright by a JPEG's EXIF orientation.
// Transparent pixels of a PNG or GIF show white. Never throws.
PhotoResult DecodePhoto(std::string_view bytes);
// The same for a file (an ordinary path, not a game path).
PhotoResult LoadPhotoFile(const std::filesystem::path& path);

// The EXIF orientation (1 to 8) of a JPEG, 1 when it has none or the bytes
// are not a JPEG.
int JpegExifOrientation(std::string_view bytes);
// The surface as a viewer shows a picture stored with that orientation.
Surface ApplyExifOrientation(const Surface& stored, int orientation);

// A JPEG file of the surface (for test pictures and benchmarks); empty when it
// cannot be made.
std::string EncodeJpeg(const Surface& surface, int quality);

} // namespace bc::platform

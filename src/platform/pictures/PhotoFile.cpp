/*
 * Turns photo file bytes into a Surface of 0x00RRGGBB pixels, and writes a Surface as JPEG.
 * DecodePhoto identifies the bytes by their first bytes: bitmaps go to DecodeBitmap, GIFs to
 * DecodeGif, and JPEG and PNG to SDL_image through ImageCodecs, after ClaimedSize has checked any
 * size the header states. FromSdlSurface copies SDL's decoded surface row by row, and for a JPEG
 * the EXIF orientation found by JpegExifOrientation and TiffOrientation is then applied by
 * ApplyExifOrientation. LoadPhotoFile reads a whole file, within MaxPhotoFileBytes, before
 * decoding. EncodeJpeg copies a Surface into an SDL surface and collects the encoder's output
 * through a write-only stream.
 */
#include "platform/pictures/PhotoFile.h"

#include "platform/pictures/BitmapFile.h"
#include "platform/pictures/GifFile.h"
#include "platform/pictures/ImageLibrary.h"

#include <SDL.h>

#include <fstream>
#include <memory>
#include <optional>

namespace bc::platform {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Big-endian: bytes 0x12 0x34 give 0x1234. There is no bounds check, so the caller must make sure
// two bytes exist at at.
std::uint32_t ReadBig16(std::string_view bytes, std::size_t at)
{
    return (static_cast<std::uint8_t>(bytes[at]) << 8) | static_cast<std::uint8_t>(bytes[at + 1]);
}

std::uint32_t ReadBig32(std::string_view bytes, std::size_t at)
{
    return (ReadBig16(bytes, at) << 16) | ReadBig16(bytes, at + 2);
}

// The byte order is chosen per call, as a TIFF block declares it: bytes 0x12 0x34 give 0x1234
// big-endian and 0x3412 little-endian.
std::uint32_t Read16(std::string_view bytes, std::size_t at, bool bigEndian)
{
    const std::uint32_t a = static_cast<std::uint8_t>(bytes[at]);
    const std::uint32_t b = static_cast<std::uint8_t>(bytes[at + 1]);
    return bigEndian ? (a << 8) | b : (b << 8) | a;
}

std::uint32_t Read32(std::string_view bytes, std::size_t at, bool bigEndian)
{
    const std::uint32_t low = Read16(bytes, at, bigEndian);
    const std::uint32_t high = Read16(bytes, at + 2, bigEndian);
    return bigEndian ? (low << 16) | high : (high << 16) | low;
}

bool IsJpeg(std::string_view bytes)
{
    return bytes.size() >= 3 && static_cast<std::uint8_t>(bytes[0]) == 0xFF && static_cast<std::uint8_t>(bytes[1]) == 0xD8
        && static_cast<std::uint8_t>(bytes[2]) == 0xFF;
}

bool IsPng(std::string_view bytes)
{
    return bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8);
}

// The orientation tag of a TIFF block (the body of an EXIF segment).
int TiffOrientation(std::string_view tiff)
{
    // Returns 1, the upright value, for anything short, unknown or damaged.
    if (tiff.size() < 8)
        return 1;
    bool bigEndian;
    if (tiff.substr(0, 2) == "MM")
        bigEndian = true;
    else if (tiff.substr(0, 2) == "II")
        bigEndian = false;
    else
        return 1;
    // The first directory's offset is counted from the start of the TIFF block, and it must leave
    // room for the two-byte entry count.
    const std::uint32_t ifd = Read32(tiff, 4, bigEndian);
    if (ifd > tiff.size() || tiff.size() - ifd < 2)
        return 1;
    const std::uint32_t count = Read16(tiff, ifd, bigEndian);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Each entry is 12 bytes: tag, type, count and a four-byte value field.
        const std::size_t entry = ifd + 2 + static_cast<std::size_t>(i) * 12;
        if (entry + 12 > tiff.size())
            return 1;
        if (Read16(tiff, entry, bigEndian) != 0x0112)
            continue;
        // A SHORT, stored in the first two bytes of the value field.
        if (Read16(tiff, entry + 2, bigEndian) != 3)
            return 1;
        const std::uint32_t value = Read16(tiff, entry + 8, bigEndian);
        // Orientation values run from 1 to 8; any other value is treated as upright.
        return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
    }
    return 1;
}

// Width and height from a file's header where the format says them plainly,
// so that an absurd claim is refused before the decoder allocates for it.
std::optional<std::pair<std::int64_t, std::int64_t>> ClaimedSize(std::string_view bytes)
{
    // A PNG's width and height sit at bytes 16 and 20, after the signature and the first chunk's
    // length and type.
    if (bytes.size() >= 24 && bytes.substr(0, 8) == "\x89PNG\r\n\x1a\n")
        return std::pair<std::int64_t, std::int64_t> { ReadBig32(bytes, 16), ReadBig32(bytes, 20) };
    if (bytes.size() >= 10 && (bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a"))
        return std::pair<std::int64_t, std::int64_t> { Read16(bytes, 6, false), Read16(bytes, 8, false) };
    if (IsJpeg(bytes)) {
        std::size_t at = 2;
        // Walks the JPEG segments after the SOI marker; each begins with 0xFF, a marker byte and a
        // big-endian length that counts its own two bytes.
        while (at + 4 <= bytes.size()) {
            if (static_cast<std::uint8_t>(bytes[at]) != 0xFF)
                return std::nullopt;
            const std::uint8_t marker = static_cast<std::uint8_t>(bytes[at + 1]);
            if (marker == 0xFF) {
                ++at;
                continue;
            }
            const std::uint32_t length = ReadBig16(bytes, at + 2);
            // Start-of-frame markers are C0 to CF except C4, C8 and CC. The frame holds precision,
            // then height at +5 and width at +7.
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame && at + 9 <= bytes.size())
                return std::pair<std::int64_t, std::int64_t> { ReadBig16(bytes, at + 7), ReadBig16(bytes, at + 5) };
            // A scan start means entropy-coded data follows with no frame found, and a length
            // under 2 would keep at from advancing.
            if (marker == 0xDA || length < 2)
                return std::nullopt;
            at += 2 + length;
        }
    }
    return std::nullopt;
}

// Each side must be within MaxPhotoSide and the area within MaxPhotoPixels; zero or negative sides
// are refused.
bool SizeAllowed(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width <= MaxPhotoSide && height <= MaxPhotoSide
        && width * height <= MaxPhotoPixels;
}

// The decoded SDL picture as 0x00RRGGBB, row by row, so that a large photo
// is not held three times over; pixels with alpha are laid on white.
std::optional<Surface> FromSdlSurface(SDL_Surface* decoded)
{
    SdlSurfacePtr converted;
    // Palette and one-byte formats are converted as a whole surface first, so the row conversion
    // below only meets direct-colour formats.
    if (SDL_ISPIXELFORMAT_INDEXED(decoded->format->format) || decoded->format->BytesPerPixel < 2) {
        converted.reset(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted)
            return std::nullopt;
        decoded = converted.get();
    }
    Surface photo(decoded->w, decoded->h);
    LockedPixels locked;
    if (photo.Lock(locked) != SurfaceResult::Ok)
        return std::nullopt;
    // Some SDL surfaces, such as RLE-accelerated ones, must be locked before their pixels are
    // read; the photo is unlocked if that lock fails.
    const bool mustLock = SDL_MUSTLOCK(decoded);
    if (mustLock && SDL_LockSurface(decoded) != 0) {
        photo.Unlock();
        return std::nullopt;
    }
    bool ok = true;
    for (int y = 0; y < decoded->h && ok; ++y) {
        const auto* sourceRow = static_cast<const std::uint8_t*>(decoded->pixels) + static_cast<std::ptrdiff_t>(y) * decoded->pitch;
        Pixel* row = locked.Row(y);
        // Each row is converted straight into the photo's row as ARGB8888, and the alpha is then
        // removed in place.
        ok = SDL_ConvertPixels(decoded->w, 1, decoded->format->format, sourceRow, decoded->pitch,
                 SDL_PIXELFORMAT_ARGB8888, row, locked.pitch)
            == 0;
        for (int x = 0; ok && x < decoded->w; ++x) {
            const Pixel argb = row[x];
            const int alpha = static_cast<int>(argb >> 24);
            if (alpha == 255) {
                row[x] = argb & 0xFFFFFFu;
                continue;
            }
            // Blends over white with rounding: channel 0 at alpha 128 gives (0 + 255*127 +
            // 127)/255 = 127, and alpha 0 gives 255 whatever the channel.
            auto over = [alpha](int channel) { return (channel * alpha + 255 * (255 - alpha) + 127) / 255; };
            row[x] = MakePixel(over(PixelRed(argb)), over(PixelGreen(argb)), over(PixelBlue(argb)));
        }
    }
    if (mustLock)
        SDL_UnlockSurface(decoded);
    photo.Unlock();
    if (!ok)
        return std::nullopt;
    return photo;
}

} // namespace

int JpegExifOrientation(std::string_view bytes)
{
    // Only a JPEG can carry the orientation read here; every other input gives 1, meaning upright.
    if (!IsJpeg(bytes))
        return 1;
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<std::uint8_t>(bytes[at]) != 0xFF)
            return 1;
        const std::uint8_t marker = static_cast<std::uint8_t>(bytes[at + 1]);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // The metadata comes before the first scan.
        if (marker == 0xDA || marker == 0xD9)
            return 1;
        const std::uint32_t length = ReadBig16(bytes, at + 2);
        if (length < 2 || at + 2 + length > bytes.size())
            return 1;
        const std::string_view body = bytes.substr(at + 4, length - 2);
        // An APP1 segment whose body starts with the six-byte EXIF header holds a TIFF block right
        // after that header.
        if (marker == 0xE1 && body.size() >= 6 && body.substr(0, 6) == std::string_view("Exif\0\0", 6))
            return TiffOrientation(body.substr(6));
        at += 2 + length;
    }
    return 1;
}

Surface ApplyExifOrientation(const Surface& stored, int orientation)
{
    // Orientation 1 and unknown values leave the picture as stored, returned as a copy.
    if (orientation < 2 || orientation > 8)
        return stored.Copy();
    const int w = stored.Width();
    const int h = stored.Height();
    // Orientations 5 to 8 swap the axes. For example, orientation 6 turns a 4 x 3 picture into a 3
    // x 4 one, and stored pixel (0,0) lands at (2,0): a quarter turn clockwise.
    const bool turned = orientation >= 5;
    Surface upright(turned ? h : w, turned ? w : h);
    LockedPixels locked;
    // If the new surface cannot be locked, the stored picture is returned unturned rather than
    // failing.
    if (upright.Lock(locked) != SurfaceResult::Ok)
        return stored.Copy();
    for (int sy = 0; sy < h; ++sy) {
        const std::span<const Pixel> row = stored.Row(sy);
        for (int sx = 0; sx < w; ++sx) {
            int dx = sx;
            int dy = sy;
            switch (orientation) {
            case 2: dx = w - 1 - sx; break;
            case 3: dx = w - 1 - sx; dy = h - 1 - sy; break;
            case 4: dy = h - 1 - sy; break;
            case 5: dx = sy; dy = sx; break;
            case 6: dx = h - 1 - sy; dy = sx; break;
            case 7: dx = h - 1 - sy; dy = w - 1 - sx; break;
            case 8: dx = sy; dy = w - 1 - sx; break;
            default: break;
            }
            locked.Row(dy)[dx] = row[sx];
        }
    }
    upright.Unlock();
    return upright;
}

PhotoResult DecodePhoto(std::string_view bytes)
{
    if (bytes.empty())
        return { Surface(), "the file is empty" };
    // Bitmaps are recognised by their BM mark and are held to DecodeBitmap's own size limits.
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "BM") {
        BitmapResult bitmap = DecodeBitmap(bytes);
        if (!bitmap.Ok())
            return { Surface(), bitmap.error };
        return { std::move(bitmap.surface), {} };
    }
    // A size that the header states plainly is refused before any decoder allocates; files where
    // no size is found are checked after decoding.
    if (const auto claimed = ClaimedSize(bytes); claimed && !SizeAllowed(claimed->first, claimed->second))
        return { Surface(), "the picture is " + std::to_string(claimed->first) + " x " + std::to_string(claimed->second)
                + " pixels, more than can be used" };
    std::string error;
    // GIFs are read here rather than by SDL_image, whose GIF reader frees
    // memory it does not own on some damaged files.
    if (IsGif(bytes)) {
        std::optional<Surface> gif = DecodeGif(bytes, error);
        if (!gif)
            return { Surface(), error };
        // DecodeGif limits only the area, so the limit on each side is applied here.
        if (!SizeAllowed(gif->Width(), gif->Height()))
            return { Surface(), "the picture is too large" };
        return { std::move(*gif), {} };
    }
    // JPEG and PNG go straight to SDL_image's reader of their kind: its
    // general loader would also try its other readers (SVG, TGA and the
    // like, which a photo is never meant to be) on whatever the file holds.
    const bool jpeg = IsJpeg(bytes);
    if (!jpeg && !IsPng(bytes))
        return { Surface(), "not a JPEG, PNG, GIF or bitmap picture" };
    const ImageFunctions* codecs = ImageCodecs(error);
    if (!codecs)
        return { Surface(), error };
    // SDL_RWFromConstMem takes an int size, so the length is clamped to fit.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(std::min<std::size_t>(bytes.size(), INT32_MAX)));
    if (!stream)
        return { Surface(), SDL_GetError() };
    SdlSurfacePtr decoded(jpeg ? codecs->IMG_LoadJPG_RW(stream) : codecs->IMG_LoadPNG_RW(stream));
    SDL_RWclose(stream);
    if (!decoded)
        return { Surface(), std::string("not a picture that can be read: ") + IMG_GetError() };
    // Checked again for files whose size ClaimedSize could not find.
    if (!SizeAllowed(decoded->w, decoded->h))
        return { Surface(), "the picture is too large" };
    std::optional<Surface> photo = FromSdlSurface(decoded.get());
    // SDL's surface is freed before any turning, so at most two full copies of the photo are held
    // at once.
    decoded.reset();
    if (!photo)
        return { Surface(), "the picture's pixels cannot be converted" };
    // Non-JPEG bytes give orientation 1, so a PNG is never turned.
    const int orientation = JpegExifOrientation(bytes);
    if (orientation != 1)
        return { ApplyExifOrientation(*photo, orientation), {} };
    return { std::move(*photo), {} };
}

PhotoResult LoadPhotoFile(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return { Surface(), "not a file" };
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return { Surface(), error.message() };
    // The size is checked before a buffer is allocated for the whole file.
    if (size > MaxPhotoFileBytes)
        return { Surface(), "the file is too large" };
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return { Surface(), "the file cannot be read" };
    return DecodePhoto(bytes);
}

std::string EncodeJpeg(const Surface& surface, int quality)
{
    if (surface.Width() <= 0 || surface.Height() <= 0)
        return {};
    // RGB888 keeps each pixel in 32 bits as 0x00RRGGBB, the same layout as Pixel, so rows are
    // copied unchanged.
    SdlSurfacePtr sdl(SDL_CreateRGBSurfaceWithFormat(0, surface.Width(), surface.Height(), 32, SDL_PIXELFORMAT_RGB888));
    if (!sdl)
        return {};
    for (int y = 0; y < surface.Height(); ++y) {
        const std::span<const Pixel> row = surface.Row(y);
        std::copy(row.begin(), row.end(),
            reinterpret_cast<Pixel*>(static_cast<std::uint8_t*>(sdl->pixels) + static_cast<std::ptrdiff_t>(y) * sdl->pitch));
    }
    std::string error;
    const ImageFunctions* codecs = ImageCodecs(error);
    if (!codecs)
        return {};
    SDL_RWops* memory = SDL_AllocRW();
    // Written into a growing buffer through a small stream of our own.
    struct Sink {
        std::string bytes;
    } sink;
    // The stream points at sink, which lives in this stack frame, so the stream must be closed
    // before the function returns.
    memory->hidden.unknown.data1 = &sink;
    memory->type = SDL_RWOPS_UNKNOWN;
    memory->size = [](SDL_RWops* rw) -> Sint64 { return static_cast<Sint64>(static_cast<Sink*>(rw->hidden.unknown.data1)->bytes.size()); };
    memory->seek = [](SDL_RWops* rw, Sint64, int) -> Sint64 { return static_cast<Sint64>(static_cast<Sink*>(rw->hidden.unknown.data1)->bytes.size()); };
    memory->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    memory->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        static_cast<Sink*>(rw->hidden.unknown.data1)->bytes.append(static_cast<const char*>(data), size * count);
        return count;
    };
    // Frees the stream itself. The 1 passed to IMG_SaveJPG_RW asks the encoder to close the stream
    // when it is done.
    memory->close = [](SDL_RWops* rw) -> int {
        SDL_FreeRW(rw);
        return 0;
    };
    const int result = codecs->IMG_SaveJPG_RW(sdl.get(), memory, 1, quality);
    // An encoder failure gives an empty string, as do an empty surface and missing codecs.
    return result == 0 ? sink.bytes : std::string();
}

} // namespace bc::platform

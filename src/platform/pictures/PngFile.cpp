/*
 * Turns a surface into a 24-bit PNG held in memory, and writes such a PNG as a screenshot file
 * under a new time-stamped name. EncodePng copies the pixels into an SDL RGB24 surface and lets
 * the image library encode it into a memory stream. SaveScreenshot calls EncodePng first, then
 * makes the folder, then tries names until one can be created exclusively. No existing file is
 * opened for writing, and a file that fails part-way is removed.
 */
#include "platform/pictures/PngFile.h"

#include "platform/pictures/ImageLibrary.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

namespace bc::platform {
namespace {

// Lets a unique_ptr free the SDL surface on every return path of EncodePng.
struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

} // namespace

std::optional<std::string> EncodePng(const Surface& surface)
{
    const int width = surface.Width();
    const int height = surface.Height();
    if (width <= 0 || height <= 0)
        return std::nullopt;
    std::string error;
    const ImageFunctions* codecs = ImageCodecs(error);
    if (!codecs) {
        std::fprintf(stderr, "[platform] cannot write PNG: %s\n", error.c_str());
        return std::nullopt;
    }
    // Rows are written at the SDL surface's pitch, which may be wider than width * 3. Each
    // 0x00RRGGBB pixel becomes red, green and blue bytes in that order.
    std::unique_ptr<SDL_Surface, SurfaceFree> rgb(SDL_CreateRGBSurfaceWithFormat(0, width, height, 24,
        SDL_PIXELFORMAT_RGB24));
    if (!rgb)
        return std::nullopt;
    for (int y = 0; y < height; ++y) {
        auto* out = static_cast<std::uint8_t*>(rgb->pixels) + static_cast<std::ptrdiff_t>(y) * rgb->pitch;
        for (Pixel pixel : surface.Row(y)) {
            *out++ = static_cast<std::uint8_t>(PixelRed(pixel));
            *out++ = static_cast<std::uint8_t>(PixelGreen(pixel));
            *out++ = static_cast<std::uint8_t>(PixelBlue(pixel));
        }
    }
    // Room for the rows stored without any compression, with every header:
    // the encoder never needs more.
    const std::size_t raw = static_cast<std::size_t>(height) * (1 + static_cast<std::size_t>(width) * 3);
    // A memory stream from SDL_RWFromMem cannot grow, so the buffer is sized before encoding. For
    // 640 by 480, raw is 480 * 1921 = 922080, and the buffer is 922080 + 14407 + 4096 = 940583
    // bytes.
    std::string bytes(raw + raw / 64 + 4096, '\0');
    SDL_RWops* memory = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!memory)
        return std::nullopt;
    const bool saved = codecs->IMG_SavePNG_RW(rgb.get(), memory, 0) == 0;
    // The stream position after saving is how many bytes the encoder wrote, and the string is cut
    // to that length.
    const Sint64 size = SDL_RWtell(memory);
    SDL_RWclose(memory);
    if (!saved || size <= 0)
        return std::nullopt;
    bytes.resize(static_cast<std::size_t>(size));
    return bytes;
}

ScreenshotResult SaveScreenshot(const Surface& picture, const fs::path& folder)
{
    ScreenshotResult result;
    std::optional<std::string> bytes = EncodePng(picture);
    if (!bytes) {
        // EncodePng returns no reason of its own, so SDL's last error message is used.
        result.error = std::string("cannot encode the picture as PNG: ") + SDL_GetError();
        return result;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        result.error = "cannot make the folder " + folder.string() + ": " + error.message();
        return result;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "brindlecraft-%Y%m%d-%H%M%S", &local);
    for (int attempt = 1; attempt <= 100; ++attempt) {
        std::string name = stamp;
        if (attempt > 1)
            name += "-" + std::to_string(attempt);
        const fs::path file = folder / (name + ".png");
        // With O_EXCL the open fails with EEXIST instead of replacing a file, so a name already
        // taken moves on to the next suffix. At most 100 names are tried for one second's stamp.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            result.error = "cannot create " + file.string() + ": " + std::strerror(errno);
            return result;
        }
        std::string_view rest = *bytes;
        bool written = true;
        // A write may take fewer bytes than asked, so it loops on the rest. An interrupted call is
        // retried, and an error or a zero count stops the loop.
        while (written && !rest.empty()) {
            const ssize_t count = ::write(fd, rest.data(), rest.size());
            if (count < 0 && errno == EINTR)
                continue;
            written = count > 0;
            if (written)
                rest.remove_prefix(static_cast<std::size_t>(count));
        }
        // An error reported only by close also counts as failure. A partly written file is
        // unlinked so that no broken PNG is left under the name.
        written = ::close(fd) == 0 && written;
        if (!written) {
            ::unlink(file.c_str());
            result.error = "cannot write " + file.string();
            return result;
        }
        result.file = file;
        return result;
    }
    result.error = "too many screenshots in the same second in " + folder.string();
    return result;
}

} // namespace bc::platform

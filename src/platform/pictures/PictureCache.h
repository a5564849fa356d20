#pragma once

#include "platform/pictures/Surface.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Pictures of the game folder decoded once and shared: every object, cell and
// button that shows the same bitmap file at the same depth and key holds the
// one read-only surface, which goes when its last holder lets it go. A
// picture is given again only while its file shows the same version (device,
// inode, size and times) as when it was decoded, so a file changed on disk
// (an author's edit under --watch) is decoded afresh. Whoever wants to write
// into a shared picture copies it first (Surface::Copy).
namespace bc::platform {

// How a shared picture is prepared after decoding: its depth (a Reduced565
// picture is reduced once, here) and its colour key, if any.
struct PictureLook {
    PixelDepth depth = PixelDepth::Full;
    std::optional<Pixel> colourKey;

    bool operator==(const PictureLook&) const = default;
};

// Either the shared picture, or why the file could not be read as one.
struct SharedPicture {
    std::shared_ptr<const Surface> surface; // null on failure
    std::string error;

    bool Ok() const { return surface != nullptr; }
};

// The bitmap file at a game path ("\Info\...\pic.bmp" after the game folder),
// decoded and prepared, or the copy already shared when the file is unchanged.
SharedPicture LoadSharedPicture(std::string_view gamePath, const PictureLook& look);

struct PictureCacheUse {
    std::size_t pictures = 0; // shared pictures alive now
    std::size_t bytes = 0;    // their pixels
};
PictureCacheUse SharedPictureUse();

} // namespace bc::platform

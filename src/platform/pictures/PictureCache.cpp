#include "platform/pictures/PictureCache.h"

#include "platform/files/FileCache.h"
#include "platform/files/GameFolder.h"
#include "platform/pictures/BitmapFile.h"

#include <unordered_map>

namespace bc::platform {
namespace {

struct Entry {
    FileVersion version;
    PictureLook look;
    std::weak_ptr<const Surface> surface;
};

// By real path: a picture read through another spelling of its game path is
// the same file. One look a file: the game shows every picture at the
// display's depth and key, so a second look only replaces the first.
using Entries = std::unordered_map<std::string, Entry>;

Entries& TheEntries()
{
    static Entries entries;
    return entries;
}

// Read past the file cache: the decoded picture is what is kept, and a
// second copy of its bytes would only take room.
SharedPicture Decode(std::string_view gamePath, const PictureLook& look)
{
    std::optional<std::string> bytes = ReadGameFileFromDisk(gamePath);
    if (!bytes)
        return { nullptr, "cannot read " + std::string(gamePath) };
    BitmapResult loaded = DecodeBitmap(*bytes);
    bytes.reset();
    if (!loaded.Ok())
        return { nullptr, std::move(loaded.error) };
    loaded.surface.SetDepth(look.depth);
    if (look.colourKey)
        loaded.surface.SetColorKey(*look.colourKey);
    return { std::make_shared<const Surface>(std::move(loaded.surface)), {} };
}

} // namespace

SharedPicture LoadSharedPicture(std::string_view gamePath, const PictureLook& look)
{
    std::optional<std::filesystem::path> real = ResolveExisting(gamePath);
    std::optional<FileVersion> version = real ? SettledFileVersion(real->string()) : std::nullopt;
    if (!version)
        return Decode(gamePath, look);

    Entries& entries = TheEntries();
    const std::string key = real->string();
    auto found = entries.find(key);
    if (found != entries.end() && found->second.version == *version && found->second.look == look)
        if (std::shared_ptr<const Surface> shared = found->second.surface.lock(); shared && !shared->IsLost())
            return { std::move(shared), {} };

    // The status query came first: a write after it gives the file another
    // version, so what is read now is never kept under an older one.
    SharedPicture decoded = Decode(gamePath, look);
    if (!decoded.Ok())
        return decoded;
    std::erase_if(entries, [](const auto& entry) { return entry.second.surface.expired(); });
    entries[key] = Entry { *version, look, decoded.surface };
    return decoded;
}

PictureCacheUse SharedPictureUse()
{
    PictureCacheUse use;
    for (const auto& [path, entry] : TheEntries()) {
        if (std::shared_ptr<const Surface> surface = entry.surface.lock()) {
            ++use.pictures;
            use.bytes += static_cast<std::size_t>(surface->Width()) * surface->Height() * sizeof(Pixel);
        }
    }
    return use;
}

} // namespace bc::platform

#include "platform/files/GameFolder.h"
#include "platform/pictures/BitmapFile.h"

// The game-folder side of bitmap files, apart from the decoder so that code
// which only decodes bytes does not link the game folder in.
namespace bc::platform {

BitmapResult LoadBitmapFile(std::string_view gamePath)
{
    std::shared_ptr<const std::string> bytes = ReadGameFileShared(gamePath);
    if (!bytes)
        return { Surface(), "cannot read " + std::string(gamePath) };
    return DecodeBitmap(*bytes);
}

bool SaveBitmapFile(std::string_view gamePath, const Surface& surface)
{
    return WriteGameFileAtomic(gamePath, EncodeBitmap24(surface));
}

} // namespace bc::platform

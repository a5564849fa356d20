/*
 * Opens SDL_image at run time, fills ImageFunctions with its JPEG and PNG entry points, then
 * starts both codecs; ImageCodecs hands this loader to LoadedOnce.
 */
#include "platform/pictures/ImageLibrary.h"

#include "platform/runtime/SharedLibrary.h"

namespace bc::platform {
namespace {

bool Load(ImageFunctions& functions, std::string& error)
{
    void* library = OpenSharedLibrary("libSDL2_image-2.0.so.0", error);
    // The chain stops at the first failure, so IMG_Init is reached only when all five functions
    // were found.
    if (!library || !FindFunction(library, "IMG_Init", functions.IMG_Init, error)
        || !FindFunction(library, "IMG_LoadJPG_RW", functions.IMG_LoadJPG_RW, error)
        || !FindFunction(library, "IMG_LoadPNG_RW", functions.IMG_LoadPNG_RW, error)
        || !FindFunction(library, "IMG_SaveJPG_RW", functions.IMG_SaveJPG_RW, error)
        || !FindFunction(library, "IMG_SavePNG_RW", functions.IMG_SavePNG_RW, error))
        return false;
    const int wanted = IMG_INIT_JPG | IMG_INIT_PNG;
    // IMG_Init returns the codecs that started, and both bits must be set, so a library with only
    // one of them is refused.
    if ((functions.IMG_Init(wanted) & wanted) != wanted) {
        error = std::string("the picture decoders cannot be loaded: ") + SDL_GetError();
        return false;
    }
    return true;
}

} // namespace

const ImageFunctions* ImageCodecs(std::string& error)
{
    return LoadedOnce<ImageFunctions>(Load, error);
}

} // namespace bc::platform

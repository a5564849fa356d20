#pragma once

#include <SDL_image.h>

#include <string>

namespace bc::platform {

// The SDL_image functions that photos and screenshots call. The library is
// opened the first time a photo is read or a PNG written rather than when the
// program starts: with the codecs it brings in it is some ten libraries, and
// the windows before the game, which never need it, show without waiting for
// them.
struct ImageFunctions {
    decltype(&::IMG_Init) IMG_Init = nullptr;
    decltype(&::IMG_LoadJPG_RW) IMG_LoadJPG_RW = nullptr;
    decltype(&::IMG_LoadPNG_RW) IMG_LoadPNG_RW = nullptr;
    decltype(&::IMG_SaveJPG_RW) IMG_SaveJPG_RW = nullptr;
    decltype(&::IMG_SavePNG_RW) IMG_SavePNG_RW = nullptr;
};

// The functions, loaded once and with the JPEG and PNG codecs started; null
// when the library, a function or a codec is missing (error then says which).
const ImageFunctions* ImageCodecs(std::string& error);

} // namespace bc::platform

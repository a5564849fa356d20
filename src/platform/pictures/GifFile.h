#pragma once

#include "platform/pictures/Surface.h"

#include <optional>
#include <string>
#include <string_view>

namespace bc::platform {

// GIF pictures for the photo wizard, read by the program itself: the file's
// logical screen, white, with the first image drawn at its place on it and
// clipped to it (an image wholly off the screen shows nothing); transparent
// pixels white, and a file cut off in its picture data shown as far as it goes.
bool IsGif(std::string_view bytes);
// Null, with error saying why, when the bytes hold no picture that can be used.
std::optional<Surface> DecodeGif(std::string_view bytes, std::string& error);

} // namespace bc::platform

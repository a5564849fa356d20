#pragma once

#include "platform/pictures/Surface.h"

#include <optional>
#include <string>
#include <string_view>

namespace bc::platform {

// GIF pictures for the photo wizard, read by the program itself: the first
// image of the file at its own size, transparent pixels white, and a file cut
// off in its picture data shown as far as it goes (the rest white).
bool IsGif(std::string_view bytes);
// Null, with error saying why, when the bytes hold no picture that can be used.
std::optional<Surface> DecodeGif(std::string_view bytes, std::string& error);

} // namespace bc::platform

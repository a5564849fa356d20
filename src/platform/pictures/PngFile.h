#pragma once

#include "platform/pictures/Surface.h"

#include <filesystem>
#include <optional>
#include <string>

// PNG pictures for people: screenshots of the game picture.
namespace bc::platform {

// The surface as a 24-bit PNG file held in memory; nothing when it cannot be encoded.
std::optional<std::string> EncodePng(const Surface& surface);

// Where a screenshot went, or why it could not be saved.
struct ScreenshotResult {
    std::filesystem::path file; // empty when nothing was saved
    std::string error;
};

// Saves the picture as a new PNG file "brindlecraft-YYYYMMDD-HHMMSS.png" (local
// time; "-2", "-3" ... added when taken within the same second) in the folder,
// made when missing. An existing file is never replaced.
ScreenshotResult SaveScreenshot(const Surface& picture, const std::filesystem::path& folder);

} // namespace bc::platform

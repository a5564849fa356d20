#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace bc {

// The game window as the player left it: its size in window mode and how the
// picture is scaled. Kept in the player's own settings
// ($XDG_CONFIG_HOME/brindlecraft/settings.ini), never in a game folder:
//   [window]
//   width=1024
//   height=768
//   scale=sharp
struct WindowSettings {
    int width = 0; // 0: the picture's size
    int height = 0;
    std::optional<std::string> scale; // "sharp" or "smooth"

    bool operator==(const WindowSettings&) const = default;
};

inline constexpr int kSmallestWindowSide = 100;
inline constexpr int kLargestWindowSide = 16384;

// Reads the settings text; a damaged file (a line it cannot read, a value out
// of range) is reported on errors with its line, and ignored as a whole.
WindowSettings ParseWindowSettings(std::string_view text, const std::string& fileName, std::ostream& errors);
std::string FormatWindowSettings(const WindowSettings& settings);

// The settings file; nothing when no home folder is known.
std::optional<std::filesystem::path> WindowSettingsFile();
// Default settings when the file is missing or damaged.
WindowSettings LoadWindowSettings(std::ostream& errors);
// Reports on errors when the file cannot be written.
void SaveWindowSettings(const WindowSettings& settings, std::ostream& errors);

} // namespace bc

/*
 * Reads and writes the player's window size and scaling as a small INI text. The parser walks the
 * text line by line and keeps only keys in the [window] section. Any line it cannot accept makes
 * the whole file count as damaged: it reports that once and falls back to defaults. Formatting
 * writes only what the parser accepts, so saved settings read back the same. Load and Save both
 * find the file through WindowSettingsFile.
 */
#include "app/WindowSettings.h"

#include "platform/files/PlainFile.h"
#include "platform/files/UserFolders.h"

#include <charconv>

namespace bc {
namespace {

// Strips spaces, tabs and the carriage return of CRLF files; a line of only blanks becomes empty.
std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::optional<int> Side(std::string_view text)
{
    int value = 0;
    // from_chars must use up the whole value, so "800px", " 800" and "+800" are refused, as is
    // anything outside 100 to 16384.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < kSmallestWindowSide
        || value > kLargestWindowSide)
        return std::nullopt;
    return value;
}

} // namespace

WindowSettings ParseWindowSettings(std::string_view text, const std::string& fileName, std::ostream& errors)
{
    WindowSettings settings;
    std::string_view section;
    // Counts every line, blank or comment, so reports name the real line in the file.
    int lineNumber = 0;
    // Returns default settings, so one bad line throws away every value read so far.
    auto damaged = [&](const std::string& what) {
        errors << "[app] " << fileName << ":" << lineNumber << ": " << what << "; the window settings are ignored\n";
        return WindowSettings {};
    };
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view {} : text.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#' || line.front() == ';')
            continue;
        if (line.front() == '[') {
            // "[" alone also fails here, since its last character is the '['. "[]" gives an empty
            // section name.
            if (line.back() != ']')
                return damaged("a section without its ']'");
            section = Trimmed(line.substr(1, line.size() - 2));
            continue;
        }
        const auto equals = line.find('=');
        // Checked before the section test, so a line without '=' in any section, or before the
        // first header, damages the file.
        if (equals == std::string_view::npos)
            return damaged("a line that is not NAME=VALUE");
        if (section != "window")
            continue; // another part of the player's settings
        const std::string_view name = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        if (name == "width" || name == "height") {
            const std::optional<int> side = Side(value);
            if (!side)
                return damaged("the window's " + std::string(name) + " is a whole number from "
                    + std::to_string(kSmallestWindowSide) + " to " + std::to_string(kLargestWindowSide));
            (name == "width" ? settings.width : settings.height) = *side;
        } else if (name == "scale") {
            if (value != "sharp" && value != "smooth")
                return damaged("the scale is 'sharp' or 'smooth'");
            settings.scale = std::string(value);
        } else {
            return damaged("unknown setting '" + std::string(name) + "'");
        }
    }
    // "width=800" with no height is refused and reported with the last line's number.
    if ((settings.width == 0) != (settings.height == 0))
        return damaged("the window's width and height go together");
    return settings;
}

// Writes the size only when both sides are set. The text holds nothing but the [window] section.
std::string FormatWindowSettings(const WindowSettings& settings)
{
    std::string text = "[window]\n";
    if (settings.width > 0 && settings.height > 0)
        text += "width=" + std::to_string(settings.width) + "\nheight=" + std::to_string(settings.height) + "\n";
    if (settings.scale)
        text += "scale=" + *settings.scale + "\n";
    return text;
}

std::optional<std::filesystem::path> WindowSettingsFile()
{
    std::optional<std::filesystem::path> folder = platform::PlayerSettingsFolder(platform::ProcessEnvironment());
    if (!folder)
        return std::nullopt;
    // The path is only worked out here; the folder itself may not exist yet.
    return *folder / "settings.ini";
}

WindowSettings LoadWindowSettings(std::ostream& errors)
{
    const std::optional<std::filesystem::path> file = WindowSettingsFile();
    if (!file)
        return {};
    const std::optional<std::string> text = platform::ReadPlainFile(*file);
    // A missing or unreadable file gives defaults silently; only a file that is read but damaged
    // is reported.
    if (!text)
        return {};
    return ParseWindowSettings(*text, file->string(), errors);
}

void SaveWindowSettings(const WindowSettings& settings, std::ostream& errors)
{
    const std::optional<std::filesystem::path> file = WindowSettingsFile();
    if (!file)
        return;
    // A failed write is only reported; nothing is thrown and the caller's settings are not
    // changed.
    if (!platform::ReplacePlainFile(*file, FormatWindowSettings(settings)))
        errors << "[app] cannot write the window settings " << file->string() << "\n";
}

} // namespace bc

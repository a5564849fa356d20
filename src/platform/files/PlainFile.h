#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace bc::platform {

// Writes a file that the user named on purpose, outside any game folder (the
// harness's screenshots and dumps), replacing an existing one. Game files are
// written through platform/files/GameFolder.h only. False when it cannot be written.
bool WritePlainFile(const std::filesystem::path& file, std::string_view bytes);
// Opens such a file, emptied, to be written as the program goes (a recorded
// session); null when it cannot be opened.
std::unique_ptr<std::ostream> OpenPlainFileStream(const std::filesystem::path& file);

// The player's own settings outside any game folder: the whole file, or
// nothing when it cannot be read.
std::optional<std::string> ReadPlainFile(const std::filesystem::path& file);
// Writes such a file whole or not at all (a temporary file beside it renamed
// over it), making its folder first, private to the user. False on failure.
bool ReplacePlainFile(const std::filesystem::path& file, std::string_view bytes);

} // namespace bc::platform

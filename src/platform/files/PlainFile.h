#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string_view>

namespace bc::platform {

// Writes a file that the user named on purpose, outside any game folder (the
// harness's screenshots and dumps), replacing an existing one. Game files are
// written through platform/files/GameFolder.h only. False when it cannot be written.
bool WritePlainFile(const std::filesystem::path& file, std::string_view bytes);
// Opens such a file, emptied, to be written as the program goes (a recorded
// session); null when it cannot be opened.
std::unique_ptr<std::ostream> OpenPlainFileStream(const std::filesystem::path& file);

} // namespace bc::platform

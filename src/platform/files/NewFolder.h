#pragma once

#include <filesystem>
#include <string_view>

// A folder that the program fills from nothing, such as a new game written
// for an author (`--new-game`): made when missing, and refused when it holds
// anything already, so that nothing of the user's is ever overwritten.
namespace bc::platform {

enum class NewFolderState { Missing, Empty, NotEmpty, NotAFolder };

NewFolderState InspectNewFolder(const std::filesystem::path& folder);

// Writes a file at a relative path under root ("Info/screens.txt", "/"
// separators), making its folders. A path that would leave root is refused.
// False when it cannot be written.
bool WriteNewFolderFile(const std::filesystem::path& root, std::string_view relative, std::string_view bytes);

} // namespace bc::platform

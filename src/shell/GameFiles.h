#pragma once

#include "shell/TextStream.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// The game folder and its text files. Paths here are the full paths that the
// data formats build: g_strGamePath followed by a path that begins with "\".
namespace bc {

// The game folder, with no trailing separator. Change it only through SetGamePath.
extern std::string g_strGamePath;

// Makes the folder the game folder, for the file layer and g_strGamePath
// alike. False (and nothing changed) when the folder does not exist.
bool SetGamePath(const std::filesystem::path& folder);
void ClearGamePath();

// Opens a text file of the game folder. A missing file is created when create
// is true; otherwise the player sees "File PATH not found", the data report
// names the line that names the file (DataReferenceScope), and the result is
// null. Write mode replaces the file when the stream is closed.
std::unique_ptr<TextStream> OpenGameFile(std::string_view path, FileMode mode, bool create);

bool FileExists(std::string_view path);
// Deletes the file, read-only or not, when it exists.
void DeleteFileIfExists(std::string_view path);

} // namespace bc

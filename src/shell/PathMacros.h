#pragma once

#include <string>
#include <string_view>

// Paths inside data files: the folder part of a path and the macros that name
// files relative to the object that reads them.
namespace bc {

// The folder of shared game data, relative to the game folder.
inline constexpr std::string_view kGlobalDirectory = "\\Info\\GlobalReferences\\";

// The path with the game folder taken out, up to and including its last
// backslash ("" when there is none): the folder relative to the game folder.
std::string GetFileDirectory(std::string_view path);

// Applies the first directory macro found in the text ("<CurrentDirectory>\",
// then "<PreviousDirectory>\", then "<GlobalDirectory>\", any case): the macro
// is removed and the directory it stands for goes in front.
std::string ExpandDirectoryMacros(std::string_view directory, std::string_view text);

// The object's name without "tool", "cursor" and "object" (first occurrence of each).
std::string RootObjectName(std::string_view objectName);

// A file name of an object's data: the directory macros against the object's
// current directory, then the first name macro that the file name holds
// ("<RootObjectName>\", "<ObjectName>", "<ObjectType>").
std::string ExpandObjectFileName(std::string_view currentDirectory, std::string_view fileName,
    std::string_view objectName, std::string_view objectType);

} // namespace bc

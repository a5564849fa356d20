/*
 * Expands the macros that data files use in file names and derives an object's folder relative to
 * the game folder. The directory macros are resolved first, by finding the macro and putting the
 * folder it stands for in front of the rest of the text, then one name macro is replaced with the
 * object's name, root name or type.
 */
#include "shell/PathMacros.h"

#include "shell/GameFiles.h"
#include "shell/Strings.h"

namespace bc {
namespace {

// The three directory macros include their trailing backslash, which is removed with the macro, so
// the folder put in front supplies its own backslash.
constexpr std::string_view kCurrentMacro = "<CurrentDirectory>\\";
constexpr std::string_view kPreviousMacro = "<PreviousDirectory>\\";
constexpr std::string_view kGlobalMacro = "<GlobalDirectory>\\";
constexpr std::string_view kRootNameMacro = "<RootObjectName>\\";
constexpr std::string_view kObjectNameMacro = "<ObjectName>";
constexpr std::string_view kObjectTypeMacro = "<ObjectType>";

// The directory cut just after the last backslash before its final character.
std::string ParentDirectory(std::string_view directory)
{
    if (directory.empty())
        return {};
    // The final character is left out of the search, so a folder's own trailing backslash is not
    // the cut point: for "\Info\Toys\" the search sees "\Info\Toys" and the cut falls at the
    // backslash before "Toys".
    int at = SF_InstrRev(directory.substr(0, directory.size() - 1), "\\");
    return std::string(directory.substr(0, static_cast<std::size_t>(at)));
}

// text with its first `macro` (found at `at`, ignoring case) put after `front`.
std::string AfterMacro(std::string_view front, std::string_view text, std::size_t at, std::size_t macroSize)
{
    std::string expanded;
    // Example: folder "\Info\Toys\" with "<CurrentDirectory>\a.bmp" gives "\Info\Toys\a.bmp"; text
    // before the macro stays after the folder.
    expanded.reserve(front.size() + text.size() - macroSize);
    expanded.append(front).append(text.substr(0, at)).append(text.substr(at + macroSize));
    return expanded;
}

} // namespace

std::string GetFileDirectory(std::string_view path)
{
    // The path with the game folder's path taken out where it first appears.
    std::string_view front = path;
    std::string_view back;
    // Only the first occurrence of the game path is taken out, ignoring case; a path without it is
    // used whole.
    if (const std::size_t at = FindNoCase(path, g_strGamePath); at != std::string_view::npos) {
        front = path.substr(0, at);
        back = path.substr(at + g_strGamePath.size());
    }
    std::string relative;
    relative.reserve(front.size() + back.size());
    relative.append(front).append(back);
    int at = SF_InstrRev(relative, "\\");
    relative.resize(static_cast<std::size_t>(at));
    return relative;
}

std::string ExpandDirectoryMacros(std::string_view directory, std::string_view text)
{
    // The macros are tried in this order and only the first one found is expanded, so a second
    // directory macro in the same text stays as written.
    if (const std::size_t at = FindNoCase(text, kCurrentMacro); at != std::string_view::npos)
        return AfterMacro(directory, text, at, kCurrentMacro.size());
    if (const std::size_t at = FindNoCase(text, kPreviousMacro); at != std::string_view::npos)
        return AfterMacro(ParentDirectory(directory), text, at, kPreviousMacro.size());
    if (const std::size_t at = FindNoCase(text, kGlobalMacro); at != std::string_view::npos)
        return AfterMacro(kGlobalDirectory, text, at, kGlobalMacro.size());
    return std::string(text);
}

std::string RootObjectName(std::string_view objectName)
{
    return SF_remove(SF_remove(SF_remove(objectName, "tool"), "cursor"), "object");
}

std::string ExpandObjectFileName(std::string_view currentDirectory, std::string_view fileName,
    std::string_view objectName, std::string_view objectType)
{
    std::string expanded = ExpandDirectoryMacros(currentDirectory, fileName);
    // The name macros are looked for in the original file name, though replaced in the expanded
    // text; only the first kind found is replaced.
    if (ContainsNoCase(fileName, kRootNameMacro))
        return SF_replace(expanded, kRootNameMacro, RootObjectName(objectName) + "\\");
    if (ContainsNoCase(fileName, kObjectNameMacro))
        return SF_replace(expanded, kObjectNameMacro, objectName);
    if (ContainsNoCase(fileName, kObjectTypeMacro))
        return SF_replace(expanded, kObjectTypeMacro, objectType);
    return expanded;
}

} // namespace bc

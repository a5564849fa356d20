#include "shell/PathMacros.h"

#include "shell/GameFiles.h"
#include "shell/Strings.h"

namespace bc {
namespace {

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
    int at = SF_InstrRev(directory.substr(0, directory.size() - 1), "\\");
    return std::string(directory.substr(0, static_cast<std::size_t>(at)));
}

} // namespace

std::string GetFileDirectory(std::string_view path)
{
    std::string relative = SF_remove(path, g_strGamePath);
    int at = SF_InstrRev(relative, "\\");
    return relative.substr(0, static_cast<std::size_t>(at));
}

std::string ExpandDirectoryMacros(std::string_view directory, std::string_view text)
{
    if (ContainsNoCase(text, kCurrentMacro))
        return std::string(directory) + SF_remove(text, kCurrentMacro);
    if (ContainsNoCase(text, kPreviousMacro))
        return ParentDirectory(directory) + SF_remove(text, kPreviousMacro);
    if (ContainsNoCase(text, kGlobalMacro))
        return std::string(kGlobalDirectory) + SF_remove(text, kGlobalMacro);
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
    if (ContainsNoCase(fileName, kRootNameMacro))
        return SF_replace(expanded, kRootNameMacro, RootObjectName(objectName) + "\\");
    if (ContainsNoCase(fileName, kObjectNameMacro))
        return SF_replace(expanded, kObjectNameMacro, objectName);
    if (ContainsNoCase(fileName, kObjectTypeMacro))
        return SF_replace(expanded, kObjectTypeMacro, objectType);
    return expanded;
}

} // namespace bc

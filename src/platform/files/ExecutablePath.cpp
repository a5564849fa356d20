/*
 * Finds the running program's folder through /proc/self/exe and chooses the default game folder
 * next to it.
 */
#include "platform/files/ExecutablePath.h"

#include "platform/files/GameFolder.h"

#include <system_error>

namespace bc::platform {

std::filesystem::path ExecutableFolder()
{
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // An empty path is returned when the link cannot be read.
    if (error)
        return {};
    return program.parent_path();
}

std::filesystem::path DefaultGameFolder(const std::filesystem::path& programFolder)
{
    if (HoldsGame(programFolder))
        return programFolder;
    const std::filesystem::path installed = programFolder.parent_path() / "share" / "brindlecraft" / "game";
    if (HoldsGame(installed))
        return installed;
    // The program folder is returned even when it holds no game.
    return programFolder;
}

} // namespace bc::platform

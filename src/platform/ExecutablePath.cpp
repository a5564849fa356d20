/*
 * Finds the running program's folder by reading the /proc/self/exe link; any error gives an empty
 * path.
 */
#include "platform/ExecutablePath.h"

#include <system_error>

namespace bc::platform {

std::filesystem::path ExecutableFolder()
{
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return program.parent_path();
}

} // namespace bc::platform

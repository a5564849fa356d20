#pragma once

#include <filesystem>

namespace bc::platform {

// The folder that holds the running program (from /proc/self/exe); empty when
// the system cannot tell.
std::filesystem::path ExecutableFolder();

} // namespace bc::platform

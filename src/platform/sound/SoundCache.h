#pragma once

#include "platform/sound/SoundDecoder.h"

#include <filesystem>

namespace bc::platform {

// Decoded sounds kept by file, so that players loading the same file share one
// copy and a sound started again is not decoded again. A few recent files are
// kept; a file changed on disk since it was decoded is decoded afresh.
// Failures are not kept.
DecodedSound LoadSound(const std::filesystem::path& realPath);

// Forgets every kept sound (players that hold one keep it).
void ClearSoundCache();

} // namespace bc::platform

#pragma once

#include "platform/sound/SoundDecoder.h"

#include <filesystem>

namespace bc::platform {

// Decoded sounds by file, so that players loading the same file share one
// copy and a sound started again is not decoded again. A sound is shared for
// as long as some player holds it, and a few recent ones (a few megabytes) are
// kept after; a file changed on disk since it was decoded is decoded afresh.
// Failures are not kept.
DecodedSound LoadSound(const std::filesystem::path& realPath);

// Forgets every kept sound (players that hold one keep it).
void ClearSoundCache();

} // namespace bc::platform

/*
 * Defines the game-wide switches with their start-up values; ResetGameGlobals restores the same
 * values.
 */
#include "shell/GameGlobals.h"

namespace bc {

std::string g_strDifficulty = "Normal";
bool g_bNotEasy = true;
bool g_bPersonalize = false;
bool g_bSafeMode = false;
bool g_bDirectDraw = true;
bool g_bFullScreen = false;
std::int16_t g_nColorDepth = 32;
std::uint32_t g_nTransparentColour = kTransparentGrey;
platform::PixelDepth g_displayDepth = platform::PixelDepth::Full;
bool g_bShutDownPending = false;

// Each value here must match its initializer above, or tests would start from a state the game
// never has.
void ResetGameGlobals()
{
    g_strDifficulty = "Normal";
    g_bNotEasy = true;
    g_bPersonalize = false;
    g_bSafeMode = false;
    g_bDirectDraw = true;
    g_bFullScreen = false;
    g_nColorDepth = 32;
    g_nTransparentColour = kTransparentGrey;
    g_displayDepth = platform::PixelDepth::Full;
    g_bShutDownPending = false;
}

} // namespace bc

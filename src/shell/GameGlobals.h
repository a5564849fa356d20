#pragma once

#include "platform/pictures/PixelDepth.h"

#include <cstdint>
#include <string>

// Game-wide switches read by many subsystems. Each is set by the module that
// owns it (start-up, the launch settings, display set-up); the rest only read.
namespace bc {

// "Easy", "Normal" or "Hard"; compared ignoring case everywhere.
extern std::string g_strDifficulty;
// True when the difficulty is not "Easy".
extern bool g_bNotEasy;
// The child's photo cursor is used.
extern bool g_bPersonalize;
extern bool g_bSafeMode;
// True: pictures live in colour-keyed surfaces and frames are composed with
// keyed blits (the accelerated path). False: the plain-window path, where
// pictures stay in memory and hit tests are exact to the pixel.
extern bool g_bDirectDraw;
extern bool g_bFullScreen;
// 32 or 16.
extern std::int16_t g_nColorDepth;
// The transparent colour, grey (200, 200, 200), as a value of the display's
// pixel format: 13158600 at 32 bits, 52825 (5-6-5) at 16 bits.
extern std::uint32_t g_nTransparentColour;
// What the display shows: Reduced565 when it runs at 16 bits. The back buffer
// and every picture loaded from the game folder take this depth; surfaces
// that stay at full depth key on kTransparentGrey.
extern platform::PixelDepth g_displayDepth;

// The game has decided to shut down (RequestShutDown in logic/StartUp.h):
// nothing more of the event being handled may run, no script statement, no
// message and no pointer delivery; the loop runs the shut-down as soon as the
// handler returns.
extern bool g_bShutDownPending;

inline constexpr std::uint32_t kTransparentGrey = 0xC8C8C8u;

// Back to the values before start-up (for tests).
void ResetGameGlobals();

} // namespace bc

#pragma once

#include <cstdint>

// Bringing the whole game up and taking it down again.
namespace bc {

// Writes the run flag "On", creates the registries and loads the global sound
// states, scripts, pictures and objects, creates the game logic layer and
// turns it on.
void StartUp(std::int32_t windowDC);
// Writes the run flag "Off", turns the game logic layer off (which saves the
// game) and releases it, releases every global object and drops the registries.
void ShutDown();

// Asks for the shut-down. A message handler asks instead of shutting down
// itself, because the script, object and screen that sent the request are
// still running; the app runs ShutDown as soon as the current event handler
// returns, and then ends its loop.
void RequestShutDown();
bool ShutDownRequested();

} // namespace bc

#pragma once

#include "canvas/CanvasGlobals.h"
#include "scene/GameObject.h"

#include <cstdint>
#include <memory>

// Bringing the whole game up and taking it down again. The game folder, the
// settings and the display window are in place before StartUp runs.
namespace bc {

class TextStream;

// Run flag "On", script set for the difficulty, the empty log "general.txt",
// the registries, the display, the global sound states, the game logic layer,
// global scripts and pictures, the canvas undo snapshots, pens and stamps,
// global objects with the global canvas, hot-spot objects, then the layer's
// Initialize and TurnOn. windowDC stands for the main window's drawing surface.
void StartUp(std::int32_t windowDC);

// Run flag "Off", the layer turned off (which saves the game) and released,
// every global object released for good, the registries and the log dropped,
// the display given back, and no timer left running. The caller then ends the
// loop: nothing of the game may run after this.
void ShutDown();

// Live reload of the global files while the game runs: the global objects
// (turned off and released), pictures, sound states and scripts are read again
// from their files, in the order of the start-up; the game logic layer, the
// pens, stamps and undo buffers stay. Screens still hold the old global
// objects: call it through GameLogicLayer::ReloadScreens, which builds them again.
void ReloadGlobals(std::int32_t windowDC);

// Asks for the shut-down without running it: handlers that want the game to
// end (the "exitgame" message, closing the window) call this, and the loop
// runs ShutDown as soon as the handler returns, so nothing tears down objects
// that are still on the call stack. From the request on, nothing more of the
// event being handled runs (g_bShutDownPending: no further script statement,
// message, state change asked for by either, or pointer delivery), so the game
// is saved as it stood when the shut-down was decided; no further timer fires.
void RequestShutDown();
bool ShutDownRequested();

// Ends the game in memory only, as if the process had been killed: no file is
// written (the run flag stays "On", the game is not saved). For the headless
// harness and tests, which go on in the same process.
void DiscardGame();

// The empty log file, held open while the game runs.
extern std::unique_ptr<TextStream> g_ptrEventLog;

} // namespace bc

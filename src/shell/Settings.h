#pragma once

#include <string>

// The one-line settings files of the game folder and safe mode: what the
// launch reads into the game-wide switches (shell/GameGlobals.h) and writes
// back, the run flag that tells whether the last run ended in order, the
// script set chosen by the difficulty, and the reset of a saved game.
//
// Every file holds one line and is compared ignoring case; a missing file is
// one that does not exist or is empty. Reading never shows a message box.
namespace bc {

// Launch: safe mode off; the photo cursor, difficulty and colour depth from
// "Personalize.txt", "DifficultyLevel.txt" and "GraphicsMode.txt" (defaults
// off, "normal", 32); "GameMode.txt" created with "Normal" when missing, and
// "Safe" in it turns safe mode on.
void ReadLaunchSettings();

// Writes the photo cursor ("On"/"Off"), the colour depth ("32"/"16") and the
// difficulty ("Easy"/"Hard", "Normal" for anything else) into their files.
void SaveOptions();

// What pressing play does to the settings: SaveOptions, then in safe mode the
// difficulty of this run becomes "Easy" (the file keeps the player's choice).
void PrepareGameStart();

// Copies the easy ("...safemode.txt") or normal ("...normalmode.txt") variant
// of each patient script over the active one in
// "\Info\GlobalReferences\scripts\". A script whose variant is missing keeps
// its active file (reported when the set is there only in part).
void ApplyScriptSet(bool easy);

// Deletes the saved game, the help flags, the game mode, the difficulty and
// "DialogMode2.txt", and blanks every painted canvas.
void ResetSavedGame();
// Copies "GlobalCanvas.bmp" of "\Info\GlobalReferences\Canvas" over every
// other bitmap file of that folder.
void BlankPaintedCanvases();

// "GameRunning.txt": "On" while the game runs, "Off" after an orderly exit.
void WriteRunFlag(bool running);
// True when "GameRunning.txt" reads "on": the last run did not end in order.
bool RunFlagOn();

// The first line of a settings file in the game folder, trimmed; "" when the
// file is missing. name is a file name such as "GameMode.txt".
std::string ReadSettingFile(const std::string& name);
void WriteSettingFile(const std::string& name, const std::string& value);

// The 36 patient scripts that come in an easy and a normal variant.
inline constexpr int kScriptSetSize = 36;
extern const char* const kScriptSetNames[kScriptSetSize];

} // namespace bc

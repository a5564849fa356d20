#pragma once

#include <memory>
#include <string>
#include <vector>

namespace bc {

class SoundState;

// Pairs a puzzle state with the global sound state that a script's
// "runsound <puzzlestate>" plays for it.
struct QuestionEntry {
    std::string strPuzzleName;
    std::string strSoundName;
};

// The question entries in order. Nothing in the game adds one, so the list is
// empty from start-up to shut-down; tests and future data may fill it.
extern std::vector<QuestionEntry> g_cQuestionEntries;

// The global sound state of the first entry whose puzzle name equals the state
// (ignoring case); null when that entry names no global sound, or none matches.
std::shared_ptr<SoundState> FindQuestionSound(const std::string& puzzleState);

} // namespace bc

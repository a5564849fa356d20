/*
 * Keeps the question entries and finds the sound for a puzzle state by scanning them in list
 * order.
 */
#include "scene/QuestionEntry.h"

#include "scene/GlobalRegistries.h"
#include "shell/Strings.h"

namespace bc {

std::vector<QuestionEntry> g_cQuestionEntries;

std::shared_ptr<SoundState> FindQuestionSound(const std::string& puzzleState)
{
    for (const QuestionEntry& entry : g_cQuestionEntries)
        if (EqualsNoCase(entry.strPuzzleName, puzzleState))
            return GetGlobalSoundState(entry.strSoundName);
    // Also the result for an empty list.
    return nullptr;
}

} // namespace bc

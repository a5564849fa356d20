/*
 * Keeps an object's named sound states and builds them from four-line records: name, sound file,
 * loop state and options. Each record either borrows a shared global sound or makes a new
 * SoundState parented to the DShowObj created for this load. QuerySoundState is the name lookup
 * that state changes use to stop and start sounds.
 */
#include "scene/GameObject.h"

#include "audio/DShowObj.h"
#include "audio/SoundState.h"
#include "scene/GlobalRegistries.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/Strings.h"

namespace bc {

SoundState* GameObject::QuerySoundState(const std::string& state) const
{
    const std::shared_ptr<SoundState>* found = m_cSoundStates.Find(state);
    return found ? found->get() : nullptr;
}

void GameObject::LoadSoundFile(const std::string& path)
{
    auto file = OpenGameFile(path, FileMode::Read, false);
    if (!file)
        return;
    // A new DShowObj is made on every load, and only the sounds built here are attached to it,
    // never globals.
    m_ptrDShowObj = std::make_shared<DShowObj>();
    while (!file->AtEnd()) {
        const int nameLine = file->LineNumber() + 1;
        std::vector<std::string> fields;
        const bool complete = file->ReadRecord(fields, 4);
        const std::string name = fields.empty() ? std::string() : fields[0];
        // A cut-short record ends the load; a trailing empty name ends it without a report.
        if (!complete) {
            if (!name.empty())
                ReportDataProblem(path, nameLine, "sound '" + name + "' is cut short; skipped");
            return;
        }
        std::string sound = SF_replace(fields[1], "<objectname>", m_strName);

        std::shared_ptr<SoundState> state;
        std::string key = name;
        // A globalsound_ name is stored under the global's own Name(). A globalsound_ sound field
        // is stored under the record's name, so name "Knock" with sound "globalsound_Thud" maps
        // Knock to the shared Thud.
        if (ContainsNoCase(name, "globalsound_")) {
            state = GetGlobalSoundState(SF_remove(name, "globalsound_"));
            if (state)
                key = state->Name();
        } else if (ContainsNoCase(sound, "globalsound_")) {
            state = GetGlobalSoundState(SF_remove(sound, "globalsound_"));
        } else {
            state = std::make_shared<SoundState>();
            state->Name(name);
            state->SetParent(m_ptrDShowObj);
            state->Initialize(g_strGamePath + LoadCurrentDirectory(sound), false);
            // An unplayable sound is still registered, so names that refer to it still find it.
            if (!state->Playable())
                ReportDataProblem(path, nameLine + 1,
                    "file " + ReportedFileName(state->Sound()) + " not found; the sound is silent");
            const DataReferenceScope reference(state->Sound(), path, nameLine + 1);
            state->SetLoopState(fields[2]);
            // Options are space-separated words; a word whose first "_" piece is "load", such as
            // "load_now", loads the sound at once.
            for (const std::string& option : SplitNonEmpty(fields[3], " ")) {
                std::vector<std::string> pieces = SplitNonEmpty(option, "_");
                if (!pieces.empty() && EqualsNoCase(pieces[0], "load"))
                    state->LoadSound();
            }
        }
        // Only a global lookup can leave this null.
        if (!state) {
            ReportDataProblem(path, nameLine, "no global sound for '" + name + "'; skipped");
            continue;
        }
        if (!m_cSoundStates.Add(state, key))
            ReportDataProblem(path, nameLine, "sound '" + key + "' appears twice; the first is kept");
    }
}

} // namespace bc

/*
 * Loads an object's named states and moves it between them. ProcessState makes a state current
 * and, when the object is on, swaps its sound and animation; ChangeSoundState stops the previous
 * state's sound before starting the next. RunStateAndReturn saves one state to come back to, and
 * OnStateDone goes back to it.
 */
#include "scene/GameObject.h"

#include "audio/SoundState.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "shell/Numbers.h"
#include "shell/Strings.h"

namespace bc {

// A record is a name line followed by five lines. The name is read one record ahead, so the loop
// stops cleanly when no further name follows.
void GameObject::LoadStateFile(const std::string& path)
{
    auto file = OpenGameFile(path, FileMode::Read, false);
    if (!file || file->AtEnd())
        return;
    std::string name = Trim(file->ReadLine());
    if (IsNothing(name))
        return;
    while (!file->AtEnd()) {
        const int nameLine = file->LineNumber();
        std::vector<std::string> fields;
        // Only the first three of the five lines are kept: the sound, animation and script names.
        if (!file->ReadRecord(fields, 5)) {
            ReportDataProblem(path, nameLine, "state '" + name + "' is cut short; skipped");
            return;
        }
        auto state = std::make_shared<ObjState>(ObjState { name, fields[0], fields[1], fields[2], path, nameLine });
        if (!m_cObjStates.Add(state, name))
            ReportDataProblem(path, nameLine, "state '" + name + "' appears twice; the first is kept");
        if (file->AtEnd())
            break;
        name = Trim(file->ReadLine());
    }
}

std::string GameObject::ProcessState(const std::string& state)
{
    std::shared_ptr<ObjState>* found = m_cObjStates.Find(state);
    // An unknown state leaves the object unchanged; the result is "nothing" either way.
    if (!found)
        return "nothing";
    std::shared_ptr<ObjState> next = *found;
    // The old state's sound is saved so ChangeSoundState can stop it.
    if (m_ptrCurrObjState)
        m_strPreviousSound = m_ptrCurrObjState->SoundState;
    m_ptrCurrObjState = next;
    if (m_bObjectOn) {
        ChangeSoundState(next->SoundState);
        ChangeAnimationState(next->AnimationState);
    } else if (EqualsNoCase(m_strName, "doctor") && !ContainsNoCase(next->SoundState, "subgame")) {
        ChangeSoundState(next->SoundState);
    }
    return "nothing";
}

const ObjState* GameObject::QueryObjState(const std::string& state) const
{
    const std::shared_ptr<ObjState>* found = m_cObjStates.Find(state);
    return found ? found->get() : nullptr;
}

void GameObject::ChangeSoundState(const std::string& name)
{
    // "unchanged" keeps the current sound playing; a nothing name still stops the previous sound
    // but starts none.
    if (EqualsNoCase(name, "unchanged"))
        return;
    if (!IsNothing(m_strPreviousSound))
        if (SoundState* previous = QuerySoundState(m_strPreviousSound))
            previous->StopSound();
    if (!IsNothing(name)) {
        if (SoundState* sound = QuerySoundState(name))
            sound->PlaySound();
        m_strLastSound = name;
    }
}

void GameObject::RunStateAndReturn(const std::string& name)
{
    if (EqualsNoCase(CurrentState(), name) && !EqualsNoCase(m_strName, "doctor"))
        return;
    // Only the first saved state is kept: from default, runstate A and then runstate B still
    // return to default.
    if (m_cReturnStates.empty())
        m_cReturnStates.push_back(CurrentState());
    DerivedObject().ProcessState(name);
}

void GameObject::OnStateDone()
{
    if (m_cReturnStates.empty())
        return;
    std::string back = m_cReturnStates.back();
    m_cReturnStates.pop_back();
    bool isValid = false;
    // A patient in an -owww state is handled apart. On any difficulty but Easy it resets to
    // default and the doctor starts over; on Easy the doctor is told to try again and the saved
    // state returns.
    if (EqualsNoCase(m_strType, "patient") && ContainsNoCase(CurrentState(), "-owww")) {
        if (!EqualsNoCase(g_strDifficulty, "Easy")) {
            GameObject::ProcessState("default");
            GameObject::NotifyParent("toobj_doctor_runstate_startover", false, isValid);
            GameObject::NotifyParent("totype_invention_changestate_default", false, isValid);
        } else {
            GameObject::NotifyParent("toobj_doctor_runstate_tryagain", false, isValid);
            GameObject::ProcessState(back);
        }
        return;
    }
    GameObject::ProcessState(back);
}

std::string GameObject::IncrementStateName(const std::string& name)
{
    // default becomes better1 and better4 becomes better5; names without better, and better at the
    // int32 limit, come back unchanged.
    if (EqualsNoCase(name, "default"))
        return "better1";
    if (!ContainsNoCase(name, "better"))
        return name;
    std::optional<std::int32_t> number = ParseInt32(SF_remove(name, "better"));
    if (!number || *number == INT32_MAX)
        return name;
    return "better" + std::to_string(*number + 1);
}

std::string GameObject::GetRootStateName() const
{
    // -highlight is removed before highlight, so open-highlight becomes open, not open-.
    return SF_remove(SF_remove(CurrentState(), "-highlight"), "highlight");
}

} // namespace bc

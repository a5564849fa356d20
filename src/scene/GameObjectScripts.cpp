/*
 * Loads an object's own scripts and carries out the statements they issue. LoadScriptFile turns
 * each three-line record into a ScriptState: it either borrows a shared global script or parses a
 * new one whose subscript words resolve against this object's directory. RunScript executes a
 * script, reached by state or by name, with one "action" variable against DerivedObject().
 * Interpret then handles each statement: it fills placeholders in the argument, then picks one of
 * the mtp, change, runsound, runstate and showtype verbs.
 */
#include "scene/GameObject.h"

#include "audio/SoundState.h"
#include "scene/DispatchDepth.h"
#include "scene/GlobalRegistries.h"
#include "scene/ObjectVerbs.h"
#include "scene/QuestionEntry.h"
#include "scene/ScriptState.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "shell/Strings.h"

namespace bc {
namespace {

// Include callback for ParseScriptSource: the context is the GameObject handed in at the parse
// call, so a subscript file name is resolved by that object's LoadCurrentDirectory.
std::string ExpandObjectInclude(const std::string& word, const void* context)
{
    return static_cast<const GameObject*>(context)->LoadCurrentDirectory(word);
}

} // namespace

void GameObject::LoadScriptFile(const std::string& path)
{
    auto file = OpenGameFile(path, FileMode::Read, false);
    if (!file)
        return;
    while (!file->AtEnd()) {
        const int keyLine = file->LineNumber() + 1;
        std::string key = Trim(file->ReadLine());
        // A key with no line after it cannot form a record, so loading stops here; a blank trimmed
        // key ends quietly and any other key is reported.
        if (file->AtEnd()) {
            if (!key.empty())
                ReportDataProblem(path, keyLine, "script '" + key + "' has no source line; skipped");
            return;
        }
        std::string source = Trim(file->ReadLine());
        if (!file->AtEnd())
            file->ReadLine(); // the third line of a record is free text
        // The source and free-text lines are already consumed, so skipping here keeps the next
        // record aligned.
        if (key.empty()) {
            ReportDataProblem(path, keyLine, "script record without a name; skipped");
            continue;
        }
        if (ContainsNoCase(key, "<object"))
            key = SF_replace(SF_replace(key, "<objectname>", m_strName), "<objecttype>", m_strType);

        std::shared_ptr<ScriptState> script;
        // A globalscript_ key ignores its source line and shares the registry's script under the
        // stripped key: "globalscript_wave" is looked up and stored as "wave".
        if (ContainsNoCase(key, "globalscript_")) {
            key = SF_remove(key, "globalscript_");
            script = GetGlobalScriptState(key);
            if (!script) {
                ReportDataProblem(path, keyLine, "no global script '" + key + "'; skipped");
                continue;
            }
        } else {
            script = std::make_shared<ScriptState>();
            script->Name(key);
            if (ContainsNoCase(source, "<object"))
                source = SF_replace(source, "<objectname>", m_strName);
            const std::string sourceFile = g_strGamePath + LoadCurrentDirectory(source);
            // While the source is parsed, reports about that file point at the record's source
            // line, one below the key.
            const DataReferenceScope reference(sourceFile, path, keyLine + 1);
            ParseScriptSource(*script, sourceFile, &ExpandObjectInclude, this);
        }
        if (!m_cScriptStates.Add(script, key))
            ReportDataProblem(path, keyLine, "script '" + key + "' appears twice; the first is kept");
    }
}

void GameObject::Interpret(const std::string& statement, bool verifyMode, bool& isValid)
{
    if (g_bShutDownPending)
        return;
    DispatchDepth depth(*this, statement);
    if (depth.Refused())
        return;
    const std::string trimmed = Trim(statement);
    // Only the first two words feed substitution, as command and argument; the verb matcher below
    // still gets the whole trimmed statement.
    std::vector<std::string> words = SplitNonEmpty(trimmed, " ");
    if (words.empty())
        return;
    const std::string& command = words[0];
    std::string argument;
    if (words.size() >= 2)
        argument = words[1];
    // Every substitution word begins with "<"; most arguments have none.
    if (argument.find('<') != std::string::npos) {
        // The three name placeholders are exclusive, and only the first one found is replaced, so
        // "<objectname>_<parentobjectname>" keeps its parent placeholder as written.
        if (ContainsNoCase(argument, "<rootobjectname>")) {
            argument = SF_replace(argument, "<rootobjectname>", RootObjectName());
        } else if (ContainsNoCase(argument, "<objectname>")) {
            argument = SF_replace(argument, "<objectname>", m_strName);
        } else if (ContainsNoCase(argument, "<parentobjectname>")) {
            // Only a game object has a name; the game logic layer above a screen has none.
            std::shared_ptr<MessageReceiver> parent = Parent();
            // When the parent is the game logic layer, AsGameObject gives null and the placeholder
            // stays in the argument.
            if (GameObject* parentObject = parent ? parent->AsGameObject() : nullptr)
                argument = SF_replace(argument, "<parentobjectname>", parentObject->ObjectName());
        }
        argument = SF_replace(argument, "<curractionstate>", m_strLastAction);
        argument = SF_replace(argument, "<objecttype>", m_strType);
        argument = SF_replace(argument, "<currentregion>", m_strCurrentRegion);
        // In the same way, <currentstate> wins over <currentrootstate>, and only one of them is
        // replaced.
        if (ContainsNoCase(argument, "<currentstate>"))
            argument = SF_replace(argument, "<currentstate>", CurrentState());
        else if (ContainsNoCase(argument, "<currentrootstate>"))
            argument = SF_replace(argument, "<currentrootstate>", GetRootStateName());
        // With current state "better2", "<incrementstate>" becomes "better3" (see
        // IncrementStateName).
        if (ContainsNoCase(argument, "<incrementstate>"))
            argument = SF_replace(argument, "<incrementstate>", IncrementStateName(CurrentState()));
    }

    // A statement without its argument was reported when the script was loaded.
    const bool hasArgument = words.size() >= 2;
    auto is = [&](const MessageVerb& row) { return VerbMatches(row, trimmed, command); };
    // mtp and change go through DerivedObject(), so the outer object's NotifyParent and
    // ProcessState handle them.
    if (is(ScriptStatement("mtp"))) {
        if (hasArgument)
            DerivedObject().NotifyParent(argument, verifyMode, isValid);
    } else if (is(ScriptStatement("change"))) {
        if (hasArgument)
            DerivedObject().ProcessState(argument);
    } else if (is(ScriptStatement("runsound"))) {
        if (!hasArgument)
            return;
        // <puzzlestate> plays the question sound for the puzzle piece's state without stopping the
        // previous sound. Nothing plays when there is no puzzle information or no matching sound.
        if (ContainsNoCase(argument, "<puzzlestate>")) {
            if (m_ptrPuzzlePieceInfo)
                if (std::shared_ptr<SoundState> sound = FindQuestionSound(m_ptrPuzzlePieceInfo->m_strState))
                    sound->PlaySound();
        } else {
            ChangeSoundState(argument);
        }
    } else if (is(ScriptStatement("runstate"))) {
        if (hasArgument)
            RunStateAndReturn(argument);
    } else if (is(ScriptStatement("showtype"))) {
        // showtype hands the whole statement to GameObject's own HandleMessage, bypassing
        // overrides, with a local flag so the caller's isValid is left alone.
        bool ownValid = false;
        GameObject::HandleMessage(trimmed, nullptr, false, ownValid);
    }
}

void GameObject::RunScript(const std::string& name, const std::string& action)
{
    const std::shared_ptr<ScriptState>* found = m_cScriptStates.Find(name);
    if (!found)
        return;
    // The script may release this object or empty its collections while it runs.
    std::shared_ptr<ScriptState> script = *found;
    std::shared_ptr<GameObject> keepAlive = weak_from_this().lock();
    KeyedCollection<variable> variables;
    variables.Add(variable { "action", action, "string" }, "action");
    // The outer object is the subject: each statement reaches the kind's Interpret.
    script->Execute(variables, DerivedObject());
}

void GameObject::RunCurrentStateScript(const std::string& value)
{
    // Nothing runs without a current state, or when that state's script name is the nothing value.
    if (!m_ptrCurrObjState || IsNothing(m_ptrCurrObjState->ScriptState))
        return;
    // Copied: the script may change the state and with it this name.
    const std::string name = m_ptrCurrObjState->ScriptState;
    RunScript(name, value);
}

void GameObject::RunNamedScript(const std::string& name)
{
    // Scripts run by name get "nothing" as their action variable.
    if (!IsNothing(name))
        RunScript(name, "nothing");
}

} // namespace bc

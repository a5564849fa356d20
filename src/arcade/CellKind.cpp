/*
 * Adapts the generic game object to the play areas' cells. It puts the game path in front of each
 * data file, takes a bare "reset" as a return to state "default", and runs script statements with
 * verification off, dropping their validity result.
 */
#include "arcade/CellKind.h"

#include "arcade/PlayAreaVerbs.h"
#include "shell/GameFiles.h"
#include "shell/Strings.h"

namespace bc {

void CellKind::LoadObject(const std::string& objType, const std::string& objName, const std::string& dataFileName,
    std::int16_t depth, const std::shared_ptr<MessageReceiver>& parent, std::int16_t& width, std::int16_t& height,
    const std::string& children, const std::string& preferences, std::int32_t drawingSurface)
{
    (void)preferences;
    // An empty name loads no data file (the play area found it missing once already).
    const std::string path = dataFileName.empty() ? std::string() : g_strGamePath + dataFileName;
    // The preferences are replaced by "unused", whatever the caller passes.
    GameObject::LoadObject(objType, objName, path, depth, parent, width, height, children, "unused", drawingSurface);
}

void CellKind::HandleMessage(const std::string& message, GameObject* sender, bool verifyMode, bool& isValid)
{
    if (PlayAreaTakes(VerbRow(kCellVerbs, "reset"), message))
        GameObject::ProcessState("default");
    else
        GameObject::HandleMessage(message, sender, verifyMode, isValid);
}

void CellKind::Interpret(const std::string& statement, bool verifyMode, bool& isValid)
{
    (void)verifyMode;
    (void)isValid;
    // The caller's isValid is left untouched: the statement's result lands in this local and is
    // dropped.
    bool freshValid = false;
    GameObject::Interpret(statement, false, freshValid);
}

void CellKind::RunStatement(const std::string& statement)
{
    bool isValid = false;
    Interpret(statement, false, isValid);
}

} // namespace bc

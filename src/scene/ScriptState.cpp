/*
 * Wraps one parsed command tree. Parse rebuilds the root from source lines, and Execute and
 * PrintScript hand the work to that root. Check walks the tree and collects the parts that can
 * never act. Line origins are stored apart from the tree and indexed from 1, matching
 * Command::Line.
 */
#include "scene/ScriptState.h"

#include "shell/Strings.h"

namespace bc {
namespace {

void CheckCommand(const Command& command, std::vector<ScriptProblem>& problems)
{
    const std::string& kind = command.Kind();
    // A condition such as "action = x" splits into three words; fewer words, or a first word other
    // than action, is reported.
    if (kind == "boolif1" || kind == "boolelseif1") {
        std::vector<std::string> words = SplitNonEmpty(Trim(command.Text()), " ");
        if (words.size() < 3)
            problems.push_back({ command.Line(), "condition needs a variable, an operator and a pattern; never true" });
        else if (!EqualsNoCase(words[0], "action"))
            problems.push_back({ command.Line(), "condition tests '" + words[0] + "', but scripts only have 'action'; never true" });
    } else if (kind == "if" && command.Children().empty()) {
        problems.push_back({ command.Line(), "if block without branches (does its line hold \"end\"?)" });
    } else if (kind == "action") {
        std::vector<std::string> words = SplitNonEmpty(Trim(command.Text()), " ");
        // A lone word is reported only when it is one of the four statements that need an
        // argument; any other single word passes.
        if (words.size() == 1) {
            for (const char* verb : { "mtp", "change", "runsound", "runstate" })
                if (EqualsNoCase(words[0], verb))
                    problems.push_back({ command.Line(), "statement '" + words[0] + "' has no argument; ignored" });
        }
    }
    // Recursion reaches nested branches, so problems come out in tree order, parents before
    // children.
    for (const Command& child : command.Children())
        CheckCommand(child, problems);
}

} // namespace

bool ScriptState::Parse(const std::vector<std::string>& script)
{
    // Replaces the old tree, so a second Parse starts empty instead of adding to the previous
    // script.
    m_root = Command();
    std::int32_t pos = 1;
    std::string context;
    m_root.Parse(script, pos, context);
    // For three lines this is true while the final position is 1 to 3, and false at 4 or beyond;
    // an empty script is always true.
    return static_cast<std::size_t>(pos) <= script.size() || script.empty();
}

void ScriptState::Execute(const KeyedCollection<variable>& variables, GameObject& obj) const
{
    m_root.Execute(variables, obj);
}

void ScriptState::PrintScript(std::vector<std::string>& script) const
{
    m_root.PrintCommand(script);
}

const ScriptLineOrigin* ScriptState::Origin(std::int32_t position) const
{
    // Zero, negatives and positions past the stored origins give null, as does every position when
    // no origins were given.
    if (position < 1 || static_cast<std::size_t>(position) > m_origins.size())
        return nullptr;
    return &m_origins[static_cast<std::size_t>(position) - 1];
}

std::vector<ScriptProblem> ScriptState::Check() const
{
    std::vector<ScriptProblem> problems;
    CheckCommand(m_root, problems);
    return problems;
}

} // namespace bc

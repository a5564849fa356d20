/*
 * Turns script lines into a tree of Command nodes and runs it on a game object. Parse recurses
 * with pos and a context string passed by reference: an if block prefixes a branch marker to the
 * context before parsing each branch, and the branch takes its kind from that marker and removes
 * it. Execute walks the tree, letting an if block run its first branch that returns "true", and
 * hands each statement to the object's Interpret; PrintCommand writes the tree back as lines.
 */
#include "scene/Command.h"

#include "scene/GameObject.h"
#include "shell/GameGlobals.h"
#include "shell/Strings.h"

namespace bc {
namespace {

const std::string kEmpty;
// Every open block puts a marker of a few letters in front of the parse context.
constexpr std::size_t kMaxContextLength = 2000;

// Out-of-range positions give a reference to a static empty line, so a caller may hold the result
// after pos moves on.
const std::string& LineAt(const std::vector<std::string>& script, std::int32_t pos)
{
    if (pos < 1 || static_cast<std::size_t>(pos) > script.size())
        return kEmpty;
    return script[static_cast<std::size_t>(pos) - 1];
}

bool PastEnd(const std::vector<std::string>& script, std::int32_t pos)
{
    return pos < 1 || static_cast<std::size_t>(pos) > script.size();
}

// Indentation (spaces or tabs) does not hide a block word.
std::string_view FirstWord(std::string_view line)
{
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return {};
    line.remove_prefix(start);
    // Cuts at the first space only, then trims trailing blanks and line ends, so "  begin\r" gives
    // "begin".
    line = line.substr(0, line.find(' '));
    return line.substr(0, line.find_last_not_of(" \t\r\n") + 1);
}

void RemoveFirst(std::string& text, std::string_view marker)
{
    text = SF_remove(text, marker);
}

} // namespace

void Command::Parse(const std::vector<std::string>& script, std::int32_t& pos, std::string& scriptState)
{
    // The lines are never changed while they are parsed, so references stay valid.
    const std::string& line = LineAt(script, pos);
    m_nLine = pos;

    // Taken when the context holds a branch marker, which only the if block below puts there; the
    // markers are tested in a fixed order and the first one found is the kind taken.
    if (ContainsNoCase(scriptState, "bool")) {
        for (const char* marker : { "boolif1", "boolelseif1", "boolelse1" }) {
            if (ContainsNoCase(scriptState, marker)) {
                m_strKind = marker;
                RemoveFirst(scriptState, marker);
                break;
            }
        }
        if (ContainsNoCase(line, "elseif"))
            m_strText = SF_remove(line, "elseif");
        else if (ContainsNoCase(line, "else"))
            m_strText = SF_remove(line, "else");
        else
            m_strText = SF_remove(line, "if");
        std::vector<std::string> words = SplitNonEmpty(Trim(m_strText), " ");
        // For "if door = open" the variable is "door" and the pattern "open"; the second word is
        // not read.
        if (words.size() >= 3) {
            m_strConditionVariable = words[0];
            m_strConditionPattern = words[2];
        }
        // The branch's children run until a line holding endif, elseif or else, which is left at
        // pos for the enclosing if block to read.
        for (;;) {
            ++pos;
            if (PastEnd(script, pos))
                return;
            const std::string& next = LineAt(script, pos);
            if (ContainsNoCase(next, "endif") || ContainsNoCase(next, "elseif") || ContainsNoCase(next, "else"))
                return;
            m_children.emplace_back().Parse(script, pos, scriptState);
        }
    }

    // Hostile nesting would exhaust the stack; past this depth block words are plain statements.
    const bool tooDeep = scriptState.size() > kMaxContextLength;
    const std::string_view first = FirstWord(line);
    if (EqualsNoCase(first, "begin") && !tooDeep) {
        m_strKind = "begin";
        scriptState.insert(0, "begin");
        // The test is on the line last reached, so the line after begin is always parsed as a
        // child; the block stops with pos on the first line after a finished child that contains
        // "end".
        ++pos;
        const std::string* last = &line;
        while (!ContainsNoCase(*last, "end") && !PastEnd(script, pos)) {
            m_children.emplace_back().Parse(script, pos, scriptState);
            ++pos;
            last = &LineAt(script, pos);
        }
        RemoveFirst(scriptState, "begin");
        return;
    }

    if (first != "if" || tooDeep) {
        m_strKind = "action";
        m_strText = line;
        return;
    }

    m_strKind = "if";
    scriptState.insert(0, "if");
    const std::string* last = &line;
    // Each pass starts a branch at the line last reached: the if line for the first, then the
    // elseif or else line where the previous branch stopped; a line holding endif ends the block
    // with pos on it.
    while (!ContainsNoCase(*last, "end") && !PastEnd(script, pos)) {
        const char* marker = ContainsNoCase(*last, "elseif") ? "boolelseif1"
            : ContainsNoCase(*last, "else")                  ? "boolelse1"
                                                             : "boolif1";
        scriptState.insert(0, marker);
        m_children.emplace_back().Parse(script, pos, scriptState);
        last = &LineAt(script, pos);
    }
    RemoveFirst(scriptState, "if");
}

bool Command::PatternMatches(const std::string& value, const std::string& pattern)
{
    std::size_t star = pattern.find('*');
    if (star == std::string::npos)
        return EqualsNoCase(value, pattern);
    // Only the first star is taken out; for "*door" the needle is "door".
    std::string needle = pattern.substr(0, star) + pattern.substr(star + 1);
    if (needle.empty())
        return true; // every value ends with the empty rest
    std::size_t at = FindNoCase(value, needle);
    if (at == std::string::npos)
        return false;
    std::size_t rest = value.size() - needle.size();
    if (star == 0)
        return at == rest; // the first occurrence ends the value
    // This holds just when at is 0: for "key*" and "keyring", 7 - (0 + 3) equals the rest, 4.
    return value.size() - (at + needle.size()) == rest; // the first occurrence starts it
}

bool Command::ConditionHolds(const KeyedCollection<variable>& variables) const
{
    // A branch parsed from fewer than three words, or a variable that does not exist, never holds.
    if (m_strConditionVariable.empty())
        return false;
    const variable* subject = variables.Find(m_strConditionVariable);
    return subject && PatternMatches(subject->m_pValue, m_strConditionPattern);
}

void Command::ExecuteChildren(const KeyedCollection<variable>& variables, GameObject& obj) const
{
    for (const Command& child : m_children) {
        if (g_bShutDownPending)
            return;
        child.Execute(variables, obj);
    }
}

std::string Command::Execute(const KeyedCollection<variable>& variables, GameObject& obj) const
{
    // Once the game has decided to end, no further statement runs.
    if (g_bShutDownPending)
        return "";
    if (m_strKind == "begin") {
        ExecuteChildren(variables, obj);
        return "";
    }
    if (m_strKind == "if") {
        // Branches run in order until one returns "true"; a failed condition returns "false" so
        // the next is tried, and an else branch always ends the search. The block itself always
        // reports "true".
        for (const Command& branch : m_children)
            if (g_bShutDownPending || branch.Execute(variables, obj) == "true")
                break;
        return "true";
    }
    if (m_strKind == "boolif1" || m_strKind == "boolelseif1") {
        if (!ConditionHolds(variables))
            return "false";
        ExecuteChildren(variables, obj);
        return "true";
    }
    if (m_strKind == "boolelse1") {
        ExecuteChildren(variables, obj);
        return "true";
    }
    if (m_strKind == "action") {
        bool isValid = false;
        obj.Interpret(m_strText, false, isValid);
    }
    return "";
}

void Command::PrintCommand(std::vector<std::string>& script) const
{
    auto printChildren = [&] {
        for (const Command& child : m_children)
            child.PrintCommand(script);
    };
    if (m_strKind == "begin") {
        script.push_back("begin");
        printChildren();
        script.push_back("end");
    } else if (m_strKind == "boolif1") {
        script.push_back("if" + m_strText);
        printChildren();
    } else if (m_strKind == "boolelseif1") {
        script.push_back("elseif" + m_strText);
        printChildren();
    } else if (m_strKind == "boolelse1") {
        script.push_back("else" + m_strText);
        printChildren();
    } else if (m_strKind == "action") {
        script.push_back(m_strText);
    } else if (m_strKind == "if") {
        // An if block prints only its branches, each opening with its own keyword line, then
        // closes with endif.
        printChildren();
        script.push_back("endif");
    }
}

} // namespace bc

#pragma once

#include "scene/Variable.h"
#include "shell/KeyedCollection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bc {

class GameObject;

// One node of a parsed script: a block, an if block, one of its branches, or a statement.
//
// Block words are found by substring, as the script format has always done: a
// line that contains "end" closes a block, a line that contains "else" ends a
// branch, and only the lower-case first word "if" opens an if block.
class Command {
public:
    // Parses the node at pos (1-based into script). pos and the parse context
    // are passed by reference and moved on as lines are taken. Running past
    // the last line ends every open block there.
    void Parse(const std::vector<std::string>& script, std::int32_t& pos, std::string& scriptState);
    // Runs the node on obj; "true", "false" or "".
    std::string Execute(const KeyedCollection<variable>& variables, GameObject& obj) const;
    // Appends the lines of the parsed tree.
    void PrintCommand(std::vector<std::string>& script) const;

    const std::string& Kind() const { return m_strKind; }
    const std::string& Text() const { return m_strText; }
    const std::vector<Command>& Children() const { return m_children; }
    // The position (from 1) of the line this node was parsed from.
    std::int32_t Line() const { return m_nLine; }

    // The condition pattern test: "*x" matches values that end with x, "x*" (a
    // star anywhere else) values that begin with the pattern without its star,
    // a pattern without a star the equal value. Letter case is ignored. A lone
    // "*" matches every value.
    static bool PatternMatches(const std::string& value, const std::string& pattern);

private:
    bool ConditionHolds(const KeyedCollection<variable>& variables) const;
    void ExecuteChildren(const KeyedCollection<variable>& variables, GameObject& obj) const;

    std::string m_strKind;
    std::string m_strText;
    std::vector<Command> m_children;
    std::int32_t m_nLine = 0;
    // A branch's condition split once when parsed: variable name and pattern
    // (empty variable: fewer than three words, never true).
    std::string m_strConditionVariable;
    std::string m_strConditionPattern;
};

} // namespace bc

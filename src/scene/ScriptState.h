#pragma once

#include "scene/Command.h"

#include <string>
#include <vector>

namespace bc {

// A flaw of a parsed script that makes part of it do nothing, at the position
// (from 1) of its line in the parsed lines.
struct ScriptProblem {
    std::int32_t line = 0;
    std::string message;
};

// Where a line of a script source came from, for reports.
struct ScriptLineOrigin {
    std::string file;
    int line = 0;
};

// A named, parsed script. Shared between objects when it comes from the global registry.
class ScriptState {
public:
    const std::string& Name() const { return m_strName; }
    void Name(std::string name) { m_strName = std::move(name); }

    // Parses the source lines. Returns false when a block was left open at the
    // end of the lines (the parse stops there; what was read still runs).
    bool Parse(const std::vector<std::string>& script);
    void Execute(const KeyedCollection<variable>& variables, GameObject& obj) const;
    void PrintScript(std::vector<std::string>& script) const;
    // What of the parsed script can never act: conditions that cannot be
    // tested, if blocks without branches, statements that lack their argument.
    std::vector<ScriptProblem> Check() const;

    const Command& Root() const { return m_root; }
    // The file and line of each parsed line, in order, as the source reader gave them.
    void Origins(std::vector<ScriptLineOrigin> origins) { m_origins = std::move(origins); }
    // Where the parsed line at position (from 1, as Command::Line) came from;
    // null when the script was parsed from lines of unknown origin.
    const ScriptLineOrigin* Origin(std::int32_t position) const;

private:
    std::string m_strName;
    Command m_root;
    std::vector<ScriptLineOrigin> m_origins;
};

} // namespace bc

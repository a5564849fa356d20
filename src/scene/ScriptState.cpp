#include "scene/ScriptState.h"

namespace bc {

bool ScriptState::Parse(const std::vector<std::string>& script)
{
    m_root = Command();
    std::int32_t pos = 1;
    std::string context;
    m_root.Parse(script, pos, context);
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

} // namespace bc

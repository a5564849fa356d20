/*
 * Saves and restores an object tree as nested text records. Each record holds "begin", name,
 * state, x, y and visibility, then any child records, then "end". CreateMemento copies a live tree
 * into mementos. SaveToFile writes them out and LoadFromFile reads them back. LoadMemento applies
 * a memento tree to live objects, matching children by name and adopting global objects that are
 * not yet children.
 */
#include "scene/GameObject.h"

#include "scene/GameObjectMemento.h"
#include "scene/GlobalRegistries.h"
#include "shell/DataReport.h"
#include "shell/Numbers.h"
#include "shell/Strings.h"
#include "shell/TextStream.h"

namespace bc {
namespace {

// Object trees are far shallower; a damaged file of nothing but record
// openings must not exhaust the stack.
constexpr int kMaxRecordDepth = 256;

// Reads the five value lines after a consumed "begin", then child records until "end". It returns
// false on the first problem, and that failure ends reading in every enclosing record as well.
bool LoadRecord(GameObjectMemento& memento, TextStream& savedFile, int depth)
{
    auto report = [&](const std::string& message) {
        ReportDataProblem(savedFile.Path(), savedFile.LineNumber(), message);
        return false;
    };
    if (depth > kMaxRecordDepth)
        return report("saved object records nested too deeply; the rest is ignored");
    std::string values[5];
    for (std::string& value : values) {
        if (savedFile.AtEnd())
            return report("saved object record cut short");
        value = Trim(savedFile.ReadLine());
    }
    const int firstValueLine = savedFile.LineNumber() - 4;
    memento.m_strObjectName = values[0];
    memento.m_strCurrentState = values[1];
    std::optional<std::int16_t> x = ReadInt16Field(values[2], savedFile.Path(), firstValueLine + 2);
    std::optional<std::int16_t> y = ReadInt16Field(values[3], savedFile.Path(), firstValueLine + 3);
    std::optional<bool> visible = ReadBooleanField(values[4], savedFile.Path(), firstValueLine + 4);
    // On a bad number the name and state are already stored, but position and visibility keep
    // their previous values.
    if (!x || !y || !visible)
        return false;
    memento.m_nCurrentX = *x;
    memento.m_nCurrentY = *y;
    memento.m_bIsVisible = *visible;

    for (;;) {
        if (savedFile.AtEnd())
            return report("saved object record '" + memento.m_strObjectName + "' has no \"end\"");
        const std::string line = Trim(savedFile.ReadLine());
        if (EqualsNoCase(line, "end"))
            return true;
        // Any other line opens a child record.
        auto child = std::make_shared<GameObjectMemento>();
        const bool complete = LoadRecord(*child, savedFile, depth + 1);
        // A child is added even when it is incomplete, so its partial data is kept. The parent
        // then stops reading.
        memento.m_ptrMementoChildren.Add(child, child->m_strObjectName);
        if (!complete)
            return false;
    }
}

} // namespace

bool GameObjectMemento::LoadFromFile(TextStream& savedFile)
{
    return LoadRecord(*this, savedFile, 0);
}

void GameObjectMemento::SaveToFile(TextStream& savedFile) const
{
    savedFile.WriteLine("begin");
    savedFile.WriteLine(m_strObjectName);
    savedFile.WriteLine(m_strCurrentState);
    savedFile.WriteLine(std::to_string(m_nCurrentX));
    savedFile.WriteLine(std::to_string(m_nCurrentY));
    savedFile.WriteLine(BooleanText(m_bIsVisible));
    for (const auto& child : m_ptrMementoChildren)
        child.item->SaveToFile(savedFile);
    savedFile.WriteLine("end");
}

// Consumes two lines: it skips the "begin" and returns the name line that follows.
std::string GameObject::GetObjHeader(TextStream& savedFile)
{
    savedFile.ReadLine();
    return savedFile.ReadLine();
}

void GameObject::CreateMemento(GameObjectMemento& memento)
{
    // A temporary state is saved as the state it will return to.
    memento.m_strCurrentState = m_cReturnStates.empty() ? CurrentState() : m_cReturnStates.front();
    memento.m_nCurrentX = m_nX;
    memento.m_nCurrentY = m_nY;
    memento.m_strObjectName = m_strName;
    memento.m_bIsVisible = m_bVisible;
    for (const GameObjectPtr& child : m_cChildren.Snapshot()) {
        auto childMemento = std::make_shared<GameObjectMemento>();
        child->CreateMemento(*childMemento);
        memento.m_ptrMementoChildren.Add(childMemento, childMemento->m_strObjectName);
    }
}

// True when the object is this one or any of its descendants.
bool GameObject::HoldsInTree(const GameObject& object) const
{
    // An explicit stack: a tree is walked to any depth without recursion.
    std::vector<const GameObject*> pending { this };
    while (!pending.empty()) {
        const GameObject* next = pending.back();
        pending.pop_back();
        if (next == &object)
            return true;
        for (const auto& child : next->m_cChildren)
            pending.push_back(child.item.get());
    }
    return false;
}

void GameObject::LoadMemento(const GameObjectMemento& memento)
{
    // The state is processed first, so the saved position and visibility assigned afterwards win
    // over anything the state change sets.
    GameObject::ProcessState(memento.m_strCurrentState);
    m_strName = memento.m_strObjectName;
    m_nX = memento.m_nCurrentX;
    m_nY = memento.m_nCurrentY;
    m_bVisible = memento.m_bIsVisible;
    for (const auto& entry : memento.m_ptrMementoChildren) {
        const GameObjectMemento& childMemento = *entry.item;
        bool matched = false;
        // Every child whose name matches, ignoring case, receives the memento, not just the first
        // one.
        for (const GameObjectPtr& child : m_cChildren.Snapshot()) {
            if (EqualsNoCase(child->ObjectName(), childMemento.m_strObjectName)) {
                child->LoadMemento(childMemento);
                matched = true;
            }
        }
        if (matched)
            continue;
        // A global object added at run time ("addglobalobj") comes back as a child.
        GameObjectPtr global = GetGlobalObject(childMemento.m_strObjectName);
        // A global object that already contains this object is skipped, because adopting it would
        // make the tree hold itself.
        if (!global || global->HoldsInTree(*this))
            continue;
        global->LoadMemento(childMemento);
        m_cChildren.Add(global, global->ObjectName());
    }
}

} // namespace bc

/*
 * Gives the three arcade play areas their shared lifecycle. LoadObject reads the sixth line of the
 * object's data file to find the cell file and keeps the cell file's fields. TurnOn clears the old
 * field, has the kind build a new one and starts a platform tick timer whose id is stored as text.
 * Messages then start, stop, select and accept cells, and ticks and pointer events reach the
 * kind's GameTick, GameClick and GameHover only while m_bStopped is false. m_bGameEnded is reset
 * before each tick or pointer event so that EndGame runs at most once inside it, and EndGame
 * empties the field and reports the result to the parent.
 */
#include "arcade/PlayAreaObject.h"

#include "arcade/PlayAreaVerbs.h"
#include "scene/ObjState.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/Numbers.h"
#include "shell/Strings.h"

namespace bc {
namespace {

// The cell file's name is on the sixth line, so the reading loop stops after six lines and the
// last line read is the one used.
constexpr int kOwnDataFileLines = 6;
// Passed as the in/out width and height of every cell load, for both game cells and checked cells.
constexpr std::int16_t kCellLoadSize = 300;

} // namespace

PlayAreaObject::~PlayAreaObject()
{
    // An id of 0 means no timer, so destroying a play area that never ran TurnOn kills nothing.
    KillTickTimer();
}

PlayAreaObject* PlayAreaObject::Of(const GameObject& cell)
{
    const std::shared_ptr<MessageReceiver> parent = cell.Parent();
    // Null when the cell has no parent or its parent's object is not a play area.
    return parent ? dynamic_cast<PlayAreaObject*>(parent->AsGameObject()) : nullptr;
}

void PlayAreaObject::LoadObject(const std::string& objType, const std::string& objName, const std::string& dataFileName,
    std::int16_t depth, const std::shared_ptr<MessageReceiver>& parent, std::int16_t& width, std::int16_t& height,
    const std::string& children, const std::string& preferences, std::int32_t drawingSurface)
{
    (void)preferences;
    // The caller's preferences are ignored; the plain object is always loaded with "unused".
    GameObject::LoadObject(objType, objName, dataFileName, depth, parent, width, height, children, "unused",
        drawingSurface);
    ReadOwnDataFile(dataFileName);
}

void PlayAreaObject::ReadOwnDataFile(const std::string& dataFileName)
{
    // A missing data file was reported when the object itself read it.
    if (dataFileName.empty() || !FileExists(dataFileName))
        return;
    // m_strOwnDataFile is set only once the file opens, so it stays empty when the open fails.
    auto file = OpenGameFile(dataFileName, FileMode::Read, false);
    if (!file)
        return;
    m_strOwnDataFile = dataFileName;
    std::string line;
    int count = 0;
    for (; count < kOwnDataFileLines && !file->AtEnd(); ++count)
        line = Trim(file->ReadLine());
    if (count < kOwnDataFileLines) {
        ReportDataProblem(dataFileName, count + 1,
            "a play area's data file names its cell file on line 6 (\"nothing\" for none); none taken");
        return;
    }
    if (IsNothing(line))
        return;
    // The cell file path is the game folder plus the sixth line expanded by LoadCurrentDirectory.
    // It is stored even if the cell file cannot then be read.
    m_strCellFilePath = g_strGamePath + LoadCurrentDirectory(line);
    // Lives until the end of the method, so it is in place during the ReadCellFile call below.
    const DataReferenceScope reference(m_strCellFilePath, dataFileName, kOwnDataFileLines);
    std::optional<CellFile> cells = ReadCellFile(m_strCellFilePath, ReportProblems::Yes);
    if (!cells)
        return;
    m_strCellFileText = cells->text;
    m_nCellFileNumber = cells->number;
    m_bCellFileFlag = cells->flag;
    // An empty list line leaves m_strCellListPath unchanged rather than setting it to the bare
    // game folder.
    if (!cells->cellList.empty())
        m_strCellListPath = g_strGamePath + LoadCurrentDirectory(cells->cellList);
}

void PlayAreaObject::TurnOn()
{
    // The rest of this may reach the game logic, which may let the screen go.
    const std::shared_ptr<GameObject> keepAlive = weak_from_this().lock();
    // Called before the field is cleared, so a kind's starting lives are set first.
    NewGameLives();
    m_bStopped = true;
    m_bGameEnded = false;
    // Must come before BuildField, because BuildField appends to AreaCells and children that have
    // to start empty.
    ClearField();
    GameObject::TurnOn();
    BuildField();
    // Set after the first BuildField, so only the first game's cell loads report missing files
    // (FilesReport gives Yes only while this is false).
    m_bFilesReported = true;
    SendShowPlay();
    PrepareCells();
    StartTickTimer();
}

void PlayAreaObject::ClearField()
{
    // A game turned off before it ended leaves its cells; the games rely on
    // AreaCells holding exactly the new field, in creation order. The
    // object's own children are cells only (AddChildObject keeps the others apart).
    m_cAreaCells.clear();
    m_cChildren.Clear();
    // Cleared at every new game. From the second game on, FilesReport is No, so a missing file is
    // dropped the first time it is seen again.
    m_cMissingDataFiles.clear();
}

void PlayAreaObject::TurnOff()
{
    // Iterates a copy, so the loop stays valid if a cell's TurnOff changes AreaCells.
    for (const std::shared_ptr<CellKind>& cell : std::vector(m_cAreaCells))
        cell->TurnOff();
    GameObject::TurnOff();
    KillTickTimer();
}

void PlayAreaObject::StartTickTimer()
{
    KillTickTimer(); // a TurnOn without a TurnOff before it
    const TickTimer timer = Timer();
    const platform::TimerId id = platform::SetTimer(timer.intervalMs, timer.callback);
    // A refused timer leaves the play area as if none ran.
    GameUpdateTimerID(static_cast<std::int16_t>(id));
    // Every new game starts in phase 1; UpdateGameData ticks a phased kind only in phase 1.
    m_nPhase = 1;
    // Points the kind's active pointer (the one its timer callback uses) at this play area.
    if (timer.active)
        *timer.active = std::static_pointer_cast<PlayAreaObject>(weak_from_this().lock());
}

void PlayAreaObject::KillTickTimer()
{
    const std::int16_t id = GameUpdateTimerID();
    if (id == 0)
        return;
    platform::KillTimer(id);
    // Resetting to 0 makes a second KillTickTimer call do nothing.
    GameUpdateTimerID(0);
}

std::int16_t PlayAreaObject::GameUpdateTimerID() const
{
    // Text that does not parse as a 16-bit number reads as 0, which means no timer.
    return ParseInt16(m_strTimerIdText).value_or(0);
}

void PlayAreaObject::GameUpdateTimerID(std::int16_t id)
{
    m_strTimerIdText = std::to_string(id);
}

void PlayAreaObject::HandleMessage(const std::string& message, GameObject* sender, bool verifyMode, bool& isValid)
{
    const std::shared_ptr<GameObject> keepAlive = weak_from_this().lock();
    // The order of the tests decides which handler gets a message that several rows could take. A
    // kind message that is taken returns before select, acceptedcell or the plain object are
    // tried.
    if (PlayAreaTakes(VerbRow(kPlayAreaVerbs, "startgame"), message))
        StartGame();
    else if (PlayAreaTakes(VerbRow(kPlayAreaVerbs, "stopgame"), message))
        StopGame();
    else if (HandleKindMessage(message))
        return;
    else if (PlayAreaTakes(VerbRow(kPlayAreaVerbs, "select"), message))
        Select(message);
    else if (PlayAreaTakes(VerbRow(kPlayAreaVerbs, "acceptedcell"), message))
        Accept(verifyMode, isValid);
    else
        GameObject::HandleMessage(message, sender, verifyMode, isValid);
}

void PlayAreaObject::StartGame()
{
    // With no field (its files could not be read, or the game has ended)
    // there is nothing to play: a game would end at its first tick.
    if (!m_bStopped || m_cAreaCells.empty())
        return;
    // Nor is there on a field where the game could not be won: it would be
    // won at its first tick, or never end.
    if (std::optional<DataProblem> problem = NothingToWin()) {
        // The flag is set even when nothing was reported, so a field that cannot be won is
        // reported at most once for this play area.
        if (!m_bNothingToWinReported)
            ReportDataProblem(problem->file, problem->line, problem->message);
        m_bNothingToWinReported = true;
        return;
    }
    m_bStopped = false;
    // Only kinds that play in phases have their phase reset.
    if (HasPhase())
        m_nPhase = 1;
    for (const std::shared_ptr<CellKind>& cell : m_cAreaCells)
        cell->Visible(true);
}

void PlayAreaObject::StopGame()
{
    // When EndGame has already set m_bStopped (StopsBeforeEnding), this returns at once: no
    // "default" state and no showobj_Play1.
    if (m_bStopped)
        return;
    GameObject::ProcessState("default");
    SendShowPlay();
    m_bStopped = true;
    for (const std::shared_ptr<CellKind>& cell : m_cAreaCells)
        cell->Visible(false);
}

void PlayAreaObject::SendShowPlay()
{
    if (const std::shared_ptr<MessageReceiver> parent = Parent()) {
        bool isValid = false;
        // The parent's isValid result is not looked at.
        parent->HandleMessage("showobj_Play1", this, false, isValid);
    }
}

void PlayAreaObject::Select(const std::string& message)
{
    // The stored selection has the form "name-rest". Only when it has a dash is the cell with the
    // name part reset.
    const std::size_t dash = m_strSelection.find('-');
    if (dash != std::string::npos) {
        const std::string previous = m_strSelection.substr(0, dash);
        for (const std::shared_ptr<CellKind>& cell : std::vector(m_cAreaCells)) {
            if (EqualsNoCase(cell->ObjectName(), previous)) {
                bool isValid = false;
                cell->HandleMessage("reset", this, false, isValid);
            }
        }
    }
    std::string rest = message;
    // Removes the first "select", in any letter case. For example, "selectcell3-2" is stored as
    // "cell3-2", and the next select resets the cell named "cell3".
    rest.erase(FindNoCase(rest, "select"), std::string_view("select").size());
    m_strSelection = std::move(rest);
}

void PlayAreaObject::Accept(bool verifyMode, bool& isValid)
{
    // Keeps the name part only; a selection without a dash is kept whole.
    m_strSelection = m_strSelection.substr(0, m_strSelection.find('-'));
    // Only the first cell with a matching name is accepted. When none matches, the trimmed
    // selection stays.
    for (std::size_t i = 0; i < m_cAreaCells.size(); ++i) {
        const std::shared_ptr<CellKind> cell = m_cAreaCells[i];
        if (!EqualsNoCase(cell->ObjectName(), m_strSelection))
            continue;
        cell->TurnOff();
        // The cell stays in AreaCells (turned off) unless the kind takes it. "subgamedone" below
        // therefore fires only once the kind has taken every cell.
        if (TakeAcceptedCell(cell))
            m_cAreaCells.erase(m_cAreaCells.begin() + static_cast<std::ptrdiff_t>(i));
        // The cell is removed as a child by name whether or not the kind took it.
        GameObject::RemoveChild(cell->ObjectName());
        m_strSelection.clear();
        if (m_cAreaCells.empty())
            GameObject::NotifyParent("subgamedone", verifyMode, isValid);
        return;
    }
}

void PlayAreaObject::UpdateGameObject(int x, int y, const std::string& action)
{
    if (m_bStopped)
        return;
    const bool click = ContainsNoCase(action, "mouseclick");
    // Any action holding neither word is dropped before the scripts see it.
    if (!click && !ContainsNoCase(action, "mouseover"))
        return;
    const std::shared_ptr<GameObject> keepAlive = weak_from_this().lock();
    // Reset, so that an EndGame run from this event's scripts or game code shows up below.
    m_bGameEnded = false;
    // The scripts get coordinates relative to the play area and the selection in front of the
    // action. For example, selection "cell3-2" and action "mouseclick" give "cell3-2mouseclick".
    // The game below gets the unshifted x and y.
    GameObject::UpdateGameObject(x - xpos(), y - ypos(), m_strSelection + action);
    // The object's scripts may have stopped the game.
    if (m_bStopped || m_bGameEnded)
        return;
    if (click)
        GameClick(x, y);
    else
        GameHover(x, y);
}

void PlayAreaObject::AddChildObject(const GameObjectPtr& newObject)
{
    if (newObject)
        m_cAddedChildren.push_back(newObject);
}

void PlayAreaObject::UpdateGameData()
{
    // Phased kinds tick only in phase 1. The breaker sets phase 2 while it waits for a replay.
    if (m_bStopped || (HasPhase() && m_nPhase != 1))
        return;
    const std::shared_ptr<GameObject> keepAlive = weak_from_this().lock();
    m_bGameEnded = false;
    GameTick();
}

void PlayAreaObject::EndGame(bool won)
{
    if (m_bGameEnded)
        return;
    m_bGameEnded = true;
    const std::shared_ptr<GameObject> keepAlive = weak_from_this().lock();
    // When this sets m_bStopped, the StopGame below returns without changing anything.
    if (StopsBeforeEnding())
        m_bStopped = true;
    m_cAreaCells.clear();
    // Iterates a snapshot, because RemoveChild changes m_cChildren. This also removes children
    // that are not in AreaCells.
    for (const GameObjectPtr& child : m_cChildren.Snapshot())
        GameObject::RemoveChild(child->ObjectName());
    StopGame();
    bool isValid = false;
    GameObject::NotifyParent(won ? "subgame_won" : "subgame_lost", false, isValid);
}

void PlayAreaObject::DecrementLife(std::int16_t amount)
{
    // The absolute value is taken, so a negative amount also takes lives away: 3 lives with amount
    // -2 leave 1. The result is clamped to the 16-bit range.
    m_nLives = ClampToInt16(m_nLives - std::abs(int { amount }));
}

void PlayAreaObject::LoadCellObject(CellKind& cell, const std::string& type, const std::string& name,
    const std::string& dataPath)
{
    std::string path = dataPath;
    // Missing files are stored in lower case, so another letter case of the same path is treated
    // as the same file.
    if (!path.empty() && m_cMissingDataFiles.contains(ToLower(path))) {
        path.clear();
    } else if (!path.empty() && !FileExists(g_strGamePath + path)) {
        // Said once (by the file opener, with its message box), then not opened again.
        m_cMissingDataFiles.insert(ToLower(path));
        // On the first game the path is kept, so that the loader reports the missing file; on
        // later games the cell loads with no data file.
        if (FilesReport() == ReportProblems::No)
            path.clear();
    }
    std::int16_t width = kCellLoadSize;
    std::int16_t height = kCellLoadSize;
    cell.LoadObject(type, name, path, 1, weak_from_this().lock(), width, height, "nothing", "unused", DrawingSurface());
}

void PlayAreaObject::AppendCell(const std::shared_ptr<CellKind>& cell)
{
    // Appending to both keeps AreaCells in creation order, which the games rely on.
    m_cAreaCells.push_back(cell);
    GameObject::AddChildObject(cell);
}

bool PlayAreaObject::HasStateAsWritten(const GameObject& cell, const std::string& state)
{
    // Exact, case-sensitive comparison against the current state and every stored state; null
    // entries are skipped.
    if (cell.CurrentState() == state)
        return true;
    for (const auto& entry : cell.ObjStates())
        if (entry.item && entry.item->Name == state)
            return true;
    return false;
}

DataProblem PlayAreaObject::StatePlace(const GameObject& cell, const std::string& state, const std::string& dataPath)
{
    if (const ObjState* written = cell.QueryObjState(state); written && !written->File.empty())
        return { written->File, written->Line, {} };
    return { g_strGamePath + dataPath, 0, {} };
}

std::string PlayAreaObject::CellDataPath(const std::string& fileName) const
{
    const std::shared_ptr<MessageReceiver> parent = Parent();
    const GameObject* parentObject = parent ? parent->AsGameObject() : nullptr;
    // For example, a parent named "breaker1" and "\balldata.txt" give
    // "\info\breaker1\balldata.txt". With no parent the name part is empty.
    return "\\info\\" + (parentObject ? parentObject->ObjectName() : std::string()) + fileName;
}

void PlayAreaObject::CheckCellObject(CellKind& cell, const std::string& type, const std::string& name,
    const std::string& dataPath, std::initializer_list<const char*> states, std::initializer_list<const char*> sounds)
{
    // With no data path the cell is returned unloaded and nothing is checked.
    if (dataPath.empty())
        return;
    std::int16_t width = kCellLoadSize;
    std::int16_t height = kCellLoadSize;
    cell.LoadObject(type, name, dataPath, 1, weak_from_this().lock(), width, height, "nothing", "unused", DrawingSurface());
    // A missing file is still loaded above, so the loader reports it, but its states and sounds
    // are not checked.
    if (!FileExists(g_strGamePath + dataPath))
        return;
    for (const char* state : states)
        if (!cell.QueryObjState(state))
            ReportDataProblem(g_strGamePath + dataPath, 1,
                std::string("cell '") + name + "' of play area '" + ObjectName() + "' has no state '" + state
                    + "', which the game uses");
    // The games compare cell states as written: "Default" is not "default".
    for (const auto& entry : cell.ObjStates()) {
        if (!entry.item)
            continue;
        const std::string& written = entry.item->Name;
        for (const char* state : { "default", "bad" })
            if (EqualsNoCase(written, state) && written != state)
                ReportDataProblem(entry.item->File, entry.item->Line,
                    "cell state '" + written + "' differs from \"" + state
                        + "\" only in letter case; the arcade games compare cell states as written, so they never see it");
    }
    for (const char* sound : sounds)
        if (!cell.QuerySoundState(sound))
            ReportDataProblem(g_strGamePath + dataPath, 3,
                std::string("cell '") + name + "' of play area '" + ObjectName() + "' has no sound '" + sound
                    + "', which the game plays");
}

std::string PlayAreaObject::DumpFields() const
{
    // For example: " lives=3 stopped=1 phase=1 selection=- ticking=1", followed by the kind's
    // fields.
    return " lives=" + std::to_string(m_nLives) + " stopped=" + (m_bStopped ? "1" : "0")
        + " phase=" + (HasPhase() ? std::to_string(m_nPhase) : std::string("-"))
        + " selection=" + (m_strSelection.empty() ? std::string("-") : m_strSelection)
        + " ticking=" + (GameUpdateTimerID() != 0 ? "1" : "0") + DumpKindFields();
}

} // namespace bc

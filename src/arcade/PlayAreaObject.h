#pragma once

#include "arcade/CellKind.h"
#include "arcade/PlayAreaFiles.h"
#include "platform/runtime/TimerService.h"
#include "shell/DataReport.h"
#include "shell/TimerTargets.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace bc {

// What the three arcade play areas (shooter, bobbler, breaker) share: the
// cell file, a new field of cells at every TurnOn, the tick timer, the
// messages that start, stop and select, the end of a game, and pointer
// forwarding. The cells are children of the play area's own object, so they
// are drawn at the play area's position plus their own; the games take
// pointer positions as given, so a play area stands at (0, 0).
//
// Each kind gives its field, its tick and its pointer rules.
class PlayAreaObject : public ObjectKind, public PlayAreaTimerTarget {
public:
    ~PlayAreaObject() override;

    // The play area that holds the cell (its parent), or null.
    static PlayAreaObject* Of(const GameObject& cell);

    // Loads the object with the preferences "unused", then reads the cell
    // file that the sixth line of its data file names ("nothing": none).
    void LoadObject(const std::string& objType, const std::string& objName, const std::string& dataFileName,
        std::int16_t depth, const std::shared_ptr<MessageReceiver>& parent, std::int16_t& width, std::int16_t& height,
        const std::string& children, const std::string& preferences, std::int32_t drawingSurface) override;
    // A new game: a complete new field, stopped until "startgame", and the
    // tick timer running; this play area becomes the one its kind serves.
    void TurnOn() override;
    // Stops the tick timer; the cells themselves stay as they are.
    void TurnOff() override;
    // "startgame" (the whole text), then anything holding "stopgame", the
    // kind's own words, "select" and "acceptedcell"; the rest is the plain
    // object's.
    void HandleMessage(const std::string& message, GameObject* sender, bool verifyMode, bool& isValid) override;
    // While the game runs, clicks and moves go to the object's own scripts
    // (with the selection in front of the action) and then to the game.
    void UpdateGameObject(int x, int y, const std::string& action) override;
    // Keeps the object only to release it with the play area: it is neither
    // drawn nor updated.
    void AddChildObject(const GameObjectPtr& newObject) override;

    // The running tick timer's id, 0 when none.
    std::int16_t GameUpdateTimerID() const override;
    void GameUpdateTimerID(std::int16_t id);
    // One tick of the game, while it runs.
    void UpdateGameData() override;
    // Ends the game at most once per tick or click: the field is emptied,
    // the game stops, and "subgame_won" or "subgame_lost" goes up.
    void EndGame(bool won);
    void DecrementLife(std::int16_t amount);
    // An enemy shot from (x, y); only the shooter has enemies that fire.
    virtual void EnemyFire(std::int16_t x, std::int16_t y) { (void)x, (void)y; }

    // Loads the cells a game of this play area would make, one for each data
    // file, and reports what the game needs of them and does not find (a
    // state "default" or "bad", a sound the rules play); the data checker
    // checks them further as objects. The play area must be loaded.
    virtual std::vector<GameObjectPtr> CheckCellData() = 0;

    const std::vector<std::shared_ptr<CellKind>>& AreaCells() const { return m_cAreaCells; }
    const std::vector<GameObjectPtr>& AddedChildren() const { return m_cAddedChildren; }
    std::int16_t Lives() const { return m_nLives; }
    bool Stopped() const { return m_bStopped; }
    std::int16_t Phase() const { return m_nPhase; }
    const std::string& Selection() const { return m_strSelection; }
    const std::string& CellFileText() const { return m_strCellFileText; }
    std::int16_t CellFileNumber() const { return m_nCellFileNumber; }
    bool CellFileFlag() const { return m_bCellFileFlag; }
    const std::string& CellListPath() const { return m_strCellListPath; }

    // " lives=N stopped=0|1 phase=N|- selection=TEXT|- ticking=0|1", then the kind's own.
    std::string DumpFields() const override;

protected:
    struct TickTimer {
        std::int64_t intervalMs = 0;
        void (*callback)(platform::TimerId) = nullptr;
        std::weak_ptr<PlayAreaTimerTarget>* active = nullptr;
    };

    // ---- What each kind gives ------------------------------------------------
    // The lives a new game starts with (the bobbler keeps its own).
    virtual void NewGameLives() { }
    // Builds the cells of a new game into AreaCells and the object's children.
    virtual void BuildField() = 0;
    // Steps of TurnOn after the field is built and shown, before the timer.
    virtual void PrepareCells() { }
    virtual TickTimer Timer() const = 0;
    // Whether the kind plays in phases (the shooter does not).
    virtual bool HasPhase() const { return true; }
    // Whether EndGame stops the game itself, so that its StopGame does nothing.
    virtual bool StopsBeforeEnding() const { return true; }
    // The kind's own messages, tested after "stopgame"; true when taken.
    virtual bool HandleKindMessage(const std::string& message) { (void)message; return false; }
    // Whether the kind keeps an accepted cell aside, off AreaCells.
    virtual bool TakeAcceptedCell(const std::shared_ptr<CellKind>& cell) { (void)cell; return false; }
    // Why a game started on the present field could not be won, and the file
    // to look at; nothing when it could. Asked by "startgame", which then
    // does not start the game (and says so once).
    virtual std::optional<DataProblem> NothingToWin() const { return std::nullopt; }
    // The game's tick, run only while the game runs (and in phase 1).
    virtual void GameTick() = 0;
    virtual void GameClick(int x, int y) { (void)x, (void)y; }
    virtual void GameHover(int x, int y) { (void)x, (void)y; }
    virtual std::string DumpKindFields() const { return {}; }

    // ---- Helpers for the kinds ----------------------------------------------
    // A new cell of the kind, loaded as the games load cells: depth 1, this
    // play area as parent, size 300, no children, this object's surface. A
    // data file found missing once in this play area is not opened again.
    template <typename Cell>
    std::shared_ptr<Cell> LoadCell(const std::string& type, const std::string& name, const std::string& dataPath)
    {
        auto cell = std::make_shared<Cell>();
        LoadCellObject(*cell, type, name, dataPath);
        return cell;
    }
    void LoadCellObject(CellKind& cell, const std::string& type, const std::string& name, const std::string& dataPath);
    // Appends the cell to AreaCells and to the object's own children.
    void AppendCell(const std::shared_ptr<CellKind>& cell);
    // "\info\" + the parent's name + file name: where a bobbler's or
    // breaker's cells take their data files.
    std::string CellDataPath(const std::string& fileName) const;
    // Whether files read for a new game report their problems: only the
    // first time, so that a problem is said once per play area.
    ReportProblems FilesReport() const { return m_bFilesReported ? ReportProblems::No : ReportProblems::Yes; }
    // The object's own data file and its cell file (full paths; empty when none).
    const std::string& OwnDataFile() const { return m_strOwnDataFile; }
    const std::string& CellFilePath() const { return m_strCellFilePath; }
    // Loads a cell for the data check and reports the states and sounds that
    // the game uses on it and that it lacks.
    template <typename Cell>
    std::shared_ptr<Cell> CheckCell(const std::string& type, const std::string& name, const std::string& dataPath,
        std::initializer_list<const char*> states, std::initializer_list<const char*> sounds)
    {
        auto cell = std::make_shared<Cell>();
        CheckCellObject(*cell, type, name, dataPath, states, sounds);
        return cell;
    }
    void CheckCellObject(CellKind& cell, const std::string& type, const std::string& name, const std::string& dataPath,
        std::initializer_list<const char*> states, std::initializer_list<const char*> sounds);
    // True once EndGame has run in the present tick or click: the rest of it does nothing.
    bool GameEnded() const { return m_bGameEnded; }
    // Whether the cell has a state of exactly that name, letter case included,
    // as the games compare states.
    static bool HasStateAsWritten(const GameObject& cell, const std::string& state);
    // Where an author looks for a cell's state of that name: the state when
    // it is written in another letter case, else the cell's data file (a data
    // path). The message is left empty.
    static DataProblem StatePlace(const GameObject& cell, const std::string& state, const std::string& dataPath);

    std::vector<std::shared_ptr<CellKind>> m_cAreaCells;
    std::int16_t m_nLives = 0;
    std::int16_t m_nPhase = 1;

private:
    void ReadOwnDataFile(const std::string& dataFileName);
    void ClearField();
    void StartGame();
    void StopGame();
    void Select(const std::string& message);
    void Accept(bool verifyMode, bool& isValid);
    void SendShowPlay();
    void StartTickTimer();
    void KillTickTimer();

    std::vector<GameObjectPtr> m_cAddedChildren;
    std::int16_t m_nCellFileNumber = 0;
    bool m_bCellFileFlag = false;
    std::string m_strCellFileText;
    std::string m_strTimerIdText = "0";
    std::string m_strCellListPath;
    bool m_bStopped = true;
    std::string m_strSelection;

    std::string m_strOwnDataFile;
    std::string m_strCellFilePath;
    bool m_bGameEnded = false;
    bool m_bFilesReported = false;
    bool m_bNothingToWinReported = false;
    // Cell data files found missing: each is reported once, then not opened.
    std::set<std::string> m_cMissingDataFiles;
};

} // namespace bc

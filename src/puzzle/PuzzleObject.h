#pragma once

#include "kinds/ObjectKind.h"
#include "scene/PuzzlePieceMemento.h"
#include "scene/Region.h"
#include "shell/TimerTargets.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bc {

class TextStream;

// The puzzle board: a grid of 12 by 8 cells on which pieces sit. While the
// board runs, travellers (matter and light pieces) move on every 100 ms tick
// and the pieces they touch steer, convert, stop or judge them; the player
// places new pieces with piece tools and carries the movable ones from cell to
// cell. The board draws only its own picture and children: its pieces and
// cells take part in the tick and in pointer handling but are never drawn.
//
// Implemented in PuzzleObject.cpp (loading, cells, turning on and off,
// messages, the dump), PuzzleSimulation.cpp (the tick) and
// PuzzlePlacement.cpp (the pointer).
class PuzzleObject : public ObjectKind, public PuzzleTimerTarget {
public:
    static constexpr int kColumns = 12;
    static constexpr int kRows = 8;
    // The board's edges once it has read (or tried to read) a puzzle file; 0 before.
    static constexpr std::int16_t kBoardLeft = 75;
    static constexpr std::int16_t kBoardTop = 90;
    // Where every board takes the look of its pieces from.
    static constexpr const char* kPieceDataFile = "\\info\\globalreferences\\puzzlepieces\\piecedata.txt";

    PuzzleObject();
    ~PuzzleObject() override;

    // Loads the board as a plain object, then the puzzle file that the sixth
    // line of its data file names, and builds the cells.
    void LoadObject(const std::string& objType, const std::string& objName, const std::string& dataFileName,
        std::int16_t depth, const std::shared_ptr<MessageReceiver>& parent, std::int16_t& width, std::int16_t& height,
        const std::string& children, const std::string& preferences, std::int32_t drawingSurface) override;
    // Claims messages holding "startpuzzle", "stoppuzzle" or "resetpuzzle"; passes on the rest.
    void HandleMessage(const std::string& message, GameObject* child, bool verifyMode, bool& isValid) override;
    // Hover arms placing, a click places, picks up or drops a piece, the medical book asks the doctor.
    void UpdateGameObject(int x, int y, const std::string& action) override;
    void TurnOn() override;
    void TurnOff() override;

    // One tick of the simulation.
    void UpdateGameData() override;
    // The id of the running tick timer; 0 when the board is stopped.
    std::int16_t PuzzleUpdateTimerID() const override { return m_nPuzzleTimerId; }

    std::string DumpFields() const override;
    std::vector<const GameObject*> DumpExtraObjects() const override;

    // Sets the board's edges, then reads the header and the piece records of a
    // puzzle file (a full path); a file that cannot be opened leaves the edges set.
    void LoadPuzzleFile(const std::string& path);
    // A new piece of the type, named "puzzlepiece" and the next count; not yet
    // among the pieces. Null when the count is used up.
    GameObjectPtr CreatePiece(const std::string& type);
    void BuildCellRegions();
    std::int16_t GridToScreenX(int column) const;
    std::int16_t GridToScreenY(int row) const;

    // Remembers the cell under the point; outside the grid the last one stays.
    void FindHoveredCell(int x, int y);
    // Snaps the carried piece to the remembered cell's corner; nothing without one.
    void DropCarriedPiece();
    // The record of a piece the player placed: movable, at its position, with no layers.
    void CreatePlacedPieceRecord(GameObject& piece);

    // The highlight sound, for a piece that acted on a traveller.
    void CelebratePiece(GameObject& piece);
    static bool LayersMatchInOrder(const PuzzlePieceMemento& traveller, const PuzzlePieceMemento& goal);
    static bool LayersMatchAnyOrder(const PuzzlePieceMemento& traveller, const PuzzlePieceMemento& goal);

    std::int16_t CellWidth() const { return m_nCellWidth; }
    std::int16_t CellHeight() const { return m_nCellHeight; }
    std::int16_t BoardLeft() const { return m_nBoardLeft; }
    std::int16_t BoardTop() const { return m_nBoardTop; }
    bool Carrying() const { return m_bCarrying; }
    bool Placing() const { return m_bPlacing; }
    const GameObjectPtr& CarriedPiece() const { return m_ptrCarriedPiece; }
    const std::vector<Region>& Cells() const { return m_cCells; }
    // The last cell the pointer was in, or null.
    const Region* HoveredCell() const;
    // Its index in Cells (column + 12 * row), or -1.
    int HoveredCellIndex() const { return m_nHoveredCell; }
    const std::vector<GameObjectPtr>& Pieces() const { return m_cPieces; }
    const std::vector<PuzzlePieceMemento>& Snapshots() const { return m_cSnapshots; }
    const std::array<std::string, 6>& HeaderLines() const { return m_cHeaderLines; }
    std::int16_t PieceCount() const { return m_nPieceCount; }
    bool PatientStateSent() const { return m_bPatientStateSent; }

private:
    // What a contact rule asks of the tick.
    enum class AfterContact { Continue, EndTick };

    void SetBoardEdges();
    void StartTimer();
    void StopTimer();
    void ResetPuzzle();
    void PlaceNewPiece(const std::string& action);
    void ExplainPiecesAt(int x, int y);
    AfterContact ApplyContact(GameObject& actor, PuzzlePieceMemento& record, GameObject& touched);
    void RunGoalSequence(GameObject& actor, PuzzlePieceMemento& record, GameObject& goal);
    void Notify(const std::string& message);
    void ReadPieceRecord(TextStream& file, const std::string& path);
    std::string PieceDataPath();
    // The number after "Puzzle" in the board's name; reported once when there is none.
    std::optional<std::int16_t> BoardNumber(const std::string& reportFile, int reportLine);

    std::int16_t m_nCellWidth = 48;
    std::int16_t m_nCellHeight = 48;
    std::int16_t m_nBoardLeft = 0;
    std::int16_t m_nBoardTop = 0;
    bool m_bCarrying = false;
    bool m_bPlacing = false;
    GameObjectPtr m_ptrCarriedPiece;
    std::vector<Region> m_cCells;
    std::vector<GameObjectPtr> m_cPieces;
    int m_nHoveredCell = -1;
    std::array<std::string, 6> m_cHeaderLines;
    std::vector<PuzzlePieceMemento> m_cSnapshots;
    std::int16_t m_nPieceCount = 0;
    std::int16_t m_nPuzzleTimerId = 0;
    bool m_bPatientStateSent = false;

    // A name without a number after "Puzzle" is reported once.
    bool m_bBoardNameReported = false;
    // A missing piece data file is reported for the first piece only.
    bool m_bPieceDataChecked = false;
    bool m_bPieceDataMissing = false;
};

} // namespace bc

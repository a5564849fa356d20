#include "puzzle/PuzzleObject.h"

#include "platform/runtime/TimerService.h"
#include "puzzle/MasterPuzzlePiece.h"
#include "puzzle/PieceTypes.h"
#include "puzzle/PuzzleVerbs.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "shell/GameTimers.h"
#include "shell/Numbers.h"
#include "shell/Strings.h"
#include "shell/TextStream.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bc {
namespace {

constexpr int kHeaderLines = 6;
// Record lines from the piece type on to the layers title: type, velocity x
// and y, acceleration x and y, mass, movable, x, y, column, row, temperature,
// state, visible, subtype, two unused lines, tag.
constexpr int kRecordFields = 18;

std::int16_t Saturate16(std::int64_t value)
{
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, INT16_MIN, INT16_MAX));
}

// A boolean field: "True", "False" or a number, true when it is not 0 as
// written (0.4 is true, however it would round).
bool ReadFlag(const std::string& field, const std::string& path, int line)
{
    if (std::optional<bool> value = ParseBoolean(field))
        return *value;
    if (std::optional<double> number = ParseDecimal(field))
        return *number != 0;
    ReportDataProblem(path, line, "True, False or a number expected, got '" + field + "'; False used");
    return false;
}

std::int16_t ReadNumber(const std::string& field, const std::string& path, int line)
{
    return ReadInt16Field(field, path, line).value_or(0);
}

// A position field plus the board edge, rounded as every number of the game.
std::int16_t ReadPosition(const std::string& field, std::int16_t edge, const std::string& path, int line)
{
    std::optional<double> value = ParseDecimal(field);
    const double sum = value ? std::nearbyint(*value + edge) : 0.0;
    if (!value || !(sum >= INT16_MIN && sum <= INT16_MAX)) {
        ReportDataProblem(path, line, "number expected (-32768 to 32767), got '" + field + "'; 0 used");
        return edge;
    }
    return static_cast<std::int16_t>(sum);
}

} // namespace

PuzzleObject::PuzzleObject() = default;

PuzzleObject::~PuzzleObject()
{
    // A tick after the board is gone would find no owner, but the timer would
    // run on for ever.
    if (m_nPuzzleTimerId != 0)
        platform::KillTimer(m_nPuzzleTimerId);
}

void PuzzleObject::LoadObject(const std::string& objType, const std::string& objName, const std::string& dataFileName,
    std::int16_t depth, const std::shared_ptr<MessageReceiver>& parent, std::int16_t& width, std::int16_t& height,
    const std::string& children, const std::string& preferences, std::int32_t drawingSurface)
{
    // Where the factory read the board's descriptor, for a report on its name.
    const DataProblem descriptor = CurrentDataReference();
    GameObject::LoadObject(objType, objName, dataFileName, depth, parent, width, height, children, preferences,
        drawingSurface);

    // The sixth line of the data file names the puzzle file. A missing data
    // file was reported by the plain object's reading.
    std::string puzzleLine = "nothing";
    if (!dataFileName.empty() && FileExists(dataFileName)) {
        if (auto file = OpenGameFile(dataFileName, FileMode::Read, false)) {
            for (int line = 1; line < kHeaderLines && !file->AtEnd(); ++line)
                file->ReadLine();
            if (file->AtEnd())
                ReportDataProblem(dataFileName, file->LineNumber() + 1,
                    "no sixth line naming the puzzle file; the board has no pieces");
            else
                puzzleLine = Trim(file->ReadLine());
        }
    }
    if (puzzleLine.empty()) {
        // Only "nothing" and "unused" mean no puzzle file: an empty name is a
        // file that cannot be read, and the board takes its edges all the same.
        ReportDataProblem(dataFileName, kHeaderLines, "empty puzzle file name (\"nothing\" for none); the board has no pieces");
        SetBoardEdges();
    } else if (!IsNothing(puzzleLine) && !EqualsNoCase(puzzleLine, "unused")) {
        std::string path = SF_replace(puzzleLine, "<objectname>", ObjectName());
        if (EqualsNoCase(g_strDifficulty, "Easy"))
            path = SF_replace(path, "Info", "InfoEasy");
        path = g_strGamePath + LoadCurrentDirectory(path);
        const DataReferenceScope reference(path, dataFileName, kHeaderLines);
        LoadPuzzleFile(path);
        // Checked with the pieces, so that a board never solved is reported too;
        // the name is the descriptor's second line.
        BoardNumber(descriptor.file.empty() ? dataFileName : descriptor.file, descriptor.file.empty() ? 0 : 2);
    }
    BuildCellRegions();
}

void PuzzleObject::SetBoardEdges()
{
    m_nBoardTop = kBoardTop;
    m_nBoardLeft = kBoardLeft;
}

void PuzzleObject::LoadPuzzleFile(const std::string& path)
{
    SetBoardEdges();
    auto file = OpenGameFile(path, FileMode::Read, false);
    if (!file)
        return;
    for (int i = 0; i < kHeaderLines; ++i) {
        if (file->AtEnd()) {
            ReportDataProblem(path, file->LineNumber() + 1, "puzzle file ends within its six header lines; no pieces");
            return;
        }
        m_cHeaderLines[static_cast<std::size_t>(i)] = file->ReadLine();
        // Rows and columns are kept as read; a number is expected all the same.
        if (i == 2 || i == 3)
            ReadInt16Field(m_cHeaderLines[static_cast<std::size_t>(i)], path, file->LineNumber());
    }
    while (!file->AtEnd()) {
        file->ReadLine(); // the separator
        if (file->AtEnd())
            return;
        const std::string title = Trim(file->ReadLine());
        if (EqualsNoCase(title, "endobjectdefinitions"))
            return;
        if (file->AtEnd()) {
            ReportDataProblem(path, file->LineNumber(), "piece record '" + title + "' is cut short; no piece");
            return;
        }
        ReadPieceRecord(*file, path);
    }
}

void PuzzleObject::ReadPieceRecord(TextStream& file, const std::string& path)
{
    const std::string type = Trim(file.ReadLine());
    const int typeLine = file.LineNumber();
    GameObjectPtr piece;
    {
        const DataReferenceScope reference(PieceDataPath(), path, typeLine);
        piece = CreatePiece(type);
    }
    if (!piece) {
        ReportDataProblem(path, typeLine, "more than " + std::to_string(std::numeric_limits<std::int16_t>::max())
            + " pieces on one board; piece skipped");
        // Skip the rest of the record all the same.
        while (!file.AtEnd() && !EqualsNoCase(Trim(file.ReadLine()), "endlayers")) { }
        if (!file.AtEnd())
            file.ReadLine();
        return;
    }
    m_cPieces.push_back(piece);

    PuzzlePieceMemento record;
    record.m_strType = type;
    record.m_strName = piece->ObjectName();
    // The fields after the type, each on its own line; a file that ends
    // within them leaves the rest at their defaults.
    bool complete = true;
    for (int field = 1; field < kRecordFields && complete; ++field) {
        if (file.AtEnd()) {
            complete = false;
            break;
        }
        const std::string text = Trim(file.ReadLine());
        const int line = file.LineNumber();
        switch (field) {
        case 1: record.m_nVelocityX = ReadNumber(text, path, line); break;
        case 2: record.m_nVelocityY = ReadNumber(text, path, line); break;
        case 3: record.m_nAccelerationX = ReadNumber(text, path, line); break;
        case 4: record.m_nAccelerationY = ReadNumber(text, path, line); break;
        case 5: record.m_nMass = ReadNumber(text, path, line); break;
        case 6: record.m_bMovable = ReadFlag(text, path, line); break;
        case 7: record.m_nXPos = ReadPosition(text, m_nBoardLeft, path, line); break;
        case 8: record.m_nYPos = ReadPosition(text, m_nBoardTop, path, line); break;
        case 9:
            record.m_nGridPosX = ReadNumber(text, path, line);
            piece->xpos(GridToScreenX(record.m_nGridPosX));
            break;
        case 10:
            record.m_nGridPosY = ReadNumber(text, path, line);
            piece->ypos(GridToScreenY(record.m_nGridPosY));
            break;
        case 11: record.m_nTemperature = ReadNumber(text, path, line); break;
        case 12: record.m_strState = text; break;
        case 13: record.m_bVisible = ReadFlag(text, path, line); break;
        case 14: record.m_strSubType = text; break;
        case 17: record.m_strTag = text; break;
        default: break; // two lines nothing reads
        }
    }
    record.m_nAngle = 0;
    // The layers title, then one layer a line up to "endlayers".
    if (complete && !file.AtEnd())
        file.ReadLine();
    else
        complete = false;
    while (complete) {
        if (file.AtEnd()) {
            complete = false;
            break;
        }
        const std::string layer = Trim(file.ReadLine());
        if (EqualsNoCase(layer, "endlayers"))
            break;
        if (layer.empty())
            ReportDataProblem(path, file.LineNumber(), "empty layer name; skipped");
        else if (!record.m_ptrLayers.Add(variable { layer, layer, {} }, layer))
            ReportDataProblem(path, file.LineNumber(), "layer '" + layer + "' is named twice in one record; the second is left out");
    }
    if (complete && !file.AtEnd())
        file.ReadLine(); // the line after "endlayers"
    if (!complete)
        ReportDataProblem(path, file.LineNumber(),
            "piece record '" + type + "' is cut short; the piece keeps what was read, and the piece list ends");

    m_cSnapshots.push_back(record);
    piece->PuzzlePieceInfo(record);
    if (!piece->QueryObjState(type))
        ReportDataProblem(path, typeLine, "piece type '" + type + "' has no state of that name in the piece data file "
            + ReportedFileName(PieceDataPath()));
    piece->ProcessState(type);
}

std::string PuzzleObject::PieceDataPath()
{
    return g_strGamePath + kPieceDataFile;
}

GameObjectPtr PuzzleObject::CreatePiece(const std::string& type)
{
    if (m_nPieceCount == std::numeric_limits<std::int16_t>::max())
        return nullptr;
    ++m_nPieceCount;
    std::string dataFile = PieceDataPath();
    // Without the piece data file every piece would say so: the first one does.
    if (!m_bPieceDataChecked) {
        m_bPieceDataChecked = true;
        m_bPieceDataMissing = !FileExists(dataFile);
    } else if (m_bPieceDataMissing) {
        dataFile.clear();
    }
    auto piece = std::make_shared<MasterPuzzlePiece>();
    std::int16_t width = 300;
    std::int16_t height = 300;
    piece->LoadObject(type, "puzzlepiece" + std::to_string(m_nPieceCount), dataFile, 1, weak_from_this().lock(), width,
        height, "nothing", "unused", DrawingSurface());
    return piece;
}

void PuzzleObject::BuildCellRegions()
{
    m_cCells.clear();
    m_cCells.reserve(kColumns * kRows);
    for (int i = 0; i < kColumns * kRows; ++i) {
        const int column = i % kColumns;
        const int row = i / kColumns;
        Region cell;
        cell.X1 = Saturate16(m_nBoardLeft + std::int64_t { m_nCellWidth } * (column + 1));
        cell.X2 = Saturate16(std::int64_t { cell.X1 } + m_nCellWidth);
        cell.Y1 = Saturate16(m_nBoardTop + std::int64_t { row } * m_nCellHeight);
        cell.Y2 = Saturate16(std::int64_t { cell.Y1 } + m_nCellHeight);
        m_cCells.push_back(cell);
    }
    m_nHoveredCell = -1;
}

std::int16_t PuzzleObject::GridToScreenX(int column) const
{
    return Saturate16(std::int64_t { column } * m_nCellWidth + m_nCellWidth + m_nBoardLeft);
}

std::int16_t PuzzleObject::GridToScreenY(int row) const
{
    return Saturate16(std::int64_t { row } * m_nCellHeight + m_nBoardTop);
}

const Region* PuzzleObject::HoveredCell() const
{
    if (m_nHoveredCell < 0 || static_cast<std::size_t>(m_nHoveredCell) >= m_cCells.size())
        return nullptr;
    return &m_cCells[static_cast<std::size_t>(m_nHoveredCell)];
}

std::optional<std::int16_t> PuzzleObject::BoardNumber(const std::string& reportFile, int reportLine)
{
    const std::size_t at = FindNoCase(ObjectName(), "Puzzle");
    std::optional<std::int16_t> number;
    if (at != std::string::npos)
        number = ParseInt16(std::string_view(ObjectName()).substr(at + 6));
    if (!number && !m_bBoardNameReported) {
        m_bBoardNameReported = true;
        ReportDataProblem(reportFile, reportLine, "puzzle board '" + ObjectName()
            + "' has no number after \"Puzzle\"; a solved puzzle sends no success messages");
    }
    return number;
}

void PuzzleObject::TurnOn()
{
    GameObject::TurnOn();
    for (const GameObjectPtr& piece : std::vector<GameObjectPtr>(m_cPieces))
        piece->TurnOn();
    m_bCarrying = false;
    m_bPatientStateSent = false;
}

void PuzzleObject::TurnOff()
{
    for (const GameObjectPtr& piece : std::vector<GameObjectPtr>(m_cPieces))
        piece->TurnOff();
    StopTimer();
    GameObject::TurnOff();
}

void PuzzleObject::HandleMessage(const std::string& message, GameObject* child, bool verifyMode, bool& isValid)
{
    auto takes = [&](const MessageVerb& row) { return VerbMatches(row, message, {}); };
    if (takes(VerbRow(kPuzzleVerbs, "startpuzzle")))
        StartTimer();
    else if (takes(VerbRow(kPuzzleVerbs, "stoppuzzle")))
        StopTimer();
    else if (takes(VerbRow(kPuzzleVerbs, "resetpuzzle")))
        ResetPuzzle();
    else
        GameObject::HandleMessage(message, child, verifyMode, isValid);
}

void PuzzleObject::StartTimer()
{
    StopTimer();
    // Only a board owned like every object of the game can be found by its ticks.
    auto self = std::static_pointer_cast<PuzzleObject>(weak_from_this().lock());
    if (!self)
        return;
    const platform::TimerId id = platform::SetTimer(kPuzzleUpdateIntervalMs, PuzzleUpdateTimerProc);
    if (id == 0)
        return; // refused: as if no timer ran
    g_ptrActivePuzzle = self;
    m_nPuzzleTimerId = static_cast<std::int16_t>(id);
}

void PuzzleObject::StopTimer()
{
    if (m_nPuzzleTimerId == 0)
        return;
    platform::KillTimer(m_nPuzzleTimerId);
    m_nPuzzleTimerId = 0;
    // Another board started since this one did is the active one now, and
    // its ticks go on.
    if (g_ptrActivePuzzle.lock().get() == static_cast<PuzzleTimerTarget*>(this))
        g_ptrActivePuzzle.reset();
}

void PuzzleObject::ResetPuzzle()
{
    StopTimer();
    for (const GameObjectPtr& piece : m_cPieces) {
        if (!IsPieceOfType(PieceTypeNamed("matter"), piece->ObjectType())
            && !IsPieceOfType(PieceTypeNamed("light"), piece->ObjectType()))
            continue;
        PuzzlePieceMemento* record = piece->PuzzlePieceInfo();
        if (!record)
            continue;
        auto snapshot = std::find_if(m_cSnapshots.begin(), m_cSnapshots.end(),
            [&](const PuzzlePieceMemento& entry) { return EqualsNoCase(entry.m_strName, record->m_strName); });
        if (snapshot == m_cSnapshots.end())
            continue;
        snapshot->CopyVal(*record);
        piece->xpos(GridToScreenX(snapshot->m_nGridPosX));
        piece->ypos(GridToScreenY(snapshot->m_nGridPosY));
    }
    m_nHoveredCell = -1;
    m_ptrCarriedPiece.reset();
    m_bCarrying = false;
    m_bPlacing = false;
}

std::string PuzzleObject::DumpFields() const
{
    std::string hovered = "-";
    if (m_nHoveredCell >= 0)
        hovered = std::to_string(m_nHoveredCell % kColumns) + "," + std::to_string(m_nHoveredCell / kColumns);
    const std::string carried = m_ptrCarriedPiece && !m_ptrCarriedPiece->ObjectName().empty()
        ? m_ptrCarriedPiece->ObjectName()
        : "-";
    return std::string(" carrying=") + (m_bCarrying ? "1" : "0") + " placing=" + (m_bPlacing ? "1" : "0")
        + " ticking=" + (m_nPuzzleTimerId != 0 ? "1" : "0") + " carried=" + carried + " hovered=" + hovered;
}

std::vector<const GameObject*> PuzzleObject::DumpExtraObjects() const
{
    std::vector<const GameObject*> pieces;
    pieces.reserve(m_cPieces.size());
    for (const GameObjectPtr& piece : m_cPieces)
        pieces.push_back(piece.get());
    return pieces;
}

} // namespace bc

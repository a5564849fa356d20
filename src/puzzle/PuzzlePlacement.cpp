/*
 * Turns pointer input into board actions: picking up, carrying and dropping movable pieces,
 * placing a new piece with a piece tool, and asking about pieces with the medical book.
 * UpdateGameObject first updates the remembered hovered cell, then takes the first branch whose
 * carrying, placing and action words match. DropCarriedPiece snaps a piece to that cell's top left
 * corner and clears both modes. PlaceNewPiece creates the piece, drops it and only then records
 * its snapped position.
 */
#include "puzzle/PuzzleObject.h"

#include "shell/DataReport.h"
#include "shell/Strings.h"

#include <algorithm>
#include <limits>

namespace bc {
namespace {

// Pointer coordinates are clamped into the 16-bit position range, so an x of 40000 becomes 32767.
std::int16_t Saturate16(int value)
{
    return static_cast<std::int16_t>(std::clamp<int>(value, INT16_MIN, INT16_MAX));
}

} // namespace

void PuzzleObject::UpdateGameObject(int x, int y, const std::string& action)
{
    FindHoveredCell(x, y);
    const bool over = ContainsNoCase(action, "mouseover");
    const bool click = ContainsNoCase(action, "mouseclick");
    // The branch order matters: a carried piece only follows a hover, and a click while placing
    // never picks a piece up.
    if (m_bCarrying && over) {
        if (m_ptrCarriedPiece) {
            m_ptrCarriedPiece->xpos(Saturate16(x));
            m_ptrCarriedPiece->ypos(Saturate16(y));
        }
    } else if (!m_bCarrying && !m_bPlacing && click && ContainsNoCase(action, "medicalbook")) {
        ExplainPiecesAt(x, y);
    } else if (!m_bCarrying && over && !ContainsNoCase(action, "medicalbook") && !ContainsNoCase(action, "hand")) {
        // Any other cursor is a piece tool: the next click places its piece.
        m_bPlacing = true;
    } else if (!m_bCarrying && !m_bPlacing && click) {
        // Of movable pieces lying on each other, the last one in the list is taken.
        for (const GameObjectPtr& piece : m_cPieces) {
            const PuzzlePieceMemento* record = piece->PuzzlePieceInfo();
            if (record && record->m_bMovable && piece->AreWeOnTheObject(x, y)) {
                m_bCarrying = true;
                m_ptrCarriedPiece = piece;
            }
        }
    } else if (m_bPlacing && click) {
        PlaceNewPiece(action);
    } else if (m_bCarrying && click) {
        DropCarriedPiece();
        m_bCarrying = false;
    } else {
        GameObject::UpdateGameObject(x, y, action);
    }
}

void PuzzleObject::ExplainPiecesAt(int x, int y)
{
    // The messages may come back to the board; walk a copy of the list.
    for (const GameObjectPtr& piece : std::vector<GameObjectPtr>(m_cPieces)) {
        if (!piece->AreWeOnTheObject(x, y))
            continue;
        bool isValid = false;
        // One pair of messages goes out for each piece under the point, so stacked pieces each get
        // asked about.
        GameObject::HandleMessage("cursor_hand", nullptr, false, isValid);
        GameObject::HandleMessage("toobj_doctor_runstate_info" + piece->ObjectType(), nullptr, false, isValid);
    }
}

void PuzzleObject::PlaceNewPiece(const std::string& action)
{
    // The piece type is what remains of the action once "mouseclick" and "cursor" are removed.
    const std::string type = SF_remove(SF_remove(action, "mouseclick"), "cursor");
    GameObjectPtr piece = CreatePiece(type);
    if (!piece) {
        ReportDataProblem(ObjectName(), 0, "more than " + std::to_string(std::numeric_limits<std::int16_t>::max())
            + " pieces on one board; no piece placed");
        return;
    }
    piece->Visible(true);
    piece->TurnOn();
    m_cPieces.push_back(piece);
    m_ptrCarriedPiece = piece;
    // With no cell remembered the drop does nothing: the piece keeps its created position and
    // stays the carried piece.
    DropCarriedPiece();
    // The record must follow the drop, so that it takes the snapped position.
    CreatePlacedPieceRecord(*piece);
    m_bPlacing = false;
    bool isValid = false;
    GameObject::HandleMessage("removeobj_currenttool", nullptr, false, isValid);
}

void PuzzleObject::FindHoveredCell(int x, int y)
{
    // When cells overlap, the last one containing the point wins.
    for (std::size_t i = 0; i < m_cCells.size(); ++i)
        if (m_cCells[i].AreWeInRegion(x, y))
            m_nHoveredCell = static_cast<int>(i);
}

void PuzzleObject::DropCarriedPiece()
{
    const Region* cell = HoveredCell();
    if (!cell)
        return;
    m_bCarrying = false;
    m_bPlacing = false;
    if (m_ptrCarriedPiece) {
        m_ptrCarriedPiece->xpos(cell->X1);
        m_ptrCarriedPiece->ypos(cell->Y1);
    }
    m_ptrCarriedPiece.reset();
}

void PuzzleObject::CreatePlacedPieceRecord(GameObject& piece)
{
    PuzzlePieceMemento record;
    record.m_strName = piece.ObjectName();
    record.m_bMovable = true;
    record.m_nXPos = piece.xpos();
    record.m_nYPos = piece.ypos();
    // A placed piece keeps pixels in its grid fields; reset moves travellers only, so nothing reads them.
    record.m_nGridPosX = piece.xpos();
    record.m_nGridPosY = piece.ypos();
    record.m_bVisible = true;
    m_cSnapshots.push_back(record);
    piece.PuzzlePieceInfo(record);
}

} // namespace bc

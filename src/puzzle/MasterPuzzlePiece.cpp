/*
 * Formats the piece's puzzle record as name=value pairs, each led by a space, or returns nothing
 * when the piece has no record.
 */
#include "puzzle/MasterPuzzlePiece.h"

namespace bc {
namespace {

std::string ValueOrDash(const std::string& value)
{
    // A dash keeps an empty value visible between the separating spaces.
    return value.empty() ? "-" : value;
}

} // namespace

std::string MasterPuzzlePiece::DumpFields() const
{
    const PuzzlePieceMemento* record = PuzzlePieceInfo();
    if (!record)
        return {};
    std::string layers;
    for (const auto& entry : record->m_ptrLayers) {
        // Layer names are joined by commas, with none at either end.
        if (!layers.empty())
            layers += ',';
        layers += entry.item.m_strName;
    }
    return " vx=" + std::to_string(record->m_nVelocityX) + " vy=" + std::to_string(record->m_nVelocityY)
        + " movable=" + (record->m_bMovable ? "1" : "0") + " gx=" + std::to_string(record->m_nGridPosX)
        + " gy=" + std::to_string(record->m_nGridPosY) + " pstate=" + ValueOrDash(record->m_strState)
        + " layers=" + ValueOrDash(layers) + " subtype=" + ValueOrDash(record->m_strSubType);
}

} // namespace bc

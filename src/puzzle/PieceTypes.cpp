/*
 * Checks a type name against one row of the piece type table, whole or in part.
 */
#include "puzzle/PieceTypes.h"

#include "shell/Strings.h"

namespace bc {

bool IsPieceOfType(const PieceType& row, std::string_view typeName)
{
    return row.match == PieceMatch::Is ? EqualsNoCase(typeName, row.word) : ContainsNoCase(typeName, row.word);
}

} // namespace bc

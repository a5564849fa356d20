#pragma once

#include <string_view>

// The piece types that a puzzle board's rules know (PuzzleObject's tick). A
// type name is compared without regard to case, with the whole name or as a
// part of it: "icematter" is matter, "germsfilter" a filter of the layer
// "germs". Every other type name makes a piece that does nothing.
namespace bc {

enum class PieceMatch { Is, Contains };

struct PieceType {
    std::string_view word;
    PieceMatch match;
};

inline constexpr PieceType kPieceTypes[] = {
    { "matter", PieceMatch::Contains },
    { "light", PieceMatch::Contains },
    { "lpipe", PieceMatch::Is },
    { "reverselpipe", PieceMatch::Is },
    { "spipe", PieceMatch::Is },
    { "leftmirror", PieceMatch::Is },
    { "rightmirror", PieceMatch::Is },
    { "solidtoliquidpipe", PieceMatch::Is },
    { "liquidtogaspipe", PieceMatch::Is },
    { "gastoliquidpipe", PieceMatch::Is },
    { "liquidtosolidpipe", PieceMatch::Is },
    { "solidobstacle", PieceMatch::Is },
    { "solidliquidobstacle", PieceMatch::Is },
    { "allobstacle", PieceMatch::Is },
    { "obstacle", PieceMatch::Is },
    { "obstaclerock", PieceMatch::Is },
    { "BlueBlocker", PieceMatch::Is },
    { "YellowBlocker", PieceMatch::Is },
    { "RedBlocker", PieceMatch::Is },
    { "AllBlocker", PieceMatch::Is },
    { "goal", PieceMatch::Is },
    { "filter", PieceMatch::Contains },
    { "factory", PieceMatch::Contains },
};

// The row for a piece type, found while compiling, so that the rules cannot
// name a type the table lacks.
consteval const PieceType& PieceTypeNamed(std::string_view word)
{
    for (const PieceType& row : kPieceTypes)
        if (row.word == word)
            return row;
    throw "the piece type is missing from kPieceTypes";
}

// True when a piece's type name is of the row's type.
bool IsPieceOfType(const PieceType& row, std::string_view typeName);

} // namespace bc

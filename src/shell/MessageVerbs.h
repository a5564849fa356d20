#pragma once

#include <cstddef>
#include <string_view>

// Message verbs as tables. Each receiver of messages lists the verbs it takes
// in the order it tries them, and tests a message against the rows of its own
// table, so the table is always what the receiver understands: the reference
// for authors is checked against these tables.
namespace bc {

// Where a verb is looked for in a message, letter case ignored: in its first
// piece (the text before the first "_") or in the whole message, as the whole
// of it or anywhere in it.
enum class VerbMatch { FirstPieceIs, FirstPieceContains, MessageIs, MessageContains };

struct MessageVerb {
    std::string_view word;
    VerbMatch match;
};

// True when the message has the verb where its row says. firstPiece is the
// message's first piece as the receiver split it.
bool VerbMatches(const MessageVerb& verb, std::string_view message, std::string_view firstPiece);

// The row of a table for a verb. Evaluated while compiling, so that a receiver
// cannot test a verb its table lacks.
template <std::size_t N>
consteval const MessageVerb& VerbRow(const MessageVerb (&table)[N], std::string_view word)
{
    for (const MessageVerb& row : table)
        if (row.word == word)
            return row;
    throw "the verb is missing from the receiver's table";
}

// How the reference names a match: "first piece is", "first piece contains",
// "message is", "message contains".
std::string_view VerbMatchName(VerbMatch match);

} // namespace bc

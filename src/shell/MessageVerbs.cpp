/*
 * Tests a message against one row of a receiver's verb table and names a match kind for the
 * authors' reference; both switch over the four VerbMatch kinds.
 */
#include "shell/MessageVerbs.h"

#include "shell/Strings.h"

namespace bc {

bool VerbMatches(const MessageVerb& verb, std::string_view message, std::string_view firstPiece)
{
    // The two first-piece kinds look only at the piece the caller passed; the message kinds look
    // at the whole message. A value outside the four kinds matches nothing.
    switch (verb.match) {
    case VerbMatch::FirstPieceIs:
        return EqualsNoCase(firstPiece, verb.word);
    case VerbMatch::FirstPieceContains:
        return ContainsNoCase(firstPiece, verb.word);
    case VerbMatch::MessageIs:
        return EqualsNoCase(message, verb.word);
    case VerbMatch::MessageContains:
        return ContainsNoCase(message, verb.word);
    }
    return false;
}

std::string_view VerbMatchName(VerbMatch match)
{
    switch (match) {
    case VerbMatch::FirstPieceIs:
        return "first piece is";
    case VerbMatch::FirstPieceContains:
        return "first piece contains";
    case VerbMatch::MessageIs:
        return "message is";
    case VerbMatch::MessageContains:
        return "message contains";
    }
    // Reached only for a value outside the four kinds; the name is then empty.
    return {};
}

} // namespace bc

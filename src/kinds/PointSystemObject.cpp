/*
 * Keeps named 16-bit counters changed by messages. HandleMessage splits the message at "_" and
 * matches the first piece against the point-system verbs. It then either adds a class at zero or
 * passes the pieces to ChangePoints with sign +1 or -1. Bad pieces are reported and skipped, and
 * unmatched messages go to the plain object.
 */
#include "kinds/PointSystemObject.h"

#include "kinds/KindVerbs.h"
#include "scene/SceneReport.h"
#include "shell/Numbers.h"
#include "shell/Strings.h"

#include <algorithm>

namespace bc {

void PointSystemObject::HandleMessage(const std::string& message, GameObject* sender, bool verifyMode, bool& isValid)
{
    const std::vector<std::string> pieces = SplitNonEmpty(message, "_");
    const std::string verb = pieces.empty() ? std::string() : pieces[0];
    auto takes = [&](const MessageVerb& row) { return VerbMatches(row, message, verb); };
    if (takes(VerbRow(kPointSystemVerbs, "addclass"))) {
        // A class that exists already keeps its points: the collection refuses a second record.
        if (pieces.size() >= 2)
            m_cPointItems.Add(PointItem { pieces[1], 0 }, pieces[1]);
        else
            ReportSceneProblem(*this, "message '" + message + "' names no class; ignored");
    } else if (takes(VerbRow(kPointSystemVerbs, "addpoints"))) {
        ChangePoints(pieces, 1, message);
    } else if (takes(VerbRow(kPointSystemVerbs, "removepoints"))) {
        ChangePoints(pieces, -1, message);
    } else {
        ObjectKind::HandleMessage(message, sender, verifyMode, isValid);
    }
}

void PointSystemObject::ChangePoints(const std::vector<std::string>& pieces, int sign, const std::string& message)
{
    // Pieces after the verb are read as (class, number) pairs, and an odd last piece is ignored.
    // For example, "addpoints_red_5_blue" gives [addpoints, red, 5, blue], so only red gets 5.
    for (std::size_t i = 1; i + 1 < pieces.size(); i += 2) {
        const std::string& className = pieces[i];
        std::optional<std::int16_t> points = ParseInt16(pieces[i + 1]);
        if (!points) {
            ReportSceneProblem(*this, "message '" + message + "': '" + pieces[i + 1] + "' is not a number; pair skipped");
            continue;
        }
        // Held as int so the sum below cannot wrap before the clamp: 32760 plus 10 becomes 32767,
        // not a negative number.
        const int change = sign * *points;
        bool found = false;
        // Every counter whose name equals the class, ignoring case, is changed.
        for (auto& entry : m_cPointItems) {
            if (!EqualsNoCase(entry.item.m_strPointClassName, className))
                continue;
            // Counters are 16-bit: they stop at the ends rather than wrap.
            entry.item.m_nPoints = static_cast<std::int16_t>(
                std::clamp(entry.item.m_nPoints + change, int { INT16_MIN }, int { INT16_MAX }));
            found = true;
        }
        // An unknown class is created holding the change itself. The clamp matters only when
        // removing -32768, whose change of 32768 is stored as 32767.
        if (!found)
            m_cPointItems.Add(
                PointItem { className, static_cast<std::int16_t>(std::clamp(change, int { INT16_MIN }, int { INT16_MAX })) },
                className);
    }
}

} // namespace bc

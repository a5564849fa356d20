/*
 * Lays out a scrolling menu: LoadObject reads the fifth data-file line, ApplyLayoutLine turns its
 * words into origin, direction and page size, and TurnOn fills in the default page size before the
 * first layout. Scroll messages move m_nFirstShown by one and lay the children out again.
 * LayOutItems walks the children in their stored order, treating every child not of type "tool" as
 * an arrow and every tool as a page entry, so the child order decides which arrow stands first.
 */
#include "kinds/ScrollMenu.h"

#include "kinds/KindVerbs.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/Numbers.h"
#include "shell/Strings.h"

#include <algorithm>

namespace bc {
namespace {

// Used by TurnOn when no NumItems word set the page size, or it was set to 0.
constexpr int kDefaultPageSize = 3;
// Distance between neighbouring tools along the menu; it is also added once more before every
// arrow after the first.
constexpr int kToolSpacing = 85;
constexpr int kFirstToolOffset = 96;
constexpr int kArrowSpacing = 25;

// Clamps to the int16 range, so a position past it stays at the edge: 40000 gives 32767 instead of
// wrapping negative.
std::int16_t Saturate16(long long value)
{
    return static_cast<std::int16_t>(std::clamp<long long>(value, INT16_MIN, INT16_MAX));
}

} // namespace

void ScrollMenu::LoadObject(const std::string& objType, const std::string& objName, const std::string& dataFileName,
    std::int16_t depth, const std::shared_ptr<MessageReceiver>& parent, std::int16_t& width, std::int16_t& height,
    const std::string& children, const std::string& preferences, std::int32_t drawingSurface)
{
    ObjectKind::LoadObject(objType, objName, dataFileName, depth, parent, width, height, children, preferences,
        drawingSurface);
    // A missing data file was already reported by the load above.
    if (!FileExists(dataFileName))
        return;
    auto file = OpenGameFile(dataFileName, FileMode::Read, false);
    if (!file)
        return;
    std::string line;
    for (int i = 0; i < 5; ++i) {
        if (file->AtEnd()) {
            ReportDataProblem(dataFileName, i + 1, "scroll menu data file has no layout line (line 5); defaults used");
            return;
        }
        line = file->ReadLine();
    }
    ApplyLayoutLine(line, dataFileName, 5);
}

void ScrollMenu::ApplyLayoutLine(const std::string& line, const std::string& file, int lineNumber)
{
    for (const std::string& word : SplitNonEmpty(line, " ")) {
        std::vector<std::string> pieces = SplitNonEmpty(word, "_");
        const std::string value = pieces.size() >= 2 ? pieces[1] : std::string();
        // A word whose value does not read as a 16-bit integer leaves its field unchanged.
        auto number = [&](std::int16_t& field) {
            if (std::optional<std::int16_t> parsed = ReadInt16Field(value, file, lineNumber))
                field = *parsed;
        };
        // Matches are case-insensitive substrings tried in this order, so "startx_120" sets the x
        // origin to 120, and any horizontal value but "on" makes the menu vertical.
        if (ContainsNoCase(word, "startx"))
            number(m_nOriginX);
        else if (ContainsNoCase(word, "starty"))
            number(m_nOriginY);
        else if (ContainsNoCase(word, "horizontal"))
            m_bHorizontal = EqualsNoCase(value, "on");
        else if (ContainsNoCase(word, "NumItems"))
            number(m_nPageSize);
    }
}

void ScrollMenu::TurnOn()
{
    ObjectKind::TurnOn();
    if (m_nPageSize == 0)
        m_nPageSize = kDefaultPageSize;
    LayOutItems();
}

void ScrollMenu::HandleMessage(const std::string& message, GameObject* sender, bool verifyMode, bool& isValid)
{
    const std::string firstPiece = SF_splitLeft(message, "_");
    // With 2 arrows, 5 tools and a page of 3 the count is 7, so the first shown tool can rise to
    // 5, where no tool is left to show.
    if (VerbMatches(VerbRow(kScrollMenuVerbs, "scrollforward"), message, firstPiece)) {
        // Arrows count too, so the last pages may show fewer tools, or none.
        if (static_cast<long long>(m_cChildren.Count()) >= static_cast<long long>(m_nFirstShown) + m_nPageSize
            && m_nFirstShown < INT16_MAX)
            ++m_nFirstShown;
        LayOutItems();
    } else if (VerbMatches(VerbRow(kScrollMenuVerbs, "scrollbackward"), message, firstPiece)) {
        if (m_nFirstShown > 0)
            --m_nFirstShown;
        LayOutItems();
    } else {
        ObjectKind::HandleMessage(message, sender, verifyMode, isValid);
    }
}

void ScrollMenu::LayOutItems()
{
    int toolsPlaced = 0;
    // Counts only tools; arrows never use up the skip.
    int toolsToSkip = m_nFirstShown;
    int othersPlaced = 0;
    // Along the menu's direction, and across it.
    auto place = [&](GameObject& child, long long along) {
        if (m_bHorizontal) {
            child.xpos(Saturate16(along));
            child.ypos(m_nOriginY);
        } else {
            child.xpos(m_nOriginX);
            child.ypos(Saturate16(along));
        }
        // Placing a child shows it again, undoing a hide from an earlier page.
        child.Visible(true);
    };
    const long long origin = m_bHorizontal ? m_nOriginX : m_nOriginY;
    for (const GameObjectPtr& child : m_cChildren.Snapshot()) {
        // With origin 0 and a page of 3 the tools sit at 96, 181 and 266, the first arrow at 0,
        // the second at 255 + 25 + 85 = 365, and each later arrow 25 further on.
        if (!EqualsNoCase(child->ObjectType(), "tool")) {
            // The first arrow stands before the tools, every later one after the page.
            place(*child, othersPlaced == 0
                    ? origin
                    : origin + static_cast<long long>(m_nPageSize) * kToolSpacing + othersPlaced * kArrowSpacing
                        + kToolSpacing);
            ++othersPlaced;
        } else if (toolsToSkip > 0) {
            child->Visible(false);
            --toolsToSkip;
        } else if (toolsPlaced < m_nPageSize) {
            place(*child, origin + static_cast<long long>(toolsPlaced) * kToolSpacing + kFirstToolOffset);
            ++toolsPlaced;
        } else {
            child->Visible(false);
        }
    }
}

} // namespace bc

/*
 * Screens that can lay out a tool bar, add a hot spot named in their data file and answer tool
 * messages. Loading marks an object named "tools" for layout. From then on, turning on, adding and
 * removing children each rerun LayOutToolBar, which places tools and scroll arrows on one row from
 * a child snapshot and m_nToolOffset. HandleMessage moves that offset, answers "addchild?"
 * questions, removes tools and adds global objects as children. It passes tool and sub-game
 * messages to the parent.
 */
#include "kinds/ScreenObject.h"

#include "kinds/KindVerbs.h"
#include "scene/GlobalRegistries.h"
#include "scene/ObjectVerbs.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/Strings.h"

namespace bc {
namespace {

// The tool bar row: tools from x 60 every 85 pixels, six in view when it scrolls.
constexpr std::int16_t kToolBarY = 500;
constexpr int kFirstToolX = 60;
constexpr int kToolSpacing = 85;
constexpr int kToolsInView = 6;
// With this many children the tool bar scrolls: its other children are the
// arrows, the first at x 15 and the others from x 620 every 50 pixels.
constexpr std::size_t kScrollingChildren = 9;
constexpr int kFirstArrowX = 15;
constexpr int kArrowBaseX = 570;
constexpr int kArrowSpacing = 50;
// The tool bar takes no tool beyond this many children.
constexpr std::size_t kMaxToolBarChildren = 11;

bool IsTool(const GameObject& object)
{
    return EqualsNoCase(object.ObjectType(), "tool");
}

void Place(GameObject& object, int x)
{
    object.xpos(static_cast<std::int16_t>(x));
    object.ypos(kToolBarY);
    object.Visible(true);
}

} // namespace

void ScreenObject::LoadObject(const std::string& objType, const std::string& objName, const std::string& dataFileName,
    std::int16_t depth, const std::shared_ptr<MessageReceiver>& parent, std::int16_t& width, std::int16_t& height,
    const std::string& children, const std::string& preferences, std::int32_t drawingSurface)
{
    AddRandomHotSpot(dataFileName);
    GameObject::LoadObject(objType, objName, dataFileName, depth, parent, width, height, children, preferences,
        drawingSurface);
    // Only an object named "tools", in any case, lays its children out as a tool bar; other
    // screens leave them where they are.
    m_bToolBarLayout = EqualsNoCase(ObjectName(), "tools");
}

void ScreenObject::AddRandomHotSpot(const std::string& dataFileName)
{
    // A missing data file is reported once, by the plain object's own reading.
    if (!FileExists(dataFileName))
        return;
    auto file = OpenGameFile(dataFileName, FileMode::Read, false);
    if (!file)
        return;
    for (int line = 1; line < 5; ++line)
        file->ReadLine();
    if (file->AtEnd())
        return;
    const std::string line = Trim(file->ReadLine());
    if (!ContainsNoCase(line, "randomhotspot"))
        return;
    // The line names hot spots after the keyword; the second one is always the one shown.
    const std::vector<std::string> fields = SplitNonEmpty(line, "_");
    if (fields.size() < 3) {
        ReportDataProblem(dataFileName, 5, "\"randomhotspot\" needs two hot spot names; none added");
        return;
    }
    // With "randomhotspot_a_b", the fields are [randomhotspot, a, b], so b is added, keyed by its
    // own object name.
    const std::string& name = fields[2];
    if (GameObjectPtr hotSpot = GetGlobalObject(name))
        m_cChildren.Add(hotSpot, hotSpot->ObjectName());
    else
        ReportDataProblem(dataFileName, 5, "no global object '" + name + "'; no hot spot added");
}

void ScreenObject::TurnOn()
{
    GameObject::TurnOn();
    LayOutToolBar();
}

void ScreenObject::AddChildObject(const GameObjectPtr& newObject)
{
    GameObject::AddChildObject(newObject);
    LayOutToolBar();
}

void ScreenObject::RemoveChild(const std::string& name)
{
    GameObject::RemoveChild(name);
    LayOutToolBar();
}

void ScreenObject::LayOutToolBar()
{
    if (!m_bToolBarLayout)
        return;
    const std::vector<GameObjectPtr> children = m_cChildren.Snapshot();
    int toolsPlaced = 0;
    // Below nine children nothing scrolls: each tool is shown in child order at x 60, 145, 230 and
    // so on, and every other child is hidden.
    if (children.size() < kScrollingChildren) {
        for (const GameObjectPtr& child : children) {
            if (IsTool(*child))
                Place(*child, kFirstToolX + kToolSpacing * toolsPlaced++);
            else
                child->Visible(false);
        }
        return;
    }
    int arrowsPlaced = 0;
    int toolIndex = 0;
    for (const GameObjectPtr& child : children) {
        if (!IsTool(*child)) {
            // Non-tools become arrows: the first at x 15, the second at 570 + 50 = 620 and the
            // third at 670.
            Place(*child, arrowsPlaced == 0 ? kFirstArrowX : kArrowBaseX + kArrowSpacing * arrowsPlaced);
            ++arrowsPlaced;
            continue;
        }
        // Tools are numbered in child order and shifted by the offset. With offset 2, tool 2 sits
        // at x 60 and tool 7 at 60 + 85 x 5 = 485, while tools 0, 1 and 8 onward are hidden.
        const int inView = toolIndex++ - m_nToolOffset;
        if (inView >= 0 && inView < kToolsInView)
            Place(*child, kFirstToolX + kToolSpacing * inView);
        else
            child->Visible(false);
    }
}

void ScreenObject::RemoveTools(std::initializer_list<const char*> keep)
{
    // Iterates a snapshot because each RemoveChild changes m_cChildren and lays the bar out again.
    for (const GameObjectPtr& child : m_cChildren.Snapshot()) {
        if (!IsTool(*child))
            continue;
        bool kept = false;
        for (const char* name : keep)
            kept = kept || EqualsNoCase(child->ObjectName(), name);
        if (!kept)
            RemoveChild(child->ObjectName());
    }
}

std::string ScreenObject::AnswerAddChildQuestion(const std::string& message) const
{
    const std::vector<std::string> fields = SplitNonEmpty(message, "_");
    const std::string tool = fields.size() > 1 ? fields[1] : std::string();
    // A child whose name, after SF_remove of "tool" and then "cursor", equals the asked tool
    // (ignoring case) counts as already held.
    for (const auto& entry : m_cChildren)
        if (EqualsNoCase(SF_remove(SF_remove(entry.item->ObjectName(), "tool"), "cursor"), tool))
            return "tool_alreadyhavetool";
    // The count includes arrows and other non-tools; twelve or more children give tool_toomany.
    if (m_cChildren.Count() > kMaxToolBarChildren)
        return "tool_toomany";
    return "tool_yes_" + tool;
}

void ScreenObject::HandleMessage(const std::string& message, GameObject* child, bool verifyMode, bool& isValid)
{
    const bool isToolBar = EqualsNoCase(ObjectName(), "tools");
    const std::size_t count = m_cChildren.Count();
    const std::string firstPiece = SF_splitLeft(message, "_");
    auto takes = [&](const MessageVerb& row) { return VerbMatches(row, message, firstPiece); };
    // A message that names a tool but is meant for an object: removed, its script run, or passed on to it.
    const bool forAnObject = ContainsNoCase(message, ObjectVerb("removeobj").word)
        || ContainsNoCase(message, ObjectVerb("runscript").word) || ContainsNoCase(message, ObjectVerb("toobj").word);

    // Branches are tried in order. "addchild?" is checked before "addchild", since any message
    // containing the first also contains the second; off the tool bar, the question falls to the
    // plain "addchild" branch.
    if (takes(VerbRow(kScreenVerbs, "addglobalobj"))) {
        GameObject::HandleMessage(message, child, verifyMode, isValid);
        // Scroll so that the tool just added is in view.
        if (m_bToolBarLayout && m_cChildren.Count() > 7) {
            // Set from the count, not stepped: with 10 children the offset becomes 2.
            m_nToolOffset = static_cast<std::int16_t>(m_cChildren.Count() - 8);
            LayOutToolBar();
        }
    } else if (takes(VerbRow(kScreenVerbs, "inctoolcounter"))) {
        // The count includes arrows: with 10 children, offset 4 steps to 5, but offset 5 stays
        // because 10 < 11.
        if (static_cast<int>(count) >= m_nToolOffset + kToolsInView)
            ++m_nToolOffset;
        LayOutToolBar();
    } else if (takes(VerbRow(kScreenVerbs, "dectoolcounter"))) {
        if (m_nToolOffset > 0)
            --m_nToolOffset;
        LayOutToolBar();
    } else if ((takes(VerbRow(kScreenVerbs, "tool")) && !forAnObject) || takes(VerbRow(kScreenVerbs, "subgame"))) {
        // Tools and sub-games are the game logic layer's business.
        GameObject::NotifyParent(message, verifyMode, isValid);
    } else if (isToolBar && takes(VerbRow(kScreenVerbs, "removeallchildren"))) {
        // Every tool except "handtool" goes; arrows and other non-tools stay.
        RemoveTools({ "handtool" });
    } else if (isToolBar && takes(VerbRow(kScreenVerbs, "removechildren"))) {
        RemoveTools({ "handtool", "medicalbooktool" });
    } else if (isToolBar && takes(VerbRow(kScreenVerbs, "addchild?"))) {
        // A question with no tool name gets no answer.
        if (SplitNonEmpty(message, "_").size() > 1)
            GameObject::NotifyParent(AnswerAddChildQuestion(message), verifyMode, isValid);
    } else if (takes(VerbRow(kScreenVerbs, "addchild"))) {
        const std::vector<std::string> fields = SplitNonEmpty(message, "_");
        // An "addchild" with no name, or naming no global object, changes nothing.
        if (fields.size() < 2)
            return;
        if (GameObjectPtr global = GetGlobalObject(fields[1])) {
            global->Parent(weak_from_this().lock());
            // The plain object's own adding: the tool bar is not laid out again.
            GameObject::AddChildObject(global);
        }
    } else {
        GameObject::HandleMessage(message, child, verifyMode, isValid);
    }
}

} // namespace bc

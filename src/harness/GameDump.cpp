/*
 * Turns the game logic layer and its screens into the text dump. DumpGame copies the global layer
 * into a GameView through ViewOf and adds the pointer. It then hands the view to WriteGameDump,
 * which writes the layer line and then the current, tools and cursors screens as indented trees.
 * WriteObject writes one line per object, then recurses through its children and then its extra
 * dump objects. Empty strings print as "-".
 */
#include "harness/GameDump.h"

#include "logic/GameLogicLayer.h"
#include "scene/GameObject.h"

#include <sstream>

namespace bc {
namespace {

// Trees are finite, but a dump must never run away on a damaged one.
constexpr int kMaxDumpDepth = 256;

std::string ValueOrDash(const std::string& value)
{
    return value.empty() ? "-" : value;
}

// A null object and an object with an empty name both print as "-".
std::string NameOf(const GameObject* object)
{
    return object ? ValueOrDash(object->ObjectName()) : "-";
}

void WriteObject(std::ostream& out, const GameObject& object, int depth)
{
    // Frame names are joined with commas, and a null frame adds an empty name, so frames a, null,
    // b give "a,,b"; a single null frame leaves the string empty, which then prints as "-".
    std::string frames;
    for (const auto& frame : object.CurrentFrames()) {
        if (!frames.empty())
            frames += ',';
        frames += frame ? frame->Name : std::string();
    }
    // The indent is two spaces per level, so depth 3 starts with six spaces; whatever DumpFields
    // returns is appended straight after the frames.
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << ValueOrDash(object.ObjectName())
        << " type=" << ValueOrDash(object.ObjectType()) << " state=" << ValueOrDash(object.CurrentState())
        << " x=" << object.xpos() << " y=" << object.ypos() << " w=" << object.width() << " h=" << object.height()
        << " visible=" << (object.Visible() ? 1 : 0) << " on=" << (object.ObjectOn() ? 1 : 0)
        << " anim=" << ValueOrDash(object.CurrentAnimation()) << " frames=" << ValueOrDash(frames)
        << object.DumpFields() << '\n';
    // The object at the depth limit is still written and only its subtree is cut, so no line
    // starts with more than 512 spaces.
    if (depth >= kMaxDumpDepth)
        return;
    for (const auto& entry : object.Children())
        if (entry.item)
            WriteObject(out, *entry.item, depth + 1);
    // Extra dump objects follow all the children at the same depth, and null entries in either
    // list are skipped.
    for (const GameObject* extra : object.DumpExtraObjects())
        if (extra)
            WriteObject(out, *extra, depth + 1);
}

void WriteTree(std::ostream& out, const char* heading, const GameObject* root)
{
    out << heading << '\n';
    // A missing screen leaves only its heading line.
    if (root)
        WriteObjectTree(out, *root);
}

} // namespace

GameView ViewOf(const GameLogicLayer& layer)
{
    GameView view;
    view.currentScreen = layer.CurrentScreen().get();
    view.previousScreen = layer.PreviousScreen().get();
    view.toolsScreen = layer.ToolsScreen().get();
    view.cursorsScreen = layer.CursorsScreen().get();
    view.toolsState = layer.ToolsState();
    view.cursorName = layer.CursorName();
    view.exitDialog = layer.ExitDialog();
    return view;
}

void WriteObjectTree(std::ostream& out, const GameObject& root)
{
    WriteObject(out, root, 0);
}

void WriteGameDump(std::ostream& out, const GameView* view)
{
    if (!view) {
        out << "layer -\n";
        return;
    }
    out << "layer screen=" << NameOf(view->currentScreen) << " previous=" << NameOf(view->previousScreen)
        << " tools=" << ValueOrDash(view->toolsState) << " cursor=" << ValueOrDash(view->cursorName)
        << " exitdialog=" << (view->exitDialog ? 1 : 0);
    // The pointer key appears only when the view carries a position.
    if (view->pointer)
        out << " pointer=" << view->pointer->x << ',' << view->pointer->y;
    out << '\n';
    WriteTree(out, "screen", view->currentScreen);
    WriteTree(out, "tools", view->toolsScreen);
    WriteTree(out, "cursors", view->cursorsScreen);
}

std::string DumpGame(std::optional<platform::PicturePoint> pointer)
{
    std::ostringstream out;
    if (g_ptrGameLogicLayer) {
        GameView view = ViewOf(*g_ptrGameLogicLayer);
        // The pointer is not part of the layer, so it is filled in after ViewOf.
        view.pointer = pointer;
        WriteGameDump(out, &view);
    } else {
        WriteGameDump(out, nullptr);
    }
    return out.str();
}

} // namespace bc

/*
 * Checks the text of the game dump. It starts with a layer line naming the screen, the previous
 * screen, the tools state, the cursor and the exit dialog. Then come the screen, tools and cursors
 * headings, each followed by its object tree, with every child level indented two more spaces. A
 * missing view gives a single line instead. ShownObject sets the protected fields the dump reads,
 * so a test can build a tree without loading a game.
 */
#include "harness/GameDump.h"

#include "scene/GameObject.h"

#include <gtest/gtest.h>

#include <sstream>

namespace bc {
namespace {

// A game object whose state, animation and shown frames a test can set.
class ShownObject : public GameObject {
public:
    ShownObject(const std::string& name, const std::string& type)
    {
        m_strName = name;
        m_strType = type;
    }
    // The new ObjState carries only the state name. The frames are named in the order given, and
    // the dump joins them with commas, as frames=f1,f2.
    void Show(const std::string& state, const std::string& animation, const std::vector<std::string>& frames)
    {
        m_ptrCurrObjState = std::make_shared<ObjState>(ObjState { state, {}, {}, {} });
        m_strCurrentAnimation = animation;
        m_cCurrentFrames.clear();
        for (const std::string& name : frames) {
            auto frame = std::make_shared<AnimationFrame>();
            frame->Name = name;
            m_cCurrentFrames.push_back(frame);
        }
    }
    // The fields are 16-bit, so the ints are narrowed; every value used here, including y=-4,
    // fits.
    void Place(int x, int y, int w, int h)
    {
        m_nX = static_cast<std::int16_t>(x);
        m_nY = static_cast<std::int16_t>(y);
        m_nWidth = static_cast<std::int16_t>(w);
        m_nHeight = static_cast<std::int16_t>(h);
    }
};

std::shared_ptr<ShownObject> Make(const std::string& name, const std::string& type)
{
    return std::make_shared<ShownObject>(name, type);
}

TEST(GameDump, LayerLineThenEachTreeUnderItsHeading)
{
    auto hall = Make("hall", "screen");
    hall->Show("default", "idle", { "back" });
    hall->Place(0, 0, 800, 600);
    hall->ObjectOn(true);
    auto door = Make("door", "button");
    door->Show("closed", "shut", { "f1", "f2" });
    door->Place(120, -4, 64, 128);
    door->ObjectOn(true);
    // The knob is never shown, so its state, anim and frames print as "-", and so does its empty
    // type; being hidden gives visible=0.
    auto knob = Make("knob", "");
    knob->Place(3, 5, 8, 8);
    knob->Visible(false);
    door->Children().Add(knob, "knob");
    hall->Children().Add(door, "door");
    // The lamp is never turned on, so it prints on=0 yet visible=1.
    auto lamp = Make("lamp", "plain");
    hall->Children().Add(lamp, "lamp");

    auto cursors = Make("cursors", "screen");
    auto hand = Make("handcursor", "cursor");
    hand->Show("hand", "point", { "h" });
    hand->Place(400, 300, 32, 32);
    cursors->Children().Add(hand, "handcursor");

    // The previous screen is left unset and prints "-". No tools screen is given, so the tools
    // heading has no tree under it.
    GameView view;
    view.currentScreen = hall.get();
    view.cursorsScreen = cursors.get();
    view.toolsState = "off";
    view.cursorName = "hand";
    view.exitDialog = true;

    std::ostringstream out;
    WriteGameDump(out, &view);
    EXPECT_EQ(out.str(),
        "layer screen=hall previous=- tools=off cursor=hand exitdialog=1\n"
        "screen\n"
        "hall type=screen state=default x=0 y=0 w=800 h=600 visible=1 on=1 anim=idle frames=back\n"
        "  door type=button state=closed x=120 y=-4 w=64 h=128 visible=1 on=1 anim=shut frames=f1,f2\n"
        "    knob type=- state=- x=3 y=5 w=8 h=8 visible=0 on=0 anim=- frames=-\n"
        "  lamp type=plain state=- x=0 y=0 w=0 h=0 visible=1 on=0 anim=- frames=-\n"
        "tools\n"
        "cursors\n"
        "cursors type=screen state=- x=0 y=0 w=0 h=0 visible=1 on=0 anim=- frames=-\n"
        "  handcursor type=cursor state=hand x=400 y=300 w=32 h=32 visible=1 on=0 anim=point frames=h\n");
}

TEST(GameDump, WithoutALayer)
{
    std::ostringstream out;
    // With no view, only the layer line is written, and its fields are replaced by a single "-".
    WriteGameDump(out, nullptr);
    EXPECT_EQ(out.str(), "layer -\n");
}

} // namespace
} // namespace bc

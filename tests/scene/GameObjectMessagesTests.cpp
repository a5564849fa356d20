/*
 * Tests GameObject::HandleMessage: how underscore-separated message verbs act on the object, reach
 * its children by name or type, reach global objects, and pass up through the root to its parent,
 * which records what arrives. MessagesTest builds the tree anew for each case and clears the
 * recording first; PictureMessagesTest builds objects over a generated bitmap to check the verbs
 * that write into a picture, the sharing of one decoded picture between objects, and the installed
 * canvas copy. Messages that cannot be carried out are reported through the fixture's Reported
 * check, and a chain of messages that never ends is cut off.
 */
#include "platform/pictures/BitmapFile.h"
#include "platform/pictures/Surface.h"
#include "scene/CanvasHook.h"
#include "scene/GameObject.h"
#include "scene/GlobalRegistries.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

// The message verbs and routing, on the tree
//   root (hall) ── room (overlay) ── door (key)
//               ├─ button1 (button) ── ok (dialog)
//               └─ button2 (button) ── ok (dialog)
// with the global object doctor beside it; the root's parent records what reaches the top.
namespace bc {
namespace {

using test::ObjectFixture;
using Messages = std::vector<std::string>;

// Every object gets these states; "open" and "better1" are targets of state messages and
// "defaultroom" is the state the doctor reaches through the room.
const std::vector<test::StateFixture> kStates { { "default" }, { "open" }, { "better1" }, { "defaultroom" } };

class MessagesTest : public test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // The helper writes an object file with the shared states and the given child files and
        // returns its path, so children are written before their parents.
        auto write = [&](const std::string& type, const std::string& name, std::vector<std::string> children = {}) {
            ObjectFixture fixture;
            fixture.type = type;
            fixture.name = name;
            fixture.states = kStates;
            fixture.children = std::move(children);
            return test::WriteObject(folder, "\\Info\\" + name, fixture);
        };
        // The same ok file is listed as a child of both buttons, and each button's ok is checked
        // on its own below.
        const std::string ok = write("dialog", "ok");
        const std::string room = write("overlay", "room", { write("key", "door") });
        const std::string button1 = write("button", "button1", { ok });
        const std::string button2 = write("button", "button2", { ok });
        test::ObjectFixture root = test::ScreenFixture("root", { room, button1, button2 });
        root.states = kStates;
        rootPath = test::WriteObject(folder, "\\Info\\root", root);
        // The doctor lives in the global registry for the whole test, which is why each case
        // resets its state first.
        GameObjectPtr doctor = test::Build(write("doctor", "doctor"));
        g_cGlobalObjects->Add(doctor, "doctor");
    }

    GameObjectPtr BuildRoot()
    {
        // The recording receiver is the root's parent, so whatever the root passes up lands in
        // top->messages.
        GameObjectPtr root = test::Build(rootPath, top);
        root->TurnOn();
        return root;
    }

    // Find's result is dereferenced unchecked, so these helpers assume the named object is there.
    static GameObject& Child(GameObject& parent, const std::string& name) { return **parent.Children().Find(name); }
    static GameObject& Doctor() { return **g_cGlobalObjects->Find("doctor"); }

    void Send(GameObject& to, const std::string& message)
    {
        bool isValid = false;
        // isValid is only an output here and is never read.
        to.HandleMessage(message, nullptr, false, isValid);
    }

    std::string rootPath;
    std::shared_ptr<test::RecordingReceiver> top = std::make_shared<test::RecordingReceiver>();
};

TEST_F(MessagesTest, RoutingSummary)
{
    struct Case {
        const char* message;
        Messages up; // what reaches the game logic layer
        std::function<bool(GameObject& root)> holds;
        const char* before = nullptr; // a message that prepares the case
    };
    auto visible = [](const char* name) { return [=](GameObject& root) { return Child(root, name).Visible(); }; };
    auto hidden = [](const char* name) { return [=](GameObject& root) { return !Child(root, name).Visible(); }; };
    auto both = [](auto first, auto second) { return [=](GameObject& root) { return first(root) && second(root); }; };
    auto okOf = [](const char* button) { return [=](GameObject& root) { return Child(Child(root, button), "ok").Visible(); }; };
    auto always = [](GameObject&) { return true; };
    auto doctorIn = [](const char* state) { return [=](GameObject&) { return Doctor().CurrentState() == state; }; };

    // Verbs match whatever their case, as "SHOWOBJ_Room" shows; a message a child of the named
    // type cannot take, as with nobody, goes up whole, while "addglobalobj_nobody" leaves the
    // root's three children as they were and sends nothing up. "runstate_open" keeps default as
    // the state to return to, and "__" does nothing.
    const Case cases[] = {
        { "showobj_door", { "showobj_door" }, always }, // no child door here: up
        { "SHOWOBJ_Room", {}, visible("room"), "hideobj_room" },
        { "hideobj_room", { "hideobj_room" }, hidden("room") }, // hidden and still up
        { "hidetype_button", { "hidetype_button" }, both(hidden("button1"), hidden("button2")) },
        { "showtype_button", {}, both(visible("button1"), visible("button2")), "hidetype_button" },
        { "turnofftype_button", { "turnofftype_button" },
            [](GameObject& root) { return !Child(root, "button2").Visible() && !Child(root, "button2").ObjectOn(); } },
        { "turnontype_button", { "turnontype_button" },
            [](GameObject& root) { return Child(root, "button2").Visible() && Child(root, "button2").ObjectOn(); },
            "turnofftype_button" },
        // Each button hides its ok and passes the message on up, past the root.
        { "totype_button_hideobj_ok", { "hideobj_ok", "hideobj_ok" },
            [&](GameObject& root) { return !okOf("button1")(root) && !okOf("button2")(root); } },
        { "totype_nobody_hideobj_ok", { "totype_nobody_hideobj_ok" }, okOf("button1") },
        { "toobj_room_toobj_door_changestate_open", {},
            [](GameObject& root) { return Child(Child(root, "room"), "door").CurrentState() == "open"; } },
        { "toobj_nobody_runstate_a", {}, always }, // vanishes
        { "toobj_room_toobj_doctor_changestate_defaultroom", {}, doctorIn("defaultroom") },
        { "toobj_room_rundoctorstate", {}, doctorIn("defaultroom") },
        { "toscreen_kitchen", { "toscreen_kitchen" }, always },
        { "cs_kitchen", { "cs_kitchen" }, always },
        { "specialeffect_sparkle", {}, always },
        { "getcoords", {}, always },
        { "removeobj_room", {}, [](GameObject& root) { return !root.Children().Contains("room"); } },
        { "removeobj_nobody", { "removeobj_nobody" }, always },
        { "addglobalobj_doctor", {}, [](GameObject& root) { return root.Children().Contains("doctor"); } },
        { "addglobalobj_nobody", {}, [](GameObject& root) { return root.Children().Count() == 3; } },
        { "runstate_open", {},
            [](GameObject& root) { return root.CurrentState() == "open" && root.ReturnStates() == Messages { "default" }; } },
        { "changestate_open", {}, [](GameObject& root) { return root.CurrentState() == "open"; } },
        { "ProcessState_open", {}, [](GameObject& root) { return root.CurrentState() == "open"; } },
        { "incrementstate", {}, [](GameObject& root) { return root.CurrentState() == "better1"; } },
        { "useraction_poke", {},
            [](GameObject& root) { return Child(Child(root, "room"), "door").LastAction() == "poke"; } },
        { "frobnicate_x", { "frobnicate_x" }, always },
        { "__", {}, always },
    };
    // Each case gets a fresh tree, a doctor back in default, its preparing message, and an emptied
    // recording, so only the case's own message is measured.
    for (const Case& c : cases) {
        GameObjectPtr root = BuildRoot();
        Doctor().ProcessState("default");
        if (c.before)
            Send(*root, c.before);
        top->messages.clear();
        Send(*root, c.message);
        EXPECT_EQ(top->messages, c.up) << c.message;
        EXPECT_TRUE(c.holds(*root)) << c.message;
        // The tree is released before the next case builds another.
        root->Release(false);
    }
}

TEST_F(MessagesTest, MessagesMissingPiecesAreReportedAndDropped)
{
    GameObjectPtr root = BuildRoot();
    // Each message stops short of the argument its verb needs: none of them goes up, the state
    // stays default and the three children stay.
    for (const char* message : { "runstate", "toobj_room", "totype_button", "showobj", "changestate", "fillcolor_1_2",
             "useraction", "removeobj", "addglobalobj" })
        Send(*root, message);
    EXPECT_TRUE(top->messages.empty());
    EXPECT_EQ(root->CurrentState(), "default");
    EXPECT_EQ(root->Children().Count(), 3u);
    // Reports name the object and a number before the complaint.
    EXPECT_TRUE(Reported("scene object 'root':0: message 'runstate' lacks the pieces"));
    EXPECT_TRUE(Reported("message 'fillcolor_1_2' lacks the pieces"));
}

TEST_F(MessagesTest, NotifyChildReachesChildrenOfTheType)
{
    GameObjectPtr root = BuildRoot();
    // The type is matched whatever its case; room is an overlay, so only the two buttons change.
    root->NotifyChild("changestate_open", "BUTTON");
    EXPECT_EQ(Child(*root, "button1").CurrentState(), "open");
    EXPECT_EQ(Child(*root, "button2").CurrentState(), "open");
    EXPECT_EQ(Child(*root, "room").CurrentState(), "default");
}

class PictureMessagesTest : public test::SceneTest {
protected:
    // A 20 x 10 picture: red with a grey (transparent) top-left corner of 4 x 4;
    // one frame of 8 x 6 at (4, 2) that sizes the object.
    void WritePicture()
    {
        platform::Surface picture(20, 10);
        picture.BltColorFill(picture.Bounds(), platform::MakePixel(255, 0, 0));
        // The 4 x 4 corner is the grey that reads as transparent.
        picture.BltColorFill(platform::Rect { 0, 0, 4, 4 }, kTransparentGrey);
        folder.Write("Info/painted.bmp", platform::EncodeBitmap24(picture));
    }
    GameObjectPtr BuildPainted(const std::string& name = "painted")
    {
        // The file is written once and reused by later builds in the same test; the sharing test
        // below rewrites it itself.
        if (!FileExists(folder.Full("\\Info\\painted.bmp")))
            WritePicture();
        ObjectFixture fixture;
        fixture.name = name;
        fixture.picture = "\\Info\\painted.bmp";
        // Frame f takes its 8 x 6 pixels from (4, 2) of the picture, and that size is the object's
        // size.
        fixture.frames = { { "f", 4, 2, 8, 6, {} } };
        fixture.animations = { { "show", { "f" } } };
        fixture.states = { { "default", "show" } };
        GameObjectPtr object = test::Build(test::WriteObject(folder, "\\Info\\" + name, fixture));
        object->TurnOn();
        return object;
    }
    void Send(GameObject& to, const std::string& message)
    {
        bool isValid = false;
        to.HandleMessage(message, nullptr, false, isValid);
    }
};

TEST_F(PictureMessagesTest, FillColorFillsTheObjectsRectangle)
{
    GameObjectPtr painted = BuildPainted();
    Send(*painted, "fillcolor_0_0_255");
    // The fill covers the picture's top-left 8 x 6, the object's size: x from 0 to 7 and y from 0
    // to 5, so (7, 5) is the last pixel inside and (8, 5) the first outside.
    EXPECT_EQ(painted->PictureSurface()->GetPixel(7, 5), platform::MakePixel(0, 0, 255));
    EXPECT_EQ(painted->PictureSurface()->GetPixel(8, 5), platform::MakePixel(255, 0, 0)); // outside 8 x 6
    Send(*painted, "fillcolor_red_0_0");
    Send(*painted, "fillcolor_256_0_0");
    // Neither "red" nor 256 is accepted, so the corner filled blue by the first message stays
    // blue.
    EXPECT_EQ(painted->PictureSurface()->GetPixel(0, 0), platform::MakePixel(0, 0, 255));
    EXPECT_TRUE(Reported("colours must be numbers from 0 to 255"));
}

TEST_F(PictureMessagesTest, ChangeBitmapColorKeepsTheTransparentGrey)
{
    GameObjectPtr painted = BuildPainted();
    Send(*painted, "changebitmapcolor_0_128_0");
    // Recolouring changes the pixels in the object's area but leaves the grey corner transparent.
    EXPECT_EQ(painted->PictureSurface()->GetPixel(3, 3), platform::Pixel { kTransparentGrey });
    EXPECT_EQ(painted->PictureSurface()->GetPixel(7, 5), platform::MakePixel(0, 128, 0));
    EXPECT_EQ(painted->PictureSurface()->GetPixel(8, 5), platform::MakePixel(255, 0, 0));
    Send(*painted, "changebitmapcolor_x_1_1");
    EXPECT_EQ(painted->PictureSurface()->GetPixel(7, 5), platform::MakePixel(0, 128, 0));
}

TEST_F(PictureMessagesTest, ChangeBitmapColorToTheKeyGreyLosesNoShape)
{
    // The grey blanks the shape (a pen's button or cursor in the grey colour);
    // the next colour shows the whole shape again, at either depth, while the
    // picture's own grey stays transparent.
    for (const bool sixteenBits : { false, true }) {
        SCOPED_TRACE(sixteenBits ? "16 bits" : "32 bits");
        // The display depth and the transparent colour are set together for this pass and restored
        // after the loop, so later tests see the full-depth defaults.
        g_displayDepth = sixteenBits ? platform::PixelDepth::Reduced565 : platform::PixelDepth::Full;
        g_nTransparentColour = sixteenBits ? 52825u : kTransparentGrey;
        // At either depth the picture's key is the grey reduced to that depth.
        const platform::Pixel key = platform::ReducePixel(kTransparentGrey, g_displayDepth);
        GameObjectPtr painted = BuildPainted();
        ASSERT_EQ(painted->PictureSurface()->ColorKey(), key);
        Send(*painted, "changebitmapcolor_200_200_200");
        EXPECT_EQ(painted->PictureSurface()->GetPixel(7, 5), key);
        // Every area pixel now equals the key, yet this colour still reaches the whole shape,
        // including (4, 0), while the corner at (3, 3) stays the key.
        Send(*painted, "changebitmapcolor_0_0_255");
        EXPECT_EQ(painted->PictureSurface()->GetPixel(7, 5), platform::ReducePixel(platform::MakePixel(0, 0, 255), g_displayDepth));
        EXPECT_EQ(painted->PictureSurface()->GetPixel(4, 0), platform::ReducePixel(platform::MakePixel(0, 0, 255), g_displayDepth));
        EXPECT_EQ(painted->PictureSurface()->GetPixel(3, 3), key);
        EXPECT_EQ(painted->PictureSurface()->GetPixel(8, 5), platform::MakePixel(255, 0, 0)) << "beyond the object's size";
        painted->Release(false);
    }
    g_displayDepth = platform::PixelDepth::Full;
    g_nTransparentColour = kTransparentGrey;
}

// Objects showing one picture file share one decoded copy; an object that
// writes into its picture gets its own copy first, and the others stay as
// they were.
TEST_F(PictureMessagesTest, WritingIntoASharedPictureCopiesItFirst)
{
    for (const char* message : { "fillcolor_0_0_255", "changebitmapcolor_0_0_255" }) {
        SCOPED_TRACE(message);
        // The picture is rewritten on each pass, so the second message starts again from the plain
        // red picture.
        WritePicture();
        std::filesystem::last_write_time(folder.Root() / "Info/painted.bmp",
            std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
        std::this_thread::sleep_for(std::chrono::milliseconds(150)); // the times lie in the past
        GameObjectPtr painted = BuildPainted("painted");
        GameObjectPtr other = BuildPainted("other");
        ASSERT_NE(painted->PictureSurface(), nullptr);
        // Both objects point at one decoded surface.
        EXPECT_EQ(painted->PictureSurface(), other->PictureSurface());

        Send(*painted, message);
        // Writing gave painted a surface of its own, and other still shows the red it had.
        EXPECT_NE(painted->PictureSurface(), other->PictureSurface());
        EXPECT_EQ(painted->PictureSurface()->GetPixel(7, 5), platform::MakePixel(0, 0, 255));
        EXPECT_EQ(other->PictureSurface()->GetPixel(7, 5), platform::MakePixel(255, 0, 0));
        GameObjectPtr third = BuildPainted("third");
        // An object built after the write shares the untouched copy, not painted's.
        EXPECT_EQ(third->PictureSurface(), other->PictureSurface());
        for (const GameObjectPtr& object : { painted, other, third })
            object->Release(false);
    }
}

TEST_F(PictureMessagesTest, CopyToCanvasGoesThroughTheInstalledCopy)
{
    GameObjectPtr painted = BuildPainted();
    Send(*painted, "copytocanvas"); // no canvas yet: nothing happens
    struct Copy {
        const platform::Surface* picture = nullptr;
        platform::Rect source;
        int x = 0, y = 0;
    } copy;
    // The installed copy only records its arguments, so the test can see what the object passes.
    SetCopyToCanvas([&](const platform::Surface& picture, const platform::Rect& source, int x, int y) {
        copy = { &picture, source, x, y };
    });
    Send(*painted, "copytocanvas");
    // The copy is removed at once because it captures this test's local.
    SetCopyToCanvas(nullptr);
    EXPECT_EQ(copy.picture, painted->PictureSurface());
    // The source is the frame's rectangle, (4, 2) to (12, 8).
    EXPECT_EQ(copy.source, (platform::Rect { 4, 2, 12, 8 }));
    EXPECT_EQ(copy.x, 252); // (512 - 8) / 2
    // By the same rule as x, (512 - 6) / 2 gives 253.
    EXPECT_EQ(copy.y, 253);
}

// Two objects whose scripts answer each other: the chain is cut, reported, and play goes on.
TEST_F(MessagesTest, MessagesThatBounceForEverAreCutOff)
{
    // Each bouncer's script sends bounce to the other object copies times over.
    auto writeBouncer = [&](const std::string& name, const std::string& other, int copies) {
        std::vector<std::string> lines { "begin" };
        for (int i = 0; i < copies; ++i)
            lines.push_back("mtp toobj_" + other + "_runscript_bounce");
        lines.push_back("end");
        ObjectFixture fixture;
        fixture.name = name;
        fixture.states = { { "default" } };
        fixture.scripts = { { "bounce", lines } };
        return test::WriteObject(folder, "\\Info\\" + name, fixture);
    };
    // Each answer sends two more: without the cut-off this would never end.
    GameObjectPtr court = test::Build(
        test::WriteObject(folder, "\\Info\\court", test::ScreenFixture("court", { writeBouncer("ping", "pong", 2),
                                                                                  writeBouncer("pong", "ping", 2) })),
        top);
    court->TurnOn();
    // One message starts the chain between ping and pong.
    Send(*court, "toobj_ping_runscript_bounce");
    EXPECT_TRUE(Reported("messages nested more than"));
    // The cut chain sends nothing to the root's parent.
    EXPECT_TRUE(top->messages.empty());

    // The next message is handled as usual.
    Send(*court, "changestate_default");
    Send(*court, "cs_next");
    // cs_next reaches the top, so handling works normally again after the chain was cut.
    EXPECT_EQ(top->messages, Messages { "cs_next" });
}

} // namespace
} // namespace bc

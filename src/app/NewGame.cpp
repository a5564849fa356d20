/*
 * Builds in memory every file of a small starter game and writes it into a new or empty folder.
 * NewGameFiles gathers the files in a fixed order as pairs of a forward-slash path relative to the
 * game folder and the file's bytes: the registries, the shared button and tool kits, the cursors
 * and tool, five screens, what the launch windows read, and a README. The text files come from
 * small record builders that end each line with CR LF. The pictures are painted with Painter and
 * the sounds made by ToneSound. The data files name one another by backslash paths, global names
 * and object names, so a renamed file or object needs every string that points at it changed too.
 * WriteNewGame checks the folder, settles the game's name and writes each file in turn; RunNewGame
 * prints the outcome and returns the process status.
 */
#include "app/NewGame.h"

#include "app/NewGameArt.h"
#include "dialogs/controls/ButtonArt.h"
#include "platform/files/NewFolder.h"
#include "shell/GameFileKinds.h"

#include <initializer_list>
#include <string_view>

namespace bc {
namespace {

using platform::MakePixel;
using platform::Pixel;
using platform::Rect;
using platform::RectOfSize;

using GameFiles = std::vector<std::pair<std::string, std::string>>;

// The starter game's colours.
constexpr Pixel kInk = MakePixel(40, 40, 72);
constexpr Pixel kWhite = MakePixel(255, 255, 255);
constexpr Pixel kSkyTop = MakePixel(120, 180, 240);
constexpr Pixel kSkyBottom = MakePixel(210, 235, 255);
constexpr Pixel kGrass = MakePixel(96, 176, 80);
constexpr Pixel kWall = MakePixel(244, 224, 176);
constexpr Pixel kFloor = MakePixel(176, 128, 88);
constexpr Pixel kRoomWall = MakePixel(200, 224, 248);
constexpr Pixel kRoomFloor = MakePixel(140, 168, 104);
constexpr Pixel kGreen = MakePixel(64, 176, 96);
constexpr Pixel kLightGreen = MakePixel(120, 224, 144);
constexpr Pixel kBlue = MakePixel(72, 120, 216);
constexpr Pixel kLightBlue = MakePixel(136, 176, 248);
constexpr Pixel kRed = MakePixel(216, 72, 72);
constexpr Pixel kLightRed = MakePixel(248, 136, 136);
constexpr Pixel kYellow = MakePixel(248, 208, 64);
constexpr Pixel kWood = MakePixel(150, 96, 56);
constexpr Pixel kLightWood = MakePixel(196, 140, 92);
// The lit looks (the play button, the door, the tool, the answers and the launch buttons) outline
// or fill with this colour, so that a highlight reads the same everywhere.
constexpr Pixel kGlow = MakePixel(255, 240, 120);
constexpr Pixel kSkin = MakePixel(240, 196, 160);
constexpr Pixel kCoat = MakePixel(236, 240, 248);

// Text files end their lines with CR LF, as game folders copied from Windows do.
std::string Lines(std::initializer_list<std::string_view> lines)
{
    // Every line, the last included, gets its CR LF, so the text always ends with a line break;
    // Lines({ "a", "b" }) gives "a\r\nb\r\n", and an empty list gives an empty string.
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string Descriptor(std::string_view type, std::string_view name, int width, int height, std::string_view data,
    std::string_view children)
{
    // A descriptor is nine lines: type, name, two position lines that are always 0 here, width,
    // height, data path, children path (or "nothing") and a closing "nothing"; where a child sits
    // comes from the xpos_ and ypos_ words of its parent's children line.
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    return Lines({ type, name, "0", "0", w, h, data, children, "nothing" });
}

// One record of a frame file: the frame leads the object with "stable"
// positions, so the object stays where its children line puts it.
std::string Frame(std::string_view name, int textureX, int textureY, int width, int height)
{
    // After the name, "nothing" and the two position words come the frame's corner on the picture
    // sheet and its size; Frame("playlit", 128, 0, 128, 128) takes the right half of the button
    // sheet's top band.
    return Lines({ name, "nothing", "stable", "stable", std::to_string(textureX), std::to_string(textureY),
        std::to_string(width), std::to_string(height), "nothing" });
}

std::string Animation(std::string_view name, int interval, std::string_view loop,
    std::initializer_list<std::string_view> frameSets)
{
    // A header of name, interval, loop word and "nothing", then one line for each frame set and a
    // closing "statedone". A set is a space-separated list of frame names; two sets in one
    // animation, as in the tool bar and the role model, are drawn together.
    std::string text = Lines({ name, std::to_string(interval), loop, "nothing" });
    for (std::string_view frames : frameSets)
        text += Lines({ frames });
    return text + Lines({ "statedone" });
}

std::string State(std::string_view name, std::string_view sound, std::string_view animation, std::string_view script)
{
    // Each state record names its sound, animation and script (any of them may be "nothing") and
    // ends with two "nothing" lines.
    return Lines({ name, sound, animation, script, "nothing", "nothing" });
}

std::string DataFile(std::string_view states, std::string_view animations, std::string_view sounds,
    std::string_view scripts)
{
    // The four lines are the states, animations, sounds and scripts files in that order, each a
    // path or "nothing".
    return Lines({ states, animations, sounds, scripts, "nothing" });
}

// A button of the shared button kit: its states and scripts are the kit's,
// its click.txt (beside its data file) says what a click does.
std::string KitButtonData(std::string_view animations)
{
    // Only the animations differ between kit buttons; the states file and scripts file are the
    // shared ones of AddKits.
    return DataFile("\\Info\\GlobalReferences\\button\\states.txt", animations, "nothing",
        "\\Info\\GlobalReferences\\button\\scripts.txt");
}

std::string ClickScript(const std::vector<std::string>& statements)
{
    // The statements are wrapped in the click test but not in begin and end, because the kit's
    // hover and unhover scripts pull this file in with subscript from inside their own begin and
    // end.
    std::string text = Lines({ "if action = *mouseclick" });
    for (const std::string& statement : statements)
        text += Lines({ statement });
    return text + Lines({ "endif" });
}

// --- pictures ---

// The play button, a door and the exit question's answers, each beside its
// highlighted look, on one sheet that the registry shares out.
std::string ButtonSheet()
{
    // Layout of the 300 x 256 sheet: the top 128 rows hold the play button, unlit at x 0 and lit
    // at x 128; below it come the Yes row at y 128 and the No row at y 192, each 64 high with the
    // unlit look at x 0 and the lit look at x 150 (2 x 150 = 300 wide, 128 + 2 x 64 = 256 high).
    Painter sheet(300, 256);
    for (int lit = 0; lit < 2; ++lit) {
        const int left = lit * 128;
        // An outline ring of radius 60 under a fill of radius 54 leaves a 6-pixel rim; the
        // triangle is the play sign drawn over the fill.
        sheet.Ellipse(left + 64, 64, 60, 60, lit ? kGlow : kInk);
        sheet.Ellipse(left + 64, 64, 54, 54, lit ? kLightGreen : kGreen);
        sheet.Triangle(left + 50, 36, left + 50, 92, left + 96, 64, kWhite);
    }
    const struct {
        int top;
        Pixel colour;
        Pixel litColour;
        const char* word;
    } answers[] = { { 128, kGreen, kLightGreen, "Yes" }, { 192, kRed, kLightRed, "No" } };
    for (const auto& answer : answers)
        for (int lit = 0; lit < 2; ++lit) {
            // These boxes must match the answer frames written in AddScreens (x 0 or 150, y
            // answer.top, 150 x 64), or the buttons show the wrong part of the sheet.
            const Rect box = RectOfSize(lit * 150, answer.top, 150, 64);
            sheet.Fill(box, lit ? answer.litColour : answer.colour);
            sheet.Border(box, 4, lit ? kGlow : kInk);
            sheet.CentredText(box, answer.word, 3, kWhite);
        }
    return sheet.Bitmap();
}

std::string DoorPicture()
{
    // Two 120 x 200 looks side by side, read by the door frames file as "closed" at x 0 and "open"
    // at x 120. The wood panel starts 8 pixels in and runs down to the bottom edge (8 + 192 =
    // 200), so the outline shows on three sides only.
    Painter door(240, 200);
    for (int lit = 0; lit < 2; ++lit) {
        const int left = lit * 120;
        door.Fill(RectOfSize(left, 0, 120, 200), lit ? kGlow : kInk);
        door.Fill(RectOfSize(left + 8, 8, 104, 192), lit ? kLightWood : kWood);
        door.Fill(RectOfSize(left + 20, 24, 80, 64), lit ? kGlow : kLightWood);
        door.Ellipse(left + 92, 110, 7, 7, kYellow);
    }
    return door.Bitmap();
}

std::string IntroPicture(const std::string& name)
{
    Painter intro(800, 600, kSkyTop);
    // The sky takes the top 440 rows and the grass the remaining 160 (440 + 160 = 600); the game's
    // name is centred at size 5 in the band from y 120 to y 200.
    intro.Gradient(RectOfSize(0, 0, 800, 440), kSkyTop, kSkyBottom);
    intro.Fill(RectOfSize(0, 440, 800, 160), kGrass);
    intro.Ellipse(690, 90, 50, 50, kYellow);
    intro.Ellipse(150, 110, 70, 28, kWhite);
    intro.Ellipse(200, 95, 50, 26, kWhite);
    intro.CentredText(RectOfSize(0, 120, 800, 80), name, 5, kInk);
    return intro.Bitmap();
}

std::string HallPicture()
{
    Painter hall(800, 600, kWall);
    // The floor starts at y 400 under an 8-pixel strip at y 392, and boards are marked every 100
    // pixels, eight lines from x 0 to x 700. The hall's doors are 200 high at y 200, so they stand
    // on this floor line.
    hall.Fill(RectOfSize(0, 400, 800, 200), kFloor);
    hall.Fill(RectOfSize(0, 392, 800, 8), kWood);
    for (int x = 0; x < 800; x += 100)
        hall.Fill(RectOfSize(x, 400, 4, 200), kWood);
    return hall.Bitmap();
}

std::string RoomPicture()
{
    Painter room(800, 600, kRoomWall);
    room.Fill(RectOfSize(0, 420, 800, 180), kRoomFloor);
    room.Fill(RectOfSize(0, 412, 800, 8), kWood);
    // The window is 160 x 120 at (560, 90) with an 8-pixel frame; the bar at x 636 is its middle
    // (560 + 80 - 4).
    room.Fill(RectOfSize(560, 90, 160, 120), kSkyBottom);
    room.Border(RectOfSize(560, 90, 160, 120), 8, kWood);
    room.Fill(RectOfSize(636, 90, 8, 120), kWood);
    return room.Bitmap();
}

// The ball: four frames of rolling on the floor, then four frames of a jump,
// each 96 x 160 with the ball drawn at its height in the frame.
std::string BallPicture()
{
    // Four columns of 96 make 384 pixels and two rows of 160 make 320: rolling frames in the top
    // row, jump frames in the bottom row, matching the frame names built in AddScreens.
    Painter ball(384, 320);
    // With radius 40, a centre at 116 puts the ball's bottom at y 156, just above the 160-pixel
    // frame's lower edge.
    const int rollCentre = 116;
    for (int i = 0; i < 4; ++i) {
        const int left = i * 96;
        ball.Ellipse(left + 48, rollCentre, 40, 40, kRed);
        // A band that turns a quarter each frame.
        if (i % 2 == 0)
            ball.Fill(RectOfSize(left + 10, rollCentre - 6, 76, 12), kWhite);
        else
            ball.Fill(RectOfSize(left + 42, rollCentre - 38, 12, 76), kWhite);
        ball.Ellipse(left + 34, rollCentre - 16, 6, 6, kLightRed);
    }
    // Centres as heights within a frame; the bottom row starts at y 160, so a smaller number draws
    // the ball higher. The jump animation plays these frames up and back down.
    const int jumpCentres[] = { 110, 84, 62, 46 };
    for (int i = 0; i < 4; ++i) {
        const int left = i * 96;
        ball.Ellipse(left + 48, 160 + jumpCentres[i], 40, 40, kRed);
        ball.Fill(RectOfSize(left + 10, 160 + jumpCentres[i] - 6, 76, 12), kYellow);
    }
    return ball.Bitmap();
}

std::string TrayPicture()
{
    // The 20-pixel margins left and right make the tray 760 wide. The inner fill reaches the
    // bottom (6 + 104 = 110), so there is no lower outline; the tool bar's frames file draws this
    // sheet at y 490, its bottom on the screen's 600-pixel edge.
    Painter tray(800, 110);
    tray.Fill(RectOfSize(20, 0, 760, 110), kInk);
    tray.Fill(RectOfSize(26, 6, 748, 104), kLightBlue);
    return tray.Bitmap();
}

// The hand tool of the tool bar, beside its highlighted look.
std::string ToolPicture()
{
    // Two 64 x 64 looks, read by the tools frames file as "hand" at x 0 and "handlit" at x 64.
    Painter tools(128, 64);
    for (int lit = 0; lit < 2; ++lit) {
        const int left = lit * 64;
        tools.Ellipse(left + 32, 32, 30, 30, lit ? kGlow : kBlue);
        tools.Ellipse(left + 32, 38, 14, 14, kSkin);
        for (int finger = 0; finger < 4; ++finger)
            tools.Fill(RectOfSize(left + 20 + finger * 7, 12, 5, 22), kSkin);
    }
    return tools.Bitmap();
}

// The hand cursor: an arrow whose tip is 16 pixels right of and 8 pixels
// below the picture's corner, where the game puts the pointer.
std::string HandCursorPicture()
{
    Painter hand(48, 56);
    // The outer triangle's first corner, (16, 8), is the arrow's tip named in the comment above;
    // the inner triangle lies inside it, leaving an ink outline.
    hand.Triangle(16, 8, 16, 46, 42, 34, kInk);
    hand.Triangle(19, 15, 19, 40, 36, 32, kWhite);
    hand.Fill(RectOfSize(24, 34, 8, 18), kInk);
    return hand.Bitmap();
}

std::string QuestionPicture()
{
    // Its 340 x 176 matches the exit dialog's descriptor and frame. The answer buttons, 150 x 64
    // at (16, 100) and (174, 100), end at x 166 and 324 and at y 164, inside the white panel.
    Painter question(340, 176);
    question.Fill(RectOfSize(0, 0, 340, 176), kInk);
    question.Fill(RectOfSize(6, 6, 328, 164), kWhite);
    question.CentredText(RectOfSize(0, 24, 340, 60), "Leave the game?", 3, kInk);
    return question.Bitmap();
}

// The role model, a child of 160 x 280, and below it the eyes, open and then
// shut (60 x 20 each), which a second frame set shows over the face.
std::string RoleModelSheet()
{
    // A 160 x 320 sheet: the 280-pixel figure at the top, then the eyes below it. The open eyes
    // (centres at x 16 and 44, y 290, radius 8) lie in the "eyesopen" frame at (0, 280, 60, 20);
    // the shut lines at y 308 lie in the "eyesshut" frame at (0, 300, 60, 20).
    Painter sheet(160, 320);
    Painter figure(160, 280);
    figure.Fill(RectOfSize(40, 110, 80, 110), kBlue);
    figure.Fill(RectOfSize(46, 220, 28, 56), kInk);
    figure.Fill(RectOfSize(86, 220, 28, 56), kInk);
    figure.Fill(RectOfSize(18, 116, 22, 80), kBlue);
    figure.Fill(RectOfSize(120, 116, 22, 80), kBlue);
    figure.Ellipse(80, 60, 46, 50, kSkin);
    figure.Ellipse(80, 86, 16, 6, kRed);
    sheet.Paste(0, 0, figure);
    sheet.Ellipse(16, 290, 8, 8, kWhite);
    sheet.Ellipse(44, 290, 8, 8, kWhite);
    sheet.Ellipse(16, 290, 4, 4, kInk);
    sheet.Ellipse(44, 290, 4, 4, kInk);
    sheet.Fill(RectOfSize(6, 308, 20, 4), kInk);
    sheet.Fill(RectOfSize(34, 308, 20, 4), kInk);
    return sheet.Bitmap();
}

std::string SuitPicture()
{
    Painter suit(64, 96);
    suit.Fill(RectOfSize(8, 0, 48, 64), kCoat);
    suit.Fill(RectOfSize(0, 8, 8, 48), kCoat);
    suit.Fill(RectOfSize(56, 8, 8, 48), kCoat);
    suit.Fill(RectOfSize(12, 64, 16, 32), kInk);
    suit.Fill(RectOfSize(36, 64, 16, 32), kInk);
    suit.Fill(RectOfSize(30, 0, 4, 64), kBlue);
    return suit.Bitmap();
}

// What the photo wizard writes in place of the photo cursor's picture: until
// then, the suit with a plain face.
std::string PhotoCursorPicture()
{
    // 62 x 126 is the size the person cursor's descriptor and frame use; the person cursor's
    // animations read this picture by its path.
    Painter cursor(62, 126);
    cursor.Ellipse(32, 16, 14, 15, kSkin);
    cursor.Fill(RectOfSize(8, 30, 48, 64), kCoat);
    cursor.Fill(RectOfSize(12, 94, 16, 30), kInk);
    cursor.Fill(RectOfSize(36, 94, 16, 30), kInk);
    return cursor.Bitmap();
}

// A launch window's button: the word on a plain plate, lighter when highlighted.
std::string ButtonArtPicture(const ButtonArt& art, bool lit, int width, int height)
{
    Painter button(width, height);
    const Rect plate = RectOfSize(0, 0, width, height);
    button.Fill(plate, lit ? kGlow : kInk);
    // The inner plate is 3 pixels in from each edge, so the outer colour shows as a 3-pixel border
    // at any button size.
    button.Fill(RectOfSize(3, 3, width - 6, height - 6), lit ? kLightBlue : kBlue);
    button.CentredText(plate, art.word, 3, lit ? kInk : kWhite);
    return button.Bitmap();
}

// The size each launch window shows its buttons at.
std::pair<int, int> ButtonArtSize(std::string_view name)
{
    const struct {
        const char* name;
        int width;
        int height;
    } sizes[] = {
        { "play", 280, 64 }, { "photo", 280, 64 }, { "options", 280, 64 }, { "purchase", 280, 64 },
        { "ok", 120, 48 }, { "minimise", 28, 24 }, { "beep", 28, 24 }, { "close", 28, 24 },
        { "back", 120, 44 }, { "next", 120, 44 }, { "choose", 170, 44 }, { "undo", 110, 40 },
        { "startover", 130, 40 }, { "up", 64, 40 }, { "down", 64, 40 }, { "left", 64, 40 },
        { "right", 64, 40 }, { "finish", 140, 48 },
    };
    // Names not in the table get 120 x 44; "ok" gives 120 x 48 and "close" gives 28 x 24.
    for (const auto& size : sizes)
        if (name == size.name)
            return { size.width, size.height };
    return { 120, 44 };
}

// --- text files ---

void AddRegistries(GameFiles& files)
{
    // The screen list; each entry points at a screen's object.txt written in AddScreens.
    files.push_back({ "Info/screens.txt",
        Lines({ "\\Info\\Screens\\intro\\object.txt", "\\Info\\Screens\\hall\\object.txt",
            "\\Info\\Screens\\room\\object.txt", "\\Info\\Screens\\tools\\object.txt",
            "\\Info\\Screens\\cursors\\object.txt" }) });
    files.push_back({ "Info/globalgameobjects.txt",
        Lines({ "\\Info\\GlobalReferences\\cursors\\handcursor.txt", "\\Info\\GlobalReferences\\cursors\\personcursor.txt",
            "\\Info\\GlobalReferences\\tools\\handtool.txt" }) });
    // An empty file, not even one line break, since Lines is not used for it.
    files.push_back({ "Info/globalHotspotobjects.txt", "" });
    // Registers the button sheet as "buttons"; the play button and the exit answers name it as
    // globalpicture_buttons.
    files.push_back({ "Info/globalpictures.txt", Lines({ "buttons", "<GlobalDirectory>\\images\\buttons.bmp", "nothing" }) });
    // Two sound records of name, path, loop word and "nothing"; the door screens' sounds files
    // refer to "door" as globalsound_door.
    files.push_back({ "Info/globalsoundstates.txt",
        Lines({ "click", "<GlobalDirectory>\\sounds\\click.wma", "nonloop", "nothing", "door",
            "<GlobalDirectory>\\sounds\\door.wma", "nonloop", "nothing" }) });
    // The tools scripts file names these two as globalscript_toolidle and globalscript_toollit.
    files.push_back({ "Info/globalscriptstates.txt",
        Lines({ "toolidle", "<GlobalDirectory>\\scripts\\toolidle.txt", "nothing", "toollit",
            "<GlobalDirectory>\\scripts\\toollit.txt", "nothing" }) });
    files.push_back({ "Info/GlobalReferences/images/buttons.bmp", ButtonSheet() });
    files.push_back({ "Info/GlobalReferences/sounds/click.wma", ToneSound({ { 880, 880, 70 } }, 0.4) });
    files.push_back({ "Info/GlobalReferences/sounds/door.wma", ToneSound({ { 520, 260, 220 }, { 330, 330, 90 } }, 0.4) });
    files.push_back({ "Info/doodle.wma",
        ToneSound({ { 523, 523, 300 }, { 659, 659, 300 }, { 784, 784, 300 }, { 659, 659, 300 }, { 587, 587, 300 },
                      { 698, 698, 300 }, { 880, 880, 300 }, { 698, 698, 300 }, { 523, 523, 600 } },
            0.15) });
}

// The shared scripts of tools and the button kit: hovering lights a button,
// leaving it puts it back, and each button's own click.txt says what a click does.
void AddKits(GameFiles& files)
{
    // In its idle state the tool lights on hover, and a click sends the cursor message for the
    // tool's root object name. The lit script sends the same message, so a click works in either
    // state.
    files.push_back({ "Info/GlobalReferences/scripts/toolidle.txt",
        Lines({ "begin", "if action = *mouseover", "change highlight", "elseif action = *mouseclick",
            "mtp cursor_<rootobjectname>", "endif", "end" }) });
    files.push_back({ "Info/GlobalReferences/scripts/toollit.txt",
        Lines({ "begin", "if action = *mouseovernot", "change default", "elseif action = *mouseclick",
            "mtp cursor_<rootobjectname>", "endif", "end" }) });
    // The kit's two states: default shows "still" and runs the idle script; highlight shows "lit"
    // and runs the lit script. Each kit button's own animations file must define both of these
    // animation names.
    files.push_back({ "Info/GlobalReferences/button/states.txt",
        State("default", "nothing", "still", "idle") + State("highlight", "nothing", "lit", "lit") });
    // The idle script is hover.txt and the lit script is unhover.txt. Both pull in click.txt from
    // <CurrentDirectory>, so every folder holding a kit button's data file needs a click.txt.
    files.push_back({ "Info/GlobalReferences/button/scripts.txt",
        Lines({ "idle", "\\Info\\GlobalReferences\\button\\hover.txt", "nothing", "lit",
            "\\Info\\GlobalReferences\\button\\unhover.txt", "nothing" }) });
    files.push_back({ "Info/GlobalReferences/button/hover.txt",
        Lines({ "begin", "if action = *mouseover", "change highlight", "endif", "subscript <CurrentDirectory>\\click.txt",
            "end" }) });
    files.push_back({ "Info/GlobalReferences/button/unhover.txt",
        Lines({ "begin", "if action = *mouseovernot", "change default", "endif",
            "subscript <CurrentDirectory>\\click.txt", "end" }) });
    // The door's highlighted look is the "open" frame, the right half of its picture.
    files.push_back({ "Info/GlobalReferences/door/animations.txt",
        Lines({ "<GlobalDirectory>\\door\\door.bmp", "<GlobalDirectory>\\door\\frames.txt" })
            + Animation("still", 100, "loop", { "closed" }) + Animation("lit", 100, "loop", { "open" }) });
    files.push_back({ "Info/GlobalReferences/door/frames.txt", Frame("closed", 0, 0, 120, 200) + Frame("open", 120, 0, 120, 200) });
    files.push_back({ "Info/GlobalReferences/door/door.bmp", DoorPicture() });
}

void AddCursorsAndTools(GameFiles& files)
{
    files.push_back({ "Info/GlobalReferences/cursors/handcursor.txt",
        Descriptor("button", "handcursor", 48, 56, "<CurrentDirectory>\\data.txt", "nothing") });
    files.push_back({ "Info/GlobalReferences/cursors/personcursor.txt",
        Descriptor("button", "personcursor", 62, 126, "<CurrentDirectory>\\data.txt", "nothing") });
    files.push_back({ "Info/GlobalReferences/cursors/data.txt",
        DataFile("<CurrentDirectory>\\states.txt", "<CurrentDirectory>\\<RootObjectName>\\animations.txt", "nothing",
            "nothing") });
    files.push_back({ "Info/GlobalReferences/cursors/states.txt", State("default", "nothing", "show", "nothing") });
    files.push_back({ "Info/GlobalReferences/cursors/hand/animations.txt",
        Lines({ "<CurrentDirectory>\\hand\\hand.bmp", "<CurrentDirectory>\\hand\\frames.txt" })
            + Animation("show", 100, "loop", { "hand" }) });
    files.push_back({ "Info/GlobalReferences/cursors/hand/frames.txt", Frame("hand", 0, 0, 48, 56) });
    files.push_back({ "Info/GlobalReferences/cursors/hand/hand.bmp", HandCursorPicture() });
    // Unlike the hand cursor's, this picture path is fixed, pointing at the file that
    // PhotoCursorPicture fills.
    files.push_back({ "Info/GlobalReferences/cursors/person/animations.txt",
        Lines({ "\\Info\\GlobalReferences\\images\\person\\doctor.bmp", "<CurrentDirectory>\\person\\frames.txt" })
            + Animation("show", 100, "loop", { "person" }) });
    files.push_back({ "Info/GlobalReferences/cursors/person/frames.txt", Frame("person", 0, 0, 62, 126) });
    files.push_back({ "Info/GlobalReferences/images/person/doctorsuit.bmp", SuitPicture() });
    files.push_back({ "Info/GlobalReferences/images/person/doctor.bmp", PhotoCursorPicture() });

    files.push_back({ "Info/GlobalReferences/tools/handtool.txt",
        Descriptor("tool", "handtool", 64, 64, "<CurrentDirectory>\\data.txt", "nothing") });
    files.push_back({ "Info/GlobalReferences/tools/data.txt",
        DataFile("<CurrentDirectory>\\states.txt", "<CurrentDirectory>\\<RootObjectName>\\animations.txt", "nothing",
            "<CurrentDirectory>\\scripts.txt") });
    files.push_back({ "Info/GlobalReferences/tools/states.txt",
        State("default", "nothing", "still", "toolidle") + State("highlight", "nothing", "lit", "toollit") });
    // Maps the states' script names to the globally registered scripts, with two "nothing" fields
    // for each.
    files.push_back({ "Info/GlobalReferences/tools/scripts.txt",
        Lines({ "globalscript_toolidle", "nothing", "nothing", "globalscript_toollit", "nothing", "nothing" }) });
    files.push_back({ "Info/GlobalReferences/tools/hand/animations.txt",
        Lines({ "<CurrentDirectory>\\tools.bmp", "<CurrentDirectory>\\frames.txt" })
            + Animation("still", 100, "loop", { "hand" }) + Animation("lit", 100, "loop", { "handlit" }) });
    files.push_back({ "Info/GlobalReferences/tools/frames.txt", Frame("hand", 0, 0, 64, 64) + Frame("handlit", 64, 0, 64, 64) });
    files.push_back({ "Info/GlobalReferences/tools/tools.bmp", ToolPicture() });
}

// A screen whose picture fills it: one frame of 800 x 600 at the top-left corner.
void AddScreenPicture(GameFiles& files, const std::string& folder, std::string picture)
{
    // A single frame shown with interval 1000, looping, so the background holds still.
    files.push_back({ folder + "/animations.txt",
        Lines({ "<CurrentDirectory>\\back.bmp", "<CurrentDirectory>\\frames.txt" })
            + Animation("show", 1000, "loop", { "back" }) });
    // The positions use the same "0\800" and "0\600" form as the tool bar's anchor frame, not the
    // "stable" of Frame.
    files.push_back({ folder + "/frames.txt",
        Lines({ "back", "nothing", "0\\800", "0\\600", "0", "0", "800", "600", "nothing" }) });
    files.push_back({ folder + "/back.bmp", std::move(picture) });
}

void AddDoor(GameFiles& files, const std::string& folder, std::string_view name, std::string_view target)
{
    // Each door is a 120 x 200 kit button sharing the global door animations; only its name and
    // its click target differ.
    files.push_back({ folder + "/object.txt",
        Descriptor("button", name, 120, 200, "<CurrentDirectory>\\data.txt", "nothing") });
    files.push_back({ folder + "/data.txt", KitButtonData("\\Info\\GlobalReferences\\door\\animations.txt") });
    // The target is the screen's object name, as cs_ uses it ("introscreen" for the intro), not
    // its folder name.
    files.push_back({ folder + "/click.txt", ClickScript({ "mtp cs_" + std::string(target) }) });
}

// A screen with a picture that plays the shared door sound as it is entered.
void AddDoorSoundScreen(GameFiles& files, const std::string& folder, std::string_view name, std::string picture,
    std::initializer_list<std::string_view> children)
{
    files.push_back({ folder + "/object.txt",
        Descriptor("hall", name, 800, 600, "<CurrentDirectory>\\data.txt", "<CurrentDirectory>\\children.txt") });
    files.push_back({ folder + "/data.txt",
        DataFile("<CurrentDirectory>\\states.txt", "<CurrentDirectory>\\animations.txt", "<CurrentDirectory>\\sounds.txt",
            "nothing") });
    // Entering the default state plays the sound named "door", which sounds.txt maps to the global
    // door sound.
    files.push_back({ folder + "/states.txt", State("default", "door", "show", "nothing") });
    files.push_back({ folder + "/sounds.txt", Lines({ "globalsound_door", "nothing", "nothing", "nothing" }) });
    AddScreenPicture(files, folder, std::move(picture));
    files.push_back({ folder + "/children.txt", Lines(children) });
}

void AddScreens(GameFiles& files, const std::string& name)
{
    const std::string intro = "Info/Screens/intro";
    files.push_back({ intro + "/object.txt",
        Descriptor("hall", "introscreen", 800, 600, "<CurrentDirectory>\\data.txt", "<CurrentDirectory>\\children.txt") });
    files.push_back({ intro + "/data.txt",
        DataFile("<CurrentDirectory>\\states.txt", "<CurrentDirectory>\\animations.txt", "nothing", "nothing") });
    files.push_back({ intro + "/states.txt", State("default", "nothing", "show", "nothing") });
    AddScreenPicture(files, intro, IntroPicture(name));
    // The play button is 128 x 128 at (336, 236), which centres it: (800 - 128) / 2 = 336 and (600
    // - 128) / 2 = 236.
    files.push_back({ intro + "/children.txt", Lines({ "<CurrentDirectory>\\play\\object.txt xpos_336 ypos_236" }) });
    files.push_back({ intro + "/play/object.txt",
        Descriptor("button", "play", 128, 128, "<CurrentDirectory>\\data.txt", "nothing") });
    files.push_back({ intro + "/play/data.txt", KitButtonData("<CurrentDirectory>\\animations.txt") });
    files.push_back({ intro + "/play/animations.txt",
        Lines({ "globalpicture_buttons", "<CurrentDirectory>\\frames.txt" }) + Animation("still", 100, "loop", { "play" })
            + Animation("lit", 100, "loop", { "playlit" }) });
    files.push_back({ intro + "/play/frames.txt", Frame("play", 0, 0, 128, 128) + Frame("playlit", 128, 0, 128, 128) });
    files.push_back({ intro + "/play/click.txt", ClickScript({ "mtp cs_hall" }) });

    // Screens whose names hold "hall" or "room" show the tool bar.
    const std::string hall = "Info/Screens/hall";
    // The doors at y 200 are 200 high, so their bottoms meet the hall's floor line at y 400; x 200
    // and 480 leave a gap of 160 between them.
    AddDoorSoundScreen(files, hall, "hall", HallPicture(),
        { "<CurrentDirectory>\\toroom\\object.txt xpos_200 ypos_200", "<CurrentDirectory>\\tointro\\object.txt xpos_480 ypos_200" });
    AddDoor(files, hall + "/toroom", "toroom", "room");
    // The target is the intro's object name, "introscreen".
    AddDoor(files, hall + "/tointro", "tointro", "introscreen");

    const std::string room = "Info/Screens/room";
    // The ball at x 352 is centred, (800 - 96) / 2 = 352, and its bottom at 280 + 160 = 440 lies
    // on the room's floor, which starts at 420.
    AddDoorSoundScreen(files, room, "room", RoomPicture(),
        { "<CurrentDirectory>\\ball\\object.txt xpos_352 ypos_280", "<CurrentDirectory>\\tohall\\object.txt xpos_40 ypos_200" });
    AddDoor(files, room + "/tohall", "tohall", "hall");
    const std::string ball = room + "/ball";
    files.push_back({ ball + "/object.txt", Descriptor("button", "ball", 96, 160, "<CurrentDirectory>\\data.txt", "nothing") });
    files.push_back({ ball + "/data.txt",
        DataFile("<CurrentDirectory>\\states.txt", "<CurrentDirectory>\\animations.txt", "<CurrentDirectory>\\sounds.txt",
            "<CurrentDirectory>\\scripts.txt") });
    // The default state rolls and runs the click script. Bounce plays "boing" with the jump
    // animation and runs no script, so clicks are ignored while it jumps.
    files.push_back({ ball + "/states.txt",
        State("default", "nothing", "roll", "ballclick") + State("bounce", "boing", "jump", "nothing") });
    // Rolling shows four frames at interval 250 and loops. The jump plays eight frames at interval
    // 80 once, ending on roll1, the rolling animation's first frame.
    files.push_back({ ball + "/animations.txt",
        Lines({ "<CurrentDirectory>\\ball.bmp", "<CurrentDirectory>\\frames.txt" })
            + Animation("roll", 250, "loop", { "roll1 roll2 roll3 roll4" })
            + Animation("jump", 80, "nonloop", { "jump1 jump2 jump3 jump4 jump3 jump2 jump1 roll1" }) });
    std::string ballFrames;
    // Frame corners follow the sheet's grid: rollN at x (N - 1) x 96 in the top row, jumpN at the
    // same x in the row starting at y 160.
    for (int i = 0; i < 4; ++i)
        ballFrames += Frame("roll" + std::to_string(i + 1), i * 96, 0, 96, 160);
    for (int i = 0; i < 4; ++i)
        ballFrames += Frame("jump" + std::to_string(i + 1), i * 96, 160, 96, 160);
    files.push_back({ ball + "/frames.txt", ballFrames });
    files.push_back({ ball + "/ball.bmp", BallPicture() });
    files.push_back({ ball + "/sounds.txt", Lines({ "boing", "<CurrentDirectory>\\boing.wma", "nonloop", "nothing" }) });
    files.push_back({ ball + "/boing.wma", ToneSound({ { 220, 660, 260 }, { 660, 440, 160 } }, 0.45) });
    // This click.txt is run directly as the ball's script, so unlike the kit buttons' click files
    // it carries its own begin and end.
    files.push_back({ ball + "/scripts.txt", Lines({ "ballclick", "<CurrentDirectory>\\click.txt", "nothing" }) });
    files.push_back({ ball + "/click.txt",
        Lines({ "begin", "if action = *mouseclick", "runstate bounce", "endif", "end" }) });

    // The tool bar: its tray along the bottom, and the tools it lays out in a row on it.
    const std::string tools = "Info/Screens/tools";
    files.push_back({ tools + "/object.txt",
        Descriptor("overlay", "tools", 800, 600, "<CurrentDirectory>\\data.txt", "<CurrentDirectory>\\children.txt") });
    files.push_back({ tools + "/data.txt",
        DataFile("<CurrentDirectory>\\states.txt", "<CurrentDirectory>\\animations.txt", "nothing", "nothing") });
    files.push_back({ tools + "/states.txt", State("default", "nothing", "tray", "nothing") });
    // The first frame set leads: its one transparent pixel keeps the screen at
    // (0, 0) and 800 x 600, so that the tools' positions count from the
    // screen's corner; the tray is a second set, drawn at the bottom.
    files.push_back({ tools + "/animations.txt",
        Lines({ "<CurrentDirectory>\\tray.bmp", "<CurrentDirectory>\\frames.txt" })
            + Animation("tray", 1000, "loop", { "anchor", "tray" }) });
    files.push_back({ tools + "/frames.txt",
        Lines({ "anchor", "nothing", "0\\800", "0\\600", "0", "0", "1", "1", "nothing" })
            + Lines({ "tray", "nothing", "0", "490", "0", "0", "800", "110", "nothing" }) });
    files.push_back({ tools + "/tray.bmp", TrayPicture() });
    // The only child is the hand tool registered in globalgameobjects.txt, named by its global
    // name and given no position.
    files.push_back({ tools + "/children.txt", Lines({ "GlobalObject_handtool" }) });

    // The cursors screen holds the cursor (the game puts it there) and the exit
    // question. Its data file names nothing, but gives its children a folder.
    const std::string cursors = "Info/Screens/cursors";
    files.push_back({ cursors + "/object.txt",
        Descriptor("overlay", "cursors", 800, 600, "<CurrentDirectory>\\data.txt", "<CurrentDirectory>\\children.txt") });
    files.push_back({ cursors + "/data.txt", DataFile("nothing", "nothing", "nothing", "nothing") });
    // The exit question starts hidden. At x 230 it is centred across (800 - 340) / 2 = 230; y 200
    // puts it a little above the middle.
    files.push_back({ cursors + "/children.txt",
        Lines({ "<CurrentDirectory>\\exitdialog\\object.txt visible_off xpos_230 ypos_200" }) });
    const std::string dialog = cursors + "/exitdialog";
    files.push_back({ dialog + "/object.txt",
        Descriptor("dialog", "exitdialog", 340, 176, "<CurrentDirectory>\\data.txt", "<CurrentDirectory>\\children.txt") });
    files.push_back({ dialog + "/data.txt",
        DataFile("<CurrentDirectory>\\states.txt", "<CurrentDirectory>\\animations.txt", "nothing", "nothing") });
    files.push_back({ dialog + "/states.txt", State("default", "nothing", "show", "nothing") });
    files.push_back({ dialog + "/animations.txt",
        Lines({ "<CurrentDirectory>\\question.bmp", "<CurrentDirectory>\\frames.txt" })
            + Animation("show", 1000, "loop", { "question" }) });
    files.push_back({ dialog + "/frames.txt", Frame("question", 0, 0, 340, 176) });
    files.push_back({ dialog + "/question.bmp", QuestionPicture() });
    files.push_back({ dialog + "/children.txt",
        Lines({ "<CurrentDirectory>\\yes\\object.txt xpos_16 ypos_100", "<CurrentDirectory>\\no\\object.txt xpos_174 ypos_100" }) });
    const struct {
        const char* name;
        int top;
        std::vector<std::string> click;
    } answers[] = {
        { "yes", 128, { "mtp exitgame" } },
        { "no", 192, { "mtp hidetype_dialog", "mtp cursor_hand", "mtp endexitondemand" } },
    };
    for (const auto& answer : answers) {
        const std::string folder = dialog + "/" + answer.name;
        // The lit frame and animation are named by adding "lit", so "yes" pairs with "yeslit" in
        // the frames file below.
        const std::string litName = std::string(answer.name) + "lit";
        files.push_back({ folder + "/object.txt",
            Descriptor("button", answer.name, 150, 64, "<CurrentDirectory>\\data.txt", "nothing") });
        files.push_back({ folder + "/data.txt", KitButtonData("<CurrentDirectory>\\animations.txt") });
        files.push_back({ folder + "/animations.txt",
            Lines({ "globalpicture_buttons", "<CurrentDirectory>\\frames.txt" })
                + Animation("still", 100, "loop", { answer.name }) + Animation("lit", 100, "loop", { litName }) });
        files.push_back({ folder + "/frames.txt",
            Frame(answer.name, 0, answer.top, 150, 64) + Frame(litName, 150, answer.top, 150, 64) });
        files.push_back({ folder + "/click.txt", ClickScript(answer.click) });
    }
}

// What the windows before the game read: the role model, the buttons, the
// maker's addresses and the loading percentages.
void AddLaunchFiles(GameFiles& files, const std::string& name)
{
    const std::string model = "Info/rolemodel";
    files.push_back({ model + "/patientobj.txt",
        Descriptor("patient", "rolemodel", 160, 280, "<CurrentDirectory>\\data.txt", "nothing") });
    files.push_back({ model + "/data.txt",
        DataFile("<CurrentDirectory>\\states.txt", "<CurrentDirectory>\\animations.txt", "nothing", "nothing") });
    files.push_back({ model + "/states.txt", State("default", "nothing", "idle", "nothing") });
    files.push_back({ model + "/animations.txt",
        Lines({ "<CurrentDirectory>\\rolemodel.bmp", "<CurrentDirectory>\\frames.txt" })
            + Animation("idle", 250, "loop",
                { "body", "eyesopen eyesopen eyesopen eyesopen eyesopen eyesopen eyesopen eyesshut" }) });
    // The eye frames use "stable+50" positions, and the eye frame set shows "eyesopen" seven times
    // and then "eyesshut" once, a blink in every eight frames at interval 250.
    files.push_back({ model + "/frames.txt",
        Frame("body", 0, 0, 160, 280)
            + Lines({ "eyesopen", "nothing", "stable+50", "stable+50", "0", "280", "60", "20", "nothing" })
            + Lines({ "eyesshut", "nothing", "stable+50", "stable+50", "0", "300", "60", "20", "nothing" }) });
    files.push_back({ model + "/rolemodel.bmp", RoleModelSheet() });

    // Two pictures for each launch button: name.bmp and namelit.bmp, both at the size
    // ButtonArtSize gives for its name.
    for (const ButtonArt& art : AllButtonArt()) {
        const auto [width, height] = ButtonArtSize(art.name);
        for (bool lit : { false, true })
            files.push_back({ "Info/Dialogs/Buttons/" + std::string(art.name) + (lit ? "lit" : "") + ".bmp",
                ButtonArtPicture(art, lit, width, height) });
    }
    files.push_back({ "Info/maker.txt",
        Lines({ "web=https://www.example.org/", "support=help@example.org", "purchase=https://www.example.org/shop",
            "description=" + name }) });
    // Seven rising percentages, the last one 100.
    files.push_back({ "Info/TimeToLoad.txt", Lines({ "10", "25", "40", "55", "70", "85", "100" }) });
}

std::string AuthorReadme(const std::string& name)
{
    // The README is Markdown with plain LF line ends, unlike the CR LF data files; one table row
    // is added below for each entry of GameFileKinds.
    std::string text = "# " + name + "\n\n"
        "A game folder made by `brindlecraft --new-game`: a small game that passes the data check and plays,\n"
        "to change into your own. Everything the player sees and hears is in the plain-text data files of\n"
        "`Info/`; the pictures are 24-bit Windows bitmaps (grey 200, 200, 200 is transparent) and the sounds\n"
        "are plain tones in files named `.wma` (the game reads WMA, WAVE, MP3, Ogg and FLAC sound under that name).\n\n"
        "## Play it and check it\n\n"
        "```sh\n"
        "brindlecraft --window --game-dir .          # the launch windows, then the game\n"
        "brindlecraft --window --play --game-dir .   # the game at once\n"
        "brindlecraft --check --game-dir .           # every problem in the data files, one a line\n"
        "brindlecraft --window --watch --game-dir .  # shows each change to a file as you save it\n"
        "```\n\n"
        "## What is in it\n\n"
        "| Screen | Folder | What it holds |\n"
        "|---|---|---|\n"
        "| `introscreen` | `Info/Screens/intro` | the game's name and a play button, which goes to the hall |\n"
        "| `hall` | `Info/Screens/hall` | two doors: to the room, and back to the intro |\n"
        "| `room` | `Info/Screens/room` | a ball that rolls and, when clicked, bounces with a sound; a door back |\n"
        "| `tools` | `Info/Screens/tools` | the tool bar, shown on screens whose names hold \"hall\" or \"room\" |\n"
        "| `cursors` | `Info/Screens/cursors` | the exit question that Escape brings up |\n\n"
        "Buttons and doors share a kit in `Info/GlobalReferences/button`: hovering lights them, and each one's\n"
        "own `click.txt` says what a click does. The cursor and the hand tool are global objects\n"
        "(`Info/globalgameobjects.txt`); the role model, the button pictures, `maker.txt` and\n"
        "`TimeToLoad.txt` are what the windows before the game show.\n\n"
        "## Where to read more\n\n"
        "The reference for authors is `docs/authoring/` in Brindlecraft's sources (begin with `index.md`),\n"
        "one page for each family of files:\n\n"
        "| File | Where | Page |\n"
        "|---|---|---|\n";
    for (const GameFileKind& kind : GameFileKinds()) {
        // Paths as code, so that their backslashes show as written.
        const std::string where = kind.where.starts_with('\\') ? "`" + std::string(kind.where) + "`" : std::string(kind.where);
        text += "| " + std::string(kind.name) + " | " + where + " | `docs/authoring/" + std::string(kind.page) + "` |\n";
    }
    return text;
}

} // namespace

std::vector<std::pair<std::string, std::string>> NewGameFiles(const std::string& name)
{
    // Registries, kits, cursors and tools, screens and launch files come first, and the README is
    // added last.
    GameFiles files;
    AddRegistries(files);
    AddKits(files);
    AddCursorsAndTools(files);
    AddScreens(files, name);
    AddLaunchFiles(files, name);
    files.push_back({ "README.md", AuthorReadme(name) });
    return files;
}

NewGameResult WriteNewGame(const std::filesystem::path& folder, std::string name)
{
    NewGameResult result;
    // Only a missing or empty folder is written into. On the other two states nothing is written,
    // and the error text goes back with ok left false.
    switch (platform::InspectNewFolder(folder)) {
    case platform::NewFolderState::Missing:
    case platform::NewFolderState::Empty:
        break;
    case platform::NewFolderState::NotEmpty:
        result.error = folder.string() + " is not empty; a new game is only written into a new or empty folder";
        return result;
    case platform::NewFolderState::NotAFolder:
        result.error = folder.string() + " is not a folder that can be used";
        return result;
    }
    // With no name given, the folder's last component is used: "games/castle" gives "castle". A
    // path ending in a separator has an empty last component, and "." or ".." gives itself; in all
    // three cases the next check picks "New game".
    if (name.empty())
        name = folder.lexically_normal().filename().string();
    if (name.empty() || name == "." || name == "..")
        name = "New game";
    // Files are written one by one in NewGameFiles' order. The first failure ends the loop,
    // leaving the files already written on disk and filesWritten counting only those.
    for (const auto& [path, bytes] : NewGameFiles(name)) {
        if (!platform::WriteNewFolderFile(folder, path, bytes)) {
            result.error = "cannot write " + (folder / path).string();
            return result;
        }
        ++result.filesWritten;
    }
    result.ok = true;
    return result;
}

int RunNewGame(const std::filesystem::path& folder, const std::optional<std::string>& name, std::ostream& out,
    std::ostream& err)
{
    // An absent name becomes the empty string, so WriteNewGame picks the name from the folder.
    const NewGameResult result = WriteNewGame(folder, name.value_or(std::string()));
    if (!result.ok) {
        err << "brindlecraft --new-game: " << result.error << '\n';
        // A status of 1 on any failure and 0 on success; the error line goes to err and the
        // success lines to out.
        return 1;
    }
    out << "brindlecraft --new-game: wrote " << result.filesWritten << " files into " << folder.string() << '\n'
        << "play it:  brindlecraft --window --game-dir " << folder.string() << '\n'
        << "check it: brindlecraft --check --game-dir " << folder.string() << '\n'
        << "and read " << (folder / "README.md").string() << '\n';
    return 0;
}

} // namespace bc

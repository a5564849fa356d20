/*
 * Every message that reaches the layer passes through HandleMessage, which drops it while the game
 * is shutting down or when nesting runs too deep, splits the text at each "_" into pieces and
 * hands the result to DispatchMessage. DispatchMessage tries the rows of the fixed VerbRows table
 * in order and runs the first one whose verb is the message's first piece or, for Anywhere rows,
 * appears anywhere in its text. A message that no row matches is dropped without a report.
 * Handlers read and change the layer's shared state (cursor name, tools state, shown and previous
 * screens, pending flags) and often send further messages, which may come back here and nest.
 * ChangeCursor swaps the cursor object on the cursors screen and sets m_bCursorChanged, which
 * MapMouseClick reads to tell a tool pick-up from a plain click.
 */
#include "logic/GameLogicLayer.h"

#include "audio/SoundState.h"
#include "logic/ScreenKeeper.h"
#include "logic/StartUp.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Random.h"
#include "platform/windows/ShellOpen.h"
#include "scene/GlobalRegistries.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "shell/GameTimers.h"
#include "shell/MakerInfo.h"
#include "shell/Numbers.h"
#include "shell/Strings.h"

#include <cmath>

// The game-wide verbs: every message that no object handles ends here.
namespace bc {

namespace {

// Messages that send messages that come back here nest; data whose messages
// answer each other for ever stops at this depth.
constexpr int kMaxMessageDepth = 64;

// A verb that is the message's first piece, or one found anywhere in it.
constexpr VerbMatch FirstPiece = VerbMatch::FirstPieceIs;
constexpr VerbMatch Anywhere = VerbMatch::MessageContains;

} // namespace

// One message as the handlers see it, built as a temporary inside HandleMessage and gone when that
// call returns.
struct GameLogicLayer::LayerMessage {
    // A reference to the caller's string, so a LayerMessage must not outlive the HandleMessage
    // call that built it.
    const std::string& text;
    std::vector<std::string> parts;
    GameObject* sender;
    bool verifyMode;
    // Bound to the caller's flag: the toobj and hideobj rows pass it on, so the current screen's
    // answer reaches whoever sent the message.
    bool& isValid;

    // The piece (from 0), or "" when the message is shorter.
    const std::string& Part(std::size_t index) const
    {
        // Static, so the returned reference stays valid after the call. For the message "cursor"
        // alone, Part(1) gives this empty string rather than reading past the end.
        static const std::string none;
        return index < parts.size() ? parts[index] : none;
    }
    bool Has(std::size_t index) const { return index < parts.size(); }
    // The pieces from index on, joined with "_" again.
    std::string From(std::size_t index) const
    {
        // For "toscreen_tools_showobj_x", From(2) gives "showobj" and then "_x", which makes
        // "showobj_x". An index at or past the end gives "".
        std::string joined;
        for (std::size_t i = index; i < parts.size(); ++i)
            joined += (i == index ? "" : "_") + parts[i];
        return joined;
    }
};

void GameLogicLayer::HandleMessage(const std::string& message, GameObject* sender, bool verifyMode, bool& isValid)
{
    // The game is ending: nothing that the event still sends may act.
    if (g_bShutDownPending)
        return;
    // Dropping the message and reporting it keeps data whose messages answer each other from
    // recursing without end.
    if (m_nMessageDepth >= kMaxMessageDepth) {
        ReportDataProblem("message " + message, 0, "messages nest too deeply (do they answer each other?); dropped");
        return;
    }
    // The counter goes up before dispatch and down after it, so it always holds the current
    // nesting depth.
    ++m_nMessageDepth;
    // A handler may drop the last reference to this layer (a released tree).
    const std::shared_ptr<GameLogicLayer> keepAlive = weak_from_this().lock();
    DispatchMessage(LayerMessage { message, SplitNonEmpty(message, "_"), sender, verifyMode, isValid });
    --m_nMessageDepth;
}

// The lambdas in the table capture nothing, so each one converts to this plain function pointer.
struct GameLogicLayer::VerbRow {
    MessageVerb verb;
    void (*handle)(GameLogicLayer&, const LayerMessage&);
};

// Built once, on the first call. Row order decides ties, because dispatch stops at the first
// match.
std::span<const GameLogicLayer::VerbRow> GameLogicLayer::VerbRows()
{
    // Tried in this order; the first row that matches handles the message.
    static const VerbRow kRows[] = {
        { { "cursor", FirstPiece }, [](GameLogicLayer& layer, const LayerMessage& m) {
             // A bare "cursor" is reported and skipped rather than looking up an object named just
             // "cursor".
             if (!m.Has(1)) {
                 ReportDataProblem("message " + m.text, 0, "no cursor named; ignored");
                 return;
             }
             layer.ChangeCursor(m.Part(1));
         } },
        { { "paintcursor", FirstPiece }, [](GameLogicLayer& layer, const LayerMessage& m) {
             // This needs at least four pieces and a cursor whose object name does not contain
             // "hand". For example, "paintcursor_255_0_0" becomes "changebitmapcolor_255_0_0" sent
             // to the cursor.
             if (layer.m_ptrCursor && !ContainsNoCase(layer.m_ptrCursor->ObjectName(), "hand") && m.Has(3))
                 layer.SendTo(layer.m_ptrCursor, "changebitmapcolor_" + m.Part(1) + "_" + m.Part(2) + "_" + m.Part(3));
         } },
        { { "tool", FirstPiece }, [](GameLogicLayer& layer, const LayerMessage& m) {
             // A tool message with more than three pieces, or with no answer, is ignored.
             if (m.parts.size() > 3 || !m.Has(1))
                 return;
             const std::string& answer = m.Part(1);
             if (EqualsNoCase(answer, "yes")) {
                 if (!m.Has(2))
                     return;
                 // For "tool_yes_scalpel", the current screen gets
                 // "toobj_scalpel_runscript_toolwon". A "tool_yes" with no tool name does nothing.
                 layer.SendTo(layer.m_ptrCurrentScreen, "toobj_" + m.Part(2) + "_runscript_toolwon");
                 // The doctor's helptoolitem hint runs once per layer, on the first won tool other
                 // than medicalbook, because m_bHelpToolItem stays set afterwards.
                 if (!layer.m_bHelpToolItem && !EqualsNoCase(m.Part(2), "medicalbook")) {
                     layer.SendTo(layer.m_ptrCurrentScreen, "toobj_doctor_runstate_helptoolitem");
                     layer.m_bHelpToolItem = true;
                 }
             } else if (EqualsNoCase(answer, "alreadyhavetool")) {
                 layer.SendTo(layer.m_ptrCurrentScreen, "toobj_doctor_runstate_alreadyhaveone");
             } else if (EqualsNoCase(answer, "toomany")) {
                 layer.SendTo(layer.m_ptrCurrentScreen, "toobj_doctor_runstate_toomany");
             } else {
                 // Any other answer is taken as a tool name: "tool_scalpel" sends
                 // "Addchild?_scalpel" to the tools screen.
                 layer.SendTo(layer.m_ptrToolsScreen, "Addchild?_" + answer);
             }
         } },
        { { "toscreen", FirstPiece }, [](GameLogicLayer& layer, const LayerMessage& m) {
             const std::string& name = m.Part(1);
             GameObjectPtr target;
             bool byName = true;
             // The three aliases reach the shown screens directly and are never saved afterwards,
             // because byName is cleared.
             if (EqualsNoCase(name, "tools") || EqualsNoCase(name, "cursors") || EqualsNoCase(name, "currentscreen")) {
                 target = EqualsNoCase(name, "tools") ? layer.m_ptrToolsScreen
                     : EqualsNoCase(name, "cursors")  ? layer.m_ptrCursorsScreen
                                                      : layer.m_ptrCurrentScreen;
                 byName = false;
             } else if (layer.m_ptrCurrentScreen && EqualsNoCase(name, layer.m_ptrCurrentScreen->ObjectName())) {
                 // The screen on show, by its own name: what it remembers is
                 // older than what the player sees, so it is not put back.
                 target = layer.m_ptrCurrentScreen;
             } else if (layer.IsKnownScreen(name, m.text)) {
                 // GetScreen either revives a cached screen with its memento applied or builds one
                 // from its descriptor.
                 target = layer.m_ptrScreenKeeper->GetScreen(name);
                 if (!target)
                     ReportDataProblem("message " + m.text, 0, "screen '" + name + "' cannot be built; ignored");
             }
             if (!target)
                 return;
             // The pieces from 2 on form the message the target receives. A bare "toscreen_name"
             // sends nothing but still leads to the save below.
             const std::string payload = m.From(2);
             if (!payload.empty())
                 layer.SendTo(target, payload);
             // A screen reached by name, including the shown one, has its state stored after the
             // payload, so the payload's effect survives the next GetScreen.
             if (byName && layer.m_ptrScreenKeeper)
                 layer.m_ptrScreenKeeper->SaveScreen(target);
         } },
        { { "subtoydone", Anywhere }, [](GameLogicLayer& layer, const LayerMessage&) {
             // Matched anywhere in the text: the tools become usable again and the cursor returns
             // to the hand.
             layer.m_strToolsState = "on";
             layer.Send("cursor_hand");
         } },
        { { "subtoystart", Anywhere }, [](GameLogicLayer& layer, const LayerMessage&) {
             layer.m_strToolsState = "off";
             layer.Send("cursor_hand");
         } },
        { { "subgamedone", Anywhere }, [](GameLogicLayer& layer, const LayerMessage& m) {
             // Without a previous screen there is nowhere to return to, so the message is reported
             // and dropped.
             if (!layer.m_ptrPreviousScreen) {
                 ReportDataProblem("message " + m.text, 0, "there is no previous screen; ignored");
                 return;
             }
             layer.Send("cs_" + layer.m_ptrPreviousScreen->ObjectName());
             // Restores the name that ChangeCursor saved before the sub-game changed the cursor.
             layer.Send("cursor_" + layer.m_strPreviousCursorName);
         } },
        { { "subgame", FirstPiece }, [](GameLogicLayer& layer, const LayerMessage& m) {
             // "subgame_won" or "subgame_lost" ends a sub-game. Any other piece 1 names the screen
             // to enter.
             const std::string& outcome = m.Part(1);
             if (EqualsNoCase(outcome, "lost") || EqualsNoCase(outcome, "won")) {
                 if (g_bPersonalize)
                     layer.Send("toscreen_cursors_showobj_personcursor");
                 // Row order matters here: "subgamedone" is tested as an Anywhere row before this
                 // one, so it is sent as its own message rather than reaching this row.
                 layer.Send("subgamedone");
                 layer.SendTo(layer.m_ptrCurrentScreen,
                     EqualsNoCase(outcome, "lost") ? "totype_patient_useraction_gamelost" : "totype_patient_useraction_gamewon");
                 // Clears the mark that ChangeCursor set when subgamedone restored the cursor, so
                 // a click handled around this does not take the restore for a tool change.
                 layer.m_bCursorChanged = false;
                 return;
             }
             if (!layer.IsKnownScreen(outcome, m.text))
                 return;
             if (g_bPersonalize)
                 layer.Send("toscreen_cursors_hideobj_personcursor");
             layer.Send("cs_" + outcome);
             // Marks the screen that m_ptrPreviousScreen holds after the change as one the cache
             // may evict.
             if (layer.m_ptrScreenKeeper)
                 layer.m_ptrScreenKeeper->FreeToReleaseScreen(layer.m_ptrPreviousScreen);
         } },
        { { "resetalltools", Anywhere }, [](GameLogicLayer& layer, const LayerMessage&) {
             layer.SendTo(layer.m_ptrToolsScreen, "removeallchildren");
             layer.Send("cursor_hand");
         } },
        { { "resettools", Anywhere }, [](GameLogicLayer& layer, const LayerMessage&) {
             layer.SendTo(layer.m_ptrToolsScreen, "removechildren");
             layer.Send("cursor_hand");
         } },
        { { "buynow", Anywhere }, [](GameLogicLayer& layer, const LayerMessage&) {
             // An empty purchase address is reported in place of opening the browser; the game is
             // still paused and exits either way.
             const std::string address = ReadMakerInfo().purchase;
             if (!address.empty())
                 platform::OpenInBrowser(address);
             else
                 ReportDataProblem("\\Info\\maker.txt", 0, "no purchase address configured; nothing opened");
             // The browser comes to the front: the game goes inactive as on any switch.
             g_bAppActive = false;
             // Sound is paused as on any switch away from the game, before the exit request
             // follows.
             layer.PauseSound();
             layer.Send("exitgame");
         } },
        { { "screenprevious", Anywhere }, [](GameLogicLayer& layer, const LayerMessage& m) {
             layer.ReturnToPreviousScreen(m.text);
         } },
        { { "cs", FirstPiece }, [](GameLogicLayer& layer, const LayerMessage& m) {
             layer.ChangeScreen(m.Part(1), m.text);
         } },
        { { "removeobj", FirstPiece }, [](GameLogicLayer& layer, const LayerMessage& m) {
             // Only names containing "currenttool" act. With the cursor "scalpel", the child
             // "scalpeltool" is taken off the tools screen.
             if (!ContainsNoCase(m.Part(1), "currenttool"))
                 return;
             if (layer.m_ptrToolsScreen)
                 layer.m_ptrToolsScreen->RemoveChild(layer.m_strCursorName + "tool");
             layer.m_strPreviousCursorName.clear();
             layer.m_strCursorName = "hand";
             layer.Send("cursor_hand");
         } },
        { { "toobj", FirstPiece }, [](GameLogicLayer& layer, const LayerMessage& m) {
             // The copy keeps the current screen alive while it handles the message, even if it
             // replaces itself. The sender is passed as null.
             if (const GameObjectPtr current = layer.m_ptrCurrentScreen)
                 current->HandleMessage(m.text, nullptr, m.verifyMode, m.isValid);
         } },
        { { "mouseclick", FirstPiece }, [](GameLogicLayer& layer, const LayerMessage& m) {
             // "mouseclick_120_80" calls MapMouseClick(120, 80). A piece that ParseInt16 rejects,
             // or one that is missing, drops the message.
             std::optional<std::int16_t> x = ParseInt16(m.Part(1));
             std::optional<std::int16_t> y = ParseInt16(m.Part(2));
             if (x && y)
                 layer.MapMouseClick(*x, *y);
         } },
        { { "mousemove", FirstPiece }, [](GameLogicLayer& layer, const LayerMessage& m) {
             std::optional<std::int16_t> x = ParseInt16(m.Part(1));
             std::optional<std::int16_t> y = ParseInt16(m.Part(2));
             if (x && y)
                 layer.MapMouseCoords(*x, *y);
         } },
        { { "hideobj", FirstPiece }, [](GameLogicLayer& layer, const LayerMessage& m) {
             // Forwarded only when a sender exists and is not the current screen itself, so a
             // screen's own hideobj does not come straight back to it.
             const GameObjectPtr current = layer.m_ptrCurrentScreen;
             if (m.sender && current && !EqualsNoCase(m.sender->ObjectName(), current->ObjectName()))
                 current->HandleMessage(m.text, nullptr, m.verifyMode, m.isValid);
         } },
        { { "playmusic", FirstPiece }, [](GameLogicLayer& layer, const LayerMessage&) { layer.PlaySound(); } },
        { { "stopmusic", FirstPiece }, [](GameLogicLayer& layer, const LayerMessage&) {
             if (layer.m_ptrMusic)
                 layer.m_ptrMusic->StopSound();
         } },
        { { "playfloordone", FirstPiece },
            [](GameLogicLayer& layer, const LayerMessage&) { layer.m_bFloorDonePending = true; } },
        { { "playdemodone", FirstPiece },
            [](GameLogicLayer& layer, const LayerMessage&) { layer.m_bDemoDonePending = true; } },
        { { "resetgame", FirstPiece }, [](GameLogicLayer& layer, const LayerMessage&) {
             // Deletes the saved progress file before blanking the canvases, so nothing of the old
             // game can be read back.
             DeleteFileIfExists(g_strGamePath + "\\userdata.txt");
             layer.m_bGameReset = true;
             layer.BlankCanvases();
         } },
        { { "exitondemand", FirstPiece }, [](GameLogicLayer& layer, const LayerMessage&) {
             // While m_bExitDialog is set, MapMouseClick and MapPointerMove also deliver to the
             // cursors screen.
             layer.m_bExitDialog = true;
             layer.SendTo(layer.m_ptrCursorsScreen, "showtype_dialog");
         } },
        { { "endexitondemand", FirstPiece },
            [](GameLogicLayer& layer, const LayerMessage&) { layer.m_bExitDialog = false; } },
        { { "exitgame", FirstPiece }, [](GameLogicLayer& layer, const LayerMessage&) {
             // The script, object and screen that asked are still running:
             // the game is taken down once the current event has been handled.
             if (layer.m_ptrMusic)
                 layer.m_ptrMusic->StopSound();
             // Only asks for the shutdown. The asking script keeps running until the current event
             // has been handled.
             RequestShutDown();
         } },
        { { "valuescreen", Anywhere }, [](GameLogicLayer& layer, const LayerMessage&) {
             // Reseeded from the clock on every use. A value of 0.4 gives 1.2, which rounds to 1
             // and picks reminderscreen1; 0.9 gives 2.7, which rounds to 3 and picks
             // reminderscreen3, as does any pick other than 1 or 2.
             platform::SeedRandom(static_cast<std::uint32_t>(platform::GameClock().NowMs()));
             // The default rounding takes halves to the even neighbour.
             const double pick = std::nearbyint(platform::Rnd() * 3.0);
             layer.Send(pick == 2.0 ? "cs_reminderscreen2" : pick == 1.0 ? "cs_reminderscreen1" : "cs_reminderscreen3");
         } },
    };
    return kRows;
}

// Copies the verbs in table order, so the list matches the order dispatch tries them.
std::vector<MessageVerb> GameLogicLayer::MessageVerbs()
{
    std::vector<MessageVerb> verbs;
    for (const VerbRow& row : VerbRows())
        verbs.push_back(row.verb);
    return verbs;
}

void GameLogicLayer::DispatchMessage(const LayerMessage& message)
{
    // The first matching row handles the message and stops the search. Unmatched messages fall
    // through silently.
    for (const VerbRow& row : VerbRows()) {
        if (VerbMatches(row.verb, message.text, message.Part(0))) {
            row.handle(*this, message);
            return;
        }
    }
}

// The name always changes, even when no object is found. For "scalpel" the object looked up is
// "scalpelcursor".
void GameLogicLayer::ChangeCursor(const std::string& name)
{
    m_strPreviousCursorName = m_strCursorName;
    m_strCursorName = name;
    // m_ptrCursor is null while the old cursor is turned off and detached, and stays null if the
    // lookup below finds nothing.
    const GameObjectPtr old = std::exchange(m_ptrCursor, nullptr);
    if (old) {
        old->TurnOff();
        if (m_ptrCursorsScreen)
            m_ptrCursorsScreen->RemoveChild(old->ObjectName());
    }
    m_ptrCursor = GetGlobalObject(name + "cursor");
    // The new cursor takes the old one's place under the pointer, rather than
    // showing where it was last put down until the pointer moves again.
    if (m_ptrCursor && old) {
        m_ptrCursor->xpos(old->xpos());
        m_ptrCursor->ypos(old->ypos());
    }
    if (m_ptrCursor && m_ptrCursorsScreen) {
        m_ptrCursorsScreen->AddChildObject(m_ptrCursor);
        // Adding turns it on already when the cursors screen is on.
        if (!m_ptrCursor->ObjectOn())
            m_ptrCursor->TurnOn();
    }
    // Set even when the lookup failed, so the click that caused the change still counts as a
    // cursor change.
    m_bCursorChanged = true;
}

} // namespace bc

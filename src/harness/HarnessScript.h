#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

enum class ScriptVerb {
    Move,       // move X Y: the pointer moves
    Down,       // down X Y: a button goes down
    Drag,       // drag X Y: the pointer moves with the button held
    Up,         // up X Y: the button comes up
    Click,      // click X Y: down, then up
    KeyEscape,  // key esc
    Wait,       // wait MS: game time passes, every due timer fires in order
    Focus,      // focus on|off
    Send,       // send MESSAGE: to the game logic layer, no sender
    Screenshot, // screenshot FILE: the back buffer as a 24-bit bitmap file
    Dump,       // dump FILE: the text dump ("-" for standard output)
    Save,       // save: the game is saved as at the shut-down, and goes on
    Quit,       // quit: the orderly shut-down of a closed main window
    Press,      // press CONTROL [DX DY]: a click in a control of the front launch window
    Hover,      // hover CONTROL: the pointer moves onto a control of the front launch window
    Choose,     // choose PATH | choose cancel: the answer to the next open-file dialog
    KeyDown,    // keydown NAME: a key of the keyboard pointer goes down
    KeyUp,      // keyup NAME: it comes up
    Key,        // key NAME: down, then up (`key esc` stays KeyEscape)
    PadAxis,    // pad axis leftx|lefty VALUE: the controller's left stick, held until changed
    PadButton,  // pad button NAME down|up: a controller button
    Touch,      // touch down|move|up X Y: a finger on the picture
};

// Every command of a script, in the order the harness's reference lists them.
inline constexpr ScriptVerb kScriptVerbs[] = {
    ScriptVerb::Move, ScriptVerb::Down, ScriptVerb::Drag, ScriptVerb::Up, ScriptVerb::Click, ScriptVerb::KeyEscape,
    ScriptVerb::Wait, ScriptVerb::Focus, ScriptVerb::Send, ScriptVerb::Screenshot, ScriptVerb::Dump, ScriptVerb::Save,
    ScriptVerb::Quit, ScriptVerb::Press, ScriptVerb::Hover, ScriptVerb::Choose, ScriptVerb::KeyDown, ScriptVerb::KeyUp,
    ScriptVerb::Key, ScriptVerb::PadAxis, ScriptVerb::PadButton, ScriptVerb::Touch,
};
static_assert(std::size(kScriptVerbs) == static_cast<std::size_t>(ScriptVerb::Touch) + 1,
    "kScriptVerbs lists every command");

// The word a script line of the command begins with ("move", "key", ...).
std::string_view ScriptVerbWord(ScriptVerb verb);

// One line of a headless harness script.
struct ScriptCommand {
    ScriptVerb verb = ScriptVerb::Quit;
    int x = 0; // also the stick's value
    int y = 0;
    std::uint64_t ms = 0;
    bool on = false; // also a controller button going down
    // The message, the file, the control, the path chosen (empty: cancel), the
    // key, the stick's axis, the controller's button, or the touch's phase.
    std::string text;
    // press: x and y are the offset from the control's top-left corner;
    // without one the control's centre is meant.
    bool hasOffset = false;
    int line = 0;
};

// A line read: a command, nothing (blank or a # comment), or an error.
struct ScriptLine {
    std::optional<ScriptCommand> command;
    std::string error; // empty unless the line cannot be read
};

ScriptLine ParseScriptLine(std::string_view line, int lineNumber);

// A whole script: every command, or the first line that cannot be read.
struct ParsedScript {
    std::vector<ScriptCommand> commands;
    int errorLine = 0;
    std::string error;

    bool Ok() const { return error.empty(); }
};

ParsedScript ParseScript(std::string_view text);

// The command as a script line (without its end), which reads back as the same command.
std::string FormatScriptCommand(const ScriptCommand& command);

} // namespace bc

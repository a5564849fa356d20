/*
 * Reads and writes the harness's script language. ParseScriptLine turns one line into a
 * ScriptCommand or an error. ParseScript applies it to each line of a text and keeps the commands
 * only if every line reads. FormatScriptCommand writes a command back as a line that parses to the
 * same command, and ScriptVerbWord takes each verb's leading word from that same output, so the
 * two agree. Verbs and fixed keywords match without regard to case.
 */
#include "harness/HarnessScript.h"

#include "platform/windows/PointerDriver.h"
#include "shell/Strings.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace bc {
namespace {

// Coordinates are the 16-bit pixels of the picture; any value in range is
// passed on, even off the 800x600 picture, as a real pointer may report.
constexpr long long kCoordinateMin = INT16_MIN;
constexpr long long kCoordinateMax = INT16_MAX;
// Wait is capped at the largest signed 32-bit value, even though the command stores milliseconds
// in 64 bits.
constexpr long long kWaitMax = std::numeric_limits<std::int32_t>::max();

std::optional<long long> ParseNumber(std::string_view word, long long low, long long high)
{
    long long value = 0;
    const char* end = word.data() + word.size();
    // from_chars reads decimal digits with an optional leading minus, so "+5" and an empty word
    // fail; the stop check rejects trailing text such as "12px", and the bounds check rejects
    // 40000 as a coordinate.
    auto [stop, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || stop != end || value < low || value > high)
        return std::nullopt;
    return value;
}

// The rest of a (trimmed) line after its verb: a message or a file name,
// which may hold spaces.
std::string RestAfterVerb(std::string_view line, std::string_view verb)
{
    // The line still holds its tabs, but turning tabs into spaces does not change the verb's
    // length, so cutting that many characters off the front works; for "send  hello world" the
    // text is "hello world".
    return Trim(line.substr(verb.size()));
}

ScriptLine Error(std::string message)
{
    return ScriptLine { std::nullopt, std::move(message) };
}

} // namespace

ScriptLine ParseScriptLine(std::string_view rawLine, int lineNumber)
{
    const std::string line = Trim(rawLine);
    // Blank and # lines give a ScriptLine with neither a command nor an error, which callers skip.
    if (line.empty() || line[0] == '#')
        return {};
    // Tabs are turned into spaces before splitting, so either one separates words.
    const std::vector<std::string> words = SplitNonEmpty(SF_replace(line, "\t", " "), " ");
    const std::string& verb = words[0];
    ScriptCommand command;
    // The line number travels with the command, so reports made while it runs can point back at
    // the script.
    command.line = lineNumber;

    struct PointVerb {
        const char* name;
        ScriptVerb verb;
    };
    static constexpr PointVerb kPointVerbs[] = {
        { "move", ScriptVerb::Move },
        { "down", ScriptVerb::Down },
        { "drag", ScriptVerb::Drag },
        { "up", ScriptVerb::Up },
        { "click", ScriptVerb::Click },
    };
    // The five pointer verbs share one shape: the verb, then X and Y within the 16-bit range, so
    // "click 10" and "click 10 20 30" are both errors.
    for (const PointVerb& pointVerb : kPointVerbs) {
        if (!EqualsNoCase(verb, pointVerb.name))
            continue;
        if (words.size() != 3)
            return Error(std::string(pointVerb.name) + " takes X and Y");
        auto x = ParseNumber(words[1], kCoordinateMin, kCoordinateMax);
        auto y = ParseNumber(words[2], kCoordinateMin, kCoordinateMax);
        if (!x || !y)
            return Error("X and Y must be whole numbers from -32768 to 32767");
        command.verb = pointVerb.verb;
        command.x = static_cast<int>(*x);
        command.y = static_cast<int>(*y);
        return { command, {} };
    }

    if (EqualsNoCase(verb, "key") || EqualsNoCase(verb, "keydown") || EqualsNoCase(verb, "keyup")) {
        // A wrong word count leaves the name empty for the lookups below.
        const std::string name = words.size() == 2 ? ToLower(words[1]) : std::string();
        const bool both = EqualsNoCase(verb, "key");
        // Only "key" turns esc or escape into KeyEscape; "keydown escape" goes through the
        // key-name lookup like any other key.
        if (both && (name == "esc" || name == "escape")) {
            command.verb = ScriptVerb::KeyEscape;
            return { command, {} };
        }
        if (!platform::PointerKeyNamed(name))
            return Error(ToLower(verb) + " takes one of left, right, up, down, space, return, escape");
        command.verb = both ? ScriptVerb::Key : EqualsNoCase(verb, "keydown") ? ScriptVerb::KeyDown : ScriptVerb::KeyUp;
        command.text = name;
    } else if (EqualsNoCase(verb, "pad")) {
        // Both words stay empty unless there are exactly four, which sends any other count to the
        // error below; the && chains read words[3] only after a kind that needed four words has
        // matched.
        const std::string kind = words.size() == 4 ? ToLower(words[1]) : std::string();
        const std::string name = words.size() == 4 ? ToLower(words[2]) : std::string();
        if (kind == "axis" && platform::PadAxisNamed(name)) {
            auto value = ParseNumber(words[3], -32768, 32767);
            if (!value)
                return Error("a stick's value is a whole number from -32768 to 32767");
            command.verb = ScriptVerb::PadAxis;
            command.x = static_cast<int>(*value);
        } else if (kind == "button" && platform::PadButtonNamed(name)
            && (EqualsNoCase(words[3], "down") || EqualsNoCase(words[3], "up"))) {
            command.verb = ScriptVerb::PadButton;
            // Any case of down counts as pressed and up as released; any other word was rejected
            // above.
            command.on = EqualsNoCase(words[3], "down");
        } else {
            return Error("pad takes 'axis leftx|lefty VALUE' or 'button a|b|dpadup|dpaddown|dpadleft|dpadright down|up'");
        }
        command.text = name;
    } else if (EqualsNoCase(verb, "touch")) {
        // The phase stays empty unless there are four words, so this check also guards the reads
        // of words[2] and words[3].
        const std::string phase = words.size() == 4 ? ToLower(words[1]) : std::string();
        if (phase != "down" && phase != "move" && phase != "up")
            return Error("touch takes down|move|up X Y");
        auto x = ParseNumber(words[2], kCoordinateMin, kCoordinateMax);
        auto y = ParseNumber(words[3], kCoordinateMin, kCoordinateMax);
        if (!x || !y)
            return Error("X and Y must be whole numbers from -32768 to 32767");
        command.verb = ScriptVerb::Touch;
        command.text = phase;
        command.x = static_cast<int>(*x);
        command.y = static_cast<int>(*y);
    } else if (EqualsNoCase(verb, "wait")) {
        // A missing or negative count fails, while "wait 0" is accepted.
        auto ms = words.size() == 2 ? ParseNumber(words[1], 0, kWaitMax) : std::nullopt;
        if (!ms)
            return Error("wait takes milliseconds, a whole number from 0 to 2147483647");
        command.verb = ScriptVerb::Wait;
        command.ms = static_cast<std::uint64_t>(*ms);
    } else if (EqualsNoCase(verb, "focus")) {
        if (words.size() != 2 || !(EqualsNoCase(words[1], "on") || EqualsNoCase(words[1], "off")))
            return Error("focus takes 'on' or 'off'");
        command.verb = ScriptVerb::Focus;
        command.on = EqualsNoCase(words[1], "on");
    } else if (EqualsNoCase(verb, "send") || EqualsNoCase(verb, "screenshot") || EqualsNoCase(verb, "dump")) {
        // The rest of the line is kept whole, spaces included, so "dump out file.txt" writes to
        // "out file.txt".
        command.text = RestAfterVerb(line, verb);
        if (command.text.empty())
            return Error(ToLower(verb) + (EqualsNoCase(verb, "send") ? " takes a message" : " takes a file"));
        command.verb = EqualsNoCase(verb, "send") ? ScriptVerb::Send
            : EqualsNoCase(verb, "dump")          ? ScriptVerb::Dump
                                                  : ScriptVerb::Screenshot;
    } else if (EqualsNoCase(verb, "press") || EqualsNoCase(verb, "hover")) {
        const bool press = EqualsNoCase(verb, "press");
        // Two words name only the control; four words add an offset, which only press accepts, so
        // "hover OK 5 5" is an error.
        if (words.size() == 2) {
            command.text = words[1];
        } else if (press && words.size() == 4) {
            auto x = ParseNumber(words[2], kCoordinateMin, kCoordinateMax);
            auto y = ParseNumber(words[3], kCoordinateMin, kCoordinateMax);
            if (!x || !y)
                return Error("DX and DY must be whole numbers from -32768 to 32767");
            command.text = words[1];
            command.x = static_cast<int>(*x);
            command.y = static_cast<int>(*y);
            command.hasOffset = true;
        } else {
            return Error(press ? "press takes a control and an optional DX DY" : "hover takes a control");
        }
        command.verb = press ? ScriptVerb::Press : ScriptVerb::Hover;
    } else if (EqualsNoCase(verb, "choose")) {
        command.text = RestAfterVerb(line, verb);
        if (command.text.empty())
            return Error("choose takes a file or 'cancel'");
        // Any case of cancel becomes the empty text that stands for cancelling the dialog.
        if (EqualsNoCase(command.text, "cancel"))
            command.text.clear();
        command.verb = ScriptVerb::Choose;
    } else if (EqualsNoCase(verb, "quit") || EqualsNoCase(verb, "save")) {
        if (words.size() != 1)
            return Error(ToLower(verb) + " takes nothing");
        command.verb = EqualsNoCase(verb, "quit") ? ScriptVerb::Quit : ScriptVerb::Save;
    } else {
        return Error("unknown command '" + verb + "'");
    }
    // Branches that do not return earlier share this successful end.
    return { command, {} };
}

ParsedScript ParseScript(std::string_view text)
{
    ParsedScript script;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // Lines are cut at '\n' only, and a last line without one is still read; a trailing '\n'
        // adds no empty line, because start then equals the size.
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        ++lineNumber;
        ScriptLine parsed = ParseScriptLine(text.substr(start, end - start), lineNumber);
        // The first bad line discards every command read so far, so callers get either all
        // commands or only the error and its line.
        if (!parsed.error.empty()) {
            script.commands.clear();
            script.errorLine = lineNumber;
            script.error = std::move(parsed.error);
            return script;
        }
        if (parsed.command)
            script.commands.push_back(std::move(*parsed.command));
        start = end + 1;
    }
    return script;
}

std::string_view ScriptVerbWord(ScriptVerb verb)
{
    // Every command's line begins with its word; the rest is its arguments.
    static const std::vector<std::string> words = [] {
        // Built once on first use by formatting a default command of each verb and keeping its
        // leading word; Touch formats as "touch  0 0" and PadAxis as "pad axis  0", giving "touch"
        // and "pad".
        std::vector<std::string> all;
        for (ScriptVerb each : kScriptVerbs) {
            ScriptCommand sample;
            sample.verb = each;
            all.push_back(SF_splitLeft(FormatScriptCommand(sample), " "));
        }
        return all;
    }();
    // Indexing by the enum's value relies on kScriptVerbs listing the verbs in declaration order,
    // which it does; at() throws for a value outside the list.
    return words.at(static_cast<std::size_t>(verb));
}

std::string FormatScriptCommand(const ScriptCommand& command)
{
    auto point = [&](const char* verb) {
        return std::string(verb) + ' ' + std::to_string(command.x) + ' ' + std::to_string(command.y);
    };
    switch (command.verb) {
    case ScriptVerb::Move:
        return point("move");
    case ScriptVerb::Down:
        return point("down");
    case ScriptVerb::Drag:
        return point("drag");
    case ScriptVerb::Up:
        return point("up");
    case ScriptVerb::Click:
        return point("click");
    case ScriptVerb::KeyEscape:
        // KeyEscape always reads back as "key esc", which the parser turns back into KeyEscape.
        return "key esc";
    case ScriptVerb::Wait:
        return "wait " + std::to_string(command.ms);
    case ScriptVerb::Focus:
        return command.on ? "focus on" : "focus off";
    case ScriptVerb::Send:
        return "send " + command.text;
    case ScriptVerb::Screenshot:
        return "screenshot " + command.text;
    case ScriptVerb::Dump:
        return "dump " + command.text;
    case ScriptVerb::Save:
        return "save";
    case ScriptVerb::Quit:
        return "quit";
    case ScriptVerb::Press: {
        std::string text = "press " + command.text;
        // The offset is written only when the command has one, so "press OK" stays two words and
        // reads back without an offset.
        if (command.hasOffset) {
            text += ' ';
            text += std::to_string(command.x);
            text += ' ';
            text += std::to_string(command.y);
        }
        return text;
    }
    case ScriptVerb::Hover:
        return "hover " + command.text;
    case ScriptVerb::Choose:
        return "choose " + (command.text.empty() ? std::string("cancel") : command.text);
    case ScriptVerb::KeyDown:
        return "keydown " + command.text;
    case ScriptVerb::KeyUp:
        return "keyup " + command.text;
    case ScriptVerb::Key:
        return "key " + command.text;
    case ScriptVerb::PadAxis:
        return "pad axis " + command.text + ' ' + std::to_string(command.x);
    case ScriptVerb::PadButton:
        return "pad button " + command.text + (command.on ? " down" : " up");
    case ScriptVerb::Touch:
        // point receives "touch down", so a touch reads back as four words, such as "touch down 5
        // 7".
        return point(("touch " + command.text).c_str());
    }
    // This is reached only for a value outside the enum's named verbs, and the empty line it
    // returns parses as a blank line.
    return {};
}

} // namespace bc

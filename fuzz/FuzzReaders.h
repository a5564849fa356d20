#pragma once

#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerService.h"
#include "support/TempGameFolder.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Runs the game's readers on arbitrary bytes. The libFuzzer targets of this
// folder and the regression tests of kept crash inputs share it, so that a
// kept input takes exactly the path on which it once crashed.
namespace bc {

class GameObject;
class MessageReceiver;
class ScreenKeeper;

namespace platform {
class Surface;
}

namespace fuzz {

enum class Reader {
    Descriptor,  // an object descriptor, built by the factory
    Data,        // an object data file
    Children,    // a children file with its preference lines
    State,       // a state file
    Animation,   // an animation file
    Frame,       // a frame file
    Region,      // a region file
    Script,      // a script source, parsed and run on a small tree
    SoundStates, // an object's sound state file
    Registry,    // one of the five registry files of "\Info\"
    Bitmap,      // a Windows bitmap file, decoded in memory
    SoundDecode, // a sound file, decoded from a real file
    ScreenList,  // the screen list "\Info\screens.txt", its screens built, cached and evicted
    SavedGame,   // the saved game "userdata.txt", applied to the screens, saved and read back
    Settings,    // one of the settings files or "\Info\maker.txt"; the first line names it
    Formation,   // the shooter's formation file "\Info\shooterdata.txt", played by a shooter
    CellFile,    // a play area's cell file (six lines) followed by the shooter's cell list, played by all three
    Puzzle,      // a puzzle file, loaded by a board that is then played, pointed at and dumped
    Photo,       // a photo for the wizard (JPEG, PNG, GIF, bitmap), cut out and put on the suit
    Pens,        // "PenData.txt" or "StampData.txt" (the first line names it), painted with on a canvas
};

const std::vector<Reader>& AllReaders();
// The reader's name: its target is NAME_fuzzer, its seeds are in
// fuzz/corpus/NAME and its kept crash inputs in tests/fixtures/fuzz-regressions/NAME.
std::string_view ReaderName(Reader reader);

// A throw-away game folder holding small valid objects and screens, a picture,
// a sound, scripts, registry files and a screen list that an input may name,
// with the game's global state set up around it: virtual clock and timers,
// default switches, quiet data reports and message boxes. Everything is put
// back when it goes.
class ReaderSandbox {
public:
    ReaderSandbox();
    ~ReaderSandbox();
    ReaderSandbox(const ReaderSandbox&) = delete;
    ReaderSandbox& operator=(const ReaderSandbox&) = delete;

    // Puts the input where the reader looks for it, runs the reader and then
    // what uses its result (turning objects on, states, animations, sounds,
    // pointer actions, drawing), and leaves nothing behind: no object, timer,
    // registry entry, data report or message box.
    void Run(Reader reader, std::string_view input);

private:
    void RunObjectReader(Reader reader, std::string_view input);
    void RunScriptSource(std::string_view input);
    void RunRegistry(std::string_view input);
    void RunBitmap(std::string_view input);
    void RunSoundDecode(std::string_view input);
    void RunScreenList(std::string_view input);
    void RunSavedGame(std::string_view input);
    void RunSettings(std::string_view input);
    void RunFormation(std::string_view input);
    void RunCellFile(std::string_view input);
    // The three play areas of the sandbox's arcade room, turned on, played and ended.
    void PlayArcade();
    void RunPuzzle(std::string_view input);
    void RunPhoto(std::string_view input);
    void RunPens(std::string_view input);
    // The screen list, screens and settings files of the game-wide readers.
    void WriteGameFiles();
    void TourScreens(ScreenKeeper& keeper);
    void CheckHelpFlagsRoundTrip();
    void LoadGlobals();
    void ReleaseEverything();
    void Advance(std::uint64_t ms);
    void Draw(GameObject& root);

    test::TempGameFolder m_folder;
    platform::VirtualClock m_clock;
    platform::TimerService m_timers { m_clock };
    std::shared_ptr<MessageReceiver> m_top;
    // The screen every run draws on, made once: a fresh one each run would cost more than the run.
    std::unique_ptr<platform::Surface> m_screen;
};

// The body of every fuzz target: one sandbox per process, one run per input.
int RunFuzzInput(Reader reader, const std::uint8_t* data, std::size_t size);

} // namespace fuzz
} // namespace bc

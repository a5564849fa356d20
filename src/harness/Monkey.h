#pragma once

#include "harness/HarnessScript.h"
#include "platform/runtime/MemoryUse.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace bc {

class GameLogicLayer;

struct MonkeyOptions {
    std::filesystem::path gameDir;
    // Fixes both the events and the game's own random numbers.
    std::uint32_t seed = 0;
    std::uint64_t events = 0;
    // One event handled for longer than this (real time) is a hang.
    std::chrono::milliseconds hangLimit { 5000 };
    // How much the live heap may exceed the one measured earlier with the
    // same screens built (see MonkeyReport::heapCheck), as a share of the latter.
    double growthLimit = 0.10;
    // For tests of the growth check: bytes taken after every event and let go
    // only once the run is over, as a leak would hold them.
    std::size_t leakPerEvent = 0;
};

// Memory at one moment of a monkey run.
struct MonkeyMemory {
    // As the process held it, with the decoded sounds kept for reuse.
    platform::MemoryUse withSoundCache;
    // Once the kept sounds were dropped (a bounded cache whose warm-up is not
    // growth): what the game itself holds. The growth check reads this heap.
    platform::MemoryUse game;
    // Timers running (the frame timer, animations, activities): a count that
    // keeps rising is a timer left behind.
    std::size_t timers = 0;
};

// The heap measured the first time a given set of screens was built.
struct MonkeyHeapSample {
    // After which event (0: before the first).
    std::uint64_t event = 0;
    // The screens built then, lower case and sorted: the current screen, those
    // the screen keeper holds, the tool bar when shown and the cursors screen
    // while the exit question is up.
    std::vector<std::string> screens;
    MonkeyMemory memory;
};

// What a monkey run found.
struct MonkeyReport {
    std::uint64_t eventsRun = 0;
    // The first game and each one started after the player ended the last.
    int gamesStarted = 0;
    // Screens in the order they were first shown: current screens, the tool bar
    // when shown and the cursors screen when the exit question was up.
    std::vector<std::string> screensVisited;
    // Screens of the screen list never shown.
    std::vector<std::string> screensNotVisited;
    std::chrono::steady_clock::duration longestEvent {};
    std::string longestEventText;
    // Pointer events aimed at a painting on show.
    std::uint64_t paintingEvents = 0;
    // Taken after the event that first changed the screen; nothing when none did.
    std::optional<MonkeyMemory> memoryAfterFirstChange;
    // Taken after the last event, before the game quits.
    MonkeyMemory memoryAtEnd;
    // One sample for each set of built screens met from the first screen
    // change on, in the order met.
    std::vector<MonkeyHeapSample> heapSamples;
    // The heap check: the measurement made the longest time after a sample
    // with the same built screens (a later return to those screens, or the
    // end), and that sample (an index into heapSamples). Nothing when no set of
    // screens came back.
    struct HeapCheck {
        std::size_t sample = 0;
        std::uint64_t event = 0;
        MonkeyMemory memory;
        bool atEnd = false;
    };
    std::optional<HeapCheck> heapCheck;
    // Events after which an arcade game of the current screen was running.
    std::uint64_t eventsWithArcadeGame = 0;
    std::uint64_t gameTimeMs = 0;
    std::chrono::steady_clock::duration realTime {};
    bool hang = false;
    bool grew = false;
};

// Random input for soak runs: N events (pointer moves, drags, clicks, Escape,
// focus changes, waits) sent to the game through the headless harness, then
// the orderly quit; the seed alone decides them, so a run replays exactly.
// Pointer events mostly aim at visible objects, so every screen is reached,
// and a game ended by the exit question is followed by a new one.
class Monkey {
public:
    Monkey(MonkeyOptions options, std::ostream& out, std::ostream& err);

    // kHarnessOk, or kHarnessFailed when the game folder cannot be used, the
    // live heap grew past the limit, or an event hung (a hang that does not
    // return ends the process from the watching thread with the same status).
    int Run();
    const MonkeyReport& Report() const { return m_report; }

private:
    ScriptCommand NextEvent(const GameLogicLayer* layer);
    // A point for a pointer event: inside a visible object with the given
    // chance (in thousandths), else anywhere.
    // A drag aims at a painting on show this often (in thousandths), so that soak runs paint.
    void AimAt(const GameLogicLayer* layer, int chance, ScriptCommand& command, int paintingChance = 0);
    void NoteScreen(const GameLogicLayer* layer, std::uint64_t event);
    // Samples the heap for each new set of built screens; on a return to a
    // known set, measures again when that makes the longest span so far.
    void SampleHeap(const GameLogicLayer& layer, std::uint64_t event, bool atEnd);
    void WriteSummary(bool grew);

    std::uint64_t NextRandom();
    // Uniform in [low, high].
    std::int64_t Between(std::int64_t low, std::int64_t high);

    MonkeyOptions m_options;
    std::ostream& m_out;
    std::ostream& m_err;
    MonkeyReport m_report;
    std::uint64_t m_randomState = 0;
    bool m_buttonHeld = false;
    bool m_focusLost = false;
    std::string m_firstScreen;
    std::vector<std::unique_ptr<char[]>> m_leaked;
    // The built screens after the last event.
    std::vector<std::string> m_lastScreens;
};

} // namespace bc

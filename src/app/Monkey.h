#pragma once

#include "app/HarnessScript.h"
#include "platform/MemoryUse.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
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
    // How much the live heap at the end may exceed the one after the first
    // screen change, as a share of the latter.
    double growthLimit = 0.10;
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
    void NoteScreen(const GameLogicLayer* layer);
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
};

} // namespace bc

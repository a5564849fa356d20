#pragma once

#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerService.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace bc::test {

// Lines joined with CR LF, as the game's data files are written.
std::string Lines(std::initializer_list<std::string_view> lines);

// A throw-away game folder with the game's global state around it: a virtual
// clock that drives both the timers and the sounds, empty registries, default
// switches, no data problems. Everything is put back afterwards.
class SceneFixture : public testing::Test {
protected:
    SceneFixture();
    ~SceneFixture() override;

    // Writes a data file (lines joined with CR LF) at a path relative to the game folder.
    void WriteLines(std::string_view relative, std::initializer_list<std::string_view> lines) const;
    // Writes a 24-bit picture of one colour (a pixel value 0xRRGGBB).
    void WritePicture(std::string_view relative, int width, int height, std::uint32_t fill) const;
    // Copies a sound of tests/fixtures/sounds into the game folder.
    void CopySound(std::string_view fixture, std::string_view relative) const;
    // Lets ms of game time pass; every timer due fires in order.
    void Advance(std::uint64_t ms);
    // Messages of every data problem reported so far, one per line.
    std::string Problems() const;

    TempGameFolder folder;
    platform::VirtualClock clock;
    platform::TimerService timers { clock };
};

} // namespace bc::test

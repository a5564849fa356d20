#pragma once

#include "kinds/ScreenObject.h"
#include "platform/pictures/Surface.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerService.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bc {
class GameLogicLayer;
}

namespace bc::test {

// A screen that records the pointer actions and messages that reach it, as
// "NAME ACTION" and "NAME msg TEXT" lines, and otherwise behaves as a screen.
// Fixtures give it the type name "probehall".
class ProbeScreen : public ScreenObject {
public:
    void UpdateGameObject(int x, int y, const std::string& action) override;
    void HandleMessage(const std::string& message, GameObject* child, bool verifyMode, bool& isValid) override;
};

// What reached probe screens, in order.
std::vector<std::string>& ProbeLog();
// The lines of ProbeLog that begin with the prefix.
std::vector<std::string> ProbeLines(const std::string& prefix);
// Runs after every pointer action that reaches a probe screen (for a screen
// that reacts, such as a tool bar that hands out a tool).
extern std::function<void(ProbeScreen& screen, const std::string& action)> g_onProbeAction;

// A picture of one colour, optionally with a grey (transparent) square in its middle.
platform::Surface Picture(int width, int height, platform::Pixel colour, bool greyMiddle = false);

// Writes the pieces of a small game: screens listed in "\Info\screens.txt",
// global objects in "\Info\globalgameobjects.txt", each object a descriptor
// and a data file under "\Info\Objects\NAME\".
class TestGameBuilder {
public:
    explicit TestGameBuilder(const TempGameFolder& folder) : m_folder(folder) { }

    struct Options {
        std::string type = "probehall";
        // Lines of the children file; none: no children file.
        std::vector<std::string> children {};
        // The fifth data-file line.
        std::string fifthLine {};
        std::string preferences {};
        // A picture shown in one frame of width x height at the object's
        // position (state "default", animation "show"); none when width is 0.
        int pictureWidth = 0;
        int pictureHeight = 0;
        platform::Pixel colour = 0;
        bool greyMiddle = false;
        bool listed = true; // false: written but not in any list
    };

    // A screen, listed in the screen list in the order added. Returns its descriptor path.
    std::string Screen(const std::string& name, const Options& options);
    std::string Screen(const std::string& name) { return Screen(name, Options {}); }
    // A global object (type "button" unless given).
    std::string Global(const std::string& name, Options options);
    std::string Global(const std::string& name, const std::string& type = "button");
    // An object that no list names (for children files).
    std::string Object(const std::string& name, const Options& options);
    // Adds a descriptor to the screen list (once).
    void List(const std::string& descriptorPath);
    // Writes the screen list and the global object list.
    void Write() const;

private:
    const TempGameFolder& m_folder;
    std::vector<std::string> m_screens;
    std::vector<std::string> m_globals;
};

// Registers the probe screen kind for the life of the scope.
class ProbeKindScope {
public:
    ProbeKindScope();
    ~ProbeKindScope();
};

// A running game on a virtual clock, driven by the test: registries and
// global objects loaded from the folder, the layer initialised and turned on.
// Messages go to standard error only when BC_VERBOSE is set.
class LogicTestBase : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The screens every game has ("introscreen", "tools", "cursors") and a
    // room, with the hand, pencil and photo cursors as global objects.
    void AddBasicGame();
    // Loads the global objects and starts the layer (Initialize and TurnOn).
    void StartGame();
    // Turns the layer off and releases it, as the shut-down does.
    void StopGame();
    // Stops the game and starts it again as a new run of the program would,
    // with the global objects loaded afresh.
    void RestartGame();
    static void ReleaseGlobalObjects();
    void Advance(std::uint64_t ms) { timers.AdvanceMs(clock, ms); }
    // The message from no sender to the layer.
    void Send(const std::string& message);
    // True when some data problem mentions the text.
    static bool Reported(const std::string& text);

    ProbeKindScope probeKinds;
    TempGameFolder folder;
    TestGameBuilder game { folder };
    platform::VirtualClock clock;
    platform::TimerService timers { clock };
    std::shared_ptr<GameLogicLayer> layer;
};

// The bytes of a file outside the game folder.

} // namespace bc::test

#pragma once

#include "scene/GameObject.h"
#include "scene/MessageReceiver.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerService.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Small objects written as game-folder files, built through the factory as
// the game builds them, and a stand-in for the game logic layer.
namespace bc::test {

struct StateFixture {
    std::string name;
    std::string animation = "nothing";
    std::string script = "nothing";
    std::string sound = "nothing";
};

struct FrameFixture {
    std::string name {};
    int textureX = 0;
    int textureY = 0;
    int width = 0;
    int height = 0;
    // Lines of the frame's region file; none writes no region file ("nothing").
    std::vector<std::string> regionLines {};
    std::string xLine = "stable";
    std::string yLine = "stable";
};

struct AnimationFixture {
    std::string name {};
    // One frame set per line: frame names separated by spaces.
    std::vector<std::string> frameSets {};
};

struct ObjectFixture {
    std::string type = "button";
    std::string name {};
    std::vector<StateFixture> states {};
    // A data path of a picture written with WritePicture, or "nothing".
    std::string picture = "nothing";
    std::vector<FrameFixture> frames {};
    std::vector<AnimationFixture> animations {};
    // Script file records: key and source lines.
    std::vector<std::pair<std::string, std::vector<std::string>>> scripts {};
    // A script file written by the test (a data path), in place of `scripts`.
    std::string scriptFile {};
    // Children file lines (descriptor data paths and preference words).
    std::vector<std::string> children {};
    std::string preferences {};
    // Line 5 of the data file.
    std::string dataLine5 = "unused";
};

// A screen (type "hall") in the state "default" with the given children lines.
ObjectFixture ScreenFixture(const std::string& name, std::vector<std::string> children, const std::string& preferences = "");

// Writes the object's files into the folder `dir` (a data path such as
// "\Info\hall\door") and returns the data path of its descriptor.
std::string WriteObject(const TempGameFolder& folder, const std::string& dir, const ObjectFixture& fixture);
// Writes a file at a data path ("\Info\a.txt"), one line per entry.
void WriteLines(const TempGameFolder& folder, const std::string& dataPath, const std::vector<std::string>& lines);
// A picture of the size filled with one colour, written as a bitmap at the data path.
void WritePicture(const TempGameFolder& folder, const std::string& dataPath, int width, int height,
    std::uint32_t pixel);
// Builds the object from its descriptor data path.
GameObjectPtr Build(const std::string& descriptorDataPath, const std::shared_ptr<MessageReceiver>& parent = nullptr);

// Stands in for the game logic layer: records what reaches it.
class RecordingReceiver : public MessageReceiver {
public:
    void HandleMessage(const std::string& message, GameObject* sender, bool verifyMode, bool& isValid) override
    {
        messages.push_back(message);
        senders.push_back(sender);
    }
    std::vector<std::string> messages;
    std::vector<GameObject*> senders;
};

// A game object that records the messages it is sent instead of handling them.
class RecordingObject : public GameObject {
public:
    RecordingObject(const std::string& name, const std::string& type)
    {
        ObjectName(name);
        ObjectType(type);
    }
    void HandleMessage(const std::string& message, GameObject*, bool, bool&) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

// A test with a fresh game folder, the accelerated path, empty global
// registries, quiet data reports and timers on a virtual clock.
class SceneTest : public testing::Test {
protected:
    SceneTest();
    void SetUp() override;
    void TearDown() override;
    // The messages of the data reports so far.
    std::vector<std::string> Reports() const;
    bool Reported(const std::string& fragment) const;

    TempGameFolder folder;
    platform::VirtualClock clock;
    platform::TimerService timers;
};

} // namespace bc::test

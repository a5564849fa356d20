#include "platform/pictures/BitmapFile.h"
#include "platform/pictures/Surface.h"
#include "scene/GameObject.h"
#include "scene/GameObjectMemento.h"
#include "shell/GameFiles.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

// A click on a screen from its files to its saved game:
//   hall ── lever (a button with a handle region and a script)
//        └─ cabinet ── drawer
// The lever's script changes the lever, opens the drawer two levels down and
// asks the game logic layer for another screen.
namespace bc {
namespace {

using test::ObjectFixture;

class SceneScenarioTest : public test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        test::WritePicture(folder, "\\Info\\hall\\lever.bmp", 40, 60, 0x804020);
        ObjectFixture lever;
        lever.name = "lever";
        lever.picture = "\\Info\\hall\\lever.bmp";
        lever.frames = { { "up", 0, 0, 40, 60, { "handle", "5", "0", "35", "15" } } };
        lever.animations = { { "still", { "up" } } };
        lever.states = { { "default", "still", "pull" }, { "highlight", "still", "pull" }, { "pulled", "still", "pull" } };
        lever.scripts = { { "pull",
            {
                "begin",
                "if action = handlehandmouseclick",
                "change pulled",
                "mtp toobj_cabinet_toobj_drawer_changestate_open",
                "mtp cs_kitchen",
                "elseif action = *mouseover",
                "change highlight",
                "endif",
                "end",
            } } };

        ObjectFixture drawer;
        drawer.name = "drawer";
        drawer.states = { { "default" }, { "open" } };
        ObjectFixture cabinet;
        cabinet.type = "overlay";
        cabinet.name = "cabinet";
        cabinet.states = { { "default" } };
        cabinet.children = { test::WriteObject(folder, "\\Info\\hall", drawer) };

        hallPath = test::WriteObject(folder, "\\Info\\hall",
            test::ScreenFixture("hall",
                { test::WriteObject(folder, "\\Info\\hall", lever) + " xpos_300 ypos_200",
                    test::WriteObject(folder, "\\Info\\hall", cabinet) }));
    }

    std::string hallPath;
    std::shared_ptr<test::RecordingReceiver> gameLogic = std::make_shared<test::RecordingReceiver>();
};

TEST_F(SceneScenarioTest, ClickRunsTheScriptRoutesItsMessagesAndTheScreenIsSaved)
{
    GameObjectPtr hall = test::Build(hallPath, gameLogic);
    hall->TurnOn();
    GameObject& lever = **hall->Children().Find("lever");
    GameObject& cabinet = **hall->Children().Find("cabinet");
    GameObject& drawer = **cabinet.Children().Find("drawer");

    hall->UpdateGameObject(320, 250, "handmouseover"); // on the lever, below the handle
    EXPECT_EQ(lever.CurrentState(), "highlight");
    EXPECT_EQ(drawer.LastAction(), "handmouseovernot");

    hall->UpdateGameObject(320, 210, "handmouseclick"); // on the handle
    EXPECT_EQ(lever.LastAction(), "handlehandmouseclick");
    EXPECT_EQ(lever.CurrentState(), "pulled");
    EXPECT_EQ(drawer.CurrentState(), "open");
    EXPECT_EQ(cabinet.CurrentState(), "default");
    ASSERT_EQ(gameLogic->messages, std::vector<std::string> { "cs_kitchen" });
    EXPECT_EQ(gameLogic->senders.front(), hall.get());

    // The game logic layer leaves the screen: its memento goes to the saved game.
    hall->TurnOff();
    GameObjectMemento memento;
    hall->CreateMemento(memento);
    auto saved = OpenGameFile(folder.Full("\\userdata.txt"), FileMode::Write, true);
    memento.SaveToFile(*saved);
    ASSERT_TRUE(saved->Close());

    // A later run builds the screen afresh and restores it from the file.
    auto file = OpenGameFile(folder.Full("\\userdata.txt"), FileMode::Read, false);
    ASSERT_EQ(file->ReadLine(), "begin");
    GameObjectMemento loaded;
    ASSERT_TRUE(loaded.LoadFromFile(*file));
    GameObjectPtr rebuilt = test::Build(hallPath, gameLogic);
    rebuilt->LoadMemento(loaded);
    rebuilt->TurnOn();
    GameObject& newLever = **rebuilt->Children().Find("lever");
    EXPECT_EQ(newLever.CurrentState(), "pulled");
    EXPECT_EQ(newLever.xpos(), 300);
    EXPECT_EQ(newLever.ypos(), 200);
    EXPECT_EQ((*(*rebuilt->Children().Find("cabinet"))->Children().Find("drawer"))->CurrentState(), "open");
    EXPECT_TRUE(Reports().empty()) << Reports().front();
}

} // namespace
} // namespace bc

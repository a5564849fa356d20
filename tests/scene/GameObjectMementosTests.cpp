/*
 * Tests GameObjectMemento, the saved record of an object's name, state, position, visibility and
 * children, on a kitchen screen that holds a door, with a doctor registered as a global object.
 * SaveToFile writes one value per CRLF line between "begin" and "end", with each child's record
 * nested inside; LoadFromFile reads a record whose "begin" has already been consumed, and
 * LoadMemento applies a record to a freshly built object tree. The tests cover round trips through
 * userdata.txt, temporary states, global objects added while playing, a record that nests an
 * object in itself, and cut, malformed or too deeply nested records.
 */
#include "scene/GameObject.h"
#include "scene/GameObjectMemento.h"
#include "scene/GlobalRegistries.h"
#include "shell/GameFiles.h"
#include "shell/TextStream.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

// Mementos: the record format, filling and restoring objects, and damaged files.
namespace bc {
namespace {

using test::ObjectFixture;

// The lines are joined with CRLF as a saved file has them, and start after the record's "begin",
// where LoadFromFile expects to begin reading.
std::unique_ptr<TextStream> Reading(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return TextStream::Reading("\\userdata.txt", bytes);
}

class MementosTest : public test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        ObjectFixture door;
        door.type = "key";
        door.name = "door";
        // The door gets a third state so a temporary state can be run over open.
        door.states = { { "default" }, { "open" }, { "wave" } };
        // The doctor copies the door's fixture to get the same three states.
        ObjectFixture doctor = door;
        doctor.type = "doctor";
        doctor.name = "doctor";
        test::ObjectFixture kitchen = test::ScreenFixture("kitchen", { test::WriteObject(folder, "\\Info\\door", door) });
        kitchenPath = test::WriteObject(folder, "\\Info\\kitchen", kitchen);
        // The doctor is built once and registered globally, never as a child of the kitchen.
        g_cGlobalObjects->Add(test::Build(test::WriteObject(folder, "\\Info\\doctor", doctor)), "doctor");
    }

    // Saves the memento and reads it back, as the saved game does.
    GameObjectMemento RoundTrip(const GameObjectMemento& memento)
    {
        auto out = OpenGameFile(folder.Full("\\userdata.txt"), FileMode::Write, true);
        memento.SaveToFile(*out);
        // The file must close cleanly before it is opened again for reading.
        EXPECT_TRUE(out->Close());
        auto in = OpenGameFile(folder.Full("\\userdata.txt"), FileMode::Read, false);
        // The outer "begin" is read here because LoadFromFile starts after it.
        EXPECT_EQ(in->ReadLine(), "begin");
        GameObjectMemento loaded;
        EXPECT_TRUE(loaded.LoadFromFile(*in));
        return loaded;
    }

    std::string kitchenPath;
};

TEST_F(MementosTest, RecordFormat)
{
    GameObjectMemento kitchen;
    kitchen.m_strObjectName = "kitchen";
    kitchen.m_strCurrentState = "default";
    auto oven = std::make_shared<GameObjectMemento>();
    oven->m_strObjectName = "oven";
    oven->m_strCurrentState = "better1";
    oven->m_nCurrentX = 120;
    oven->m_nCurrentY = -340;
    oven->m_bIsVisible = false;
    kitchen.m_ptrMementoChildren.Add(oven, "oven");

    auto out = OpenGameFile(folder.Full("\\userdata.txt"), FileMode::Write, true);
    kitchen.SaveToFile(*out);
    oven->SaveToFile(*out);
    out->Close();
    // Each record is name, state, x, y and visibility as True or False, then each child's full
    // record, then "end"; the kitchen's unset position and visibility come out as 0, 0 and True,
    // and the oven appears twice, once nested and once on its own.
    EXPECT_EQ(folder.Read("userdata.txt"),
        "begin\r\nkitchen\r\ndefault\r\n0\r\n0\r\nTrue\r\n"
        "begin\r\noven\r\nbetter1\r\n120\r\n-340\r\nFalse\r\nend\r\n"
        "end\r\n"
        "begin\r\noven\r\nbetter1\r\n120\r\n-340\r\nFalse\r\nend\r\n");

    auto in = OpenGameFile(folder.Full("\\userdata.txt"), FileMode::Read, false);
    // GetObjHeader skips the "begin" and returns the first record's name.
    EXPECT_EQ(GameObject::GetObjHeader(*in), "kitchen");
}

TEST_F(MementosTest, ScreenRoundTripsThroughAFile)
{
    auto top = std::make_shared<test::RecordingReceiver>();
    GameObjectPtr kitchen = test::Build(kitchenPath, top);
    GameObject& door = **kitchen->Children().Find("door");
    door.ProcessState("open");
    door.xpos(15);
    door.ypos(-4);
    door.Visible(false);
    GameObjectMemento memento;
    kitchen->CreateMemento(memento);

    GameObjectMemento loaded = RoundTrip(memento);
    EXPECT_EQ(loaded.m_strObjectName, "kitchen");
    ASSERT_EQ(loaded.m_ptrMementoChildren.Count(), 1u);

    // The kitchen is built again from its file, so the door's restored values can only come from
    // the loaded record.
    GameObjectPtr rebuilt = test::Build(kitchenPath, top);
    GameObject& newDoor = **rebuilt->Children().Find("door");
    ASSERT_EQ(newDoor.CurrentState(), "default");
    rebuilt->LoadMemento(loaded);
    EXPECT_EQ(newDoor.CurrentState(), "open");
    EXPECT_EQ(newDoor.xpos(), 15);
    EXPECT_EQ(newDoor.ypos(), -4);
    EXPECT_FALSE(newDoor.Visible());
    // Only the door was hidden; the kitchen's own record keeps it visible.
    EXPECT_TRUE(rebuilt->Visible());
}

TEST_F(MementosTest, TemporaryStateIsSavedAsTheStateItReturnsTo)
{
    GameObjectPtr kitchen = test::Build(kitchenPath);
    GameObject& door = **kitchen->Children().Find("door");
    door.ProcessState("open");
    door.RunStateAndReturn("wave");
    ASSERT_EQ(door.CurrentState(), "wave");
    GameObjectMemento memento;
    door.CreateMemento(memento);
    // The door is in wave, a state run only until it returns, so the record keeps open, the state
    // it will return to.
    EXPECT_EQ(memento.m_strCurrentState, "open");
}

TEST_F(MementosTest, GlobalObjectAddedAtRunTimeComesBack)
{
    GameObjectPtr kitchen = test::Build(kitchenPath);
    bool isValid = false;
    kitchen->HandleMessage("addglobalobj_doctor", nullptr, false, isValid);
    GameObjectPtr doctor = *g_cGlobalObjects->Find("doctor");
    doctor->ProcessState("wave");
    GameObjectMemento memento;
    kitchen->CreateMemento(memento);
    GameObjectMemento loaded = RoundTrip(memento);
    // The kitchen is released and the doctor reset, so the wave state found later can only come
    // from the loaded record.
    kitchen->Release(false);
    doctor->ProcessState("default");

    GameObjectPtr rebuilt = test::Build(kitchenPath);
    ASSERT_FALSE(rebuilt->Children().Contains("doctor"));
    rebuilt->LoadMemento(loaded);
    ASSERT_TRUE(rebuilt->Children().Contains("doctor"));
    // The child put back is the registered doctor itself, not a new object.
    EXPECT_EQ(rebuilt->Children().Item(2), doctor);
    EXPECT_EQ(doctor->CurrentState(), "wave");
}

TEST_F(MementosTest, AMementoCannotMakeAnObjectItsOwnChild)
{
    // A damaged file that puts the doctor inside itself.
    auto in = Reading({ "kitchen", "default", "0", "0", "True", "begin", "doctor", "default", "0", "0", "True", "begin",
        "doctor", "wave", "0", "0", "True", "end", "end", "end" });
    GameObjectMemento memento;
    ASSERT_TRUE(memento.LoadFromFile(*in));
    GameObjectPtr kitchen = test::Build(kitchenPath);
    kitchen->LoadMemento(memento);
    GameObjectPtr doctor = *g_cGlobalObjects->Find("doctor");
    EXPECT_TRUE(kitchen->Children().Contains("doctor"));
    // The doctor is placed in the kitchen, but the record's attempt to nest the doctor inside
    // itself is not carried out.
    EXPECT_TRUE(doctor->Children().Empty());
}

TEST_F(MementosTest, CutOrDamagedRecordsAreRefused)
{
    // In order: no lines, a record cut after x, an x that is not a number, a y of 99999, a
    // visibility that is neither True nor False, a record without its "end", a child without its
    // "end", and a child cut after x.
    const std::vector<std::vector<std::string>> broken {
        {},
        { "kitchen", "default", "0" },
        { "kitchen", "default", "left", "0", "True", "end" },
        { "kitchen", "default", "0", "99999", "True", "end" },
        { "kitchen", "default", "0", "0", "maybe", "end" },
        { "kitchen", "default", "0", "0", "True" },
        { "kitchen", "default", "0", "0", "True", "begin", "oven", "x", "1", "2", "False" },
        { "kitchen", "default", "0", "0", "True", "begin", "oven", "x", "1" },
    };
    for (const std::vector<std::string>& lines : broken) {
        GameObjectMemento memento;
        EXPECT_FALSE(memento.LoadFromFile(*Reading(lines))) << lines.size() << " lines";
    }

    // Records nested without end are refused before they exhaust the stack.
    std::vector<std::string> deep;
    for (int i = 0; i < 50000; ++i)
        deep.insert(deep.end(), { "n", "s", "0", "0", "True", "begin" });
    GameObjectMemento memento;
    EXPECT_FALSE(memento.LoadFromFile(*Reading(deep)));
    EXPECT_TRUE(Reported("nested too deeply"));
}

} // namespace
} // namespace bc

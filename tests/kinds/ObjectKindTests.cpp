/*
 * Builds objects from fixture files written into the test folder, runs one action per case and
 * compares what was observed, first with a registered tracing kind and then with the game's own
 * kinds. TraceKind appends each override it reaches to one shared Trace list, which every case
 * clears right before its action so only that action's calls count. After each case the object is
 * released and the global registries are dropped and recreated, so the global object g and the
 * trace start fresh. The tracing kind is registered in SetUp and unregistered in TearDown, and
 * both tests rely on that order.
 */
#include "kinds/ObjectKind.h"
#include "kinds/ScreenObject.h"
#include "logic/KindTable.h"
#include "scene/GameObjectMemento.h"
#include "scene/GlobalRegistries.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <functional>

// Which of a kind's overrides the plain object inside it reaches. Only the
// calls that go through the outer object reach the kind: children added,
// state changes asked for by messages and scripts, a script's message to the
// parent, the script subject, and the children's Parent. Every other call the
// plain object makes on itself stays with the plain object.
namespace bc {
namespace {

using test::ObjectFixture;
using Lines = std::vector<std::string>;

// A function-local static shared by every TraceKind instance and by the test bodies; it outlives
// each test, which is why TearDown clears it.
Lines& Trace()
{
    static Lines lines;
    return lines;
}

// A kind that overrides every member the plain object could call on itself,
// and notes "NAME: MEMBER ARGUMENT" for each call that reaches it.
class TraceKind : public ObjectKind {
public:
    using GameObject::xpos;
    using GameObject::ypos;

    // Each override notes the call and then forwards to ObjectKind, so the traced object behaves
    // as the plain kind would and only the trace differs. The using declarations above keep the
    // inherited xpos and ypos overloads visible, which these setter overrides would otherwise
    // hide.
    void xpos(std::int16_t x) override
    {
        Note("xpos", std::to_string(x));
        ObjectKind::xpos(x);
    }
    void ypos(std::int16_t y) override
    {
        Note("ypos", std::to_string(y));
        ObjectKind::ypos(y);
    }
    void LoadChildrenObjects(const std::string& fileName, std::int32_t surface) override
    {
        Note("LoadChildrenObjects");
        ObjectKind::LoadChildrenObjects(fileName, surface);
    }
    void AddChildObject(const GameObjectPtr& newObject) override
    {
        // A null child is noted with no argument rather than dereferenced.
        Note("AddChildObject", newObject ? newObject->ObjectName() : "");
        ObjectKind::AddChildObject(newObject);
    }
    void RemoveChild(const std::string& name) override
    {
        Note("RemoveChild", name);
        ObjectKind::RemoveChild(name);
    }
    void TurnOn() override
    {
        Note("TurnOn");
        ObjectKind::TurnOn();
    }
    void TurnOff() override
    {
        Note("TurnOff");
        ObjectKind::TurnOff();
    }
    std::string ProcessState(const std::string& state) override
    {
        Note("ProcessState", state);
        return ObjectKind::ProcessState(state);
    }
    bool AreWeOnTheObject(int x, int y) override
    {
        Note("AreWeOnTheObject");
        return ObjectKind::AreWeOnTheObject(x, y);
    }
    void UpdateGameObject(int x, int y, const std::string& action) override
    {
        Note("UpdateGameObject", action);
        ObjectKind::UpdateGameObject(x, y, action);
    }
    void UpdateAnimationState() override
    {
        Note("UpdateAnimationState");
        ObjectKind::UpdateAnimationState();
    }
    void Interpret(const std::string& statement, bool verifyMode, bool& isValid) override
    {
        Note("Interpret", statement);
        ObjectKind::Interpret(statement, verifyMode, isValid);
    }
    void HandleMessage(const std::string& message, GameObject* sender, bool verifyMode, bool& isValid) override
    {
        Note("HandleMessage", message);
        ObjectKind::HandleMessage(message, sender, verifyMode, isValid);
    }
    void NotifyParent(const std::string& message, bool verifyMode, bool& isValid) override
    {
        Note("NotifyParent", message);
        ObjectKind::NotifyParent(message, verifyMode, isValid);
    }
    void CreateMemento(GameObjectMemento& memento) override
    {
        Note("CreateMemento");
        ObjectKind::CreateMemento(memento);
    }
    void LoadMemento(const GameObjectMemento& memento) override
    {
        Note("LoadMemento");
        ObjectKind::LoadMemento(memento);
    }

private:
    // Lines read "NAME: MEMBER" or "NAME: MEMBER ARGUMENT", for example "box: ProcessState b"; an
    // empty argument leaves off the trailing space.
    void Note(const std::string& member, const std::string& argument = "")
    {
        Trace().push_back(ObjectName() + ": " + member + (argument.empty() ? "" : " " + argument));
    }
};

// SceneTest supplies the folder the fixtures are written into and the scene set-up that the builds
// need.
class ObjectKindTest : public test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // Files whose type is tracekind are built as a TraceKind through this factory;
        // unregistering in TearDown keeps it out of other tests.
        RegisterKind("tracekind", [] { return GameObjectPtr(std::make_shared<TraceKind>()); });
    }
    void TearDown() override
    {
        UnregisterKind("tracekind");
        Trace().clear();
        SceneTest::TearDown();
    }

    // A one-frame picture shown by the given animations.
    static void Show(ObjectFixture& fixture, const std::string& picture, const Lines& animations)
    {
        // One 20 by 20 frame named f, which every listed animation shows as its only frame.
        fixture.picture = picture;
        fixture.frames = { { .name = "f", .width = 20, .height = 20 } };
        for (const std::string& animation : animations)
            fixture.animations.push_back({ animation, { "f" } });
    }

    // Parent of every built object; it records the messages passed up to it, which the second test
    // requires to end up empty.
    std::shared_ptr<test::RecordingReceiver> top = std::make_shared<test::RecordingReceiver>();
};

// The message to the object as its callers send it: to the kind.
void Send(GameObject& object, const std::string& message)
{
    bool isValid = false;
    // An ordinary virtual call, so a kind's HandleMessage override is reached first.
    object.HandleMessage(message, nullptr, false, isValid);
}

// The message handled by the plain object, past the kind's override.
void SendPlain(GameObject& object, const std::string& message)
{
    bool isValid = false;
    // The qualified call skips virtual dispatch for this one call; calls made inside it still go
    // through dispatch, which is what the trace measures.
    object.GameObject::HandleMessage(message, nullptr, false, isValid);
}

// Every action is the plain object's own (called past the kind's override,
// as the plain object inside a kind would run it); the trace shows which
// overrides it reaches, of the box itself and of its child kid.
TEST_F(ObjectKindTest, PlainObjectActionsReachOnlyTheListedOverrides)
{
    test::WritePicture(folder, "\\Info\\k\\pic.bmp", 20, 20, 0x3366CC);
    // The kid is itself a traced kind, so calls the box makes on its children show up as "kid:
    // ..." lines.
    ObjectFixture kid { .type = "tracekind", .name = "kid", .states = { { "default" }, { "b" } } };
    const std::string kidPath = test::WriteObject(folder, "\\Info\\k", kid);
    test::WriteObject(folder, "\\Info\\k", { .type = "button", .name = "g", .states = { { "default" } } });
    // Listing g here is what lets addglobalobj_g find an object named g.
    test::WriteLines(folder, "\\Info\\globalgameobjects.txt", { "\\Info\\k\\g.txt" });

    ObjectFixture box { .type = "tracekind", .name = "box" };
    // Each state names its animation, and default and b also name the onclick script that
    // useraction_click runs.
    box.states = { { "default", "still", "onclick" }, { "b", "show", "onclick" }, { "better1", "still" } };
    Show(box, "\\Info\\k\\pic.bmp", { "still", "show" });
    box.scripts = {
        { "onclick", { "begin", "if action = *click", "change b", "endif", "end" } },
        { "say", { "begin", "mtp hello", "end" } },
        { "go", { "begin", "change b", "end" } },
        { "show", { "begin", "showtype_button", "end" } },
    };
    // The child line loads kid in state b, which is the "kid: ProcessState b" line of the loading
    // case.
    box.children = { kidPath + " state_b" };
    // The box's own preference line sets state default at load, yet the loading case shows no
    // "box: ProcessState": this line reaches no override of the kind.
    box.preferences = "state_default xpos_3";
    const std::string boxPath = test::WriteObject(folder, "\\Info\\k", box);

    // on means the object is turned on through the kind before the action; a null action checks
    // only what building the object reached.
    struct Case {
        const char* what;
        bool on;
        std::function<void(GameObject& box)> action;
        Lines reached;
    };
    // rundoctorstate's expected message joins the current state default and the name box into
    // "defaultbox".
    const Case cases[] = {
        { "loading: the own preference line and the children file", false, nullptr,
            { "kid: ProcessState b", "box: AddChildObject kid" } },
        { "own preference line, later", true,
            [](GameObject& b) { b.ApplyPreferences("state_b xpos_5 ypos_6 runstate_better1"); },
            { "box: ProcessState better1" } },
        { "turning on: the children get the kind as Parent", false, [](GameObject& b) { b.GameObject::TurnOn(); },
            { "kid: TurnOn" } },
        { "turning off with a return state pending", true,
            [](GameObject& b) {
                // runstate_b leaves a return state pending; the trace is cleared after it so that
                // only TurnOff's calls are compared.
                SendPlain(b, "runstate_b");
                Trace().clear();
                b.GameObject::TurnOff();
            },
            { "kid: TurnOff" } },
        { "changestate", true, [](GameObject& b) { SendPlain(b, "changestate_b"); }, { "box: ProcessState b" } },
        { "runstate", true, [](GameObject& b) { SendPlain(b, "runstate_b"); }, { "box: ProcessState b" } },
        { "incrementstate", true, [](GameObject& b) { SendPlain(b, "incrementstate"); }, { "box: ProcessState better1" } },
        { "rundoctorstate", true, [](GameObject& b) { SendPlain(b, "rundoctorstate"); },
            { "box: NotifyParent toobj_doctor_runstate_defaultbox" } },
        { "useraction: the script's subject is the kind", true, [](GameObject& b) { SendPlain(b, "useraction_click"); },
            { "box: Interpret change b", "box: ProcessState b", "kid: UpdateGameObject click" } },
        { "a script's mtp", true, [](GameObject& b) { SendPlain(b, "runscript_say"); },
            { "box: Interpret mtp hello", "box: NotifyParent hello" } },
        { "a script's change", true, [](GameObject& b) { SendPlain(b, "runscript_go"); },
            { "box: Interpret change b", "box: ProcessState b" } },
        { "a script's showtype", true, [](GameObject& b) { SendPlain(b, "runscript_show"); },
            { "box: Interpret showtype_button" } },
        { "a message passed up", true, [](GameObject& b) { SendPlain(b, "cs_elsewhere"); }, {} },
        { "removeobj", true, [](GameObject& b) { SendPlain(b, "removeobj_kid"); }, { "kid: TurnOff" } },
        { "removeobj of nobody goes up", true, [](GameObject& b) { SendPlain(b, "removeobj_nobody"); }, {} },
        { "addglobalobj", true, [](GameObject& b) { SendPlain(b, "addglobalobj_g"); }, { "box: AddChildObject g" } },
        { "pointer over the object", true, [](GameObject& b) { b.GameObject::UpdateGameObject(5, 5, "mouseover"); },
            { "kid: UpdateGameObject mouseover" } },
        { "peeking", true, [](GameObject& b) { b.PeekCurrentState(5, 5, "mouseover"); }, {} },
        { "mementos", true,
            [](GameObject& b) {
                // The memento is taken, changed to state b and loaded back; of the two traced
                // objects, only the kid's overrides are reached.
                GameObjectMemento memento;
                b.GameObject::CreateMemento(memento);
                memento.m_strCurrentState = "b";
                b.GameObject::LoadMemento(memento);
            },
            { "kid: CreateMemento", "kid: LoadMemento" } },
    };
    // Every case builds a new box, so state left by one case, such as a pending return state,
    // cannot leak into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Trace().clear();
        // The global objects are loaded with top as their parent before the build, so
        // addglobalobj_g can find g in every case.
        LoadGlobalObjects(0, top);
        GameObjectPtr object = test::Build(boxPath, top);
        ASSERT_TRUE(object);
        if (c.action) {
            // TurnOn here goes through the kind and is noted; clearing afterwards keeps that note
            // out of the comparison.
            if (c.on)
                object->TurnOn();
            Trace().clear();
            c.action(*object);
        }
        EXPECT_EQ(Trace(), c.reached);
        // Whatever the action did, the child Item(1) must still see the outer kind object as its
        // Parent, not the plain object inside it.
        if (c.action && !object->Children().Empty()) {
            EXPECT_EQ(object->Children().Item(1)->Parent().get(), object.get());
        }
        // Release, then a fresh registry, so the next case's LoadGlobalObjects does not find this
        // case's objects.
        object->Release(false);
        DropGlobalRegistries();
        CreateGlobalRegistries();
    }
}

// The object kinds of the game, where the rule shows in what they do.
TEST_F(ObjectKindTest, KindsSeeOnlyTheListedCallsOfTheirPlainObject)
{
    test::WritePicture(folder, "\\Info\\k\\pic.bmp", 20, 20, 0x3366CC);
    std::vector<std::string> tools;
    for (const char* name : { "t1", "t2", "t3" })
        tools.push_back(test::WriteObject(folder, "\\Info\\k", { .type = "tool", .name = name, .states = { { "default" } } }));
    // The parameter is taken by value so each case gets its own copy with the three states added.
    auto withStates = [](ObjectFixture fixture) {
        fixture.states = { { "default" }, { "toolshow" }, { "gamewon" } };
        return fixture;
    };
    test::WriteObject(folder, "\\Info\\k", { .type = "button", .name = "g", .states = { { "default" } } });
    test::WriteLines(folder, "\\Info\\globalgameobjects.txt", { "\\Info\\k\\g.txt" });

    // Each case builds its object and answers with what it observed.
    struct Case {
        const char* what;
        ObjectFixture object;
        std::function<std::string(GameObject& object)> observe;
        std::string expected;
    };
    // Observers that read the object after the build alone, with no action run.
    auto state = [](GameObject& object) { return object.CurrentState(); };
    auto childCount = [](GameObject& object) { return std::to_string(object.Children().Count()); };
    const Case cases[] = {
        // The hall passes "tool" messages up; its own line must run the state.
        { "hall: own line runstate_toolshow", withStates({ .type = "hall", .name = "room", .preferences = "runstate_toolshow" }),
            state, "toolshow" },
        { "subgame: own line runstate_gamewon", withStates({ .type = "subgame", .name = "sg", .preferences = "runstate_gamewon" }),
            state, "gamewon" },
        { "tool bar: removeobj leaves the gap until the next layout", { .type = "hall", .name = "tools", .states = { { "default" } }, .children = tools },
            [](GameObject& object) {
                // Removing t1 leaves t2 and t3 at 145 and 230 until the next TurnOn, which lays
                // them out again from 60.
                object.TurnOn();
                Send(object, "removeobj_t1");
                std::string row = std::to_string(object.Children().Item(1)->xpos()) + " "
                    + std::to_string(object.Children().Item(2)->xpos());
                object.TurnOn();
                return row + " / " + std::to_string(object.Children().Item(1)->xpos());
            },
            "145 230 / 60" },
        { "tool bar: addglobalobj adds through the screen and lays out",
            { .type = "hall", .name = "tools", .states = { { "default" } }, .children = tools },
            [](GameObject& object) {
                // After t1 is removed and g is added, the layout puts the first child at 60, and
                // the third child reports Visible false, which to_string gives as 0.
                object.TurnOn();
                Send(object, "removeobj_t1");
                Send(object, "addglobalobj_g");
                return std::to_string(object.Children().Item(1)->xpos()) + " " + std::to_string(object.Children().Item(3)->Visible());
            },
            "60 0" },
        { "menu: children from the file are offered to the kind, which keeps none",
            { .type = "menu", .name = "m", .states = { { "default" } }, .children = tools }, childCount, "0" },
        { "menu: addglobalobj is offered to the kind",
            { .type = "menu", .name = "m", .states = { { "default" } } },
            [&](GameObject& object) {
                // The menu is offered g and keeps it out of its children, so the count stays 0.
                Send(object, "addglobalobj_g");
                return childCount(object);
            },
            "0" },
        // A play area keeps what is added apart from its cells, and useraction
        // is the plain pointer update, without the selection in front.
        { "play area: addglobalobj is offered to the kind, which keeps it apart",
            { .type = "playareabobbler", .name = "pa", .states = { { "default" } } },
            [&](GameObject& object) {
                // The play area also reports no child after addglobalobj: what is added is held
                // apart from the collection that Children returns.
                Send(object, "addglobalobj_g");
                return childCount(object);
            },
            "0" },
        { "play area: useraction passes its pointer forwarding by",
            { .type = "playareabobbler", .name = "pa", .states = { { "default" } } },
            [this](GameObject& object) {
                // One bad cell in the state "default" (cell 2's file, as the
                // play area has no parent object), so the game has something to win.
                test::WriteLines(folder, "\\Info\\cellstates.txt", { "default", "nothing", "nothing", "nothing", "-", "-" });
                // The cell 6 data points at the states file written just above, so that cell
                // carries the bad "default" state.
                test::WriteLines(folder, "\\Info\\cell6data.txt", { "\\Info\\cellstates.txt", "nothing", "nothing", "nothing", "-" });
                object.TurnOn();
                // The game is started and a selection q- is made before the pointer action, so the
                // plain and the kind paths can differ by that prefix.
                Send(object, "startgame");
                Send(object, "selectq-");
                Send(object, "useraction_handmouseclick");
                // useraction goes through the plain pointer update and records just
                // handmouseclick; the kind's UpdateGameObject below puts the selection in front,
                // giving q-handmouseclick.
                const std::string plain = object.LastAction();
                object.UpdateGameObject(-1, -1, "handmouseclick");
                top->messages.clear(); // "showobj_Play1" of its TurnOn
                return plain + " / " + object.LastAction();
            },
            "handmouseclick / q-handmouseclick" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case loads the global objects afresh and builds from its own fixture file, as the
        // first test does.
        LoadGlobalObjects(0, top);
        GameObjectPtr object = test::Build(test::WriteObject(folder, "\\Info\\k", c.object), top);
        ASSERT_TRUE(object);
        EXPECT_EQ(c.observe(*object), c.expected);
        object->Release(false);
        DropGlobalRegistries();
        CreateGlobalRegistries();
    }
    // None of the cases may leave a message at top; the play-area case clears the message its
    // TurnOn sent.
    EXPECT_TRUE(top->messages.empty()) << top->messages.front();
}

} // namespace
} // namespace bc

#include "scene/ObjectFactory.h"
#include "platform/files/FileCache.h"
#include "shell/GameFiles.h"
#include "support/SceneFolderFixture.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

// Descriptor files whose children files name one another must end quickly:
// the factory refuses a descriptor among its own ancestors, and caps both the
// depth of a tree and the number of objects in it.
namespace bc {
namespace {

// "c7", "w3_1": built with appends, which keeps gcc's string overflow warning quiet.
std::string Numbered(std::string_view prefix, int number, int copy = -1)
{
    std::string name(prefix);
    name += std::to_string(number);
    if (copy >= 0) {
        name += '_';
        name += std::to_string(copy);
    }
    return name;
}

// The descriptor path of the hall of that name.
std::string HallPath(const std::string& name)
{
    std::string path = "\\Info\\Tree\\";
    path += name;
    path += '\\';
    path += name;
    path += ".txt";
    return path;
}

class ObjectFactoryTest : public test::SceneFixture {
protected:
    // A hall whose children file names each descriptor given, one per line.
    void WriteHall(const std::string& name, std::initializer_list<std::string_view> children)
    {
        const std::string dir = "Info/Tree/" + name + "/";
        const std::string childrenFile = "\\Info\\Tree\\" + name + "\\children.txt";
        WriteLines(dir + name + ".txt", { "hall", name, "0", "0", "0", "0", "nothing", childrenFile, "" });
        WriteLines(dir + "children.txt", children);
    }

    GameObjectPtr Build(const std::string& name)
    {
        return CreateGameObject(g_strGamePath + HallPath(name), 0, nullptr);
    }

    std::size_t CountObjects(const GameObject& root) const
    {
        std::size_t count = 1;
        for (const auto& child : root.Children())
            count += CountObjects(*child.item);
        return count;
    }
};

TEST_F(ObjectFactoryTest, DescriptorsThatNameEachOtherAreRefusedAtTheFirstRepeat)
{
    // a names b twice and itself; b names a. Before the check this built 2^64 objects.
    WriteHall("a", { "\\Info\\Tree\\b\\b.txt", "\\INFO\\tree\\B\\B.TXT xpos_4", "\\Info\\Tree\\a\\a.txt" });
    WriteHall("b", { "\\Info\\Tree\\a\\a.txt" });
    GameObjectPtr a = Build("a");
    ASSERT_TRUE(a);
    ASSERT_EQ(a->Children().Count(), 1u); // the second b has the same name and is not added
    EXPECT_EQ(a->Children().Item(1)->Children().Count(), 0u);
    EXPECT_NE(Problems().find("among its own children"), std::string::npos);

    // The same descriptor may still appear in sibling branches.
    WriteHall("pair", { "\\Info\\Tree\\left\\left.txt", "\\Info\\Tree\\right\\right.txt" });
    WriteHall("left", { "\\Info\\Tree\\leaf\\leaf.txt" });
    WriteHall("right", { "\\Info\\Tree\\leaf\\leaf.txt" });
    WriteHall("leaf", {});
    GameObjectPtr pair = Build("pair");
    ASSERT_TRUE(pair);
    EXPECT_EQ(CountObjects(*pair), 5u);
}

TEST_F(ObjectFactoryTest, DeepAndWideTreesStopAtTheirLimits)
{
    // A chain of 80 distinct descriptors stops at 64 levels.
    for (int i = 0; i < 80; ++i)
        WriteHall(Numbered("c", i), { HallPath(Numbered("c", i + 1)) });
    GameObjectPtr chain = Build("c0");
    ASSERT_TRUE(chain);
    EXPECT_EQ(CountObjects(*chain), 64u);
    EXPECT_NE(Problems().find("nested too deeply"), std::string::npos);

    // Eight levels of four children each would be over 20000 objects. Each
    // level has four descriptors, as children must differ in name to be kept.
    for (int level = 0; level < 8; ++level) {
        const std::string childrenFolder = Numbered("w", level, 0);
        std::vector<std::string> children;
        for (int copy = 0; copy < 4; ++copy) {
            const std::string name = Numbered("w", level, copy);
            const std::string childrenFile = level < 7 ? "\\Info\\Tree\\" + childrenFolder + "\\children.txt" : "nothing";
            WriteLines("Info/Tree/" + name + "/" + name + ".txt", { "hall", name, "0", "0", "0", "0", "nothing", childrenFile, "" });
            children.push_back(HallPath(Numbered("w", level + 1, copy)));
        }
        WriteLines("Info/Tree/" + childrenFolder + "/children.txt", { children[0], children[1], children[2], children[3] });
    }
    GameObjectPtr tree = Build(Numbered("w", 0, 0));
    ASSERT_TRUE(tree);
    EXPECT_EQ(CountObjects(*tree), 4096u);
    EXPECT_NE(Problems().find("more than 4096 objects in one tree"), std::string::npos);

    // The count starts again with the next tree.
    WriteHall("small", { "\\Info\\Tree\\leaf\\leaf.txt" });
    WriteHall("leaf", {});
    GameObjectPtr small = Build("small");
    ASSERT_TRUE(small);
    EXPECT_EQ(CountObjects(*small), 2u);
}

// A hall entered again is built again from its files, which small files are
// kept in memory for: one changed on the disk since, even to the same size,
// is read again.
TEST_F(ObjectFactoryTest, AHallBuiltAgainSeesAFileChangedOnTheDiskSince)
{
    namespace fs = std::filesystem;
    WriteHall("hall", { "\\Info\\Tree\\x\\x.txt" });
    WriteHall("x", {});
    WriteHall("y", {});
    // As old as a game folder's files, so that the cache keeps them.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (const auto& entry : fs::recursive_directory_iterator(folder.Root()))
        if (entry.is_regular_file())
            fs::last_write_time(entry.path(), old);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));

    GameObjectPtr first = Build("hall");
    ASSERT_TRUE(first);
    ASSERT_EQ(first->Children().Count(), 1u);
    EXPECT_EQ(first->Children().Item(1)->ObjectName(), "x");
    first->Release(false);
    ASSERT_GE(platform::CachedFileUse().files, 3u); // the hall's two files and x's descriptor

    // Same size, and the old modified time put back, as a copy that keeps times does.
    WriteLines("Info/Tree/hall/children.txt", { "\\Info\\Tree\\y\\y.txt" });
    fs::last_write_time(folder.Root() / "Info/Tree/hall/children.txt", old);
    GameObjectPtr second = Build("hall");
    ASSERT_TRUE(second);
    ASSERT_EQ(second->Children().Count(), 1u);
    EXPECT_EQ(second->Children().Item(1)->ObjectName(), "y");
    second->Release(false);
}

} // namespace
} // namespace bc

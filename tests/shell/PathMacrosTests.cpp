/*
 * Checks how a data file's directory is found relative to the game folder and how the directory
 * and object-name macros in file names are expanded. Each expansion applies at most one macro of
 * its list, so several cases pin down which macro wins and where the result lands.
 */
#include "shell/GameFiles.h"
#include "shell/PathMacros.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

TEST(PathMacros, GetFileDirectoryIsRelativeToTheGameFolder)
{
    // The game path is a global, so it is saved here and restored at the end for later tests.
    const std::string saved = g_strGamePath;
    g_strGamePath = "/games/Brindle";
    EXPECT_EQ(GetFileDirectory("/games/Brindle\\Info\\a.txt"), "\\Info\\");
    // The game-folder prefix is matched without regard to case, so "/GAMES/brindle" is stripped
    // like "/games/Brindle".
    EXPECT_EQ(GetFileDirectory("/GAMES/brindle\\Info\\Screens\\intro\\intro.txt"), "\\Info\\Screens\\intro\\");
    EXPECT_EQ(GetFileDirectory("\\Info\\a.txt"), "\\Info\\");
    // A name with no backslash has no directory and yields the empty string.
    EXPECT_EQ(GetFileDirectory("a.txt"), "");
    // With no game path set, the directory is taken from the text as it stands.
    g_strGamePath = "";
    EXPECT_EQ(GetFileDirectory("\\x\\y"), "\\x\\");
    g_strGamePath = saved;
}

TEST(PathMacros, ExactlyOneDirectoryMacroIsApplied)
{
    struct Case {
        std::string directory, text, expanded;
    };
    const Case cases[] = {
        { "\\Info\\Screens\\intro\\", "<CurrentDirectory>\\a.txt", "\\Info\\Screens\\intro\\a.txt" },
        { "\\Info\\Screens\\intro\\", "<currentdirectory>\\a.txt", "\\Info\\Screens\\intro\\a.txt" },
        { "\\Info\\Screens\\intro\\", "<PreviousDirectory>\\b.txt", "\\Info\\Screens\\b.txt" },
        { "\\Info\\", "<PreviousDirectory>\\b.txt", "\\b.txt" },
        { "", "<PreviousDirectory>\\b.txt", "b.txt" },
        { "\\Info\\x\\", "<GlobalDirectory>\\c.txt", "\\Info\\GlobalReferences\\c.txt" },
        { "\\Info\\x\\", "\\Info\\plain.txt", "\\Info\\plain.txt" },
        // The first macro of the list wins wherever it stands, the other stays.
        { "\\D\\", "<GlobalDirectory>\\<CurrentDirectory>\\e.txt", "\\D\\<GlobalDirectory>\\e.txt" },
        // The directory goes in front even when the macro stood later in the text.
        { "\\D\\", "pre<CurrentDirectory>\\f.txt", "\\D\\pref.txt" },
        // Without its backslash it is no macro.
        { "\\D\\", "<CurrentDirectory>g.txt", "<CurrentDirectory>g.txt" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ExpandDirectoryMacros(c.directory, c.text), c.expanded);
    }
}

TEST(PathMacros, ObjectFileNames)
{
    struct Case {
        std::string objectName, fileName, expanded;
    };
    // Every case uses this directory and the object type "tool", so <ObjectType> becomes "tool".
    const std::string directory = "\\Info\\Tools\\hammer\\";
    // "hammertool" has the root "hammer" and "HandCursorObject" has the root "Hand".
    // <PreviousDirectory> followed by the root name leads back into the same hammer folder.
    const Case cases[] = {
        { "hammertool", "<PreviousDirectory>\\<RootObjectName>\\pic.bmp", "\\Info\\Tools\\hammer\\pic.bmp" },
        { "hammertool", "<GlobalDirectory>\\sounds\\<ObjectName>.wav", "\\Info\\GlobalReferences\\sounds\\hammertool.wav" },
        { "hammertool", "<CurrentDirectory>\\<ObjectType>.txt", "\\Info\\Tools\\hammer\\tool.txt" },
        { "HandCursorObject", "\\c\\<RootObjectName>\\x", "\\c\\Hand\\x" },
        // Only the first name macro of the list is applied.
        { "door", "<CurrentDirectory>\\<ObjectName>_<RootObjectName>\\", "\\Info\\Tools\\hammer\\<ObjectName>_door\\" },
        // A value equal to the macro leaves it in place.
        { "<objectname>", "\\<ObjectName>.txt", "\\<ObjectName>.txt" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        EXPECT_EQ(ExpandObjectFileName(directory, c.fileName, c.objectName, "tool"), c.expanded);
    }
    // A name made only of the stripped words leaves an empty root, while "ToolToolbox" keeps
    // "Toolbox".
    EXPECT_EQ(RootObjectName("objecttoolcursor"), "");
    EXPECT_EQ(RootObjectName("ToolToolbox"), "Toolbox");
}

} // namespace
} // namespace bc

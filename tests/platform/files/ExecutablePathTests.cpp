/*
 * Checks which folder DefaultGameFolder picks from a program's folder: the program's own when it
 * holds a screen list, else an installed game folder under share beside the bin folder, else the
 * program's folder unchanged.
 */
#include "platform/files/ExecutablePath.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

namespace bc::platform {
namespace {

TEST(ExecutablePath, DefaultGameFolderIsTheProgramsOwnThenTheInstalledGame)
{
    test::TempGameFolder prefix;
    const std::filesystem::path root = prefix.Root();
    prefix.Write("build/game/Info/screens.txt", "");
    prefix.Write("build/game/brindlecraft", "");
    prefix.Write("usr/bin/brindlecraft", "");
    // Spelled info/SCREENS.TXT, this folder's screen list still counts, so the match ignores case.
    prefix.Write("usr/share/brindlecraft/game/info/SCREENS.TXT", "");
    prefix.Write("opt/bin/brindlecraft", "");
    prefix.Write("both/bin/Info/screens.txt", "");
    prefix.Write("both/share/brindlecraft/game/Info/screens.txt", "");

    EXPECT_EQ(DefaultGameFolder(root / "build/game"), root / "build/game");
    EXPECT_EQ(DefaultGameFolder(root / "usr/bin"), root / "usr/share/brindlecraft/game");
    EXPECT_EQ(DefaultGameFolder(root / "opt/bin"), root / "opt/bin"); // no game anywhere: as before
    // When both folders hold a game, the program's own folder wins.
    EXPECT_EQ(DefaultGameFolder(root / "both/bin"), root / "both/bin");
}

} // namespace
} // namespace bc::platform

/*
 * Checks how the per-user folders are derived from environment variables. EnvironmentOf gives each
 * case a fixed map in place of the process environment. PlayerFolderFor builds a folder under the
 * data home from the game folder's last name plus an eight-digit hex suffix. PicturesFolder tries
 * XDG_PICTURES_DIR, then user-dirs.dirs under the config home, then HOME. PlayerSettingsFolder
 * sits under the config home. In the cases here that leave no absolute base, each function returns
 * no path.
 */
#include "platform/files/UserFolders.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace bc::platform {
namespace {

namespace fs = std::filesystem;

// The map is captured by value, so each returned pointer stays valid while the Environment lives;
// an unset name gives nullptr.
Environment EnvironmentOf(const std::map<std::string, std::string>& variables)
{
    return [variables](const char* name) -> const char* {
        auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    };
}

TEST(UserFolders, PlayerFolderIsUnderTheDataHomeNamedAfterTheGame)
{
    struct Case {
        std::map<std::string, std::string> variables;
        const char* game;
        const char* expected; // up to the hash, or "" for none
    };
    // Traced example: with only HOME set, the data home becomes HOME/.local/share, followed by a
    // project folder and the game's last name with "-" before the suffix. A space in the name
    // becomes "_", a leading dot becomes "_", and the root "/" falls back to "game".
    const Case cases[] = {
        { { { "HOME", "/home/ann" } }, "/usr/share/brindlecraft/game", "/home/ann/.local/share/brindlecraft/game-" },
        { { { "HOME", "/home/ann" }, { "XDG_DATA_HOME", "/data/ann/" } }, "/media/cdrom/Teddy Clinic",
            "/data/ann/brindlecraft/Teddy_Clinic-" },
        // A relative or empty data home is ignored.
        { { { "HOME", "/home/ann" }, { "XDG_DATA_HOME", "relative" } }, "/g/x", "/home/ann/.local/share/brindlecraft/x-" },
        { { { "HOME", "/home/ann" }, { "XDG_DATA_HOME", "" } }, "/g/x", "/home/ann/.local/share/brindlecraft/x-" },
        // Names that would hide or leave the folder are made plain.
        { { { "HOME", "/h" } }, "/g/.hidden", "/h/.local/share/brindlecraft/_hidden-" },
        { { { "HOME", "/h" } }, "/", "/h/.local/share/brindlecraft/game-" },
        { {}, "/g/x", "" },
        { { { "HOME", "relative" } }, "/g/x", "" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.game);
        std::optional<fs::path> folder = PlayerFolderFor(test.game, EnvironmentOf(test.variables));
        if (std::string(test.expected).empty()) {
            EXPECT_FALSE(folder);
            continue;
        }
        ASSERT_TRUE(folder);
        const std::string text = folder->string();
        // The suffix after the expected prefix is exactly eight characters long.
        ASSERT_EQ(text.size(), std::string(test.expected).size() + 8) << text;
        EXPECT_EQ(text.substr(0, text.size() - 8), test.expected);
        // Those eight characters are lower-case hex digits only.
        EXPECT_EQ(text.find_first_not_of("0123456789abcdef", text.size() - 8), std::string::npos) << text;
    }
    // Two games of the same name keep apart; one game always gets the same folder.
    const Environment home = EnvironmentOf({ { "HOME", "/h" } });
    // Two paths with the same last name get different folders, and the same path gets the same
    // folder every time.
    EXPECT_NE(PlayerFolderFor("/a/game", home), PlayerFolderFor("/b/game", home));
    EXPECT_EQ(PlayerFolderFor("/a/game", home), PlayerFolderFor("/a/game", home));
}

TEST(UserFolders, PicturesFolderFromTheEnvironmentTheUserDirsFileOrHome)
{
    // Used only to hold the configuration folder; the "none" path is never created.
    test::TempGameFolder scratch; // a folder of our own for the configuration files
    const fs::path config = scratch.Root() / "config";
    fs::create_directories(config);
    const fs::path noConfig = scratch.Root() / "none";
    auto writeUserDirs = [&](const std::string& text) { std::ofstream(config / "user-dirs.dirs") << text; };
    struct Case {
        std::map<std::string, std::string> variables;
        std::string userDirs; // the file's text; "" for no file
        std::string expected; // "" for none
    };
    // A value in user-dirs.dirs may start with "$HOME", which is replaced by HOME; a relative
    // value such as "Pics" is ignored in favour of HOME/Pictures; and a relative environment value
    // with no HOME gives nothing.
    const Case cases[] = {
        { { { "HOME", "/home/ann" }, { "XDG_PICTURES_DIR", "/pics" } }, "", "/pics" },
        { { { "HOME", "/home/ann" }, { "XDG_CONFIG_HOME", config.string() } },
            "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
            "/home/ann/Bilder" },
        { { { "HOME", "/home/ann" }, { "XDG_CONFIG_HOME", config.string() } }, "XDG_PICTURES_DIR=\"/srv/photos\"\n",
            "/srv/photos" },
        // Disabled (the home folder itself), or a form the file may not hold.
        { { { "HOME", "/home/ann" }, { "XDG_CONFIG_HOME", config.string() } }, "XDG_PICTURES_DIR=\"$HOME/\"\n",
            "/home/ann" },
        { { { "HOME", "/home/ann" }, { "XDG_CONFIG_HOME", config.string() } }, "XDG_PICTURES_DIR=\"Pics\"\n",
            "/home/ann/Pictures" },
        { { { "HOME", "/home/ann" }, { "XDG_CONFIG_HOME", noConfig.string() } }, "", "/home/ann/Pictures" },
        { { { "XDG_PICTURES_DIR", "relative" } }, "", "" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.userDirs);
        // Removes the previous case's file, so each case sees only its own text or no file at all.
        fs::remove(config / "user-dirs.dirs");
        if (!test.userDirs.empty())
            writeUserDirs(test.userDirs);
        std::optional<fs::path> folder = PicturesFolder(EnvironmentOf(test.variables));
        EXPECT_EQ(folder ? folder->string() : "", test.expected);
    }
}

TEST(UserFolders, PlayerSettingsFolderIsUnderTheConfigHome)
{
    struct Case {
        std::map<std::string, std::string> variables;
        std::string expected; // "" for none
    };
    // A relative XDG_CONFIG_HOME is ignored in favour of HOME/.config; an empty one with no HOME
    // gives nothing.
    const Case cases[] = {
        { { { "HOME", "/home/ann" }, { "XDG_CONFIG_HOME", "/cfg" } }, "/cfg/brindlecraft" },
        { { { "HOME", "/home/ann" } }, "/home/ann/.config/brindlecraft" },
        { { { "HOME", "/home/ann" }, { "XDG_CONFIG_HOME", "relative" } }, "/home/ann/.config/brindlecraft" },
        { { { "XDG_CONFIG_HOME", "" } }, "" },
    };
    for (const Case& test : cases) {
        std::optional<fs::path> folder = PlayerSettingsFolder(EnvironmentOf(test.variables));
        EXPECT_EQ(folder ? folder->string() : "", test.expected);
    }
}

} // namespace
} // namespace bc::platform

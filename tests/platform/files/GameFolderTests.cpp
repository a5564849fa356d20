/*
 * Runs the game-folder file layer against real temporary folders. Each test writes files through
 * test::TempGameFolder, calls the free functions with Windows-style game paths, and checks the
 * bytes that end up on disk. Paths are matched against the disk one component at a time, ignoring
 * case, and ".." is folded before lookup. A path or link that would leave the folder is refused,
 * with a "[files] " message on stderr. Folder listings are cached, so a test that changes files
 * directly on disk calls RefreshGameFolderListings before looking again. PlayerFolderTest puts a
 * player's folder over a game folder that it checks is never written.
 */
#include "platform/files/GameFolder.h"
#include "support/TempGameFolder.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace bc::platform {
namespace {

namespace fs = std::filesystem;

class GameFolderTest : public ::testing::Test {
protected:
    // Gives every test a nested file whose folders are spelled in mixed case, one file in a second
    // subfolder, and one file at the root.
    void SetUp() override
    {
        m_game.Write("Info/Screens/Intro/Intro.txt", "intro");
        m_game.Write("Info/GlobalReferences/PenData.txt", "pens");
        m_game.Write("HelpSys.txt", "help");
    }

    // Creating a TempGameFolder makes GameFolderPath() return its root, as RefusesAMissingFolder
    // at the end checks.
    test::TempGameFolder m_game;
};

TEST_F(GameFolderTest, ResolvesEveryComponentIgnoringCaseInEveryPathForm)
{
    // An upper-case copy of the absolute prefix checks that a path naming the game folder itself
    // is accepted in any case.
    std::string upperFolder = GameFolderPath();
    for (char& c : upperFolder)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Covers a leading backslash, no leading separator, mixed separators, doubled separators with
    // a "." component, and the absolute game-folder prefix followed by either separator; each form
    // must reach the same file.
    const std::string forms[] = {
        "\\INFO\\screens\\intro\\INTRO.TXT",
        "info/Screens/intro/intro.txt",
        "Info\\Screens/Intro\\Intro.txt",
        "\\\\Info\\\\.\\Screens\\Intro\\intro.txt",
        GameFolderPath() + "\\Info\\Screens\\Intro\\intro.txt",
        upperFolder + "\\info\\screens\\intro\\intro.txt",
        GameFolderPath() + "/info/screens/intro/intro.txt",
    };
    for (const std::string& form : forms) {
        // Tags every failure inside the loop with the form that caused it.
        SCOPED_TRACE(form);
        EXPECT_TRUE(GameFileExists(form));
        EXPECT_EQ(ReadGameFile(form).value_or("<none>"), "intro");
        // ASSERT stops the test before the next check dereferences an empty optional.
        ASSERT_TRUE(ResolveExisting(form));
        // The result carries the spelling found on disk under Root(), not the spelling that was
        // asked for.
        EXPECT_EQ(*ResolveExisting(form), m_game.Root() / "Info/Screens/Intro/Intro.txt");
    }
    EXPECT_FALSE(GameFileExists("\\Info\\Screens")); // a folder is not a file
    // ResolveExisting accepts a folder, unlike GameFileExists.
    EXPECT_TRUE(ResolveExisting("\\info\\SCREENS"));
    EXPECT_FALSE(GameFileExists("\\Info\\Screens\\Intro\\missing.txt"));
    EXPECT_FALSE(GameFileExists("\\HelpSys.txt\\x")); // a file used as a folder
}

// Two names on disk that differ only in case must each stay reachable by their exact spelling.
TEST_F(GameFolderTest, PrefersTheExactSpellingWhenNamesDifferOnlyInCase)
{
    m_game.Write("same.txt", "lower");
    m_game.Write("SAME.txt", "upper");
    // The files above were written straight to disk, so the cached listing has to be refreshed
    // before the library can see them.
    RefreshGameFolderListings();
    EXPECT_EQ(ReadGameFile("\\same.txt").value_or(""), "lower");
    EXPECT_EQ(ReadGameFile("\\SAME.txt").value_or(""), "upper");
    EXPECT_TRUE(ReadGameFile("\\Same.TXT")); // either one, but one
    // Folders too, whichever spelling is read first.
    m_game.Write("info/lower.txt", "in the lower folder");
    // From here the root holds both Info and info as folders.
    RefreshGameFolderListings();
    EXPECT_EQ(ReadGameFile("\\Info\\Screens\\Intro\\Intro.txt").value_or(""), "intro");
    // Each component prefers its exact spelling, so this lookup enters the lower-case folder.
    EXPECT_EQ(ReadGameFile("\\info\\lower.txt").value_or(""), "in the lower folder");
    // Once the exact spelling Info has been chosen, the lookup does not fall back to the
    // lower-case folder, so the file is not found.
    EXPECT_FALSE(ReadGameFile("\\Info\\lower.txt"));
}

TEST_F(GameFolderTest, RefusesAndReportsPathsThatLeaveTheFolder)
{
    // The sibling is named after the root so that "\..\<root name>-outside" paths can name it.
    const fs::path outside = m_game.Root().parent_path() / (m_game.Root().filename().string() + "-outside");
    fs::create_directories(outside);
    { std::ofstream(outside / "secret.txt") << "secret"; }
    // Three links lead out (to a file, to a folder, and dangling into the outside folder), and two
    // further down stay inside the game folder.
    fs::create_symlink(outside / "secret.txt", m_game.Root() / "LinkedFile.txt");
    fs::create_symlink(outside, m_game.Root() / "LinkedFolder");
    fs::create_symlink(outside / "dangling.txt", m_game.Root() / "Dangling.txt");
    fs::create_symlink(m_game.Root() / "HelpSys.txt", m_game.Root() / "InsideLink.txt");
    fs::create_symlink(m_game.Root() / "Info" / "Screens" / "Intro", m_game.Root() / "InsideFolder");
    // Refreshes so that the new links appear in the cached listing.
    RefreshGameFolderListings();
    // Compared at the end to prove that no refused operation wrote outside.
    const std::string outsideBefore = test::FolderSnapshot(outside);

    // The cases are: ".." climbing out, a bare "..", absolute host paths outside the game folder,
    // a drive-letter path, and names reached through the outward links (the first spelled in a
    // different case).
    const std::string refused[] = {
        "\\..\\" + m_game.Root().filename().string() + "-outside\\secret.txt",
        "\\Info\\..\\..\\secret.txt",
        "..",
        (outside / "secret.txt").string(),
        "/etc/passwd",
        "C:\\Windows\\win.ini",
        "\\linkedfile.txt",
        "\\LinkedFolder\\secret.txt",
    };
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        // Each refusal must be reported on stderr with the "[files] " prefix; capturing also keeps
        // the output quiet.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(ReadGameFile(path));
        EXPECT_FALSE(WriteGameFileAtomic(path, "overwritten"));
        EXPECT_FALSE(AppendGameFile(path, "appended"));
        EXPECT_FALSE(CopyGameFile(path, "\\Copy.txt"));
        // A refused path fails as the copy's destination as well as its source.
        EXPECT_FALSE(CopyGameFile("\\HelpSys.txt", path));
        // A link is itself in the folder: deleting it takes the link away (below).
        if (path != "\\linkedfile.txt") {
            EXPECT_FALSE(DeleteGameFile(path));
        }
        std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("[files] "), std::string::npos) << errors;
    }
    // Deleting the link removes only the link itself; the snapshot comparison further down shows
    // the target outside survives.
    EXPECT_TRUE(DeleteGameFile("\\linkedfile.txt"));
    EXPECT_FALSE(fs::is_symlink(m_game.Root() / "LinkedFile.txt"));
    // Folders outside are not listed.
    for (const std::string& folder : { "\\..\\" + m_game.Root().filename().string() + "-outside", outside.string(),
             std::string("\\LinkedFolder"), std::string("/etc") }) {
        SCOPED_TRACE(folder);
        testing::internal::CaptureStderr();
        // A refused listing comes back as an empty vector, not as an error value.
        EXPECT_EQ(ListGameFolder(folder), std::vector<std::string> {});
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("[files] "), std::string::npos) << errors;
    }
    testing::internal::CaptureStderr();
    // Appending through the dangling link would create its target outside, so it is refused even
    // though nothing exists there yet.
    EXPECT_FALSE(AppendGameFile("\\dangling.txt", "created outside"));
    EXPECT_FALSE(WriteGameFileAtomic("\\LinkedFolder\\new.txt", "created outside"));
    EXPECT_FALSE(CopyGameFile("\\HelpSys.txt", "\\dangling.txt"));
    // The output is discarded; only the results and the outside snapshot matter here.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(test::FolderSnapshot(outside), outsideBefore);
    // Every earlier copy to "\Copy.txt" had a refused source, so no copy may have appeared.
    EXPECT_FALSE(fs::exists(m_game.Root() / "Copy.txt"));
    // A link that stays inside is followed, to a file or through a folder.
    EXPECT_EQ(ReadGameFile("\\insidelink.txt").value_or(""), "help");
    EXPECT_EQ(ReadGameFile("\\insidefolder\\intro.txt").value_or(""), "intro");
    // A write through an inside link lands in the real target file, as the check that follows
    // confirms.
    EXPECT_TRUE(WriteGameFileAtomic("\\InsideFolder\\Intro.txt", "through the link"));
    EXPECT_EQ(m_game.Read("Info/Screens/Intro/Intro.txt"), "through the link");
    // The outside folder is not under TempGameFolder, so it is removed by hand.
    fs::remove_all(outside);
}

// ".." takes back the component before it, as data copied from Windows media
// expects, in every operation that names a file; one that would climb above
// the game folder is refused. A link on the way is left the way it was
// entered, never through its target's parent.
TEST_F(GameFolderTest, DotDotTakesBackTheComponentBeforeItAndNeverClimbsOut)
{
    const std::string name = m_game.Root().filename().string();
    // This folder sits beside the root, where physically following a link's parent would lead.
    const fs::path outside = m_game.Root().string() + "-outside";
    fs::create_directories(outside / "inner");
    { std::ofstream(outside / "HelpSys.txt") << "decoy outside"; }
    fs::create_symlink(outside / "inner", m_game.Root() / "LinkedFolder");
    fs::create_symlink(m_game.Root() / "Info" / "Screens" / "Intro", m_game.Root() / "InsideFolder");
    // InsideFolder points at Info/Screens/Intro, whose physical parent holds this decoy, so
    // "\InsideFolder\..\HelpSys.txt" must still reach the root file and not this one.
    m_game.Write("Info/Screens/HelpSys.txt", "decoy inside");
    RefreshGameFolderListings();
    // Each accepted case restores its file, so both folders must match these snapshots at the end.
    const std::string gameBefore = test::FolderSnapshot(m_game.Root());
    const std::string outsideBefore = test::FolderSnapshot(outside);

    struct Case {
        std::string path;
        const char* names; // the file it names, from the game folder on; "" when refused
    };
    // Traced example: "\INFO\screens\..\GlobalReferences\..\..\helpsys.TXT" becomes INFO; then
    // screens, popped; then GlobalReferences, popped; then INFO, popped; which leaves helpsys.TXT,
    // found as HelpSys.txt at the root. NoSuchFolder and HelpSys.txt are taken back before they
    // are looked up, so neither needs to be a folder. A path that climbs above the root is refused
    // even if it names the root again.
    const Case cases[] = {
        { "\\Info\\..\\HelpSys.txt", "HelpSys.txt" },
        { "\\INFO\\screens\\..\\GlobalReferences\\..\\..\\helpsys.TXT", "HelpSys.txt" },
        { "info/Screens/Intro/../../GlobalReferences/PenData.txt", "Info/GlobalReferences/PenData.txt" },
        { "\\Info\\NoSuchFolder\\..\\GlobalReferences\\PenData.txt", "Info/GlobalReferences/PenData.txt" },
        { "\\HelpSys.txt\\..\\Info\\.\\Screens\\Intro\\Intro.txt", "Info/Screens/Intro/Intro.txt" },
        { GameFolderPath() + "\\Info\\..\\HelpSys.txt", "HelpSys.txt" },
        { "\\LinkedFolder\\..\\HelpSys.txt", "HelpSys.txt" },
        { "\\InsideFolder\\..\\HelpSys.txt", "HelpSys.txt" },
        { "\\..\\HelpSys.txt", "" },
        { "..\\HelpSys.txt", "" },
        { "\\Info\\..\\..\\HelpSys.txt", "" },
        { "\\Info\\Screens\\..\\..\\..\\" + name + "\\HelpSys.txt", "" }, // out and back in
        { GameFolderPath() + "\\..\\" + name + "\\HelpSys.txt", "" },
        { "\\LinkedFolder\\..\\..\\" + name + "-outside\\HelpSys.txt", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A non-empty names entry marks a path that must be accepted.
        if (*c.names) {
            const fs::path real = m_game.Root() / c.names;
            // Kept so that the file can be restored byte for byte after the round trip.
            const std::string bytes = m_game.Read(c.names);
            EXPECT_EQ(ResolveExisting(c.path), real);
            EXPECT_TRUE(GameFileExists(c.path));
            EXPECT_EQ(ReadGameFile(c.path).value_or("<none>"), bytes);
            // The round trip copies out, overwrites, appends, copies back and deletes, each time
            // through the ".." path.
            EXPECT_TRUE(CopyGameFile(c.path, "\\Copy.txt"));
            EXPECT_EQ(m_game.Read("Copy.txt"), bytes);
            EXPECT_TRUE(WriteGameFileAtomic(c.path, "written"));
            EXPECT_TRUE(AppendGameFile(c.path, "+"));
            EXPECT_EQ(m_game.Read(c.names), "written+");
            // Copying the saved bytes back must undo the write and the append.
            EXPECT_TRUE(CopyGameFile("\\Copy.txt", c.path));
            EXPECT_EQ(m_game.Read(c.names), bytes);
            EXPECT_TRUE(DeleteGameFile(c.path));
            EXPECT_FALSE(fs::exists(real));
            // Rewritten straight to disk, hence the refresh, so that later cases and the final
            // snapshot find the file again.
            m_game.Write(c.names, bytes);
            RefreshGameFolderListings();
        } else {
            testing::internal::CaptureStderr();
            EXPECT_FALSE(ResolveExisting(c.path));
            EXPECT_FALSE(GameFileExists(c.path));
            EXPECT_FALSE(ReadGameFile(c.path));
            EXPECT_FALSE(WriteGameFileAtomic(c.path, "overwritten"));
            EXPECT_FALSE(AppendGameFile(c.path, "appended"));
            EXPECT_FALSE(DeleteGameFile(c.path));
            EXPECT_FALSE(CopyGameFile(c.path, "\\Copy.txt"));
            EXPECT_FALSE(CopyGameFile("\\HelpSys.txt", c.path));
            const std::string errors = testing::internal::GetCapturedStderr();
            // Every refusal in this test must use this particular message, not just the "[files] "
            // prefix.
            EXPECT_NE(errors.find("[files] path leaving the game folder refused"), std::string::npos) << errors;
        }
    }
    // Listings hold file names only, so the Screens folder is missing from this one.
    EXPECT_EQ(ListGameFolder("\\Info\\Screens\\..\\GlobalReferences"), std::vector<std::string> { "PenData.txt" });
    // The root listing shows Copy.txt, left by the loop, and HelpSys.txt, but not Info or either
    // folder link.
    EXPECT_EQ(ListGameFolder("\\InsideFolder\\..\\"), (std::vector<std::string> { "Copy.txt", "HelpSys.txt" }));
    // After LinkedFolder is taken back, Info\Screens holds only the inside decoy as a file.
    EXPECT_EQ(ListGameFolder("\\LinkedFolder\\..\\INFO\\Screens"), std::vector<std::string> { "HelpSys.txt" });
    testing::internal::CaptureStderr();
    EXPECT_EQ(ListGameFolder("\\Info\\..\\.."), std::vector<std::string> {});
    EXPECT_NE(testing::internal::GetCapturedStderr().find("leaving the game folder"), std::string::npos);

    // Removing the loop's leftover copy lets the game folder match its first snapshot.
    ASSERT_TRUE(DeleteGameFile("\\Copy.txt"));
    EXPECT_EQ(test::FolderSnapshot(m_game.Root()), gameBefore);
    EXPECT_EQ(test::FolderSnapshot(outside), outsideBefore);
    fs::remove_all(outside);
}

TEST_F(GameFolderTest, ListingsFollowTheGamesOwnWritesAndFilesAddedBehindItsBack)
{
    EXPECT_EQ(ListGameFolder("\\info\\globalreferences"), std::vector<std::string> { "PenData.txt" });
    // A write by the library updates the cached listing at once, with no refresh.
    ASSERT_TRUE(WriteGameFileAtomic("\\Info\\GlobalReferences\\StampData.txt", "stamps"));
    EXPECT_EQ(ListGameFolder("\\Info\\GlobalReferences\\"),
        (std::vector<std::string> { "PenData.txt", "StampData.txt" }));
    // A delete by the library likewise drops the name from the cache, whatever spelling is used.
    ASSERT_TRUE(DeleteGameFile("\\info\\globalreferences\\pendata.TXT"));
    EXPECT_EQ(ListGameFolder("\\Info\\GlobalReferences"), std::vector<std::string> { "StampData.txt" });
    EXPECT_FALSE(GameFileExists("\\Info\\GlobalReferences\\PenData.txt"));

    // Created by someone else after the folder was listed: found on a second look.
    m_game.Write("Info/GlobalReferences/Later.txt", "later");
    m_game.Write("Info/NewFolder/Deep.txt", "deep");
    // No refresh comes before this: a file new to a cached folder and a file in a folder unknown
    // to the cache are both found.
    EXPECT_EQ(ReadGameFile("\\info\\globalreferences\\later.txt").value_or(""), "later");
    EXPECT_EQ(ReadGameFile("\\info\\newfolder\\deep.txt").value_or(""), "deep");
    // The root lists only HelpSys.txt, because Info and NewFolder are folders.
    EXPECT_EQ(ListGameFolder("\\"), std::vector<std::string> { "HelpSys.txt" });
}

TEST_F(GameFolderTest, AtomicWriteReplacesTheExistingSpellingAndLeavesNoTemporaryFile)
{
    ::chmod((m_game.Root() / "HelpSys.txt").c_str(), 0444);
    // The target was made read-only (0444) just above, yet the write succeeds; the check below
    // shows that the mode carries over and that "\r\n" is stored unchanged.
    ASSERT_TRUE(WriteGameFileAtomic("\\HELPSYS.TXT", "new\r\n"));
    EXPECT_EQ(m_game.Read("HelpSys.txt"), "new\r\n");
    EXPECT_EQ(fs::status(m_game.Root() / "HelpSys.txt").permissions() & fs::perms::all,
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    // Empty content still creates the file.
    ASSERT_TRUE(WriteGameFileAtomic("\\info\\NewFile.txt", ""));
    EXPECT_TRUE(fs::exists(m_game.Root() / "Info/NewFile.txt"));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_game.Root()))
        names.push_back(entry.path().filename().string());
    // Exactly two entries means the write left no temporary file behind.
    EXPECT_EQ(names.size(), 2u); // Info and HelpSys.txt, nothing left over

    testing::internal::CaptureStderr();
    // A missing parent folder is not created, so the write fails.
    EXPECT_FALSE(WriteGameFileAtomic("\\NoSuchFolder\\a.txt", "x"));
    // The root names a folder, not a file, so it cannot be written.
    EXPECT_FALSE(WriteGameFileAtomic("\\", "x"));
    testing::internal::GetCapturedStderr();
}

TEST_F(GameFolderTest, AtomicWriteRemovesWhatAKilledWriteOfTheSameFileLeft)
{
    // Temporaries of a process killed before its rename, and look-alikes that are not.
    for (const char* name : { ".HelpSys.txt.a1B2c3", ".HelpSys.txt.zzzzzz", ".HelpSys.txt.short",
             ".Other.txt.a1B2c3", ".helpsys.txt.a1B2c3", "HelpSys.txt.a1B2c3" })
        m_game.Write(name, "left over");
    ASSERT_TRUE(ReadGameFile("\\HelpSys.txt")); // the folder's listing is cached with them

    // Only leftovers named with a leading dot, the file's exact spelling, a dot and a
    // six-character suffix are removed by this write.
    ASSERT_TRUE(WriteGameFileAtomic("\\HelpSys.txt", "new"));
    EXPECT_EQ(m_game.Read("HelpSys.txt"), "new");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_game.Root()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // Gone are only ".HelpSys.txt.a1B2c3" and ".HelpSys.txt.zzzzzz"; kept are the five-character
    // suffix, another file's name, another spelling, and a name without the leading dot.
    EXPECT_EQ(names, (std::vector<std::string> { ".HelpSys.txt.short", ".Other.txt.a1B2c3", ".helpsys.txt.a1B2c3",
                         "HelpSys.txt", "HelpSys.txt.a1B2c3", "Info" }));
}

TEST_F(GameFolderTest, AppendDeleteAndCopy)
{
    ASSERT_TRUE(AppendGameFile("\\helpsys.txt", "+more"));
    // Appending to a missing file creates it.
    ASSERT_TRUE(AppendGameFile("\\Log.txt", "first"));
    EXPECT_EQ(m_game.Read("HelpSys.txt"), "help+more");
    EXPECT_EQ(m_game.Read("Log.txt"), "first");

    // The copy overwrites the file under its on-disk spelling HelpSys.txt, not the HELPSYS.txt
    // spelling given.
    ASSERT_TRUE(CopyGameFile("\\Info\\GlobalReferences\\pendata.txt", "\\HELPSYS.txt"));
    EXPECT_EQ(m_game.Read("HelpSys.txt"), "pens");
    EXPECT_FALSE(CopyGameFile("\\missing.txt", "\\HelpSys.txt"));

    ::chmod((m_game.Root() / "HelpSys.txt").c_str(), 0444);
    // The delete succeeds even though the file was made read-only just above.
    EXPECT_TRUE(DeleteGameFile("\\HELPSYS.TXT"));
    EXPECT_FALSE(fs::exists(m_game.Root() / "HelpSys.txt"));
    // Deleting a file that is already missing, or whose folder is missing, counts as success.
    EXPECT_TRUE(DeleteGameFile("\\HelpSys.txt")); // already gone
    EXPECT_TRUE(DeleteGameFile("\\NoFolder\\x.txt"));
    EXPECT_FALSE(DeleteGameFile("\\Info")); // folders are not deleted
    EXPECT_TRUE(fs::exists(m_game.Root() / "Info"));
}

// A game folder that cannot be written, with the player's folder beside it.
class PlayerFolderTest : public GameFolderTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that the base files exist before the canvas files and the
        // player folder are added.
        GameFolderTest::SetUp();
        m_game.Write("Info/GlobalReferences/Canvas/GlobalCanvas.bmp", "blank");
        m_game.Write("Info/GlobalReferences/Canvas/Teddy.bmp", "shipped");
        // The player folder is created only after every game file is in place, and the snapshot
        // after it, so TearDown compares against that final state.
        m_player.emplace(m_game);
        m_before = test::FolderSnapshot(m_game.Root());
    }
    void TearDown() override
    {
        // Every test in this fixture also fails if anything in the game folder changed.
        EXPECT_EQ(test::FolderSnapshot(m_game.Root()), m_before) << "the game folder was written";
        m_player.reset();
    }

    // Held in an optional so that construction can wait until SetUp has written the game files.
    std::optional<test::TempPlayerFolder> m_player;
    std::string m_before;
};

// The rules of the player's folder as a table, played within a read scope or
// not: the files a scope keeps never hide what the game writes beside.
void PlayOverlayTable(const test::TempPlayerFolder& player, bool scoped)
{
    // When scoped, one GameFileReadScope stays alive across every step, so the table also checks
    // that a scope never serves stale bytes.
    std::optional<GameFileReadScope> scope;
    if (scoped)
        scope.emplace();
    enum class Action { Read, Write, Append, Delete, Copy };
    struct Step {
        Action action;
        const char* path;
        const char* bytes;  // written, appended, or the path copied from
        bool succeeds;
        const char* readBack; // what the game reads at the path afterwards
        const char* real;    // the player's real file (relative) and its bytes afterwards
        const char* bytesThere;
    };
    // Traced example: after the second delete the game reads nothing, yet a later append of
    // "again" yields just "again". The append to INTRO.txt gives "intro+", so the game's bytes are
    // carried into the player's copy before appending.
    const Step steps[] = {
        // Read from the game folder while the player has no copy.
        { Action::Read, "\\helpsys.TXT", "", true, "help", "HelpSys.txt", "<missing>" },
        // Write to the player's folder, with the game's spelling.
        { Action::Write, "\\HELPSYS.txt", "new", true, "new", "HelpSys.txt", "new" },
        // Read back the player's copy, in any case.
        { Action::Read, "\\Helpsys.txt", "", true, "new", "HelpSys.txt", "new" },
        { Action::Append, "\\helpsys.txt", "+1", true, "new+1", "HelpSys.txt", "new+1" },
        // Deleting hides the game's copy too.
        { Action::Delete, "\\HelpSys.txt", "", true, "<none>", "HelpSys.txt", "<missing>" },
        { Action::Delete, "\\HelpSys.txt", "", true, "<none>", "HelpSys.txt", "<missing>" },
        // Until the file is written again.
        { Action::Append, "\\helpsys.txt", "again", true, "again", "HelpSys.txt", "again" },
        // Folders on the way are the game's, made in the player's folder.
        { Action::Append, "\\info\\screens\\intro\\INTRO.txt", "+", true, "intro+", "Info/Screens/Intro/Intro.txt",
            "intro+" },
        { Action::Write, "\\INFO\\New.txt", "n", true, "n", "Info/New.txt", "n" },
        // A folder that neither has refuses the write, as in the game folder.
        { Action::Write, "\\NoFolder\\x.txt", "x", false, "<none>", "NoFolder", "<missing>" },
        { Action::Delete, "\\Missing.txt", "", true, "<none>", "Missing.txt", "<missing>" },
        { Action::Delete, "\\Info", "", false, "<none>", "Info/New.txt", "n" },
        // Resetting a painting copies the blank over it into the player's folder.
        { Action::Copy, "\\Info\\GlobalReferences\\Canvas\\teddy.bmp", "\\Info\\GlobalReferences\\Canvas\\GlobalCanvas.bmp",
            true, "blank", "Info/GlobalReferences/Canvas/Teddy.bmp", "blank" },
        // ".." takes back the component before it in the player's folder as well.
        { Action::Append, "\\Info\\NoFolder\\..\\..\\helpsys.txt", "+2", true, "again+2", "HelpSys.txt", "again+2" },
        { Action::Copy, "\\info\\Screens\\..\\GlobalReferences\\Canvas\\Dot.bmp", "\\Info\\..\\helpsys.txt", true,
            "again+2", "Info/GlobalReferences/Canvas/Dot.bmp", "again+2" },
        { Action::Delete, "\\Info\\GlobalReferences\\..\\..\\HelpSys.txt", "", true, "<none>", "HelpSys.txt",
            "<missing>" },
        { Action::Write, "\\Info\\..\\..\\HelpSys.txt", "out", false, "<none>", "HelpSys.txt", "<missing>" },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.path);
        testing::internal::CaptureStderr();
        // Every Action case sets done; the initial value only satisfies the compiler.
        bool done = true;
        switch (step.action) {
        case Action::Read:
            done = ReadGameFile(step.path).has_value();
            break;
        case Action::Write:
            done = WriteGameFileAtomic(step.path, step.bytes);
            break;
        case Action::Append:
            done = AppendGameFile(step.path, step.bytes);
            break;
        case Action::Delete:
            done = DeleteGameFile(step.path);
            break;
        case Action::Copy:
            // For copies, the bytes field holds the source and path is the destination.
            done = CopyGameFile(step.bytes, step.path);
            break;
        }
        EXPECT_EQ(done, step.succeeds);
        EXPECT_EQ(ReadGameFile(step.path).value_or("<none>"), step.readBack);
        // GameFileExists must agree with what ReadGameFile returned.
        EXPECT_EQ(GameFileExists(step.path), std::string(step.readBack) != "<none>");
        // The stderr output of refused steps is discarded.
        testing::internal::GetCapturedStderr();
        // Checks the player's real file directly, not through the library.
        EXPECT_EQ(player.Read(step.real), step.bytesThere);
    }
}

TEST_F(PlayerFolderTest, ReadsTheGamesFilesWritesThePlayersAndReadsThoseFirst)
{
    PlayOverlayTable(*m_player, false);
}

TEST_F(PlayerFolderTest, AReadScopeSeesThePlayersWritesAtOnce)
{
    // The same table must give the same results while one read scope lasts through all of it.
    PlayOverlayTable(*m_player, true);
}

TEST_F(PlayerFolderTest, ListingsJoinBothFoldersAndLeaveOutDeletedFiles)
{
    const std::string canvas = "\\Info\\GlobalReferences\\Canvas";
    // Writing "teddy.bmp" creates the player's file under the game's spelling Teddy.bmp, as the
    // snapshot below shows.
    ASSERT_TRUE(WriteGameFileAtomic(canvas + "\\teddy.bmp", "painted"));
    ASSERT_TRUE(WriteGameFileAtomic(canvas + "\\Dot.bmp", "painted"));
    // The listing joins the player's new Dot.bmp with the game's files and shows Teddy.bmp only
    // once.
    EXPECT_EQ(ListGameFolder(canvas), (std::vector<std::string> { "Dot.bmp", "GlobalCanvas.bmp", "Teddy.bmp" }));
    // Deleting a file that exists only in the game folder hides it from later listings.
    ASSERT_TRUE(DeleteGameFile(canvas + "\\GLOBALCANVAS.bmp"));
    EXPECT_EQ(ListGameFolder(canvas), (std::vector<std::string> { "Dot.bmp", "Teddy.bmp" }));
    EXPECT_EQ(ListGameFolder("\\"), std::vector<std::string> { "HelpSys.txt" });
    // Info\Screens holds only a folder in either tree, so its listing is empty.
    EXPECT_EQ(ListGameFolder("\\Info\\Screens"), std::vector<std::string> {});
    // The player's folder holds nothing but the files and the mark.
    EXPECT_EQ(test::FolderSnapshot(m_player->Root()),
        "Info/GlobalReferences/Canvas/.deleted.GlobalCanvas.bmp=\n"
        "Info/GlobalReferences/Canvas/Dot.bmp=painted\n"
        "Info/GlobalReferences/Canvas/Teddy.bmp=painted\n");
    EXPECT_EQ(PlayerFolder(), fs::canonical(m_player->Root()));
    // True here; the test that names the game folder as the data directory expects false.
    EXPECT_TRUE(PlayerFilesBeside());
}

TEST_F(PlayerFolderTest, LinksInThePlayersFolderStayInsideIt)
{
    const fs::path outside = m_player->Root().string() + "-outside";
    fs::create_directories(outside);
    { std::ofstream(outside / "secret.txt") << "secret"; }
    // Both the file link and the folder link in the player's folder point outside it.
    fs::create_symlink(outside / "secret.txt", m_player->Root() / "HelpSys.txt");
    fs::create_symlink(outside, m_player->Root() / "Info");
    RefreshGameFolderListings();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ReadGameFile("\\HelpSys.txt")); // refused, and the game's copy is not offered instead
    EXPECT_FALSE(WriteGameFileAtomic("\\HelpSys.txt", "overwritten"));
    EXPECT_FALSE(WriteGameFileAtomic("\\Info\\New.txt", "created outside"));
    std::string errors = testing::internal::GetCapturedStderr();
    // These refusals use their own message, naming the player's folder.
    EXPECT_NE(errors.find("leading out of the player's folder"), std::string::npos) << errors;
    EXPECT_EQ(test::ReadRealFile(outside / "secret.txt"), "secret");
    // Neither the outside file nor the outside folder was changed.
    EXPECT_FALSE(fs::exists(outside / "New.txt"));
    fs::remove_all(outside);
}

TEST(GameFolder, NamingTheGameFolderItselfAsTheDataDirectoryKeepsTheFilesThere)
{
    test::TempGameFolder game;
    SetDataDirectory(game.Root());
    ASSERT_TRUE(SetGameFolder(game.Root()));
    // The data directory is cleared after SetGameFolder, yet writes still land in the game folder,
    // so the choice is fixed when the game folder is set.
    SetDataDirectory(std::nullopt);
    EXPECT_FALSE(PlayerFilesBeside());
    ASSERT_TRUE(WriteGameFileAtomic("\\HelpSys.txt", "here"));
    EXPECT_EQ(game.Read("HelpSys.txt"), "here");
    EXPECT_EQ(PlayerFolder(), fs::canonical(game.Root()));
}

TEST(GameFolder, HoldsGameWantsTheScreenListInAnyCase)
{
    test::TempGameFolder game;
    EXPECT_FALSE(HoldsGame(game.Root()));
    // The Screens list is written with both the folder and the file in upper case, and it still
    // counts.
    game.Write("INFO/Screens.TXT", "");
    EXPECT_TRUE(HoldsGame(game.Root()));
    // The INFO folder itself holds no game; only the folder above it does.
    EXPECT_FALSE(HoldsGame(game.Root() / "INFO"));
    EXPECT_FALSE(HoldsGame(game.Root() / "missing"));
}

// Within a read scope a file is read once; the game's own writes, appends and
// deletes are seen at once all the same, and so is everything after the scope.
TEST_F(GameFolderTest, ReadScopeKeepsFilesUntilTheGameChangesOne)
{
    const char* pens = "\\Info\\GlobalReferences\\PenData.txt";
    struct Case {
        const char* name;
        std::function<void()> change;
        std::optional<std::string> seen;
    };
    // Each case reads the pens file once, changes something through the library, then reads again
    // inside the same scopes.
    const Case cases[] = {
        { "written", [&] { ASSERT_TRUE(WriteGameFileAtomic(pens, "new pens")); }, "new pens" },
        { "appended", [&] { ASSERT_TRUE(AppendGameFile(pens, "+")); }, "pens+" },
        { "deleted", [&] { ASSERT_TRUE(DeleteGameFile(pens)); }, std::nullopt },
        { "another file written", [&] { ASSERT_TRUE(WriteGameFileAtomic("\\HelpSys.txt", "x")); }, "pens" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Put back straight on disk (hence the refresh), because the previous case may have
        // changed or deleted the file.
        m_game.Write("Info/GlobalReferences/PenData.txt", "pens");
        RefreshGameFolderListings();
        {
            GameFileReadScope scope;
            // Two nested scopes check that scopes can be nested.
            GameFileReadScope inner;
            EXPECT_EQ(ReadGameFile(pens), "pens");
            c.change();
            // For the "another file written" case the kept "pens" is still seen, because only a
            // change to this file drops it.
            EXPECT_EQ(ReadGameFile(pens), c.seen);
        }
    }
    {
        // HelpSys.txt holds "x" here, left by the last case above.
        GameFileReadScope scope;
        EXPECT_EQ(ReadGameFile("\\HelpSys.txt"), "x");
        m_game.Write("HelpSys.txt", "changed behind the game's back");
        EXPECT_EQ(ReadGameFile("\\helpsys.txt"), "changed behind the game's back"); // another spelling, another read
    }
    // Once the scope ends, nothing is kept, so the change made directly on disk is seen.
    EXPECT_EQ(ReadGameFile("\\HelpSys.txt"), "changed behind the game's back");
}

// Folders found once are remembered; a folder replaced behind the game's back
// is found again once the listings are refreshed.
TEST_F(GameFolderTest, RefreshFindsAFolderReplacedBehindTheGamesBack)
{
    // This read puts the Info, Screens and Intro folders into the cache.
    EXPECT_EQ(ReadGameFile("\\info\\screens\\intro\\intro.txt"), "intro");
    fs::rename(m_game.Root() / "Info" / "Screens", m_game.Root() / "Info" / "OldScreens");
    m_game.Write("Info/SCREENS/Intro/Intro.txt", "new intro");
    // Without this refresh the remembered Screens folder would still be used, though it has been
    // renamed to OldScreens.
    RefreshGameFolderListings();
    EXPECT_EQ(ReadGameFile("\\info\\screens\\intro\\intro.txt"), "new intro");
}

TEST(GameFolder, RefusesAMissingFolder)
{
    test::TempGameFolder game;
    const std::string before = GameFolderPath();
    // The folder that was already set stays set when the new one is refused.
    EXPECT_FALSE(SetGameFolder(game.Root() / "missing"));
    EXPECT_EQ(GameFolderPath(), before);
    EXPECT_EQ(before, game.Root().string());
}

} // namespace
} // namespace bc::platform
